// The accepted evening kept in its own file beside the club: what goes in comes back (the overviews of
// the evening read the same), a damaged or foreign file is refused and set aside without touching the
// evening in memory, and a new result accepted for the same play date stays with its match.
#include "FileTestSupport.h"
#include "engine/QuietHost.h"
#include "engine/ScheduleStart.h"
#include "overviews/Overview.h"
#include "state/Evening.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace tandemx::testing {
namespace {

using engine::Ladies;
using engine::Men;
using engine::ScheduleState;

// 9 men and 7 ladies with names (one of them with a character beyond ASCII), three doubles rounds and
// two mixed rounds on three courts, calculated; court codes other than the positions.
void calculate(ScheduleState& s)
{
    engine::QuietHost host(0);
    engine::SetGroupCodes(s, "H", "D");
    const char* men[] = {"Aart", "Bas", "Cor", "Dirk", "Eef", "Frits", "Gijs", "Huub", "Ivo"};
    // The last name is split into two literals because a hex escape takes every hex digit that
    // follows, so the letter after the byte would otherwise become part of the escape.
    const char* ladies[] = {"Ank",
                            "Bep",
                            "Cis",
                            "Door",
                            "Emma",
                            "Fien",
                            "G\xe9"
                            "a"};
    // Index 0 holds 9 players and index 1 holds 7, matching the two name lists.
    for (int g = 0; g < 2; ++g) {
        const int n = g == Men ? 9 : 7;
        for (int j = 1; j <= n; ++j) {
            auto& t = s.PlayerTable[size_t(g)][size_t(j)];
            t.firstName.assign(g == Men ? men[j - 1] : ladies[j - 1]);
            t.lastName.assign(g == Men ? "Man" : "Vrouw");
            // For g 0 the club number is 100 plus j, for example 103 for j 3; for g 1 it is 200
            // plus j, so 203.
            t.clubNr = int16_t(100 * (g + 1) + j);
            // The largest club number here is 207, which fits in uint8_t, so the member number
            // equals the club number.
            t.memberNumber = uint8_t(t.clubNr);
            t.PlayerCode = uint8_t('X');
        }
    }
    s.Settings = {9, 7, 3, 2, 3, engine::PlayOption::VariedPairs, 0, engine::ScheduleMode::Names};
    engine::DefaultCourts(s, host);
    engine::StartSchedule(s, host);
    // ASSERT in a helper only returns from the helper; the calling test carries on with a schedule
    // that was not calculated.
    ASSERT_TRUE(s.SolutionFound);
    // Set after the calculation, so court codes differ from court positions and the round trip
    // must keep them as they are.
    s.CourtCodes[1] = 7;
    s.CourtCodes[3] = 12;
}

// Puts the lines of five overviews in one list, so two schedules can be compared by what the user
// would see.
std::vector<std::string> overviewLines(ScheduleState& s)
{
    std::vector<std::string> all;
    for (auto kind : {overviews::PairSchedule, overviews::CourtSchedule, overviews::TimesPlayedOverview,
                      overviews::CrossTable, overviews::ChangeGrid}) {
        const auto prepared = overviews::prepareOverview(kind, s);
        EXPECT_TRUE(prepared.show);
        all.insert(all.end(), prepared.lines.begin(), prepared.lines.end());
    }
    return all;
}

TEST(EveningFile, HoldsTheWholeEveningAndReadsBackToTheSameOverviews)
{
    auto made = std::make_unique<ScheduleState>();
    calculate(*made);
    // Written with match 4 and the flag true, which come back below as match and notCopied.
    const QByteArray text = eveningToJson(*made, QDate(2026, 3, 5), 4, true);

    auto read = std::make_unique<ScheduleState>();
    QDate date;
    int match = 0;
    bool notCopied = false;
    QString error;
    // All results come back through the reference arguments; error holds the reason when the read
    // fails.
    ASSERT_TRUE(eveningFromJson(text, *read, date, match, notCopied, error)) << error.toStdString();
    EXPECT_EQ(date, QDate(2026, 3, 5));
    EXPECT_EQ(match, 4);
    EXPECT_TRUE(notCopied);

    EXPECT_EQ(read->Run.NumMen, 9);
    EXPECT_EQ(read->TotalRounds, made->TotalRounds);
    EXPECT_EQ(read->Settings.PlayOptions, made->Settings.PlayOptions);
    EXPECT_EQ(read->ScheduleTable, made->ScheduleTable);
    EXPECT_EQ(read->CourtCodes, made->CourtCodes);
    EXPECT_EQ(read->CourtsPerRound.mixed, made->CourtsPerRound.mixed);
    for (int g = 0; g < 2; ++g) {
        const int n = g == Men ? 9 : 7;
        for (int j = 1; j <= n; ++j) {
            const auto& a = read->PlayerTable[size_t(g)][size_t(j)];
            const auto& b = made->PlayerTable[size_t(g)][size_t(j)];
            EXPECT_EQ(a.firstName.view(), b.firstName.view());
            EXPECT_EQ(a.clubNr, b.clubNr);
            EXPECT_EQ(a.PlayerCode, b.PlayerCode);
            EXPECT_EQ(read->Counters[size_t(g)].MetSet[size_t(j)], made->Counters[size_t(g)].MetSet[size_t(j)]);
            EXPECT_EQ(read->Counters[size_t(g)].PausedLastRound[size_t(j)],
                      made->Counters[size_t(g)].PausedLastRound[size_t(j)]);
        }
        EXPECT_EQ(read->OpponentHistory[size_t(g)].count, made->OpponentHistory[size_t(g)].count);
        for (int r = 1; r <= made->TotalRounds; ++r) {
            EXPECT_EQ(read->RoundAvailability[size_t(g)][size_t(r)].count,
                      made->RoundAvailability[size_t(g)][size_t(r)].count);
            EXPECT_EQ(read->RoundAvailability[size_t(g)][size_t(r)].player,
                      made->RoundAvailability[size_t(g)][size_t(r)].player);
        }
    }
    EXPECT_EQ(read->MixedOpponentHistory.count, made->MixedOpponentHistory.count);
    // Equal overview lines show that every table the overviews read survived the round trip.
    EXPECT_EQ(overviewLines(*read), overviewLines(*made));
}

TEST(EveningFile, DamagedOrForeignTextIsRefusedWithAReason)
{
    auto made = std::make_unique<ScheduleState>();
    calculate(*made);
    const QByteArray good = eveningToJson(*made, QDate(2026, 3, 5), 1);
    // Each case starts from the valid text and changes one point of it, so each refusal comes from
    // that one change.
    auto changed = [&](const std::function<void(QJsonObject&)>& change) {
        QJsonObject o = QJsonDocument::fromJson(good).object();
        change(o);
        return QJsonDocument(o).toJson();
    };
    const std::pair<const char*, QByteArray> cases[] = {
        {"empty", QByteArray()},
        {"cut in half", good.left(good.size() / 2)},
        {"binary", QByteArray("\x00\xff\x13\x37garbage", 11)},
        {"a JSON array", QByteArray("[1,2,3]")},
        {"another program's JSON", QByteArray(R"({"format":"iets anders","version":1})")},
        {"a later version", changed([](QJsonObject& o) { o[QStringLiteral("version")] = 2; })},
        {"more men than the tables hold", changed([](QJsonObject& o) {
             QJsonObject run = o[QStringLiteral("run")].toObject();
             // Far more men than the player tables hold.
             run[QStringLiteral("men")] = 201;
             o[QStringLiteral("run")] = run;
         })},
        {"players that do not match the counts", changed([](QJsonObject& o) {
             QJsonObject run = o[QStringLiteral("run")].toObject();
             // With 10 men and the 7 ladies the total of 17 agrees, but the players array still
             // holds 9 men.
             run[QStringLiteral("men")] = 10;
             run[QStringLiteral("totalPlayers")] = 17;
             o[QStringLiteral("run")] = run;
         })},
        {"a round fewer than the count", changed([](QJsonObject& o) {
             QJsonArray rounds = o[QStringLiteral("rounds")].toArray();
             rounds.removeLast();
             o[QStringLiteral("rounds")] = rounds;
         })},
        {"a court beyond the tables", changed([](QJsonObject& o) {
             QJsonArray rounds = o[QStringLiteral("rounds")].toArray();
             QJsonObject first = rounds[0].toObject();
             // Court 999 lies beyond the court tables.
             first[QStringLiteral("courts")] = QJsonArray{QJsonArray{1, 2, 3, 999}};
             rounds[0] = first;
             o[QStringLiteral("rounds")] = rounds;
         })},
        {"a name the code page cannot hold", changed([](QJsonObject& o) {
             QJsonObject players = o[QStringLiteral("players")].toObject();
             QJsonArray men = players[QStringLiteral("men")].toArray();
             QJsonObject first = men[0].toObject();
             // Characters outside the single-byte code page the player names are stored in.
             first[QStringLiteral("lastName")] = QStringLiteral("\u4e2d\u6587");
             men[0] = first;
             players[QStringLiteral("men")] = men;
             o[QStringLiteral("players")] = players;
         })},
        {"no play date", changed([](QJsonObject& o) { o.remove(QStringLiteral("playDate")); })},
    };
    // Each case gets a fresh state, so no case can see what an earlier one wrote into it.
    for (const auto& [what, text] : cases) {
        SCOPED_TRACE(what);
        auto s = std::make_unique<ScheduleState>();
        QDate date;
        int match = 0;
        bool notCopied = false;
        QString error;
        EXPECT_FALSE(eveningFromJson(text, *s, date, match, notCopied, error));
        EXPECT_FALSE(error.isEmpty());
    }
}

struct EveningFixture : ClubFixture {
    QString path;
    void SetUp() override
    {
        path = dir.filePath(QStringLiteral("club.tdm"));
        saveClubOfFour(path);
        calculate(*state.schedule);
        state.playDate = QDate(2026, 3, 5);
        // The evening starts accepted and tied to no match; tests set matchNr themselves.
        state.evening = AcceptedEvening{true, 0, false};
    }
};

TEST_F(EveningFixture, SavedEveningComesBackAfterARestartAndADamagedOneIsSetAside)
{
    state.evening.matchNr = 2;
    // The evening is written to a file beside the club that has the club's base name.
    ASSERT_TRUE(saveEvening(state));
    ASSERT_TRUE(QFile::exists(dir.filePath(QStringLiteral("club.avond"))));

    // A fresh program on the same club.
    ScriptedMessageSink sink2;
    Messages messages2{sink2};
    AppState again{messages2, clock, files};
    again.club.memberFileName = path;
    ASSERT_TRUE(loadEvening(again));
    EXPECT_TRUE(again.evening.accepted);
    EXPECT_EQ(again.evening.matchNr, 2);
    EXPECT_EQ(again.playDate, QDate(2026, 3, 5));
    EXPECT_EQ(again.schedule->ScheduleTable, state.schedule->ScheduleTable);
    EXPECT_TRUE(sink2.shown.empty());

    // Damaged: reported, set aside, and the evening in memory stays as it was.
    writeAll(dir.filePath(QStringLiteral("club.avond")), "{\"format\":\"tandemx-avond\",\"version\":1,");
    const auto before = again.schedule->ScheduleTable;
    // The damaged file is renamed with a suffix, so the next start no longer meets it, and exactly
    // one message reports it.
    EXPECT_FALSE(loadEvening(again));
    ASSERT_EQ(sink2.shown.size(), 1u);
    EXPECT_TRUE(sink2.shown[0].text.startsWith(QStringLiteral("Avond van vorige keer niet te lezen")));
    EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("club.avond.beschadigd"))));
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("club.avond"))));
    // A refused load leaves the schedule and match number held in memory unchanged.
    EXPECT_EQ(again.schedule->ScheduleTable, before);
    EXPECT_EQ(again.evening.matchNr, 2);
}

TEST_F(EveningFixture, ANewResultForTheSameDateStaysWithItsMatchAndClearsItsGamesOnlyWhenAgreed)
{
    state.matches.MatchList.push_back(TMatchCalcObj::fresh(1, 4, 5, QStringLiteral("05-03-2026")));
    state.matches.MatchList[0].scores[2].at(1, 1) = 6;
    state.evening.matchNr = 1;
    // Games were entered in one round of the evening's match.
    EXPECT_EQ(roundsWithGames(state), 1);

    // The same date keeps match 1; the false flag leaves the entered games in place.
    acceptEvening(state, QDate(2026, 3, 5), false);
    EXPECT_EQ(state.evening.matchNr, 1);
    EXPECT_EQ(state.matches.MatchList[0].scores[2].at(1, 1), 6);

    // With the flag true the same match is kept but its games are cleared.
    acceptEvening(state, QDate(2026, 3, 5), true);
    EXPECT_EQ(state.evening.matchNr, 1);
    EXPECT_EQ(roundsWithGames(state), 0);

    // Another date is another evening: tied to no match, the old match's games untouched.
    state.matches.MatchList[0].scores[3].at(2, 4) = 3;
    // A different date ties the new evening to no match, leaves the old match's games alone, and
    // still writes the evening file.
    acceptEvening(state, QDate(2026, 3, 12), true);
    EXPECT_EQ(state.evening.matchNr, 0);
    EXPECT_EQ(state.matches.MatchList[0].scores[3].at(2, 4), 3);
    EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("club.avond"))));
}

TEST_F(EveningFixture, AnEveningTakesTheMatchMadeForItAndANewerMatchMeansANewEvening)
{
    state.matches.MatchList.push_back(TMatchCalcObj::fresh(1, 4, 5, QStringLiteral("05-03-2026")));
    state.matches.MatchList.push_back(TMatchCalcObj::fresh(2, 4, 5, QStringLiteral("12-03-2026")));
    state.matches.CurrentMatch.match = 2;
    // The current match carries the same date, so the evening takes match 2.
    acceptEvening(state, QDate(2026, 3, 12), false);
    EXPECT_EQ(state.evening.matchNr, 2);

    // Looking at an older match in between plans the same evening again.
    state.matches.CurrentMatch.match = 1;
    EXPECT_TRUE(sameEvening(state, QDate(2026, 3, 12)));
    acceptEvening(state, QDate(2026, 3, 12), false);
    EXPECT_EQ(state.evening.matchNr, 2);

    // A match made after it, on the same date: another evening, which takes the new match.
    state.matches.MatchList.push_back(TMatchCalcObj::fresh(3, 4, 5, QStringLiteral("12-03-2026")));
    state.matches.CurrentMatch.match = 3;
    EXPECT_FALSE(sameEvening(state, QDate(2026, 3, 12)));
    acceptEvening(state, QDate(2026, 3, 12), false);
    EXPECT_EQ(state.evening.matchNr, 3);
}

} // namespace
} // namespace tandemx::testing
