// tandemx-cli import-members and members --format csv|xlsx: the club's list imported into the sample
// club and into a new member file, what a dry run leaves alone, the exit statuses of what cannot be
// imported, and the member list out as a spreadsheet.
#include "state/ImportFixture.h"

#include "records/MemberFile.h"
#include "records/TableFile.h"
#include "state/ClubLock.h"
#include "state/LockingProcess.h"

#include "CliRun.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

using namespace tandemx;
using namespace tandemx::testing;

namespace {

// Each test runs the import-members subcommand through runCli and reads back its exit status and
// its captured standard output and error (exitCode, out, err).
CliRun importMembers(const QStringList& args) { return runCli(QStringLiteral("import-members"), args); }

// Gives an empty array when the file cannot be opened, so a missing file compares equal to an
// empty one; the tests compare such snapshots of the club file taken before and after a command.
QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writeAll(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    // ASSERT_TRUE in a void helper only returns from the helper on failure; the calling test goes
    // on, but gtest has already recorded the failure.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// Each test gets its own temporary directory holding a copy of the sample club and a source list,
// so a test that writes the club never changes the examples directory.
struct ImportCommand : ::testing::Test {
    QTemporaryDir dir;
    QString club, source;
    void SetUp() override
    {
        club = dir.filePath(QStringLiteral("club.tdm"));
        QFile::copy(QStringLiteral(TANDEMX_EXAMPLES "/tennisclub.tdm"), club);
        // The settings file is copied under the same base name as the member file, beside it.
        QFile::copy(QStringLiteral(TANDEMX_EXAMPLES "/tennisclub.cfg"), dir.filePath(QStringLiteral("club.cfg")));
        // Owner read and write are granted on the copied club so that an import can write it; the
        // alleenlezen.tdm case further down removes write on purpose and expects a refusal.
        QFile(club).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        source = dir.filePath(QStringLiteral("leden.csv"));
        // The source is written in Windows-1252, which the dry-run preview below must detect,
        // together with ";" as the separator.
        writeAll(source, clubCsvCp1252(clubSource()));
    }
};

} // namespace

TEST_F(ImportCommand, DryRunThenImportThenNothingLeftToChange)
{
    const QByteArray before = readAll(club);
    const CliRun dry = importMembers({club, source, "--dry-run"});
    ASSERT_EQ(dry.exitCode, 0) << dry.err.toStdString();
    EXPECT_EQ(readAll(club), before);
    // A dry run makes no backup either; the real import below does.
    EXPECT_FALSE(QFile::exists(backupFileName(club)));
    const QJsonObject preview = QJsonDocument::fromJson(dry.out).object();
    EXPECT_EQ(preview["encoding"].toString(), "Windows-1252");
    EXPECT_EQ(preview["separator"].toString(), ";");
    // 116 new, 1 update and 3 refused make 120 rows; after the import, 116 + 1 = 117 rows come
    // back as unchanged.
    EXPECT_EQ(preview["counts"].toObject()["new"].toInt(), 116);
    // The sample club's Kees Molenaar is in the list under number 205: found by his name.
    EXPECT_EQ(preview["counts"].toObject()["update"].toInt(), 1);
    // Entry 4 in rows is matched to the club member at position 4, whose club number is 205.
    const QJsonObject kees = preview["rows"].toArray()[4].toObject();
    EXPECT_EQ(kees["position"].toInt(), 4);
    EXPECT_EQ(kees["clubNr"].toInt(), 205);
    EXPECT_EQ(preview["counts"].toObject()["refused"].toInt(), 3);
    EXPECT_FALSE(preview["written"].toBool());
    // rows is indexed by Special::NoLastName, and the reported row is two more than that index; an
    // index of 5 would be reported as row 7.
    const QJsonObject refused = preview["rows"].toArray()[Special::NoLastName].toObject();
    EXPECT_EQ(refused["row"].toInt(), Special::NoLastName + 2);
    EXPECT_EQ(refused["reasons"].toArray()[0].toString(), "Achternaam is leeg");

    const CliRun run = importMembers({club, source, "--format", "text"});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_TRUE(run.out.contains("Nieuw: 116, bijwerken: 1, ongewijzigd: 0, geweigerd: 3"));
    EXPECT_TRUE(run.out.contains("Geschreven: "));
    // The backup holds the club exactly as it was before the write.
    EXPECT_EQ(readAll(backupFileName(club)), before);
    QString error;
    const auto list = readMemberFile(club, 0, &error);
    ASSERT_TRUE(list) << error.toStdString();
    // The 116 new members are appended after the 40 members already there, and the updated member
    // keeps position 4.
    ASSERT_EQ(list->count(), 40 + 116);
    EXPECT_EQ(list->at(4).clubNr(), 205);
    // Positions count from 1, so with 40 members already present, position 41 is the first
    // appended member (club number 201) and position 42 the second.
    EXPECT_EQ(list->at(41).clubNr(), 201);
    EXPECT_EQ(list->at(41).achternaam(), QStringLiteral("Berg"));
    EXPECT_EQ(list->at(42).achternaam(), QStringLiteral("van Vries"));

    // The same list again: every row is there already.
    const QByteArray after = readAll(club);
    // With no --format, the output is JSON.
    const CliRun again = importMembers({club, source});
    EXPECT_EQ(again.exitCode, 0) << again.err.toStdString();
    // The 117 rows that were written now count as unchanged; the 3 refused rows are still refused.
    EXPECT_EQ(QJsonDocument::fromJson(again.out).object()["counts"].toObject()["unchanged"].toInt(), 117);
    // When nothing is left to change, the club file is not rewritten.
    EXPECT_EQ(readAll(club), after);
}

TEST_F(ImportCommand, AClubAnotherProgramHasOpenIsLeftAloneUnlessForced)
{
    const QByteArray before = readAll(club);
    // The lock file's name is derived from the club file, which lets the test look at it directly.
    const QString lockFile = clubLockFileName(club);
    {
        // This test's own process has the club open, as a window would.
        ClubLock window;
        // This lock lives until the closing brace; once it is destroyed, the lock file is gone, as
        // checked after the block.
        ASSERT_EQ(window.lock(club), ClubLock::Outcome::Locked);
        const CliRun refused = importMembers({club, source});
        // Exit status 4 means the club is in use; the message names the file and points to
        // --force.
        EXPECT_EQ(refused.exitCode, 4);
        EXPECT_TRUE(refused.err.contains(club.toUtf8() + " is in gebruik door ")) << refused.err.toStdString();
        EXPECT_TRUE(refused.err.contains("--force"));
        EXPECT_EQ(readAll(club), before);
        // A refused import leaves no backup behind.
        EXPECT_FALSE(QFile::exists(backupFileName(club)));
        // A dry run writes nothing and may look.
        EXPECT_EQ(importMembers({club, source, "--dry-run"}).exitCode, 0);

        // --force writes the club anyway, without taking the lock over from its holder.
        const CliRun forced = importMembers({club, source, "--force"});
        ASSERT_EQ(forced.exitCode, 0) << forced.err.toStdString();
        EXPECT_NE(readAll(club), before);
        // The window keeps its lock.
        EXPECT_EQ(readClubLock(lockFile)->pid, QCoreApplication::applicationPid());
    }
    EXPECT_FALSE(QFile::exists(lockFile));

    // A lock left by a program that was killed is no obstacle, and the import leaves none behind.
    writeAll(club, before);
    // A separate process takes the lock and is then killed with SIGKILL, so it cannot remove its
    // lock file; the next assertion shows that the stale file is still there.
    tandemx::testing::LockingProcess crashed;
    ASSERT_TRUE(crashed.lock(club));
    crashed.kill9();
    ASSERT_TRUE(QFile::exists(lockFile));
    // No --force is passed: a lock whose process is dead does not block the import, and the lock
    // file is removed afterwards.
    const CliRun run = importMembers({club, source});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_NE(readAll(club), before);
    EXPECT_FALSE(QFile::exists(lockFile));
}

TEST_F(ImportCommand, ANewMemberFileFromAWorkbook)
{
    const QString book = dir.filePath(QStringLiteral("leden.xlsx"));
    // saveSheet returns an empty string on success.
    ASSERT_EQ(printing::saveSheet(clubSheet(clubSource()), printing::SheetFormat::Xlsx, book), QString());
    // nieuw.tdm does not exist yet; the import creates it.
    const QString fresh = dir.filePath(QStringLiteral("nieuw.tdm"));
    const CliRun run = importMembers({fresh, book});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    // The import also writes a settings file beside the new member file, at the fixed size
    // TConfigObj::FileSize.
    EXPECT_EQ(QFileInfo(configFileName(fresh)).size(), TConfigObj::FileSize);
    const CliRun listed = runCli(QStringLiteral("members"), {fresh});
    ASSERT_EQ(listed.exitCode, 0) << listed.err.toStdString();
    EXPECT_EQ(QJsonDocument::fromJson(listed.out).object()["memberCount"].toInt(), 116);
}

TEST_F(ImportCommand, WhatCannotBeImportedChangesNothing)
{
    const QByteArray before = readAll(club);
    // 37 is odd, so every 256 consecutive values of i*37 % 256 cover each byte value once; the
    // result contains control bytes that a text file does not hold.
    QByteArray garbage;
    for (int i = 0; i < 3000; ++i)
        garbage += char(i * 37 % 256);
    const QString bad = dir.filePath(QStringLiteral("rommel.csv"));
    writeAll(bad, garbage);
    // The header has no last-name column at all.
    const QString noColumn = dir.filePath(QStringLiteral("kolommen.csv"));
    writeAll(noColumn, "Voornaam;Plaats\r\nJan;Best\r\n");
    const QString allBad = dir.filePath(QStringLiteral("fout.csv"));
    // The one data row has an empty last name, so every row is refused; that gives status 1,
    // unlike the status 2 cases, where the input could not be read at all.
    writeAll(allBad, "Voornaam;Achternaam\r\nJan;\r\n");
    const QString readOnly = dir.filePath(QStringLiteral("alleenlezen.tdm"));
    QFile::copy(club, readOnly);
    QFile(readOnly).setPermissions(QFileDevice::ReadOwner);

    struct Case {
        QStringList args;
        int status;
        const char* message;
    };
    // Status 2 covers unreadable input, a missing file, a read-only club and wrong arguments;
    // status 1 covers a file that was read but yielded no usable row.
    const Case cases[] = {
        {{club, bad}, 2, "bevat tekens die niet in een tekstbestand horen"},
        {{club, noColumn}, 2, "Geen kolom met de achternaam gevonden"},
        {{club, dir.filePath(QStringLiteral("weg.csv"))}, 2, "Bestand bestaat niet"},
        {{club, allBad}, 1, "Geen enkele regel kon worden ingelezen"},
        {{readOnly, source}, 2, "alleen-lezen"},
        {{club}, 2, "usage: tandemx-cli import-members"},
        {{club, source, "--format", "xml"}, 2, "unknown format: xml"},
    };
    for (const Case& c : cases) {
        // Labels any failure with the arguments of the case that produced it.
        SCOPED_TRACE(c.args.join(' ').toStdString());
        const CliRun run = importMembers(c.args);
        EXPECT_EQ(run.exitCode, c.status);
        EXPECT_TRUE(run.err.contains(c.message)) << run.err.toStdString();
    }
    // None of the failed runs wrote the club or left a backup.
    EXPECT_EQ(readAll(club), before);
    EXPECT_FALSE(QFile::exists(backupFileName(club)));
}

TEST_F(ImportCommand, MemberListAsCsvAndXlsx)
{
    const QString csv = dir.filePath(QStringLiteral("leden-uit.csv"));
    // With --output, the export goes to the named file and not to standard output.
    const CliRun run = runCli(QStringLiteral("members"), {club, "--format", "csv", "--output", csv});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const QByteArray bytes = readAll(csv);
    // The CSV starts with a UTF-8 byte order mark and uses ";" and CR LF; an empty Opmerking
    // leaves a trailing separator on the line.
    EXPECT_TRUE(bytes.startsWith("\xEF\xBB\xBFLidnummer;Voornaam;Achternaam;Groep;Actie;Opmerking\r\n"
                                 "101;Bram;de Vries;h;X;\r\n"));

    const QString xlsx = dir.filePath(QStringLiteral("adressen.xlsx"));
    // --address selects the address columns instead of the default columns.
    ASSERT_EQ(runCli(QStringLiteral("members"), {club, "--format", "xlsx", "--output", xlsx, "--address"}).exitCode, 0);
    const TableRead book = readTableFile(xlsx);
    ASSERT_TRUE(book.ok) << book.error.toStdString();
    // One header row plus the 40 members.
    ASSERT_EQ(book.table.rows.size(), 41u);
    EXPECT_EQ(book.table.rows[0].join(u'|'),
              "Lidnummer|Voornaam|Achternaam|Straat|Postcode|Woonplaats|Telefoon|E-mail");
    // Row 3 is the third member and column 4 is Postcode; members_test expects the same postcode
    // for the third member.
    EXPECT_EQ(book.table.rows[3].value(4), "5611 AB");

    // Imported again into the club they came from: nothing to change, the file stays as it was.
    const QByteArray before = readAll(club);
    for (const QString& path : {csv, xlsx}) {
        const CliRun back = importMembers({club, path});
        EXPECT_EQ(back.exitCode, 0) << back.err.toStdString();
        // Both exports read back as all 40 members unchanged, so the round trip loses nothing that
        // the import compares.
        EXPECT_EQ(QJsonDocument::fromJson(back.out).object()["counts"].toObject()["unchanged"].toInt(), 40);
    }
    EXPECT_EQ(readAll(club), before);
}
