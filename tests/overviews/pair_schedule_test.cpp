// The pair schedule with names (dash lines, section lines, ladies first, the group option, part cuts)
// and the numbered pair schedule.
#include "OverviewFixture.h"
#include "overviews/OverviewLines.h"

#include <gtest/gtest.h>

namespace tandemx::overviews {
namespace {

using namespace testing;

// The ruled line: "-", then four times "," + dashes for the 24-character first-name field, "," +
// dashes for the 40-character last-name field, "," + dashes for the court text; 255 characters kept.
std::string ruled(int courtTextLength)
{
    // Each group is 67 characters plus the court text length: 1 + 24 + 1 + 40 + 1 + N. For N = 2
    // the full line is 1 + 4 × 69 = 277 characters, so the cut to 255 always applies here.
    const std::string group =
        "," + std::string(24, '-') + "," + std::string(40, '-') + "," + std::string(size_t(courtTextLength), '-');
    return ("-" + group + group + group + group).substr(0, 255);
}

// Within a doubles round, the categories are split by "    " and the round ends with a ruled line.
// A doubles court takes two lines, with the round number only on the first. A mixed court writes
// ",," between the pair and puts the round number on both lines.
TEST(PairSchedule, NamesWithDashLinesAndMixedRound)
{
    auto s = smallEvening();
    const OverviewLines expected = {
        " ,Schema,Tandem",
        "1,Jan,Vries,  ,Kees,de Wit,   7",
        " ,Piet,Bakker,  ,Bram,Bakker,   7",
        "    ",
        "1,Els,Kok,  ,Ria,Berg,   12",
        " ,Mia,Smit,  ,Lot,Kok,   12",
        ruled(2), // made after the ladies' category, whose last court is labelled 12
        "2,Jan,Vries,  ,Kees,de Wit,   7",
        " ,Ed,Zwart,  ,Bram,Bakker,   7",
        "    ",
        "2,Els,Kok,  ,Mia,Smit,   12",
        " ,Ria,Berg,  ,Lot,Kok,   12",
        ruled(2),
        " ,Schema,Gemengd Tandem",
        "3,Jan,Vries,,Piet,Bakker,   7",
        "3,Els,Kok,,Mia,Smit,   7",
        "    ",
        "3,Bram,Bakker,,Ed,Zwart,   12",
        "3,Ria,Berg,,Lot,Kok,   12",
        ruled(2),
    };
    EXPECT_EQ(buildPairSchedule(*s), expected);
}

TEST(PairSchedule, LadiesFirstAndGroupOption)
{
    auto s = smallEvening();
    s->LadiesFirst = true;
    // Ladies first is set both in the state flag and in the play options, since the expectations
    // below cover the category order and the group pairing together.
    s->Settings.PlayOptions = engine::PlayOption::LadiesFirst | engine::PlayOption::GroupVsGroup;
    const OverviewLines lines = buildPairSchedule(*s);
    const OverviewLines expectedRound1 = {
        " ,Schema,Tandem",
        "1,Els,Kok,  ,Ria,Berg,   12",
        " ,Mia,Smit,  ,Lot,Kok,   12",
        "    ",
        "1,Jan,Vries,  ,Kees,de Wit,   7",
        " ,Piet,Bakker,  ,Bram,Bakker,   7",
        ruled(1), // now made after the men's category: court text "7"
    };
    // At least 19 lines are needed so the first seven and the last seven can be compared
    // separately.
    ASSERT_GE(lines.size(), 19u);
    EXPECT_EQ(OverviewLines(lines.begin(), lines.begin() + 7), expectedRound1);
    // With "Groep 1 tegen Groep 2": group 1 (places 1 and 3) on the left, group 2 (places 2 and 4) right.
    const OverviewLines expectedMixed = {
        " ,Schema,Groepen Tandem",
        "3,Jan,Vries,,Els,Kok,   7",
        "3,Piet,Bakker,,Mia,Smit,   7",
        "    ",
        "3,Bram,Bakker,,Ria,Berg,   12",
        "3,Ed,Zwart,,Lot,Kok,   12",
        ruled(1),
    };
    EXPECT_EQ(OverviewLines(lines.end() - 7, lines.end()), expectedMixed);
}

// The expected lines hold no ladies' rows. The heading is repeated before round 3. The ruled line
// stays ruled(1), taken from round 1's court "7", even though round 3 is played on court 12.
TEST(PairSchedule, SectionLineEveryOtherRoundRuledLineOfRoundOneAndEmptyListSkipped)
{
    auto s = smallEvening();
    s->Run = {5, 0, 3, 0, 1};
    setRange(*s, 3, engine::MenDoubles, 2, 2); // court 2, labelled 12
    // Places 5, 4, 2, 1 on court 2 become two lines. The first holds places 1 and 3 (Ed and Piet),
    // the second places 2 and 4 (Bram and Jan).
    setCourt(*s, 3, 2, 5, 4, 2, 1);
    const OverviewLines lines = buildPairSchedule(*s);
    const OverviewLines expected = {
        " ,Schema,Tandem",
        "1,Jan,Vries,  ,Kees,de Wit,   7",
        " ,Piet,Bakker,  ,Bram,Bakker,   7",
        ruled(1),
        "2,Jan,Vries,  ,Kees,de Wit,   7",
        " ,Ed,Zwart,  ,Bram,Bakker,   7",
        ruled(1),
        " ,Schema,Tandem",
        "3,Ed,Zwart,  ,Piet,Bakker,   12",
        " ,Bram,Bakker,  ,Jan,Vries,   12",
        ruled(1), // the ruled line of round 1 stays

    };
    EXPECT_EQ(lines, expected);
}

// Round 2 is on court 12, yet every ruled line is ruled(1), the length of round 1's court text
// "7".
TEST(PairSchedule, MixedRoundsOnlyTakeTheirRuledLineFromTheFirstRound)
{
    auto s = smallEvening();
    s->Run = {2, 2, 0, 2, 1};
    setRange(*s, 1, engine::MixedDoubles, 1, 1);
    setRange(*s, 2, engine::MixedDoubles, 2, 2);
    // In a mixed court, places 1 and 3 are men and places 2 and 4 are ladies. Places 1, 1, 2, 2
    // therefore give "Jan,,Piet" and "Els,,Mia".
    setCourt(*s, 1, 1, 1, 1, 2, 2);
    setCourt(*s, 2, 2, 2, 1, 1, 2);
    const OverviewLines expected = {
        " ,Schema,Gemengd Tandem",
        "1,Jan,Vries,,Piet,Bakker,   7",
        "1,Els,Kok,,Mia,Smit,   7",
        ruled(1),
        "2,Piet,Bakker,,Jan,Vries,   12",
        "2,Els,Kok,,Mia,Smit,   12",
        ruled(1),
    };
    EXPECT_EQ(buildPairSchedule(*s), expected);
}

TEST(PairSchedule, PlayerPartCutAt48)
{
    auto s = smallEvening();
    // 20 + 1 + 30 = 51 characters: the player part keeps 48.
    setName(*s, Men, 1, "Maximiliaan-Johannes", "van Oldenbarnevelt-Schimmelpen");
    const OverviewLines lines = buildPairSchedule(*s);
    // The last name is cut to 27 characters so that first name, separator and last name total 48.
    EXPECT_EQ(lines[1], "1,Maximiliaan-Johannes,van Oldenbarnevelt-Schimmel,  ,Kees,de Wit,   7");
}

// In the numbered schedule each entry is the group code plus a two-wide number, right-aligned, as
// in "   H 1" and "   D12".
TEST(PairSchedule, Numbered)
{
    auto s = std::make_unique<ScheduleState>();
    s->Settings.ScheduleMode = engine::ScheduleMode::Numbered;
    s->Run = {4, 12, 1, 1, 2};
    // Court position 2 carries code 5, which appears as the court text of the ladies' court.
    s->CourtCodes[2] = 5;
    setRange(*s, 1, engine::MenDoubles, 1, 1);
    setRange(*s, 1, engine::LadiesDoubles, 2, 2);
    setRange(*s, 2, engine::MixedDoubles, 1, 1);
    setCourt(*s, 1, 1, 1, 2, 3, 4);
    // Without the group option, places 1 and 2 stand left and 3 and 4 right, giving "D12, D 3 ,, D
    // 2, D 1". With the group option the order becomes 1 and 3 against 2 and 4.
    setCourt(*s, 1, 2, 12, 3, 2, 1);
    setCourt(*s, 2, 1, 1, 2, 3, 4);

    struct Case {
        uint16_t options;
        bool ladiesFirst;
        OverviewLines expected;
    };
    const Case cases[] = {
        {0,
         false,
         {" ,Schema,Tandem", "   1,   H 1,   H 2   ,,   H 3,   H 4,   1", "   1,   D12,   D 3   ,,   D 2,   D 1,   5",
          "   ", "      ", " ,Schema,Gemengd Tandem", "   2,   H 1,   D 2   ,,   H 3,   D 4,   1", "   "}},
        // The group option pairs places 1 and 3 against 2 and 4; ladies first swaps the categories.
        {engine::PlayOption::GroupVsGroup | engine::PlayOption::LadiesFirst,
         true,
         {" ,Schema,Tandem", "   1,   D12,   D 2   ,,   D 3,   D 1,   5", "   1,   H 1,   H 3   ,,   H 2,   H 4,   1",
          "   ", "      ", " ,Schema,Gemengd Tandem", "   2,   H 1,   H 3   ,,   D 2,   D 4,   1", "   "}},
    };
    // Both cases build from the same state; each sets its own options and ladies-first flag first.
    for (const Case& c : cases) {
        s->Settings.PlayOptions = c.options;
        s->LadiesFirst = c.ladiesFirst;
        EXPECT_EQ(buildNumberedPairSchedule(*s), c.expected) << "options " << c.options;
    }
}

// Without mixed rounds there is no "Gemengd Tandem" heading, and each round ends with the single "
// " line only.
TEST(PairSchedule, NumberedWithoutMixedRounds)
{
    auto s = std::make_unique<ScheduleState>();
    s->Settings.ScheduleMode = engine::ScheduleMode::Numbered;
    s->Run = {4, 0, 2, 0, 1};
    for (int r = 1; r <= 2; ++r) {
        setRange(*s, r, engine::MenDoubles, 1, 1);
        setCourt(*s, r, 1, 1, 2, 3, 4);
    }
    const OverviewLines expected = {
        " ,Schema,Tandem",
        "   1,   H 1,   H 2   ,,   H 3,   H 4,   1",
        "   ",
        "   2,   H 1,   H 2   ,,   H 3,   H 4,   1",
        "   ",
    };
    EXPECT_EQ(buildNumberedPairSchedule(*s), expected);
}

} // namespace
} // namespace tandemx::overviews
