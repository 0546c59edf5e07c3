/*
 * Keeps each match's per-member score records lined up with the member list. followMembers
 * re-indexes the records by member identity whenever the list's identities change. It parks the
 * records of members who left in departed, so they return if the member reappears. adoptMembers
 * instead takes the list as it stands. stampClubNumbers writes each member's club number into his
 * records, and attachByClubNumber later uses those numbers to move records read from a file to
 * their members when the file's order differs from the list's. Record 0 of a match is never handed
 * to a member.
 */
#include "matches/MatchMembers.h"

#include <unordered_map>

namespace tandemx {

namespace {

// A record counts as holding scores when any game or set count or total is nonzero. Club number
// and places are ignored, so a record that only carries a stamped number is never counted as
// unattached.
bool holdsScores(const TCalcObj& c) { return c.Games != 0 || c.TotalGames != 0 || c.Sets != 0 || c.TotalSets != 0; }

} // namespace

// Moves no record. Each match is cut or padded to count + 1 records, and whatever was parked for
// departed members is dropped.
void adoptMembers(MatchData& data, const MemberList& list)
{
    for (TMatchCalcObj& m : data.MatchList)
        m.fitMemberCount(list.count());
    data.memberIds = list.ids();
    data.departed.clear();
}

// Each member's record in each match comes from his old position, else from the records parked
// when he left, else is fresh. Example: old positions A 1, B 2, C 3 and a new list C, A park B's
// records and give C position 1 and A position 2 in every match.
void followMembers(MatchData& data, const MemberList& list)
{
    // Unchanged identities mean the records already sit where they belong.
    if (data.memberIds == list.ids())
        return;
    // Without identities the records were never tied to a list, so there is nothing to move them
    // by.
    if (data.memberIds.empty()) {
        adoptMembers(data, list);
        return;
    }
    std::unordered_map<MemberId, size_t> before;
    // Position 0 is not a member. With a duplicate identity the first position wins, since emplace
    // keeps the existing entry.
    for (size_t p = 1; p < data.memberIds.size(); ++p)
        before.emplace(data.memberIds[p], p);
    std::unordered_map<MemberId, size_t> now;
    for (int p = 1; p <= list.count(); ++p)
        now.emplace(list.id(p), size_t(p));
    // Those who left keep their records aside, in case they come back.
    for (const auto& [id, p] : before) {
        if (now.count(id))
            continue;
        // A member who leaves again replaces what was parked for him before. A match shorter than
        // his old position parks a fresh record, so index a of kept always lines up with
        // MatchList.
        std::vector<TCalcObj>& kept = data.departed[id];
        kept.clear();
        for (const TMatchCalcObj& m : data.MatchList)
            kept.push_back(p < m.calcs.size() ? m.calcs[p] : TCalcObj{});
    }
    const int members = list.count();
    for (size_t a = 0; a < data.MatchList.size(); ++a) {
        TMatchCalcObj& m = data.MatchList[a];
        std::vector<TCalcObj> calcs(size_t(members + 1));
        if (!m.calcs.empty())
            calcs[0] = m.calcs[0];
        for (int p = 1; p <= members; ++p) {
            const auto found = before.find(list.id(p));
            if (found != before.end()) {
                if (found->second < m.calcs.size())
                    calcs[size_t(p)] = m.calcs[found->second];
            } else if (const auto back = data.departed.find(list.id(p));
                       back != data.departed.end() && a < back->second.size()) {
                calcs[size_t(p)] = back->second[a];
            }
        }
        m.calcs = std::move(calcs);
    }
    // Members who are present again no longer need their parked records.
    for (int p = 1; p <= members; ++p)
        data.departed.erase(list.id(p));
    data.memberIds = list.ids();
}

// Aligns the records with the list first, so the number written into record p is that of the
// member now at position p.
void stampClubNumbers(MatchData& data, const MemberList& list)
{
    followMembers(data, list);
    for (TMatchCalcObj& m : data.MatchList)
        for (int p = 1; p <= list.count() && p < int(m.calcs.size()); ++p)
            m.calcs[size_t(p)].ClubNr = list.at(p).clubNr();
}

// Returns false when the records already line up with the list, that is, every compared record's
// ClubNr is 0 or the member's own. Returns true after rearranging. Example: members numbered 10
// and 20 with records numbered 20 and 10 are out of place, so member 10 takes record 2 and member
// 20 takes record 1.
bool attachByClubNumber(TMatchCalcObj& m, const MemberList& list, int* unattached)
{
    const int members = list.count();
    const int stored = int(m.calcs.size()) - 1;
    int lost = 0;
    bool inPlace = true;
    for (int p = 1; p <= std::min(members, stored) && inPlace; ++p) {
        const int16_t nr = m.calcs[size_t(p)].ClubNr;
        inPlace = nr == 0 || nr == list.at(p).clubNr();
    }
    // In place, records beyond the member count are dropped, and those that hold scores are
    // counted as unattached.
    if (inPlace) {
        for (int q = members + 1; q <= stored; ++q)
            lost += holdsScores(m.calcs[size_t(q)]) ? 1 : 0;
        m.fitMemberCount(members);
        if (unattached)
            *unattached = lost;
        return false;
    }

    // A club number held by two members cannot say whose record it is, so only numbers held by
    // exactly one member are matched.
    std::unordered_map<int16_t, int> memberCounts;
    for (int p = 1; p <= members; ++p)
        ++memberCounts[list.at(p).clubNr()];
    std::unordered_map<int16_t, int> recordOf; // club number -> first record that holds it
    // Scanning downward leaves the lowest record index for each number.
    for (int q = stored; q >= 1; --q)
        if (m.calcs[size_t(q)].ClubNr != 0)
            recordOf[m.calcs[size_t(q)].ClubNr] = q;

    std::vector<TCalcObj> calcs(size_t(members + 1));
    if (!m.calcs.empty())
        calcs[0] = m.calcs[0];
    std::vector<bool> used(size_t(stored + 1), false);
    // Members without a usable number keep a fresh record unless the next pass gives them the
    // record at their own position.
    for (int p = 1; p <= members; ++p) {
        const int16_t nr = list.at(p).clubNr();
        if (nr == 0 || memberCounts[nr] != 1)
            continue;
        const auto found = recordOf.find(nr);
        if (found == recordOf.end())
            continue;
        calcs[size_t(p)] = m.calcs[size_t(found->second)];
        used[size_t(found->second)] = true;
    }
    // A member whose number finds no record keeps the record at his own position when no member of
    // the list claims that record's number: his club number was changed after the file was written.
    for (int p = 1; p <= std::min(members, stored); ++p) {
        const int16_t nr = list.at(p).clubNr();
        const bool found = nr != 0 && memberCounts[nr] == 1 && recordOf.count(nr) != 0;
        const int16_t own = m.calcs[size_t(p)].ClubNr;
        // Skipped when the member was matched by number, the record is already taken, the record
        // has no number, or its number belongs to some member of the list.
        if (found || used[size_t(p)] || own == 0 || memberCounts.count(own) != 0)
            continue;
        calcs[size_t(p)] = m.calcs[size_t(p)];
        used[size_t(p)] = true;
    }
    // Each record that went to no member but holds scores is counted as unattached.
    for (int q = 1; q <= stored; ++q)
        lost += !used[size_t(q)] && holdsScores(m.calcs[size_t(q)]) ? 1 : 0;
    m.calcs = std::move(calcs);
    if (unattached)
        *unattached = lost;
    return true;
}

} // namespace tandemx
