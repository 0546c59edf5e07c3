/*
 * Re-plans an evening from round K on: rounds before K stay as played, players may arrive or
 * leave, and the round and court counts may change. ReplanRefusal checks a request without
 * changing anything, and ReplanSchedule applies it. ReplanSchedule keeps the old table in
 * s.replan.played, sets the new counts and availability, and runs the calculation with s.replan
 * active. During that run the engine's replay functions copy the played rounds and rebuild their
 * pools, and joinArrivals and joinMixedPool add the arrivals' pairs once they join.
 */
#include "Replan.h"

#include "../messages/MessageTable.h"
#include "FixedText.h"
#include "ScheduleEngine.h"
#include "ScheduleStart.h"

#include <algorithm>
#include <stdexcept>

namespace tandemx::engine {

namespace {

// A negative count in the request keeps the evening's own count.
int roundsOr(int requested, int evening) { return requested < 0 ? evening : requested; }

// The courts of the rounds from K on (see ReplanRequest::courts), within what the players present can
// fill, as the court check before a calculation lowers them.
void replanCourts(ScheduleState& s, const ReplanRequest& q, int D, int X, int D2, int X2, std::array<int, 2> present)
{
    // Doubles rounds are split in proportion to the players present, rounding to nearest. For
    // example, M=10, L=6 and 4 courts give men (40+8)/16=3 and ladies 1. Rounds up to D without a
    // new court count keep their courts, and rounds added after D copy round D. Every round is
    // then lowered until four players per court fit.
    auto& cpr = s.CourtsPerRound;
    const int K = q.firstRound;
    const int M = present[Men], L = present[Ladies], T = M + L;
    for (int r = std::max(1, K); r <= D2; ++r) {
        if (q.courts >= 0) {
            int men = 0, ladies = 0;
            if (T > 0 && M > 0) {
                men = (M * q.courts + T / 2) / T;
                ladies = L > 0 ? q.courts - men : 0;
            } else if (L > 0) {
                ladies = (L * q.courts + T / 2) / T;
            }
            cpr.men[size_t(r)] = uint8_t(men);
            cpr.ladies[size_t(r)] = uint8_t(ladies);
        } else if (r > D) {
            cpr.men[size_t(r)] = D > 0 ? cpr.men[size_t(D)] : 0;
            cpr.ladies[size_t(r)] = D > 0 ? cpr.ladies[size_t(D)] : 0;
        }
        while (4 * cpr.men[size_t(r)] > M)
            --cpr.men[size_t(r)];
        while (4 * cpr.ladies[size_t(r)] > L)
            --cpr.ladies[size_t(r)];
    }
    for (int m = 1; m <= X2; ++m) {
        if (D2 + m < K)
            continue;
        // A mixed round needs four players per court in all, and two men and two ladies per court.
        // With M=5, L=3 and 2 courts: 8 ≤ 8 holds, but 4 > 3, so the round drops to 1 court.
        if (q.courts >= 0)
            cpr.mixed[size_t(m)] = uint8_t(q.courts);
        else if (m > X)
            cpr.mixed[size_t(m)] = uint8_t(X > 0 ? cpr.mixed[size_t(X)] : s.Run.NumCourts);
        while (cpr.mixed[size_t(m)] > 0 && (4 * cpr.mixed[size_t(m)] > T || 2 * cpr.mixed[size_t(m)] > std::min(M, L)))
            --cpr.mixed[size_t(m)];
    }
}

} // namespace

const char* ReplanRefusal(const ScheduleState& s, const ReplanRequest& q)
{
    const int D = s.Run.NumDoublesRounds, X = s.Run.NumMixedRounds;
    const int D2 = roundsOr(q.doublesRounds, D), X2 = roundsOr(q.mixedRounds, X);
    const int K = q.firstRound;
    // The first three checks refuse an evening with nothing to re-plan. The refusals that follow
    // are fixed texts shown to the user.
    if (s.Settings.ScheduleMode == ScheduleMode::None || D + X <= 0 || ScheduleEngine::RunInputsRefusal(s))
        return messageText(5); // "Er is geen Schema beschikbaar : "
    // K may be one past the last round, which only the round-count checks below can make
    // plannable.
    if (K < 1 || K > D + X + 1)
        return "Deze ronde bestaat niet in het schema";
    if (D2 < 0 || X2 < 0 || D2 + X2 > MaxRounds)
        return "Meer dan 24 ronden";
    // Rounds run doubles first and then mixed. K-1 > D therefore means a mixed round has been
    // played, and doubles rounds can then no longer be added or removed.
    if (K - 1 > D && D2 != D)
        return "Na een gespeelde mixronde blijft het aantal dubbelronden gelijk";
    // The first case keeps every played round inside the new total. The second keeps the played
    // doubles rounds inside D2 while only doubles have been played.
    if (K - 1 > D2 + X2 || (K - 1 <= D && D2 < K - 1))
        return "Minder ronden dan er gespeeld zijn";
    if (K > D2 + X2)
        return "Geen ronden meer te plannen";
    if (q.arrivals[Men] < 0 || q.arrivals[Ladies] < 0
        || s.Run.NumMen + s.Run.NumLadies + q.arrivals[Men] + q.arrivals[Ladies] > MaxPlayers)
        return messageText(40); // "Aantal heren + dames meer dan 200 "
    // Leavers must be existing players numbered 1 to s.players(g). A bit above that, such as an
    // arrival in the same request, or bit 0 is refused.
    for (int g = Men; g <= Ladies; ++g)
        for (int j = s.players(g) + 1; j <= MaxPlayers; ++j)
            if (q.leavers[size_t(g)].test(size_t(j)))
                return "Een vertrekkende speler hoort niet bij de avond";
    if (q.leavers[Men].test(0) || q.leavers[Ladies].test(0))
        return "Een vertrekkende speler hoort niet bij de avond";
    if (q.courts > MaxCourts)
        return messageText(42); // "Aantal banen meer dan 32 "
    if (X2 > 0 && (s.Run.NumMen + q.arrivals[Men] == 0 || s.Run.NumLadies + q.arrivals[Ladies] == 0))
        return "Geen mixronden zonder heren of dames";
    return nullptr;
}

bool ReplanSchedule(ScheduleState& s, ScheduleHost& host, const ReplanRequest& q)
{
    // A refused request changes nothing in s and returns false after the warning.
    if (const char* refusal = ReplanRefusal(s, q)) {
        host.showBericht(refusal, Bericht::Warning, Bericht::ButtonsOk);
        return false;
    }
    const int K = q.firstRound;
    const int D = s.Run.NumDoublesRounds, X = s.Run.NumMixedRounds;
    const int D2 = roundsOr(q.doublesRounds, D), X2 = roundsOr(q.mixedRounds, X);
    const std::array<int32_t, 2> before = {s.Run.NumMen, s.Run.NumLadies};
    const std::array<int32_t, 2> after = {before[0] + q.arrivals[0], before[1] + q.arrivals[1]};
    // Present players are the players after arrival minus the leavers. Only these set the court
    // limits.
    std::array<int, 2> present = after;
    for (int g = Men; g <= Ladies; ++g)
        present[size_t(g)] -= int(q.leavers[size_t(g)].count());

    // The played table is kept before the calculation overwrites s.ScheduleTable. The replay
    // functions read it, and the played rounds are copied back from it afterwards.
    s.replan.played = s.ScheduleTable;
    ScheduleSettings& in = s.Settings;
    in.NumMen = after[Men];
    in.NumLadies = after[Ladies];
    in.NumDoublesRounds = D2;
    in.NumMixedRounds = X2;
    if (q.courts >= 0)
        in.NumCourts = q.courts;
    replanCourts(s, q, D, X, D2, X2, present);
    // s.Run is replaced only after replanCourts, which reads the old NumCourts when it fills new
    // mixed rounds.
    s.Run = {after[Men], after[Ladies], D2, X2, q.courts >= 0 ? q.courts : s.Run.NumCourts};
    s.TotalPlayers = after[Men] + after[Ladies];
    s.TotalRounds = D2 + X2;

    ScheduleEngine engine(s, host);
    engine.BuildRoundAvailability(Men);
    engine.BuildRoundAvailability(Ladies);
    for (int g = Men; g <= Ladies; ++g) {
        auto& availability = s.RoundAvailability[size_t(g)];
        auto& firstRound = s.lateStart.firstRound[size_t(g)];
        // Arrivals are numbered after the existing players. They cannot start before round K and
        // are marked unavailable in every earlier round.
        for (int j = before[size_t(g)] + 1; j <= after[size_t(g)]; ++j) {
            firstRound[size_t(j)] = uint8_t(std::max<int>(firstRound[size_t(j)], K));
            for (int r = 1; r < K; ++r)
                availability[size_t(r)].player[size_t(j)] = 0;
            // In numbered mode an arrival gets the uppercased first letter of the group code as
            // first name and his number, padded with spaces, as last name.
            if (in.ScheduleMode == ScheduleMode::Numbered) {
                const ShortString<3>& code = g == Men ? s.Group1Code : s.Group2Code;
                char letter = code.length > 0 ? code.chars[0] : ' ';
                if (letter >= 'a' && letter <= 'z')
                    letter = char(letter - 'a' + 'A');
                s.PlayerTable[size_t(g)][size_t(j)].firstName.assign(std::string_view(&letter, 1));
                FixedText last;
                last << j << "          ";
                s.PlayerTable[size_t(g)][size_t(j)].lastName.assign(last.view());
            }
        }
        for (int j = 1; j <= before[size_t(g)]; ++j) {
            if (!q.leavers[size_t(g)].test(size_t(j)))
                continue;
            for (int r = K; r <= s.TotalRounds; ++r) {
                uint8_t& byte = availability[size_t(r)].player[size_t(j)];
                // The record's count rises for each player who is newly made unavailable. The
                // replay compares players(gender) minus this count with the courts needed.
                if (isAvailable(byte))
                    ++availability[size_t(r)].count;
                byte = 0;
            }
        }
    }
    // While the played rounds are replayed, only the original players exist. joinArrivals raises
    // the counts again from the rounds where s.replan.players is larger.
    if (K > 1) {
        s.Run.NumMen = before[Men];
        s.Run.NumLadies = before[Ladies];
        s.TotalPlayers = before[Men] + before[Ladies];
    }
    s.replan.active = true;
    s.replan.firstRound = K;
    s.replan.playersBefore = before;
    s.replan.players = after;

    RunCalculation(s, host);

    s.replan.active = false;
    s.Run.NumMen = after[Men];
    s.Run.NumLadies = after[Ladies];
    s.TotalPlayers = after[Men] + after[Ladies];
    // Rounds before K are restored exactly as played.
    for (int r = 1; r < K; ++r)
        s.ScheduleTable[size_t(r)] = s.replan.played[size_t(r)];
    for (int g = Men; g <= Ladies; ++g)
        for (int r = 1; r <= s.TotalRounds; ++r)
            for (auto* table : {&s.PlayerCourtTable, &s.PlayerGamesTable}) {
                // Both overview tables are emptied for every round, with the count set to the new
                // number of players.
                OverviewRecord& rec = (*table)[size_t(g)][size_t(r)];
                rec.count = after[size_t(g)];
                rec.player.fill(0);
            }
    return true;
}

// ---------------------------------------------------------------------------------------------
// The engine's side: played rounds taken as they were, and the arrivals joining.

void ScheduleEngine::replayDoublesRound(int gender, int courts)
{
    // The played round is not searched. Its pairs are taken from the kept table, and the engine's
    // histories, counters and pools are updated as if the search had chosen them.
    const int round = s_.CurrentRound;
    s_.SolutionFound = s_.TooFewPlayers = s_.TooManyMustPlay = false;
    try {
        prepareDoublesRound(gender);
        const AvailabilityRecord& rec = s_.RoundAvailability[size_t(gender)][size_t(round)];
        auto& result = s_.RoundResult[size_t(gender)];
        result.count = 0;
        const RoundRecord& played = s_.replan.played[size_t(round)];
        const CourtRange range = played.range[size_t(gender)];
        std::array<uint8_t, MaxPlayers + 1> partner{};
        // The played range is clamped to courts 1 to MaxCourts. Each court gives two pairs,
        // players 0–1 and players 2–3.
        for (int k = std::max(1, int(range.first)); k <= std::min(MaxCourts, int(range.last)); ++k) {
            const auto& c = played.court[size_t(k)];
            for (const Pair p : {Pair{c[0], c[1]}, Pair{c[2], c[3]}}) {
                result.append(p);
                // The partner is stored both ways, so a pool pair matches whichever order it holds
                // its two players in.
                partner[p.first] = p.second;
                partner[p.second] = p.first;
            }
        }
        // The search builds the working pool unless too few players were available.
        if (s_.players(gender) - rec.count >= 4 * courts) {
            int found = 0;
            for (int k = 1; k <= s_.searchPool.count && found < MaxRoundPairs; ++k) {
                const Pair p = s_.searchPool[k];
                // A zero first player marks an empty slot, since partner[0] is never set by a real
                // pair.
                if (p.first != 0 && partner[p.first] == p.second)
                    s_.chosenPosition[size_t(++found)] = k;
            }
            buildWorkingPool(&s_.WorkingPool[size_t(gender)], nullptr, found);
        }
        RoundRecord& target = s_.ScheduleTable[size_t(round)];
        target.range[size_t(gender)] = range;
        for (int k = std::max(1, int(range.first)); k <= std::min(MaxCourts, int(range.last)); ++k)
            target.court[size_t(k)] = played.court[size_t(k)];
        if (s_.VariedPairs)
            UpdateDoublesHistory(gender);
        UpdateMetSets(gender);
        UpdateDoublesCounters(gender);
        WeighPairs(gender, courts);
        // The weighed working pool becomes the pair pool for the next doubles round.
        auto& working = s_.WorkingPool[size_t(gender)];
        auto& pool = s_.PairPool[size_t(gender)];
        pool.count = working.count;
        std::copy_n(working.pairs.begin() + 1, working.count, pool.pairs.begin() + 1);
        SortDoublesPool(gender);
    } catch (const std::exception&) {
    }
}

void ScheduleEngine::replayMixedRound(int courts, int overallRound)
{
    s_.SolutionFound = s_.TooFewPlayers = s_.TooManyMustPlay = false;
    try {
        const bool enough = prepareMixedRound(courts, overallRound);
        auto& result = s_.RoundResult[MixedDoubles];
        result.count = 0;
        const RoundRecord& played = s_.replan.played[size_t(overallRound)];
        const CourtRange range = played.range[MixedDoubles];
        // Only man→lady is stored because mixed pool pairs hold the man first.
        std::array<uint8_t, MaxPlayers + 1> partner{}; // the lady of each man
        for (int k = std::max(1, int(range.first)); k <= std::min(MaxCourts, int(range.last)); ++k) {
            const auto& c = played.court[size_t(k)];
            for (const Pair p : {Pair{c[0], c[1]}, Pair{c[2], c[3]}}) {
                result.append(p);
                partner[p.first] = p.second;
            }
        }
        // The working pool is built from the matched positions only when prepareMixedRound
        // reported enough players.
        if (enough) {
            const auto& pool = s_.MixedPairPool;
            int found = 0;
            for (int k = 1; k <= pool.count && found < MaxRoundPairs; ++k)
                if (pool[k].first != 0 && partner[pool[k].first] == pool[k].second)
                    s_.chosenPosition[size_t(++found)] = k;
            buildWorkingPool(nullptr, &s_.MixedWorkingPool, found);
        }
        RoundRecord& target = s_.ScheduleTable[size_t(overallRound)];
        target.range[MixedDoubles] = range;
        for (int k = std::max(1, int(range.first)); k <= std::min(MaxCourts, int(range.last)); ++k)
            target.court[size_t(k)] = played.court[size_t(k)];
        if (s_.VariedPairs)
            UpdateMixedHistory();
        UpdateMixedCounters(overallRound, courts);
        auto& working = s_.MixedWorkingPool;
        WeighMixedPairs(working);
        SortMixedPool(working);
        auto& pool = s_.MixedPairPool;
        pool.count = working.count;
        std::copy_n(working.pairs.begin() + 1, working.count, pool.pairs.begin() + 1);
    } catch (const std::exception&) {
    }
}

void ScheduleEngine::joinArrivals(int gender, int courts)
{
    // Outside a re-plan, and once the counts have already reached s.replan.players, nothing
    // changes. Repeated calls therefore join the arrivals only once.
    if (!s_.replan.active)
        return;
    const int before = s_.players(gender), after = s_.replan.players[size_t(gender)];
    if (after <= before)
        return;
    (gender == Men ? s_.Run.NumMen : s_.Run.NumLadies) = after;
    s_.TotalPlayers = s_.Run.NumMen + s_.Run.NumLadies;
    // An arrival counts as a player who sat out every round before he came.
    auto& c = s_.Counters[size_t(gender)];
    for (int j = before + 1; j <= after; ++j) {
        c.TimesPlayed[size_t(j)] = 0;
        c.PausedLastRound[size_t(j)] = 1;
        c.MetSet[size_t(j)].reset();
        c.RoundOpponents[size_t(j)].fill({0, 0});
    }
    // A negative courts value joins the counters only and leaves the pair pools unchanged.
    if (courts < 0)
        return;
    auto& working = s_.WorkingPool[size_t(gender)];
    auto& pool = s_.PairPool[size_t(gender)];
    working.count = pool.count;
    std::copy_n(pool.pairs.begin() + 1, pool.count, working.pairs.begin() + 1);
    // Every pair that holds at least one arrival is appended. With before=10 and after=12 these
    // are (1..10,11), (1..10,12) and (11,12), which makes 21 pairs.
    for (int a = 1; a < after; ++a)
        for (int b = std::max(a + 1, before + 1); b <= after; ++b)
            working.append({uint8_t(a), uint8_t(b)});
    WeighPairs(gender, courts);
    pool.count = working.count;
    std::copy_n(working.pairs.begin() + 1, working.count, pool.pairs.begin() + 1);
    SortDoublesPool(gender);
}

void ScheduleEngine::joinMixedPool()
{
    const int M0 = s_.replan.playersBefore[Men], L0 = s_.replan.playersBefore[Ladies];
    const int M = s_.Run.NumMen, L = s_.Run.NumLadies;
    // Nothing changes when neither gender has arrivals.
    if (M == M0 && L == L0)
        return;
    auto& pool = s_.MixedPairPool;
    auto& working = s_.MixedWorkingPool;
    working.count = pool.count;
    std::copy_n(pool.pairs.begin() + 1, pool.count, working.pairs.begin() + 1);
    // Every man–lady pair with a new man or a new lady is appended. For M0=8, M=9 and L0=L=6 these
    // are (9,1) to (9,6).
    for (int m = 1; m <= M; ++m)
        for (int l = 1; l <= L; ++l)
            if (m > M0 || l > L0)
                working.append({uint8_t(m), uint8_t(l)});
    WeighMixedPairs(working);
    SortMixedPool(working);
    pool.count = working.count;
    std::copy_n(working.pairs.begin() + 1, working.count, pool.pairs.begin() + 1);
}

} // namespace tandemx::engine
