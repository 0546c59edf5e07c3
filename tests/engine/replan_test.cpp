// Re-planning the rest of an evening (Replan.h): the played rounds stay, the rest is planned by the
// same calculation from the state the played rounds left.
#include "EngineTestSupport.h"
#include "engine/Replan.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <random>
#include <set>
#include <string>

namespace tandemx::engine::testing {
namespace {

// Who plays with whom and in which rounds, read from the schedule.
struct EveningView {
    // Partnerships per category: (lower, higher) in doubles, (man, lady) in mixed, with their rounds.
    std::array<std::map<std::pair<int, int>, int>, 3> partnerships;
    // Per gender and player, the rounds played as bits.
    std::array<std::array<uint32_t, MaxPlayers + 1>, 2> rounds{};

    // Fills both tables by walking every round's courts in each category's range. A range whose
    // first court is 0 is read from court 1, so court 0 never counts.
    explicit EveningView(const ScheduleState& s)
    {
        for (int r = 1; r <= s.TotalRounds; ++r) {
            const RoundRecord& rec = s.ScheduleTable[size_t(r)];
            for (int category = MenDoubles; category <= MixedDoubles; ++category) {
                const CourtRange range = rec.range[size_t(category)];
                for (int k = std::max(1, range.first); k <= range.last; ++k) {
                    const auto& c = rec.court[size_t(k)];
                    for (int half = 0; half < 2; ++half) {
                        // Each court holds two pairs: places 0 and 1 form one, places 2 and 3 the
                        // other. In a mixed court the even place holds the man and the odd place
                        // the lady.
                        const int a = c[size_t(2 * half)], b = c[size_t(2 * half + 1)];
                        if (category == MixedDoubles) {
                            // Mixed partnerships keep (man, lady) order, because the two numbers
                            // belong to different genders and may be equal.
                            ++partnerships[MixedDoubles][{a, b}];
                            // Round r sets bit r, so round 1 is bit 1 and bit 0 stays clear; a
                            // uint32_t holds rounds up to 31.
                            rounds[Men][size_t(a)] |= uint32_t(1) << r;
                            rounds[Ladies][size_t(b)] |= uint32_t(1) << r;
                        } else {
                            // A doubles pair is keyed lower number first, so the same two players
                            // count as one partnership whichever place each took. The category
                            // index is also used as the gender index into rounds.
                            ++partnerships[size_t(category)][{std::min(a, b), std::max(a, b)}];
                            rounds[size_t(category)][size_t(a)] |= uint32_t(1) << r;
                            rounds[size_t(category)][size_t(b)] |= uint32_t(1) << r;
                        }
                    }
                }
            }
        }
    }
};

// Two rounds are the same when every category range matches and every court inside those ranges
// holds the same players in the same places. Courts outside the ranges are not compared.
bool sameRound(const RoundRecord& a, const RoundRecord& b)
{
    if (a.range != b.range)
        return false;
    // The ranges are already known to be equal, so walking a's ranges also covers every court b
    // uses.
    for (const CourtRange& range : a.range)
        for (int k = std::max(1, range.first); k <= range.last; ++k)
            if (a.court[size_t(k)] != b.court[size_t(k)])
                return false;
    return true;
}

std::string describe(const Evening& e, int index)
{
    // The ", codes" suffix depends on the men's code list only.
    return "evening " + std::to_string(index) + ": " + std::to_string(e.men) + "+" + std::to_string(e.ladies)
        + " players, " + std::to_string(e.doubles) + "+" + std::to_string(e.mixed) + " rounds, "
        + std::to_string(e.courts) + " courts, options " + std::to_string(e.playOptions) + ", pause "
        + std::to_string(e.pause3) + "/" + std::to_string(e.pause2) + (e.menCodes.empty() ? "" : ", codes");
}

// A random evening has 4..24 men. One time in four it has no ladies; otherwise 4..24. Mixed rounds
// are drawn only when ladies exist. Courts are the players over four minus 0..2, never below 1: 10
// men and no ladies give 10/4 = 2, and minus 2 clamps to 1.
Evening randomReplanEvening(std::mt19937& rng, bool withCodes)
{
    // Both bounds are inclusive, and every draw comes from the one shared generator. A fixed seed
    // therefore always yields the same series of evenings.
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    Evening e;
    e.men = pick(4, 24);
    e.ladies = pick(0, 3) == 0 ? 0 : pick(4, 24);
    e.doubles = pick(1, 6);
    e.mixed = e.ladies > 0 ? pick(0, 3) : 0;
    e.courts = std::max(1, (e.men + e.ladies) / 4 - pick(0, 2));
    // The values 0..7 cover every combination of the three lowest option bits.
    e.playOptions = uint16_t(pick(0, 7));
    e.pause3 = pick(0, 3);
    e.pause2 = pick(0, 3);
    if (withCodes)
        giveRandomCodes(rng, e);
    return e;
}

// The engine mode is set after prepareEvening and before StartSchedule, so the calculation runs
// with the chosen engine.
std::unique_ptr<ScheduleState> calculate(const Evening& e, EngineMode mode, RecordingHost& host)
{
    auto s = prepareEvening(e, host);
    s->Engine = mode;
    StartSchedule(*s, host);
    return s;
}

// Re-planning from any round with nothing changed gives the evening as it was calculated: the same
// rounds, play counts, pools and histories. Both engines, with codes and without, every option.
TEST(Replan, NothingChangedGivesTheSameEvening)
{
    std::mt19937 rng(3232);
    int replans = 0, evenings = 0;
    // No new evening is started once an expectation has failed, which keeps one fault from
    // repeating across the corpus.
    for (int i = 0; i < 80 && !::testing::Test::HasFailure(); ++i) {
        const Evening e = randomReplanEvening(rng, i % 2 == 1);
        // Every fourth evening (i = 3, 7, ...) uses the reference engine and the rest the fast
        // one. Odd i get codes, so i = 3, 7, ... combine codes with the reference engine.
        const EngineMode mode = i % 4 == 3 ? EngineMode::Reference : EngineMode::Fast;
        RecordingHost host;
        host.budget = 2'000'000;
        const auto evening = calculate(e, mode, host);
        // An evening whose calculation stopped has no complete schedule to compare against and is
        // skipped.
        if (evening->StopRequest != 0)
            continue;
        ++evenings;
        // K = 1 re-plans the whole evening; K = TotalRounds re-plans only the last round.
        for (int K = 1; K <= evening->TotalRounds; ++K) {
            // Each re-plan works on its own copy, so the calculated evening stays intact as the
            // reference.
            auto again = std::make_unique<ScheduleState>(*evening);
            RecordingHost replanHost;
            replanHost.budget = 2'000'000;
            ReplanRequest request;
            request.firstRound = K;
            ASSERT_TRUE(ReplanSchedule(*again, replanHost, request));
            if (again->StopRequest != 0)
                continue;
            ++replans;
            const std::string label = describe(e, i) + ", from round " + std::to_string(K);
            for (int r = 1; r <= evening->TotalRounds; ++r)
                EXPECT_TRUE(sameRound(evening->ScheduleTable[size_t(r)], again->ScheduleTable[size_t(r)]))
                    << label << ", round " << r;
            // The counters of both genders are compared byte for byte, so any differing play count
            // or pause flag shows.
            EXPECT_EQ(0, std::memcmp(&evening->Counters, &again->Counters, sizeof evening->Counters)) << label;
            for (int g = Men; g <= Ladies; ++g) {
                // The histories are compared by their entry counts only.
                EXPECT_EQ(evening->OpponentHistory[size_t(g)].count, again->OpponentHistory[size_t(g)].count) << label;
                EXPECT_EQ(evening->PairPool[size_t(g)].count, again->PairPool[size_t(g)].count) << label;
            }
            EXPECT_EQ(evening->MixedOpponentHistory.count, again->MixedOpponentHistory.count) << label;
            if (::testing::Test::HasFailure())
                break;
        }
    }
    std::printf("[ replan ] %d re-plans of %d evenings gave the same evening\n", replans, evenings);
    // More than 200 re-plans must have run to completion, so stopped or skipped re-plans cannot
    // leave the test vacuous.
    EXPECT_GT(replans, 200);
}

// Re-plans with players arriving and leaving and rounds added or taken away: the played rounds stay,
// no partnership is formed twice in the evening, leavers play no round from K on, arrivals none
// before K and at least one after, and the players there all evening stay within one round of each
// other. Both engines, which also agree with each other.
TEST(Replan, ArrivalsAndLeaversKeepTheRules)
{
    std::mt19937 rng(6464);
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    int replans = 0, balanced = 0, compared = 0;
    for (int i = 0; i < 160 && !::testing::Test::HasFailure(); ++i) {
        const Evening e = randomReplanEvening(rng, i % 3 == 2);
        RecordingHost host;
        const auto evening = calculate(e, EngineMode::Fast, host);
        const int T = evening->TotalRounds;
        // Doubles rounds come first; a round r is mixed when r exceeds NumDoublesRounds.
        const int D = evening->Run.NumDoublesRounds, X = evening->Run.NumMixedRounds;
        ReplanRequest q;
        // K ranges from 2 to T + 1, so round 1 is always played. K = T + 1 means every round was
        // played and only added rounds get planned.
        q.firstRound = pick(2, T + 1);
        // Once a mixed round is played, the doubles count must stay at D. Only the mixed count
        // changes, clamped between the mixed rounds already played and MaxRounds - D. For example,
        // D = 3 and K = 5 keep at least one mixed round.
        if (q.firstRound - 1 > D) {
            q.doublesRounds = D;
            q.mixedRounds = std::clamp(X + pick(-1, 2), q.firstRound - 1 - D, MaxRounds - D);
        } else {
            // Before any mixed round, the doubles count may move by -1..+2 but never below the
            // rounds already played nor above 8. The mixed count is drawn afresh.
            q.doublesRounds = std::clamp(D + pick(-1, 2), q.firstRound - 1, 8);
            q.mixedRounds = evening->Run.NumLadies > 0 ? pick(0, 2) : 0;
        }
        // Adds one round to the block K falls in when the totals leave nothing from K on. For
        // example, with D = 3 and K = 4, doubles 3 plus mixed 0 is 3 < 4, so doubles becomes 4.
        if (q.doublesRounds + q.mixedRounds < q.firstRound)
            (q.firstRound - 1 > D ? q.mixedRounds : q.doublesRounds) += 1;
        // A gender without players gets arrivals only one time in four. Up to two leavers are
        // drawn; a number drawn twice sets the same bit, so fewer may leave.
        for (int g = Men; g <= Ladies; ++g) {
            const int n = evening->players(g);
            if (n > 0 || pick(0, 3) == 0)
                q.arrivals[size_t(g)] = pick(0, 3);
            for (int leave = pick(0, 2); leave > 0 && n > 0; --leave)
                q.leavers[size_t(g)].set(size_t(pick(1, n)));
        }
        // Mixed rounds are dropped when either gender would still have nobody after the arrivals.
        if (q.mixedRounds > 0
            && (evening->Run.NumMen + q.arrivals[Men] == 0 || evening->Run.NumLadies + q.arrivals[Ladies] == 0))
            q.mixedRounds = 0;
        const std::string label = describe(e, i) + ", from round " + std::to_string(q.firstRound);
        // Every request here is built to be accepted, so any refusal is reported as a failure.
        if (const char* refusal = ReplanRefusal(*evening, q)) {
            ADD_FAILURE() << label << ": " << refusal;
            continue;
        }
        std::array<std::unique_ptr<ScheduleState>, 2> results;
        std::array<RecordingHost, 2> hosts;
        for (EngineMode mode : {EngineMode::Fast, EngineMode::Reference}) {
            const int m = mode == EngineMode::Fast ? 0 : 1;
            // The reference engine re-plans only every fourth evening; the fast result is always
            // made.
            if (m == 1 && i % 4 != 0)
                continue;
            auto s = std::make_unique<ScheduleState>(*evening);
            s->Engine = mode;
            // The arrivals take the numbers right after the present players, and each gets the
            // code 'X' in the copy before the re-plan.
            for (int g = Men; g <= Ladies; ++g)
                for (int j = s->players(g) + 1; j <= s->players(g) + q.arrivals[size_t(g)]; ++j)
                    s->PlayerTable[size_t(g)][size_t(j)].PlayerCode = 'X';
            hosts[size_t(m)].budget = 2'000'000;
            ASSERT_TRUE(ReplanSchedule(*s, hosts[size_t(m)], q)) << label;
            results[size_t(m)] = std::move(s);
        }
        const ScheduleState& s = *results[0];
        // All further checks use the fast result, and a stopped re-plan is skipped.
        if (s.StopRequest != 0)
            continue;
        ++replans;
        const int K = q.firstRound;
        for (int r = 1; r < K; ++r)
            EXPECT_TRUE(sameRound(evening->ScheduleTable[size_t(r)], s.ScheduleTable[size_t(r)]))
                << label << ", round " << r;
        const EveningView view(s);
        for (int category = MenDoubles; category <= MixedDoubles; ++category)
            for (const auto& [pair, times] : view.partnerships[size_t(category)])
                EXPECT_EQ(times, 1) << label << ", category " << category << ": " << pair.first << " and "
                                    << pair.second;
        // This mask keeps bits K and up. For K = 3, (1 << 3) - 1 is 0b111; its complement clears
        // rounds 0 to 2.
        const uint32_t fromK = ~((uint32_t(1) << K) - 1);
        for (int g = Men; g <= Ladies; ++g) {
            const int before = evening->players(g);
            // The count grows only by the arrivals; leavers keep their numbers.
            EXPECT_EQ(s.players(g), before + q.arrivals[size_t(g)]) << label;
            for (int j = 1; j <= before; ++j)
                if (q.leavers[size_t(g)].test(size_t(j)))
                    EXPECT_EQ(view.rounds[size_t(g)][size_t(j)] & fromK, 0u) << label << ", leaver " << j;
            // An arrival sat out the round before he came, so he plays once a round from K on has
            // courts for his gender under the must-play rule (in mixed rounds that rule holds for the
            // smaller gender only, and not at all with "Groep 1 tegen Groep 2").
            bool courtsForHim = false;
            // On a tie the men count as the smaller gender, and GroupVsGroup switches the rule
            // off.
            const bool smaller = g == (s.Run.NumMen <= s.Run.NumLadies ? Men : Ladies)
                && !(s.Settings.PlayOptions & PlayOption::GroupVsGroup);
            for (int r = K; r <= s.TotalRounds; ++r) {
                const bool mixed = r > s.Run.NumDoublesRounds;
                // Mixed rounds index CourtsPerRound.mixed from 1. With 3 doubles rounds, round 5
                // reads entry 2.
                const int courts = mixed ? (smaller ? s.CourtsPerRound.mixed[size_t(r - s.Run.NumDoublesRounds)] : 0)
                                         : (g == Men ? s.CourtsPerRound.men : s.CourtsPerRound.ladies)[size_t(r)];
                courtsForHim = courtsForHim || courts > 0;
            }
            for (int j = before + 1; j <= s.players(g); ++j) {
                EXPECT_EQ(view.rounds[size_t(g)][size_t(j)] & ~fromK, 0u) << label << ", arrival " << j;
                // The must-play check applies only when no round was left unplanned and some round
                // from K had courts for this gender.
                if (s.FailedRounds == 0 && courtsForHim)
                    EXPECT_NE(view.rounds[size_t(g)][size_t(j)], 0u) << label << ", arrival " << j;
            }
        }
        // The players there all evening, without a code of their own, within one round of each other,
        // where neither calculation left a round unplanned (with "Groep 1 tegen Groep 2" a mixed round
        // takes its first complete choice without the balance rule).
        const bool plain = e.menCodes.empty() && e.ladiesCodes.empty()
            && !(s.TotalRounds > s.Run.NumDoublesRounds && (e.playOptions & PlayOption::GroupVsGroup));
        if (plain && s.FailedRounds == 0 && evening->FailedRounds == 0) {
            ++balanced;
            for (int g = Men; g <= Ladies; ++g) {
                // The sentinels 99 and -1 leave hi at -1 when every player of the gender left or
                // there are none, and that skips the check.
                int lo = 99, hi = -1;
                for (int j = 1; j <= evening->players(g); ++j) {
                    if (q.leavers[size_t(g)].test(size_t(j)))
                        continue;
                    // Arrivals are numbered above evening->players(g) and so fall outside this
                    // balance check, along with the leavers.
                    lo = std::min<int>(lo, s.Counters[size_t(g)].TimesPlayed[size_t(j)]);
                    hi = std::max<int>(hi, s.Counters[size_t(g)].TimesPlayed[size_t(j)]);
                }
                if (hi >= 0)
                    EXPECT_LE(hi - lo, 1) << label << ", gender " << g;
            }
        }
        // The reference result is compared only when it ran and did not stop. It must match in
        // messages and in every round.
        if (results[1] && results[1]->StopRequest == 0) {
            ++compared;
            EXPECT_EQ(hosts[0].messages, hosts[1].messages) << label;
            for (int r = 1; r <= s.TotalRounds; ++r)
                EXPECT_TRUE(sameRound(s.ScheduleTable[size_t(r)], results[1]->ScheduleTable[size_t(r)]))
                    << label << ", round " << r;
        }
    }
    std::printf("[ replan ] %d re-plans with changes, %d checked for balance, %d against the reference\n", replans,
                balanced, compared);
    EXPECT_GT(replans, 120);
    EXPECT_GT(balanced, 30);
    EXPECT_GT(compared, 20);
}

// With "Tegenstanders spreiden" the pass moves only courts of the re-planned rounds.
TEST(Replan, TheSpreadingPassKeepsThePlayedRounds)
{
    // This evening has 4 doubles and 2 mixed rounds on 8 courts, so K = 5 below is the first mixed
    // round.
    Evening e{.men = 16, .ladies = 16, .doubles = 4, .mixed = 2, .courts = 8, .playOptions = 2};
    RecordingHost host;
    auto evening = prepareEvening(e, host);
    // The flag is set between preparing and starting, so the calculation runs the spreading pass.
    evening->Settings.SpreadOpponents = true;
    StartSchedule(*evening, host);
    ASSERT_TRUE(evening->spread.applied);
    {
        const EveningView view(*evening);
        for (int category = MenDoubles; category <= MixedDoubles; ++category)
            for (const auto& [pair, times] : view.partnerships[size_t(category)])
                EXPECT_EQ(times, 1) << "calculated, category " << category << ": " << pair.first << " and "
                                    << pair.second;
    }
    for (int K : {2, 4, 5}) {
        auto s = std::make_unique<ScheduleState>(*evening);
        ReplanRequest q;
        q.firstRound = K;
        // One man and one lady arrive, and man 3 leaves.
        q.arrivals = {1, 1};
        q.leavers[Men].set(3);
        RecordingHost replanHost;
        ASSERT_TRUE(ReplanSchedule(*s, replanHost, q));
        EXPECT_TRUE(s->spread.applied);
        // The pass records K as the first round it was allowed to move.
        EXPECT_EQ(s->spread.firstRound, K);
        for (int r = 1; r < K; ++r)
            EXPECT_TRUE(sameRound(evening->ScheduleTable[size_t(r)], s->ScheduleTable[size_t(r)])) << K << ", " << r;
        const EveningView view(*s);
        for (int category = MenDoubles; category <= MixedDoubles; ++category)
            for (const auto& [pair, times] : view.partnerships[size_t(category)])
                EXPECT_EQ(times, 1) << K << ", category " << category;
    }
}

// What cannot be re-planned is refused with a text for the organiser, and the evening stays as it was.
TEST(Replan, RefusalsChangeNothing)
{
    // This evening has 5 rounds, 3 doubles then 2 mixed, so the cases below count against T = 5
    // and D = 3.
    Evening e{.men = 12, .ladies = 12, .doubles = 3, .mixed = 2, .courts = 6};
    RecordingHost host;
    const auto evening = calculate(e, EngineMode::Fast, host);
    struct Case {
        const char* name;
        ReplanRequest q;
        const char* text;
    };
    auto request = [](int K, int doubles = -1, int mixed = -1) {
        ReplanRequest q;
        q.firstRound = K;
        q.doublesRounds = doubles;
        q.mixedRounds = mixed;
        return q;
    };
    // Lady 13 does not exist on an evening of 12 ladies.
    ReplanRequest leaverOutside = request(2);
    leaverOutside.leavers[Ladies].set(13);
    ReplanRequest tooMany = request(2);
    // 24 players plus 177 arrivals gives 201.
    tooMany.arrivals = {100, 77};
    // K = 7 lies beyond T + 1 = 6. K = 5 has played mixed round 4, so doubles may not become 4. At
    // K = 3, two rounds are played but only 1 is asked. K = 6 with 3 + 2 adds nothing. 20 + 5
    // makes 25 rounds.
    const Case cases[] = {
        {"round 0", request(0), "Deze ronde bestaat niet in het schema"},
        {"beyond the evening", request(7), "Deze ronde bestaat niet in het schema"},
        {"doubles after a played mixed round", request(5, 4, 2),
         "Na een gespeelde mixronde blijft het aantal dubbelronden gelijk"},
        {"fewer rounds than played", request(3, 1, 0), "Minder ronden dan er gespeeld zijn"},
        {"nothing left to plan", request(6, 3, 2), "Geen ronden meer te plannen"},
        {"25 rounds", request(2, 20, 5), "Meer dan 24 ronden"},
        {"a leaver who is not there", leaverOutside, "Een vertrekkende speler hoort niet bij de avond"},
        {"201 players", tooMany, "Aantal heren + dames meer dan 200 "},
    };
    for (const Case& c : cases) {
        auto s = std::make_unique<ScheduleState>(*evening);
        RecordingHost replanHost;
        EXPECT_FALSE(ReplanSchedule(*s, replanHost, c.q)) << c.name;
        // A refusal leaves exactly one message, the refusal text.
        EXPECT_EQ(replanHost.messages, std::vector<std::string>{c.text}) << c.name;
        // The schedule table is unchanged byte for byte and the men's count is still 12.
        EXPECT_EQ(0, std::memcmp(&s->ScheduleTable, &evening->ScheduleTable, sizeof s->ScheduleTable)) << c.name;
        EXPECT_EQ(s->Run.NumMen, 12) << c.name;
    }
}

} // namespace
} // namespace tandemx::engine::testing
