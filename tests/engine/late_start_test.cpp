// Late-start codes ("XY" with Y > 0, a letter with "1" or "2"): where the literal search ends a round
// without a valid choice because a late starter can never come within one round of the others, the
// late-start mend plans it; where it cannot, the failure names the player and his code.
#include "EngineTestSupport.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>

namespace tandemx::engine::testing {
namespace {

std::unique_ptr<ScheduleState> run(const Evening& e, EngineMode mode, RecordingHost& host)
{
    auto s = prepareEvening(e, host);
    s->Engine = mode;
    StartSchedule(*s, host);
    return s;
}

// The rounds (overall) in which the player plays, as bits.
uint32_t roundsPlayed(const ScheduleState& s, int gender, int player)
{
    uint32_t rounds = 0;
    for (int r = 1; r <= s.TotalRounds; ++r) {
        const RoundRecord& rec = s.ScheduleTable[size_t(r)];
        const bool mixed = r > s.Run.NumDoublesRounds;
        const CourtRange range = rec.range[size_t(mixed ? int(MixedDoubles) : gender)];
        for (int k = std::max(1, range.first); k <= range.last; ++k)
            for (int place = 0; place < 4; ++place) {
                const bool placeOfGender = !mixed || (place % 2 == 0) == (gender == Men);
                if (placeOfGender && rec.court[size_t(k)][size_t(place)] == player)
                    rounds |= uint32_t(1) << r;
            }
    }
    return rounds;
}

int courtsFilled(const ScheduleState& s, int r)
{
    int courts = 0;
    for (const CourtRange& range : s.ScheduleTable[size_t(r)].range)
        if (range.first >= 1)
            courts += std::max(0, range.last - range.first + 1);
    return courts;
}

constexpr uint8_t letterCode(char letter, int suffix) { return uint8_t(letter + 50 * suffix); }

// The club evening of the report: 20 men and 18 ladies, 4 doubles and 2 mixed rounds on 8 courts, one
// man with "42" (at most four rounds, sits out rounds 1-2) or "D2" (rounds 1-4 only, sits out 1-2).
// Without the mend no man played round 3. Now every round fills its 8 courts, the man plays from
// round 3 on, within his code, and nothing is reported. (The reference engine's literal search of
// round 3 runs for hours here: it tries every choice of 8 pairs of 20 men; the engines are compared on
// smaller evenings below.)
TEST(LateStart, TheCodedManPlaysFromRoundThreeAndEveryRoundIsFull)
{
    struct Case {
        uint8_t code;
        int lastRound; // the last round the code lets him play
        int most; // the most rounds the code lets him play
        bool mended; // whether the literal search fails a round (the codes of the report)
    };
    const Case cases[] = {
        {42, 6, 4, true}, {letterCode('D', 2), 4, 2, true}, {53, 6, 5, true}, {letterCode('F', 1), 6, 5, false}};
    for (const Case& c : cases) {
        for (int position : {1, 7, 20}) {
            Evening e{.men = 20, .ladies = 18, .doubles = 4, .mixed = 2, .courts = 8};
            e.menCodes.assign(size_t(position), 'X');
            e.menCodes[size_t(position - 1)] = c.code;
            const std::string label = "code " + std::to_string(c.code) + ", man " + std::to_string(position);
            RecordingHost fastHost;
            const auto fast = run(e, EngineMode::Fast, fastHost);
            EXPECT_EQ(fastHost.messages, std::vector<std::string>{}) << label;
            for (int r = 1; r <= 6; ++r)
                EXPECT_EQ(courtsFilled(*fast, r), 8) << label << ", round " << r;
            const uint32_t played = roundsPlayed(*fast, Men, position);
            const int first = lateStartRounds(c.code) + 1;
            EXPECT_TRUE(played & (uint32_t(1) << first)) << label;
            EXPECT_EQ(played & ((uint32_t(1) << first) - 1), 0u) << label;
            EXPECT_EQ(played >> (c.lastRound + 1), 0u) << label;
            EXPECT_LE(__builtin_popcount(played), c.most) << label;
            EXPECT_EQ(fast->lateStart.mended[Men] != 0, c.mended) << label;
            // The others of each gender stay within one round of each other.
            for (int g = Men; g <= Ladies; ++g) {
                int lo = 99, hi = 0;
                for (int j = 1; j <= fast->players(g); ++j) {
                    if (g == Men && j == position)
                        continue;
                    lo = std::min<int>(lo, fast->Counters[size_t(g)].TimesPlayed[size_t(j)]);
                    hi = std::max<int>(hi, fast->Counters[size_t(g)].TimesPlayed[size_t(j)]);
                }
                EXPECT_LE(hi - lo, 1) << label << ", gender " << g;
            }
        }
    }
}

// Both engines mend alike: small evenings with one or two late starters (and other codes), whose
// literal searches the reference can exhaust, give the same schedule, messages and counters.
TEST(LateStart, BothEnginesMendAlike)
{
    std::mt19937 rng(4242);
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    int compared = 0, mended = 0;
    for (int i = 0; i < 120 && !::testing::Test::HasFailure(); ++i) {
        Evening e;
        e.men = pick(5, 12);
        e.ladies = pick(0, 1) ? pick(5, 12) : 0;
        e.doubles = pick(2, 5);
        e.mixed = e.ladies > 0 ? pick(0, 3) : 0;
        e.courts = std::max(1, (e.men + e.ladies) / 4 - pick(0, 1));
        e.playOptions = uint16_t(pick(0, 3));
        e.pause3 = pick(0, 3);
        e.pause2 = pick(0, 3);
        const uint8_t late[] = {21, 31, 42, 52, 63, letterCode('D', 1), letterCode('E', 2), letterCode('X', 2)};
        e.menCodes.assign(size_t(e.men), 'X');
        e.menCodes[size_t(pick(0, e.men - 1))] = late[pick(0, 7)];
        if (e.ladies > 0 && pick(0, 1)) {
            e.ladiesCodes.assign(size_t(e.ladies), 'X');
            e.ladiesCodes[size_t(pick(0, e.ladies - 1))] = late[pick(0, 7)];
        }
        if (pick(0, 2) == 0)
            e.menCodes[size_t(pick(0, e.men - 1))] = uint8_t(pick(2, 4));
        RecordingHost fastHost, referenceHost;
        referenceHost.budget = fastHost.budget = 2'000'000;
        const auto reference = run(e, EngineMode::Reference, referenceHost);
        if (reference->StopRequest != 0)
            continue;
        const auto fast = run(e, EngineMode::Fast, fastHost);
        const std::string label = "evening " + std::to_string(i);
        ++compared;
        mended += fast->lateStart.mended != std::array<uint32_t, 3>{};
        EXPECT_EQ(fast->StopRequest, 0) << label;
        EXPECT_EQ(referenceHost.messages, fastHost.messages) << label;
        EXPECT_EQ(reference->lateStart.mended, fast->lateStart.mended) << label;
        EXPECT_EQ(0, std::memcmp(&reference->ScheduleTable, &fast->ScheduleTable, sizeof fast->ScheduleTable)) << label;
        EXPECT_EQ(0, std::memcmp(&reference->Counters, &fast->Counters, sizeof fast->Counters)) << label;
    }
    std::printf("[ late start ] %d of 120 evenings compared, %d of them mended\n", compared, mended);
    EXPECT_GT(compared, 80);
    EXPECT_GT(mended, 20);
}

// The codes that worked before keep their schedules: the literal search plans every round, and the mend
// never runs.
TEST(LateStart, CodesTheLiteralSearchPlansAreLeftAlone)
{
    for (uint8_t code : {uint8_t(2), uint8_t(22), uint8_t(3), uint8_t(32), uint8_t(41), letterCode('C', 0),
                         letterCode('C', 1), letterCode('D', 1)}) {
        Evening e{.men = 20, .ladies = 18, .doubles = 4, .mixed = 2, .courts = 8};
        e.menCodes = {code};
        RecordingHost host;
        const auto s = run(e, EngineMode::Fast, host);
        EXPECT_EQ(host.messages, std::vector<std::string>{}) << int(code);
        EXPECT_EQ(s->lateStart.mended, (std::array<uint32_t, 3>{})) << int(code);
    }
}

// A round that stays without a solution names the late starters. Five men on one court without pause
// rules: the late starter's pairs leave the pool in round 1 (a forced pause without pause rules drops
// them), so from round 3 on he is available without a partner; the mend plans round 3 for the other
// four, and round 4, where they have no partnership left, fails and names him with his code.
TEST(LateStart, AFailureThatRemainsNamesThePlayerAndHisCode)
{
    for (EngineMode mode : {EngineMode::Fast, EngineMode::Reference}) {
        Evening e{.men = 5, .ladies = 0, .doubles = 4, .mixed = 0, .courts = 1, .pause3 = 0, .pause2 = 0};
        e.menCodes = {'X', 'X', 'X', 'X', 42};
        RecordingHost host;
        auto s = prepareEvening(e, host);
        s->Engine = mode;
        s->PlayerTable[Men][5].firstName.assign("Jan                     ");
        s->PlayerTable[Men][5].lastName.assign("Jansen");
        StartSchedule(*s, host);
        EXPECT_EQ(host.messages,
                  (std::vector<std::string>{"Geen oplossing heren-tandem      in ronde : 4",
                                            "Niet in te plannen door de code: Jan Jansen (42) in ronde : 4"}));
        EXPECT_EQ(s->lateStart.mended[Men], uint32_t(1) << 3);
    }
}

} // namespace
} // namespace tandemx::engine::testing
