// FillPlayerTables, SortedOrder, the court schedule (and its change-grid variant), times played, the
// cross table and the games overview.
#include "OverviewFixture.h"
#include "overviews/OverviewLines.h"

#include <gtest/gtest.h>

#include <vector>

namespace tandemx::overviews {
namespace {

using namespace testing;

// Headings passed to every builder below, men's first. Their trailing blanks carry through
// unchanged into the heading lines that the tests expect.
const GroupHeadings kHeadings = {"HEREN  ", "DAMES  "};

// setCourt takes round, court and four player numbers, and 0 marks an empty place. A player whose
// place is empty counts as having no court that round, yet every list still reports its full size
// per round.
TEST(FillPlayerTables, CourtPositionsPerRoundAndEmptyPlaces)
{
    auto s = smallEvening();
    // Left-overs of an earlier overview must not survive the rebuild.
    s->PlayerCourtTable[Men][2].player[2] = 9;
    s->PlayerGamesTable[Ladies][1].player[1] = 9;
    setCourt(*s, 2, 1, 1, 0, 3, 4); // place 2 of the men's court empty in round 2
    setCourt(*s, 3, 2, 4, 3, 5, 0); // place 4 (a lady) of mixed court 2 empty
    std::vector<std::string> errors;
    // The first hook receives each error text in report order; a null games function leaves every
    // games value at zero.
    FillPlayerTables(*s, {[&](const std::string& text) { errors.push_back(text); }, nullptr});

    EXPECT_EQ(
        errors,
        (std::vector<std::string>{"Geen baanpaar op baan:  1 in ronde: 2", "Geen baanpaar op baan:  2 in ronde: 3"}));
    // [player][round] court positions.
    const int men[6][4] = {{}, {0, 1, 1, 1}, {0, 1, 0, 1}, {0, 1, 1, 0}, {0, 1, 1, 2}, {0, 0, 0, 2}};
    // Tables are indexed [player][round], and row 0 and column 0 are unused. A 0 means no court
    // that round: man 2 in round 2 and man 3 in round 3, whose places were emptied above.
    const int ladies[5][4] = {{}, {0, 2, 2, 1}, {0, 2, 2, 1}, {0, 2, 2, 2}, {0, 2, 2, 0}};
    // count stays at the list size (5 men, 4 ladies) in every round, even in rounds with an empty
    // place.
    for (int r = 1; r <= 3; ++r) {
        EXPECT_EQ(s->PlayerCourtTable[Men][size_t(r)].count, 5);
        EXPECT_EQ(s->PlayerCourtTable[Ladies][size_t(r)].count, 4);
        for (int j = 1; j <= 5; ++j)
            EXPECT_EQ(s->PlayerCourtTable[Men][size_t(r)].player[size_t(j)], men[j][r])
                << "man " << j << " round " << r;
        for (int j = 1; j <= 4; ++j)
            EXPECT_EQ(s->PlayerCourtTable[Ladies][size_t(r)].player[size_t(j)], ladies[j][r])
                << "lady " << j << " round " << r;
    }
    EXPECT_EQ(s->PlayerGamesTable[Ladies][1].player[1], 0);
}

// The same two faults in one round, one on each court. With LadiesFirst set, court 2's error must
// come before court 1's, which is the reverse of court order.
TEST(FillPlayerTables, LadiesFirstReportsLadiesCourtsFirst)
{
    auto s = smallEvening();
    s->LadiesFirst = true;
    setCourt(*s, 1, 1, 0, 2, 3, 4);
    setCourt(*s, 1, 2, 1, 2, 3, 0);
    std::vector<std::string> errors;
    FillPlayerTables(*s, {[&](const std::string& text) { errors.push_back(text); }, nullptr});
    EXPECT_EQ(
        errors,
        (std::vector<std::string>{"Geen baanpaar op baan:  2 in ronde: 1", "Geen baanpaar op baan:  1 in ronde: 1"}));
}

// Builds a fresh state holding only men, numbered 1..n in the order given. It returns
// SortedOrder's 1-based player numbers; mode 1 sorts by name and mode 2 keeps list order.
std::vector<int> order(const std::vector<std::pair<std::string, std::string>>& names, int mode)
{
    auto s = std::make_unique<ScheduleState>();
    for (size_t j = 0; j < names.size(); ++j)
        setName(*s, Men, int(j + 1), names[j].first, names[j].second);
    return SortedOrder(s->PlayerTable[Men], int(names.size()), engine::ScheduleMode(mode));
}

TEST(SortedOrder, Cases)
{
    struct Case {
        const char* what;
        std::vector<std::pair<std::string, std::string>> names; // first, last
        int mode;
        std::vector<int> expected;
    };
    // Case 1 shows the key is last name, then first name: Bakker Jan (2), Vries Anna (3), Vries
    // Piet (1). Case 2 compares raw bytes: 'Z' (0x5A) < 'd' (0x64) < 0xC9. Case 3 keeps the two
    // identical names in list order. In case 4 the 20-character last names fill the whole key, so
    // Bert and Abel tie and keep list order. The 18-character ones still differ by first name and
    // come before them.
    const Case cases[] = {
        {"last name, then first name", {{"Piet", "Vries"}, {"Jan", "Bakker"}, {"Anna", "Vries"}}, 1, {2, 3, 1}},
        {"byte order: upper case before lower case before accented",
         {{"A", "de Wit"}, {"A", "\xC9lzinga"}, {"A", "Zwart"}},
         1,
         {3, 1, 2}},
        {"equal names keep list order", {{"Jan", "Kok"}, {"Els", "Kok"}, {"Jan", "Kok"}}, 1, {2, 1, 3}},
        {"the key is cut to 20 characters",
         {{"Zeno", "Abcdefghijklmnopqr"},
          {"Anna", "Abcdefghijklmnopqr"},
          {"Bert", "Abcdefghijklmnopqrst"},
          {"Abel", "Abcdefghijklmnopqrst"}},
         1,
         {2, 1, 3, 4}},
        {"leading blanks of the last name do not count", {{"B", "  Zwart"}, {"A", "Kok"}}, 1, {2, 1}},
        {"numbered: list order", {{"H", "2"}, {"H", "1"}}, 2, {1, 2}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(order(c.names, c.mode), c.expected) << c.what;
}

// One row per player: first name, last name, an empty cell, then one code per round, with "-" in
// rounds without a court. The men's rows follow SortedOrder, so "de Wit" comes after "Zwart" by
// byte order.
TEST(CourtSchedule, CodesSitOutsAndNameOrder)
{
    auto s = smallEvening();
    FillPlayerTables(*s);
    const OverviewLines expected = {
        "HEREN  ",           "Bram,Bakker,,7,7,12", "Piet,Bakker,,7,-,7",
        "Jan,Vries,,7,7,7",  "Ed,Zwart,,-,7,12",    "Kees,de Wit,,7,7,-",
        "DAMES  ",           "Ria,Berg,,12,12,12",  "Els,Kok,,12,12,7",
        "Lot,Kok,,12,12,12", "Mia,Smit,,12,12,7",
    };
    EXPECT_EQ(buildCourtSchedule(*s, kHeadings, false), expected);
}

// The change-grid form prefixes a running row index and replaces blanks with underscores
// ("Mia_Jo", "de_Wit", "_" for the empty cell). The index is the row's position in the sorted
// section: Kees de Wit is player 3 but gets index 5. LadiesFirst puts the DAMES section first.
TEST(CourtSchedule, ChangeGridRowsWithLadiesFirst)
{
    auto s = smallEvening();
    s->LadiesFirst = true;
    setName(*s, Ladies, 2, "Mia Jo", "Smit");
    FillPlayerTables(*s);
    const OverviewLines expected = {
        "DAMES  ",
        "1,Ria,Berg,_,12,12,12",
        "2,Els,Kok,_,12,12,7",
        "3,Lot,Kok,_,12,12,12",
        "4,Mia_Jo,Smit,_,12,12,7",
        "HEREN  ",
        "1,Bram,Bakker,_,7,7,12",
        "2,Piet,Bakker,_,7,-,7",
        "3,Jan,Vries,_,7,7,7",
        "4,Ed,Zwart,_,-,7,12",
        "5,Kees,de_Wit,_,7,7,-",
    };
    EXPECT_EQ(buildCourtSchedule(*s, kHeadings, true), expected);
    // The header is the fixed caption followed by one column per round, here 1 to 3.
    EXPECT_EQ(changeGridHeader(3), "Ix,Voornaam,Achternaam,ronde: ,1,2,3");
}

// With no men in the run, no HEREN heading appears at all. Each lady row has just two round cells.
TEST(CourtSchedule, EmptyListAddsNoSection)
{
    auto s = smallEvening();
    s->Run = {0, 4, 2, 0, 2};
    FillPlayerTables(*s);
    const OverviewLines lines = buildCourtSchedule(*s, kHeadings, false);
    const OverviewLines expected = {
        "DAMES  ", "Ria,Berg,,12,12", "Els,Kok,,12,12", "Lot,Kok,,12,12", "Mia,Smit,,12,12",
    };
    EXPECT_EQ(lines, expected);
}

// The men's list is longer (5 against 4), so it goes on the left. Each count follows three blanks.
// Kees de Wit has no partner row, so his line ends in two empty cells.
TEST(TimesPlayed, LargerListLeftAndShorterListPadded)
{
    auto s = smallEvening();
    const OverviewLines expected = {
        "HEREN  , , ,DAMES  ",         "Bram,Bakker,   3,Ria,Berg,   3", "Piet,Bakker,   2,Els,Kok,   3",
        "Jan,Vries,   3,Lot,Kok,   3", "Ed,Zwart,   2,Mia,Smit,   3",    "Kees,de Wit,   2,,",
    };
    EXPECT_EQ(buildTimesPlayed(*s, kHeadings), expected);
}

// With both lists at four, the ladies go left. The men shown are list numbers 1 to 4, so Ed Zwart
// (number 5) drops out. The count 11 keeps the same three leading blanks rather than a fixed
// width.
TEST(TimesPlayed, EqualListsPutLadiesLeft)
{
    auto s = smallEvening();
    s->Run.NumMen = 4;
    s->Counters[Ladies].TimesPlayed[2] = 11;
    const OverviewLines expected = {
        "DAMES  , , ,HEREN  ",         "Ria,Berg,   3,Bram,Bakker,   3",  "Els,Kok,   3,Piet,Bakker,   2",
        "Lot,Kok,   3,Jan,Vries,   3", "Mia,Smit,   11,Kees,de Wit,   2",
    };
    EXPECT_EQ(buildTimesPlayed(*s, kHeadings), expected);
}

// With the ladies' list empty, only the HEREN heading appears and no separator follows it, yet
// each row still ends in the empty cells.
TEST(TimesPlayed, OneListAloneAndHalfCutAt48)
{
    auto s = smallEvening();
    s->Run.NumLadies = 0;
    s->Run.NumMen = 2;
    // 20 + 1 + 30 + 4 + 1 + 1 = 57 characters: the half keeps 48 and so loses the count.
    setName(*s, Men, 1, "Maximiliaan-Johannes", "van Oldenbarnevelt-Schimmelpen");
    const OverviewLines expected = {
        "HEREN  ",
        "Piet,Bakker,   2,,",
        "Maximiliaan-Johannes,van Oldenbarnevelt-Schimmel,",
    };
    EXPECT_EQ(buildTimesPlayed(*s, kHeadings), expected);
}

// Each player gets two rows, one per opponent slot, showing opponent numbers by round. Players
// appear in list order, so J. Vries is 1. A slot that meets the same opponent more than once gets
// a suffix with that number and its count. Example: J. Vries slot 1 has 3,3,2, giving "    3 (
// 2)". Slot-1 suffixes pad the count; slot-2 suffixes do not. Eight blanks separate the two
// sections.
TEST(CrossTable, OpponentsPerSlotWithRepeatSuffix)
{
    auto s = smallEvening();
    const OverviewLines expected = {
        " ,HEREN  ",
        "1,J. Vries,,3,3,2,    3 ( 2)",
        " , ,,4,4,2,    4 (2)",
        "2,P. Bakker,,3,-,1",
        " , ,,4,-,1",
        "3,K. de Wit,,1,1,-,    1 ( 2)",
        " , ,,2,5,-",
        "4,B. Bakker,,1,1,5,    1 ( 2)",
        " , ,,2,5,4",
        "5,E. Zwart,,-,3,4",
        " , ,,-,4,3",
        "        ",
        " ,DAMES  ",
        "1,E. Kok,,3,2,2",
        " , ,,4,4,2,    4 (2)",
        "2,M. Smit,,3,1,1",
        " , ,,4,3,1",
        "3,R. Berg,,1,2,5",
        " , ,,2,4,4,    4 (2)",
        "4,L. Kok,,1,1,4,    1 ( 2)",
        " , ,,2,3,3,    3 (2)",
    };
    EXPECT_EQ(buildCrossTable(*s, kHeadings), expected);
}

// Both slots tie. Slot 1 meets 5, 2 and 3 twice each and reports the lowest, 2. Slot 2 meets 6 and
// 4 three times each and reports 4. Numbered mode leaves the index cell empty, and the name's
// trailing blanks are trimmed to "D. 1". Player 2 has no opponents set and shows "-" in all six
// rounds.
TEST(CrossTable, TieTakesLowestNumberAndNumberedModeHasNoIndex)
{
    auto s = std::make_unique<ScheduleState>();
    s->Settings.ScheduleMode = engine::ScheduleMode::Numbered;
    s->Run = {0, 6, 6, 0, 3};
    for (int j = 1; j <= 6; ++j)
        setName(*s, Ladies, j, "D", std::to_string(j) + "          ");
    const int first[] = {5, 2, 5, 2, 3, 3};
    const int second[] = {6, 6, 6, 4, 4, 4};
    for (int r = 1; r <= 6; ++r)
        setOpponents(*s, Ladies, 1, r, first[r - 1], second[r - 1]);
    const OverviewLines lines = buildCrossTable(*s, kHeadings);
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines[0], " ,DAMES  ");
    EXPECT_EQ(lines[1], ",D. 1,,5,2,5,2,3,3,    2 ( 2)");
    EXPECT_EQ(lines[2], " , ,,6,6,6,4,4,4,    4 (3)");
    EXPECT_EQ(lines[3], ",D. 2,,-,-,-,-,-,-");
}

// Player numbers count per list: in a mixed round a man's second opponent is a lady and a lady's first
// a man (with "Groep 1 tegen Groep 2" a man's two are ladies, a lady's two men), so man 2 and lady 2
// are two players and never one opponent met twice. Round 1 is a doubles round, rounds 2 and 3 mixed;
// man 1 and lady 1 meet number 2 in slot 1 and number 3 in slot 2 in every round.
TEST(CrossTable, RepeatsCountOnlyPlayersOfTheOwnList)
{
    struct Case {
        const char* what;
        uint16_t playOptions;
        std::vector<std::string> expected; // the four lines of man 1 and lady 1
    };
    // Mixed: man 1's slot 1 is man 2 in all three rounds, giving "2 ( 3)". His slot 2 is a man
    // only in round 1, so no suffix. Lady 1's slot 1 is a lady only in round 1, and her slot 2 is
    // lady 3 throughout, giving "3 (3)". With group versus group, each slot crosses lists in
    // rounds 2 and 3, so no number repeats.
    const Case cases[] = {
        {"mixed", 0, {"1,A. Man,,2,2,2,    2 ( 3)", " , ,,3,3,3", "1,A. Vrouw,,2,2,2", " , ,,3,3,3,    3 (3)"}},
        {"Groep 1 tegen Groep 2",
         engine::PlayOption::GroupVsGroup,
         {"1,A. Man,,2,2,2", " , ,,3,3,3", "1,A. Vrouw,,2,2,2", " , ,,3,3,3"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto s = std::make_unique<ScheduleState>();
        s->Settings.ScheduleMode = engine::ScheduleMode::Names;
        s->Settings.PlayOptions = c.playOptions;
        s->Run = {3, 3, 1, 2, 2};
        s->TotalRounds = 3;
        for (int g : {Men, Ladies})
            for (int j = 1; j <= 3; ++j)
                setName(*s, g, j, std::string(1, char('A' + j - 1)), g == Men ? "Man" : "Vrouw");
        for (int g : {Men, Ladies})
            for (int r = 1; r <= 3; ++r)
                setOpponents(*s, g, 1, r, 2, 3);
        const OverviewLines lines = buildCrossTable(*s, kHeadings);
        ASSERT_EQ(lines.size(), 1u + 6u + 1u + 1u + 6u);
        EXPECT_EQ((std::vector<std::string>{lines[1], lines[2], lines[9], lines[10]}), c.expected);
    }
}

// Twelve players but only player 1 gets opponents, 12 and 11 in all 24 rounds. Each slot therefore
// repeats 24 times and builds an 11-character suffix.
TEST(CrossTable, LongRowLosesTheEndOfItsSuffix)
{
    auto s = std::make_unique<ScheduleState>();
    s->Settings.ScheduleMode = engine::ScheduleMode::Names;
    s->Run = {12, 0, 24, 0, 6};
    for (int j = 1; j <= 12; ++j)
        setName(*s, Men, j, "Jan", "Kok");
    for (int r = 1; r <= 24; ++r)
        setOpponents(*s, Men, 1, r, 12, 11);
    const OverviewLines lines = buildCrossTable(*s, kHeadings);
    std::string rounds12, rounds11;
    for (int r = 1; r <= 24; ++r)
        rounds12 += ",12", rounds11 += ",11";
    // 72 characters of rounds leave 8 of ",   12 (24)" and of ",   11 (24)".
    EXPECT_EQ(lines[1], "1,J. Kok," + rounds12 + ",   12 (");
    // In both rows the round cells plus the kept part of the suffix come to 80 characters (72 +
    // 8), whatever the length of the name prefix.
    EXPECT_EQ(lines[2], " , ," + rounds11 + ",   11 (");
}

// A games function returning the place turns each round value into the player's place on the
// court. The last cell sums the rounds: Lot Kok 4+4+4 = 12. Ed Zwart gets 0 in round 1, where he
// has no court.
TEST(Games, RoundValuesAndSum)
{
    auto s = smallEvening();
    // The games of a place are its place number, so each player's row is easy to follow.
    FillPlayerTables(*s, {nullptr, [](int, int, int place) { return place; }});
    const OverviewLines expected = {
        "HEREN  ",
        "Bram,Bakker,,4,4,1,9",
        "Piet,Bakker,,2,0,3,5",
        "Jan,Vries,,1,1,1,3",
        "Ed,Zwart,,0,2,3,5",
        "Kees,de Wit,,3,3,0,6",
        "DAMES  ",
        "Ria,Berg,,3,2,2,7",
        "Els,Kok,,1,1,2,4",
        "Lot,Kok,,4,4,4,12",
        "Mia,Smit,,2,3,4,9",
    };
    EXPECT_EQ(buildGames(*s, kHeadings), expected);
}

// Eleven lines: two headings plus 5 men and 4 ladies. Without a games function every round and
// every sum is 0, and the stale 5 is cleared.
TEST(Games, WithoutOpenMatchAllZero)
{
    auto s = smallEvening();
    s->PlayerGamesTable[Men][1].player[4] = 5; // an earlier match's games
    FillPlayerTables(*s);
    const OverviewLines lines = buildGames(*s, kHeadings);
    ASSERT_EQ(lines.size(), 11u);
    EXPECT_EQ(lines[1], "Bram,Bakker,,0,0,0,0");
    EXPECT_EQ(lines[10], "Mia,Smit,,0,0,0,0");
}

// "h" and "D " map to the fixed men's and ladies' headings regardless of case and a trailing
// blank. Any other code becomes " GROEP " plus the code, so each side is chosen on its own.
TEST(GroupHeadingsFromCodes, Cases)
{
    EXPECT_EQ(groupHeadings("h", "D "), (GroupHeadings{"HEREN  ", "DAMES  "}));
    EXPECT_EQ(groupHeadings("A", "B12"), (GroupHeadings{" GROEP A", " GROEP B12"}));
    EXPECT_EQ(groupHeadings("Jun", "d"), (GroupHeadings{" GROEP Jun", "DAMES  "}));
}

} // namespace
} // namespace tandemx::overviews
