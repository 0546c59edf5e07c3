/*
 * Turns per-match scores into running totals and places, and fills the current match from a played
 * schedule. RankMatch recomputes totals over matches 1..n and the places of match n.
 * playerPositions maps each schedule player to his list position by club number. CopyScoresToMatch
 * uses that mapping to credit each court score to a member, skipping positions past memberCount,
 * and then calls RankMatch.
 */
#include "matches/MatchScores.h"

#include "engine/ScheduleStart.h"
#include "messages/Messages.h"
#include "records/MemberList.h"

#include <algorithm>

namespace tandemx {

// A member's place is one plus the number of members with a strictly higher total. Example: totals
// 12, 15, 12 and 9 give places 2, 1, 2 and 4.
bool RankMatch(MatchData& data, int n, int mode, int memberCount)
{
    if (!data.match(n))
        return false;
    const int members = std::max(memberCount, 0);
    // Every earlier match is fitted too, because the running totals read member m's record in each
    // of them.
    for (int a = 1; a <= n; ++a)
        data.match(a)->fitMemberCount(members);

    // Both running totals, whatever the mode: a club that keeps games on some evenings and sets on others
    // keeps both standings (a games match holds no sets and a sets match no games, so each sum is that
    // standing's own).
    for (int m = 1; m <= members; ++m) {
        int games = 0, sets = 0;
        // TotalGames of match a is the sum of Games over matches 1..a, so Games 5, 3 and 4 give
        // totals 5, 8 and 12. Earlier matches get new totals here but keep their places.
        for (int a = 1; a <= n; ++a) {
            TCalcObj& c = data.match(a)->calcs[size_t(m)];
            games += c.Games;
            sets += c.Sets;
            c.TotalGames = int16_t(games);
            c.TotalSets = int16_t(sets);
        }
    }

    std::vector<TCalcObj>& calcs = data.match(n)->calcs;
    // Any mode other than InputSets ranks by games.
    auto total = [&](int m) { return mode == InputSets ? calcs[size_t(m)].TotalSets : calcs[size_t(m)].TotalGames; };
    std::vector<int16_t> places(size_t(members + 1), 1);
    for (int m = 1; m <= members; ++m)
        for (int j = 1; j <= members; ++j)
            if (total(j) > total(m))
                ++places[size_t(m)];
    for (int m = 1; m <= members; ++m)
        (mode == InputSets ? calcs[size_t(m)].SetsPlace : calcs[size_t(m)].GamesPlace) = places[size_t(m)];
    return true;
}

std::optional<PlayerPositions> playerPositions(const MemberList& members, const engine::ScheduleState& schedule)
{
    // Each player is found again by the club number the schedule was made with, so a list that was
    // shuffled, sorted or edited since still credits every game to the member who played it.
    PlayerPositions positions{};
    // Player numbers beyond the schedule's count keep position 0, which means unknown.
    for (int gender : {engine::Men, engine::Ladies}) {
        const int players = std::min(schedule.players(gender), engine::MaxPlayers);
        const auto& table = schedule.PlayerTable[size_t(gender)];
        for (int p = 1; p <= players; ++p) {
            const int16_t clubNr = table[size_t(p)].clubNr;
            int found = 0;
            // Every member is scanned rather than stopping at the first hit, so a shared club
            // number is caught.
            for (int i = 1; i <= members.count(); ++i) {
                if (members.at(i).clubNr() != clubNr)
                    continue;
                if (found)
                    return std::nullopt; // two members share the number: whose games are these?
                found = i;
            }
            if (!found)
                return std::nullopt; // the member has left the list
            positions[size_t(gender)][size_t(p)] = int16_t(found);
        }
    }
    return positions;
}

bool CopyScoresToMatch(MatchData& data, const engine::ScheduleState& schedule, const QDate& playDate, int inputMode,
                       const PlayerPositions& positions, int memberCount, Messages& messages)
{
    if (!messages.ask(
            QStringLiteral("Weet U zeker dat u de behaalde punten \rwilt Kopieren naar het Match - bestand ?")))
        return false;
    // The date comes from the header copy in CurrentMatch, which the dialogs edit. d-M-yyyy also
    // reads the zero-padded text that matchDateText writes. An unreadable date is refused like a
    // different one.
    const QDate matchDate = QDate::fromString(data.CurrentMatch.header.matchDate(), QStringLiteral("d-M-yyyy"));
    if (!matchDate.isValid() || matchDate != playDate) {
        messages.showBericht(QStringLiteral("Datum van Schema is niet gelijk aan Match-datum"), Error, Btn::OK, 0);
        return false;
    }
    TMatchCalcObj* match = data.current();
    // Scores are read round by round from scores, so a match with no records or without the full
    // set of score rows is refused.
    if (!match || match->calcs.empty() || match->scores.size() != size_t(ScoreRoundEntries)) {
        messages.showBericht(QStringLiteral("Matchbestand niet geladen"), Error, Btn::OK, 0);
        return false;
    }
    const int members = std::max(memberCount, 0);
    match->fitMemberCount(members);
    // Games and Sets are cleared first, so copying the same schedule twice does not count its
    // scores twice.
    for (int m = 1; m <= members; ++m) {
        match->calcs[size_t(m)].Games = 0;
        match->calcs[size_t(m)].Sets = 0;
    }

    // The clamp keeps r within engine::MaxRounds whatever the run's round counts hold.
    const int rounds =
        std::clamp(int(schedule.Run.NumDoublesRounds + schedule.Run.NumMixedRounds), 0, engine::MaxRounds);
    for (int r = 1; r <= rounds; ++r) {
        const engine::RoundRecord& round = schedule.ScheduleTable[size_t(r)];
        const TScoreObj& scores = match->scores[size_t(r)];
        for (int kind = engine::MenDoubles; kind <= engine::MixedDoubles; ++kind) {
            const engine::CourtRange range = round.range[size_t(kind)];
            // A kind that has no courts in this round has first 0 or an empty range.
            if (range.first <= 0 || range.last < range.first)
                continue;
            for (int k = range.first; k <= std::min(int(range.last), engine::MaxCourts); ++k) {
                for (int p = 1; p <= ScorePlaces; ++p) {
                    // Court slots are 0-based while score places are 1-based. The place decides
                    // the player's gender, so on a mixed court places 1 and 3 are men.
                    const int player = round.court[size_t(k)][size_t(p - 1)];
                    const int position = player >= 1 && player <= engine::MaxPlayers
                        ? positions[size_t(placeGender(kind, p))][size_t(player)]
                        : 0;
                    // Unknown players (position 0) and positions past memberCount are skipped
                    // rather than written out of range.
                    if (position < 1 || position > members)
                        continue;
                    TCalcObj& c = match->calcs[size_t(position)];
                    (inputMode == 1 ? c.Sets : c.Games) += scores.at(k, p);
                }
            }
        }
    }

    // Ranking the current match sets its totals and places. When later matches exist, ranking the
    // last one carries the changed games into every later match's running totals, but only the
    // last match's places are recomputed.
    const int nr = data.CurrentMatch.match;
    RankMatch(data, nr, inputMode, members);
    if (data.MatchCount() > nr)
        RankMatch(data, data.MatchCount(), inputMode, members);
    return true;
}

} // namespace tandemx
