// Re-planning the rest of an accepted evening from the program's side: members who arrive come from the
// member list with the numbers after the evening's players, leavers are out from the first re-planned
// round, the played rounds stay, and nothing changes until the plan is taken over, which clears the
// games typed for the re-planned rounds only.
#include "FileTestSupport.h"
#include "engine/QuietHost.h"
#include "engine/ScheduleStart.h"
#include "matches/MatchScores.h"
#include "records/MemberOps.h"
#include "state/EveningReplan.h"
#include "state/ScheduleSetup.h"

namespace tandemx::testing {
namespace {

using engine::Ladies;
using engine::Men;

struct ReplanFixture : ClubFixture {
    void SetUp() override
    {
        setDefaults(state);
        KeyData& k = state.club.config->keyData;
        k.keepGames = 1;
        MemberList list;
        // 10 men and 10 ladies present; two more men and a lady who are not.
        for (int i = 1; i <= 23; ++i) {
            const bool man = i <= 12;
            const bool present = (man && i <= 10) || (!man && i <= 22);
            TLedenObj r = makeMemberRecord(i, 100 + i, man ? "h" : "d", present ? "X" : "-");
            r.setText(MemberField::Voornaam, QStringLiteral("Lid%1").arg(i));
            r.setText(MemberField::Achternaam, QStringLiteral("Naam%1").arg(i));
            list.append(r);
        }
        state.club.members = list;
        engine::ScheduleState& s = *state.schedule;
        engine::QuietHost host(0);
        engine::SetGroupCodes(s, "H", "D");
        setup::takePlayers(s, host, *state.club.members, k);
        s.Settings.NumDoublesRounds = 3;
        s.Settings.NumMixedRounds = 2;
        s.Settings.NumCourts = 5;
        s.Settings.ScheduleMode = engine::ScheduleMode::Names;
        engine::DefaultCourts(s, host);
        s.Settings.PlayOptions = engine::PlayOption::VariedPairs;
        engine::StartSchedule(s, host);
        ASSERT_TRUE(s.SolutionFound);
        state.evening = AcceptedEvening{true, 1, false};
        state.matches.MatchList.push_back(TMatchCalcObj::fresh(1, list.count(), 5, matchDateText(state.today)));
    }
    int memberPosition(int clubNr) const
    {
        for (int i = 1; i <= state.club.members->count(); ++i)
            if (state.club.members->at(i).clubNr() == clubNr)
                return i;
        return 0;
    }
};

bool plays(const engine::ScheduleState& s, int round, int gender, int player)
{
    const engine::RoundRecord& r = s.ScheduleTable[size_t(round)];
    for (int kind = engine::MenDoubles; kind <= engine::MixedDoubles; ++kind) {
        const engine::CourtRange range = r.range[size_t(kind)];
        for (int k = range.first; range.first > 0 && k <= range.last; ++k)
            for (int p = 1; p <= 4; ++p)
                if (r.court[size_t(k)][size_t(p - 1)] == player && placeGender(kind, p) == gender)
                    return true;
    }
    return false;
}

TEST_F(ReplanFixture, ArrivalsAndLeaversFromRoundThreeKeepThePlayedRounds)
{
    state.matches.MatchList[0].scores[1].at(1, 1) = 6;
    state.matches.MatchList[0].scores[2].at(1, 1) = 4;
    EXPECT_EQ(firstRoundWithoutGames(state), 3);

    const auto candidates = arrivalCandidates(state);
    ASSERT_EQ(candidates.size(), 3u); // two men and a lady who were not there
    EXPECT_EQ(candidates[0].gender, Men);
    EXPECT_EQ(candidates[2].gender, Ladies);

    ReplanChoice choice;
    choice.firstRound = 3;
    choice.arriving = {memberPosition(111), memberPosition(123)};
    choice.leaving[Men] = {2};
    choice.doublesRounds = 3;
    choice.mixedRounds = 3; // one round more
    const auto before = *state.schedule;
    ReplanResult result = replanEvening(state, choice);
    ASSERT_TRUE(result.schedule) << result.refusal.toStdString();
    const engine::ScheduleState& s = *result.schedule;
    EXPECT_EQ(state.schedule->ScheduleTable, before.ScheduleTable); // nothing taken over yet
    EXPECT_EQ(s.TotalRounds, 6);
    EXPECT_EQ(s.Run.NumMen, 11);
    EXPECT_EQ(s.Run.NumLadies, 11);
    EXPECT_EQ(s.PlayerTable[Men][11].clubNr, 111);
    EXPECT_EQ(s.PlayerTable[Ladies][11].clubNr, 123);
    for (int r = 1; r <= 2; ++r)
        EXPECT_EQ(s.ScheduleTable[size_t(r)], before.ScheduleTable[size_t(r)]) << "round " << r;
    bool arrivalPlays = false;
    for (int r = 3; r <= 6; ++r) {
        EXPECT_FALSE(plays(s, r, Men, 2)) << "the leaver in round " << r;
        arrivalPlays = arrivalPlays || plays(s, r, Men, 11);
    }
    EXPECT_TRUE(arrivalPlays);

    acceptReplan(state, std::move(result.schedule), 3);
    EXPECT_EQ(state.schedule->TotalRounds, 6);
    EXPECT_EQ(state.matches.MatchList[0].scores[2].at(1, 1), 4); // played rounds keep their games
}

TEST_F(ReplanFixture, TakingThePlanOverClearsOnlyTheGamesOfTheReplannedRounds)
{
    state.matches.MatchList[0].scores[2].at(1, 1) = 4;
    state.matches.MatchList[0].scores[4].at(2, 3) = 5;
    EXPECT_EQ(roundsWithGamesFrom(state, 3), 1);
    ReplanChoice choice;
    choice.firstRound = 3;
    ReplanResult result = replanEvening(state, choice);
    ASSERT_TRUE(result.schedule);
    acceptReplan(state, std::move(result.schedule), 3);
    EXPECT_EQ(state.matches.MatchList[0].scores[2].at(1, 1), 4);
    EXPECT_TRUE(state.matches.MatchList[0].scores[4].isZero());
}

TEST_F(ReplanFixture, ARefusedChoiceSaysWhyAndPlansNothing)
{
    ReplanChoice choice;
    choice.firstRound = 4;
    choice.doublesRounds = 2; // fewer doubles rounds than were played
    ReplanResult result = replanEvening(state, choice);
    EXPECT_FALSE(result.schedule);
    EXPECT_FALSE(result.refusal.isEmpty());
}

} // namespace
} // namespace tandemx::testing
