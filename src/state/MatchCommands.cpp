#include "state/MatchCommands.h"

#include "matches/MatchMembers.h"
#include "state/AppState.h"
#include "state/ClubLock.h"
#include "state/DiskChanges.h"
#include "state/UnsavedChanges.h"

#include <QBuffer>

namespace tandemx {

namespace {

void followClub(AppState& state, MatchData& data)
{
    if (state.club.members)
        followMembers(data, *state.club.members);
}

// Not in a club opened read-only, and not silently over what another program saved since.
bool mayWriteMatches(AppState& state, MatchData& data)
{
    if (refuseReadOnly(state))
        return false;
    if (&data != &state.matches)
        return true;
    return checkBeforeSave(state, ClubFile::Matches,
                           [&state] {
                               MatchData own = state.matches;
                               followClub(state, own);
                               QByteArray bytes;
                               QBuffer buffer(&bytes);
                               buffer.open(QIODevice::WriteOnly);
                               int failed = 0;
                               writeMatchFile(buffer, own.MatchList, state.club.memberCount(), &failed);
                               return bytes;
                           })
        == SaveCheck::Write;
}

} // namespace

bool CreateMatch(AppState& state, MatchData& data, int n)
{
    followClub(state, data);
    return CreateMatch(data, n, state.club.memberCount(), state.schedule->TotalRounds, matchDateText(state.today));
}

bool LoadMatchFile(AppState& state, MatchData& data)
{
    const MemberList* members = state.club.members ? &*state.club.members : nullptr;
    const bool read = LoadMatchFile(data, state.club.memberFileName, state.club.memberCount(),
                                    state.schedule->TotalRounds, matchDateText(state.today), state.messages, members);
    if (&data == &state.matches) {
        noteOnDisk(state, ClubFile::Matches);
        // What the file holds in another order than the list, or could not be read, differs from
        // what is in memory: the next save writes it.
        if (read && !data.rearrangedOnLoad) {
            markMatchesSaved(state);
        } else {
            data.savedBytes.clear();
            data.fileIds.clear();
        }
    }
    return read;
}

bool SaveMatchFile(AppState& state, MatchData& data)
{
    // Written in member order, each record with its member's club number.
    if (!mayWriteMatches(state, data))
        return false;
    if (state.club.members)
        stampClubNumbers(data, *state.club.members);
    if (!SaveMatchFile(data, state.club.memberFileName, state.club.memberCount(), state.messages))
        return false;
    if (state.club.memberFileName != NoFileName && &data == &state.matches) {
        data.fileIds = data.memberIds;
        markMatchesSaved(state);
        noteOnDisk(state, ClubFile::Matches);
    }
    return true;
}

bool DeleteLastMatch(AppState& state, MatchData& data, bool confirm)
{
    if (confirm && !mayWriteMatches(state, data))
        return false;
    // With confirm the file is written: in member order, each record with its member's club number.
    if (confirm && state.club.members)
        stampClubNumbers(data, *state.club.members);
    else
        followClub(state, data);
    const bool removed =
        DeleteLastMatch(data, confirm, state.club.memberFileName, state.club.memberCount(), state.messages);
    if (removed && confirm && state.messages.lastErrorState == 0 && state.club.memberFileName != NoFileName
        && &data == &state.matches) {
        data.fileIds = data.memberIds;
        markMatchesSaved(state);
        noteOnDisk(state, ClubFile::Matches);
    }
    return removed;
}

} // namespace tandemx
