// tandemx-cli schedule --replan-from K --previous PREV.json: the evening of an earlier schedule's JSON
// re-planned from round K on; and the club evening with a late-start code, planned in full.
#include "records/KeyData.h"
#include "records/MemberFile.h"
#include "records/SaveFile.h"

#include "CliRun.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <algorithm>
#include <set>

namespace {

CliRun schedule(const QStringList& args) { return runCli(QStringLiteral("schedule"), args); }

QJsonObject parse(const QByteArray& text)
{
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(text, &error);
    EXPECT_EQ(error.error, QJsonParseError::NoError) << text.toStdString();
    return doc.object();
}

// The rounds (1-based) in which player j of the gender plays.
std::set<int> roundsOf(const QJsonObject& o, bool man, int j)
{
    std::set<int> rounds;
    const QJsonArray list = o["rounds"].toArray();
    for (int r = 0; r < list.size(); ++r) {
        const QJsonObject round = list[r].toObject();
        const QJsonArray courts = round["courts"].toArray();
        for (const char* category : {"men", "ladies", "mixed"}) {
            const QJsonArray range = round[category].toArray();
            const bool mixed = QLatin1String(category) == QLatin1String("mixed");
            if (!mixed && (QLatin1String(category) == QLatin1String("men")) != man)
                continue;
            for (int k = std::max(1, range[0].toInt()); k <= range[1].toInt(); ++k)
                for (int p = 0; p < 4; ++p)
                    if ((!mixed || (p % 2 == 0) == man) && courts[k - 1].toArray()[p].toInt() == j)
                        rounds.insert(r + 1);
        }
    }
    return rounds;
}

int courtsOfRound(const QJsonObject& o, int r)
{
    const QJsonObject round = o["rounds"].toArray()[r - 1].toObject();
    int courts = 0;
    for (const char* category : {"men", "ladies", "mixed"}) {
        const QJsonArray range = round[category].toArray();
        if (range[0].toInt() >= 1)
            courts += std::max(0, range[1].toInt() - range[0].toInt() + 1);
    }
    return courts;
}

QString write(const QTemporaryDir& dir, const char* name, const QByteArray& bytes)
{
    const QString path = dir.filePath(QLatin1String(name));
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    return path;
}

// A club of 20 men (club numbers 1..20) and 18 ladies (101..118) present, 4 + 2 rounds on 8 courts;
// man `coded` has the Actie code `code`. Also members 21 (a man) and 119 (a lady), not present unless
// `present`.
QString writeClub(const QTemporaryDir& dir, int coded, const char* code, bool present = false)
{
    const QString path = dir.filePath(QStringLiteral("club.tdm"));
    tandemx::MemberList list;
    auto add = [&](int clubNr, const QByteArray& first, const char* grp, const char* actie) {
        tandemx::TLedenObj r;
        r.setClubNr(int16_t(clubNr));
        r.setRaw(tandemx::MemberField::Voornaam, first.constData());
        r.setRaw(tandemx::MemberField::Achternaam, "Lid");
        r.setRaw(tandemx::MemberField::Grp, grp);
        r.setRaw(tandemx::MemberField::Actie, actie);
        list.append(r);
    };
    for (int j = 1; j <= 21; ++j)
        add(j, "Heer" + QByteArray::number(j), "h", j == coded ? code : j == 21 ? (present ? "X" : "-") : "X");
    for (int j = 101; j <= 119; ++j)
        add(j, "Dame" + QByteArray::number(j), "d", j == 119 ? (present ? "X" : "-") : "X");
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    EXPECT_TRUE(tandemx::writeMemberFile(f, list));
    f.close();
    tandemx::TConfigObj config = tandemx::TConfigObj::withDefaults();
    config.keyData.courts = 8;
    config.keyData.doublesRounds = 4;
    config.keyData.mixedRounds = 2;
    EXPECT_TRUE(tandemx::saveFileAtomically(tandemx::configFileName(path), config.toBytes()).isEmpty());
    return path;
}

// The evening of the report: one man with "42" or "D2" among 20 men and 18 ladies. Every round fills
// its 8 courts, the man plays from round 3 on, and nothing is reported.
TEST(ScheduleReplan, ALateStartCodeFillsEveryRound)
{
    for (const char* code : {"42", "D2"}) {
        QTemporaryDir dir;
        const QString club = writeClub(dir, 5, code);
        const CliRun run = schedule({QStringLiteral("--members"), club});
        ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
        const QJsonObject o = parse(run.out);
        EXPECT_EQ(o["messages"].toArray(), QJsonArray()) << code;
        for (int r = 1; r <= 6; ++r)
            EXPECT_EQ(courtsOfRound(o, r), 8) << code << ", round " << r;
        const std::set<int> played = roundsOf(o, true, 5);
        ASSERT_FALSE(played.empty()) << code;
        EXPECT_EQ(*played.begin(), 3) << code;
        const QJsonObject man = o["players"].toObject()["men"].toArray()[4].toObject();
        EXPECT_EQ(man["clubNr"].toInt(), 5);
        EXPECT_EQ(man["name"].toString(), QStringLiteral("Heer5 Lid"));
        EXPECT_EQ(man["code"].toString(), QLatin1String(code));
    }
}

// Numbered players: from round 3 on, a man and a lady arrive (--men/--ladies one more) and man 7 leaves.
// Rounds 1-2 stay; man 7 plays no round from 3 on; the arrivals play none before and one after. With
// nothing changed the re-plan prints the evening as it was.
TEST(ScheduleReplan, NumberedPlayersArriveAndLeave)
{
    QTemporaryDir dir;
    const QStringList evening = {
        QStringLiteral("--men"),    QStringLiteral("40"), QStringLiteral("--ladies"),      QStringLiteral("40"),
        QStringLiteral("--courts"), QStringLiteral("20"), QStringLiteral("--varied-pairs")};
    const CliRun first = schedule(evening);
    ASSERT_EQ(first.exitCode, 0);
    const QString prev = write(dir, "prev.json", first.out);
    const QJsonObject before = parse(first.out);

    const CliRun same = schedule(evening + QStringList{"--replan-from", "3", "--previous", prev});
    ASSERT_EQ(same.exitCode, 0) << same.err.toStdString();
    EXPECT_EQ(parse(same.out)["rounds"], before["rounds"]);
    EXPECT_EQ(parse(same.out)["timesPlayed"], before["timesPlayed"]);

    const CliRun changed = schedule({"--men", "41", "--ladies", "41", "--varied-pairs", "--replan-from", "3",
                                     "--previous", prev, "--leave-men", "7", "--mixed", "3"});
    ASSERT_EQ(changed.exitCode, 0) << changed.err.toStdString();
    const QJsonObject after = parse(changed.out);
    EXPECT_EQ(after["men"].toInt(), 41);
    EXPECT_EQ(after["mixedRounds"].toInt(), 3);
    EXPECT_EQ(after["rounds"].toArray().size(), 7);
    for (int r = 0; r < 2; ++r)
        EXPECT_EQ(after["rounds"].toArray()[r], before["rounds"].toArray()[r]) << r;
    EXPECT_TRUE(std::ranges::all_of(roundsOf(after, true, 7), [](int r) { return r < 3; }));
    for (bool man : {true, false}) {
        const std::set<int> arrival = roundsOf(after, man, 41);
        EXPECT_FALSE(arrival.empty());
        EXPECT_TRUE(std::ranges::all_of(arrival, [](int r) { return r >= 3; }));
    }
    EXPECT_EQ(after["players"].toObject()["men"].toArray().size(), 41);
}

// With members: a member who is no longer present leaves, a member present now and not in the evening
// arrives with the next number.
TEST(ScheduleReplan, MembersArriveAndLeaveByTheMemberFile)
{
    QTemporaryDir dir;
    const QString club = writeClub(dir, 0, "X");
    const CliRun first = schedule({QStringLiteral("--members"), club});
    ASSERT_EQ(first.exitCode, 0);
    const QString prev = write(dir, "prev.json", first.out);
    // Man 3 goes home, member 21 and 119 arrive.
    QTemporaryDir later;
    const QString clubLater = writeClub(later, 3, "-", true);
    const CliRun run = schedule({"--members", clubLater, "--replan-from", "4", "--previous", prev});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const QJsonObject o = parse(run.out);
    const QJsonArray men = o["players"].toObject()["men"].toArray();
    ASSERT_EQ(men.size(), 21);
    EXPECT_EQ(men[20].toObject()["clubNr"].toInt(), 21);
    EXPECT_EQ(o["players"].toObject()["ladies"].toArray()[18].toObject()["clubNr"].toInt(), 119);
    EXPECT_TRUE(std::ranges::all_of(roundsOf(o, true, 3), [](int r) { return r < 4; }));
    EXPECT_FALSE(roundsOf(o, true, 21).empty());
}

TEST(ScheduleReplan, RefusedLines)
{
    QTemporaryDir dir;
    const QString broken = write(dir, "broken.json", "{\"rounds\": [}");
    const CliRun first = schedule({"--men", "8", "--ladies", "8", "--courts", "4"});
    const QString prev = write(dir, "prev.json", first.out);
    const struct {
        QStringList args;
        const char* error;
    } cases[] = {
        {{"--replan-from", "2"}, "--replan-from needs --previous PREV.json"},
        {{"--previous", prev}, "--previous, --leave-men and --leave-ladies go with --replan-from"},
        {{"--replan-from", "2", "--previous", broken}, "is not the JSON of tandemx-cli schedule"},
        {{"--replan-from", "2", "--previous", dir.filePath("none.json")}, "cannot read the previous schedule"},
        {{"--replan-from", "9", "--previous", prev}, "Deze ronde bestaat niet in het schema"},
        {{"--replan-from", "2", "--previous", prev, "--men", "7"}, "cannot be fewer"},
        {{"--replan-from", "2", "--previous", prev, "--leave-ladies", "9"}, "--leave-ladies: no player 9"},
        {{"--replan-from", "2", "--previous", prev, "--varied-pairs"}, "play options differ"},
    };
    for (const auto& c : cases) {
        const CliRun run = schedule(c.args);
        EXPECT_EQ(run.exitCode, 2) << c.args.join(' ').toStdString();
        EXPECT_TRUE(run.out.isEmpty());
        EXPECT_TRUE(run.err.contains(c.error)) << run.err.toStdString();
    }
}

} // namespace
