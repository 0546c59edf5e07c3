/*
 * Detects unsaved work by comparing byte snapshots: saving stores a snapshot of the member list,
 * the configuration with the club's current print settings, or the match list, and the unsaved
 * checks rebuild the same snapshot and compare it. Members and configuration count together as one
 * member-file change; matches count only when keepGames is 1 and matches exist. Print-setting
 * recomputes are applied to the saved snapshot too, and dropping member changes puts back the list
 * kept at the last save.
 */
#include "state/UnsavedChanges.h"

#include "matches/MatchMembers.h"

#include "records/MemberOps.h"

#include <QBuffer>
#include <QDataStream>

namespace tandemx {

namespace {

// What the user can change in the member list, field by field: the order, the club numbers and the
// texts (Actie as copying the grid back normalises it). The row numbers, which the grid renumbers, and
// bytes beyond the texts are left out, so that showing and copying back an untouched list is no change.
QByteArray memberBytes(const Club& club)
{
    if (!club.members)
        return {};
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    const MemberList& list = *club.members;
    for (int p = 1; p <= list.count(); ++p) {
        // A copy, so normalising Actie leaves the list itself untouched.
        TLedenObj r = list.at(p);
        normaliseActie(r);
        out << r.clubNr();
        for (MemberField f : {MemberField::Voornaam, MemberField::Achternaam, MemberField::Grp, MemberField::Actie,
                              MemberField::Straat, MemberField::Postcode, MemberField::Plaats, MemberField::Telefoon,
                              MemberField::EMail, MemberField::Opmerking})
            out << r.raw(f).trimmed();
    }
    return bytes;
}

QByteArray configBytes(const Club& club)
{
    if (!club.config)
        return {};
    TConfigObj config = *club.config;
    // The print settings are kept on the club apart from the config, so they are put in before
    // serialising, and changing them counts as an unsaved config change.
    config.printSettings = club.printSettings;
    return config.toBytes();
}

QByteArray matchBytes(const AppState& state)
{
    // Works on a copy, so following the members changes nothing in the live matches; the snapshot
    // is writeMatchFile's output for that copy.
    MatchData data = state.matches;
    if (state.club.members)
        followMembers(data, *state.club.members);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    int failed = 0;
    writeMatchFile(buffer, data.MatchList, state.club.memberCount(), &failed);
    return bytes;
}

} // namespace

void markMembersSaved(AppState& state)
{
    Club& club = state.club;
    // The list itself is kept for dropMemberChanges; the bytes serve the comparison.
    club.savedMembers = club.members;
    club.savedMemberBytes = memberBytes(club);
}

void markConfigSaved(AppState& state) { state.club.savedConfigBytes = configBytes(state.club); }

void markMatchesSaved(AppState& state) { state.matches.savedBytes = matchBytes(state); }

bool membersUnsaved(const AppState& state)
{
    const Club& club = state.club;
    return club.members && (memberBytes(club) != club.savedMemberBytes || configBytes(club) != club.savedConfigBytes);
}

bool matchesUnsaved(const AppState& state)
{
    return state.club.keyData().keepGames == 1 && state.matches.MatchCount() > 0
        && matchBytes(state) != state.matches.savedBytes;
}

bool hasUnsavedChanges(const AppState& state) { return membersUnsaved(state) || matchesUnsaved(state); }

void recomputePrintSettings(AppState& state, const std::function<void(PrintSettings&)>& recompute)
{
    Club& club = state.club;
    recompute(club.printSettings);
    // Recomputing the saved snapshot the same way keeps a recompute alone from reading as an
    // unsaved change; with no snapshot yet, or a buffer that does not open, only the live settings
    // change.
    if (club.savedConfigBytes.isEmpty())
        return;
    QBuffer buffer(&club.savedConfigBytes);
    if (!buffer.open(QIODevice::ReadOnly))
        return;
    TConfigObj saved = TConfigObj::read(buffer);
    buffer.close();
    recompute(saved.printSettings);
    club.savedConfigBytes = saved.toBytes();
}

void dropMemberChanges(AppState& state)
{
    Club& club = state.club;
    if (!club.savedMembers)
        return;
    // The edited list is moved out before the saved one is put back, and is still passed to
    // continueIdsAfter; the matches then follow the restored members.
    const std::optional<MemberList> edited = std::move(club.members);
    club.members = club.savedMembers;
    if (edited)
        club.members->continueIdsAfter(*edited);
    followMembers(state.matches, *club.members);
}

} // namespace tandemx
