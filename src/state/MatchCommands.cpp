#include "state/MatchCommands.h"

#include "matches/MatchMembers.h"
#include "state/AppState.h"
#include "state/UnsavedChanges.h"

namespace tandemx {

namespace {

void followClub(AppState& state, MatchData& data)
{
    if (state.club.members)
        followMembers(data, *state.club.members);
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
    if (state.club.members)
        stampClubNumbers(data, *state.club.members);
    if (!SaveMatchFile(data, state.club.memberFileName, state.club.memberCount(), state.messages))
        return false;
    if (state.club.memberFileName != NoFileName && &data == &state.matches) {
        data.fileIds = data.memberIds;
        markMatchesSaved(state);
    }
    return true;
}

bool DeleteLastMatch(AppState& state, MatchData& data, bool confirm)
{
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
    }
    return removed;
}

} // namespace tandemx
