// Two programs on one club folder: the lock beside the open club (held by another process, left by a
// killed one), opening read-only, and saves that meet a file another program changed since.
#include "state/ClubLock.h"
#include "state/DiskChanges.h"
#include "state/Evening.h"
#include "state/FileTestSupport.h"
#include "state/LockingProcess.h"
#include "state/MatchCommands.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <deque>

using namespace tandemx;
using tandemx::testing::LockingProcess;
using tandemx::testing::readAll;
using tandemx::testing::writeAll;

namespace {

// Answers the open and save file dialogs from one queue that the test fills beforehand, taking
// answers in call order whichever kind of dialog asks; once the queue is empty every further
// dialog gets nullopt.
class Files : public FileDialogs {
public:
    std::deque<std::optional<QString>> answers;
    std::optional<QString> openFile(const Request&) override { return next(); }
    std::optional<QString> saveFile(const Request&) override { return next(); }

private:
    // Pops the front answer, so each queued answer is used by exactly one dialog.
    std::optional<QString> next()
    {
        if (answers.empty())
            return std::nullopt;
        auto a = answers.front();
        answers.pop_front();
        return a;
    }
};

// One program's state on the shared folder.
struct Program {
    // Declaration order is construction order: the sink must exist before messages wraps it, and
    // messages, clock and files before state takes them, so these members must keep this order.
    ScriptedMessageSink sink;
    Messages messages{sink};
    Clock clock;
    Files files;
    AppState state{messages, clock, files};
    // Counts calls of state.reloadClub; the Nee test expects one call per refused save.
    int reloads = 0;

    Program()
    {
        // Any message the sink reports as unexpected fails the test on the spot, so each test
        // queues an answer for every dialog it provokes.
        sink.onUnexpected(
            [](const ScriptedMessageSink::Shown& s) { ADD_FAILURE() << "unexpected: " << s.text.toStdString(); });
        // The reload hook only counts here, so a test can see that the state asked for a reload
        // without the club being read again.
        state.reloadClub = [this] { ++reloads; };
    }
    bool open(const QString& path) { return openMemberFile(state, path, {}); }
};

// Members are destroyed in reverse order, so programs b and a go before the temporary folder is
// removed.
struct TwoPrograms : ::testing::Test {
    QTemporaryDir dir;
    QString club;
    Program a, b;

    // A club of four with key data and one match on disk, open in program a.
    void SetUp() override
    {
        // The club path must be set before anything is saved, because the member list, key data
        // and match files are all written under this name.
        club = dir.filePath("club.tdm");
        setDefaults(a.state);
        KeyData k;
        k.clubSize = 4;
        a.state.club.members = createMemberList(k, NoFileName);
        a.state.club.memberFileName = club;
        // The key data inside the config is set to four as well, so the saved config and the list
        // of four agree.
        a.state.club.config->keyData.clubSize = 4;
        ASSERT_TRUE(saveMemberList(a.state, false));
        ASSERT_TRUE(saveConfig(a.state, club));
        ASSERT_TRUE(CreateMatch(a.state.matches, 1, 4, 6, QStringLiteral("10-12-2026")));
        ASSERT_TRUE(SaveMatchFile(a.state, a.state.matches));
        // Program a opens the club only after all its files exist; nobody holds it yet, so no
        // question is asked, and any message would fail the test through onUnexpected.
        ASSERT_TRUE(a.open(club));
        ASSERT_TRUE(LoadMatchFile(a.state, a.state.matches));
    }

    // Program b opens the club a holds, choosing "Nee: toch openen".
    void openInBAnyway()
    {
        // The answer is queued before opening because b meets the lock a took in SetUp and is
        // asked about it.
        b.sink.expect(Result::No);
        ASSERT_TRUE(b.open(club));
        ASSERT_TRUE(LoadMatchFile(b.state, b.state.matches));
        ASSERT_EQ(b.sink.shown.size(), 1u);
        EXPECT_TRUE(b.sink.shown[0].text.contains(QStringLiteral("in gebruik door ")))
            << b.sink.texts().join('|').toStdString();
        // Cleared so that a test sees only the messages its own steps cause.
        b.sink.shown.clear();
    }
};

// One process ends normally and removes its lock; a second one is killed and leaves its lock
// behind, which this program may take over.
TEST(ClubLock, AnotherProcessHoldsTheLockUntilItEndsAndAKilledOnesLockIsTakenOver)
{
    QTemporaryDir dir;
    const QString club = dir.filePath("club.tdm");
    writeAll(club, "x");
    const QString lockFile = clubLockFileName(club);

    {
        // A separate process on this machine, so the lock carries a process number other than this
        // program's.
        LockingProcess other;
        ASSERT_TRUE(other.lock(club));
        const auto holder = readClubLock(lockFile);
        ASSERT_TRUE(holder);
        EXPECT_EQ(holder->pid, other.pid());
        EXPECT_TRUE(holder->since.isValid());
        QString who;
        EXPECT_TRUE(clubLockedByOther(club, &who));
        EXPECT_TRUE(who.startsWith(QStringLiteral("in gebruik door ") + holder->user + QStringLiteral(" op ")
                                   + holder->host + QStringLiteral(" sinds ")))
            << who.toStdString();
        ClubLock mine;
        LockHolder seen;
        // The lock is refused, and the holder read from the lock file is handed back through the
        // pointer.
        EXPECT_EQ(mine.lock(club, &seen), ClubLock::Outcome::HeldByOther);
        EXPECT_EQ(seen.pid, other.pid());
        // Closing the club releases it.
        other.end();
        EXPECT_FALSE(QFile::exists(lockFile));
        EXPECT_FALSE(clubLockedByOther(club));
    }
    {
        LockingProcess other;
        ASSERT_TRUE(other.lock(club));
        // Killed without any chance to clean up, so the lock file stays on disk.
        other.kill9();
        // The crash left its lock behind: stale, and taken over without a question.
        ASSERT_TRUE(QFile::exists(lockFile));
        // The file still exists but its process is gone, so the club does not count as locked by
        // another.
        EXPECT_FALSE(clubLockedByOther(club));
        ClubLock mine;
        EXPECT_EQ(mine.lock(club), ClubLock::Outcome::Locked);
        // The takeover wrote this program's process number into the lock file.
        EXPECT_EQ(readClubLock(lockFile)->pid, QCoreApplication::applicationPid());
        mine.release();
        EXPECT_FALSE(QFile::exists(lockFile));
    }
}

// The holder's process number can only be checked on the holder's own machine, so a lock from
// another host counts as held; a lock that cannot be read counts as held too.
TEST(ClubLock, ALockOfAnotherMachineIsNeverJudgedStaleAndADamagedOneIsAskedAbout)
{
    QTemporaryDir dir;
    const QString club = dir.filePath("club.tdm");
    writeAll(club, "x");
    // A process number that is surely not running here: on the other laptop it may well be.
    writeAll(clubLockFileName(club), "TandemX lock\n999999999\nmarij\nandere-laptop\n2026-12-10T19:05:00Z\nt\n");
    QString who;
    EXPECT_TRUE(clubLockedByOther(club, &who));
    EXPECT_TRUE(who.startsWith(QStringLiteral("in gebruik door marij op andere-laptop sinds 10-12-2026 ")))
        << who.toStdString();
    ClubLock mine;
    EXPECT_EQ(mine.lock(club), ClubLock::Outcome::HeldByOther);

    // Half written (a program that stopped while writing it): who it is cannot be told, so it is asked.
    writeAll(clubLockFileName(club), "TandemX lo");
    EXPECT_TRUE(clubLockedByOther(club, &who));
    // Each unknown part of the holder is shown as a question mark.
    EXPECT_EQ(who, QStringLiteral("in gebruik door ? op ? sinds ?"));
    EXPECT_EQ(mine.lock(club), ClubLock::Outcome::HeldByOther);
    // A lock whose holder cannot be told is never overwritten by a refused lock attempt.
    EXPECT_EQ(readAll(clubLockFileName(club)), "TandemX lo");
}

// Each of the three answers to the lock question is tried in turn against a club held by another
// process.
TEST(ClubLock, OpeningAClubAnotherProcessHoldsAsksAndReadOnlyWritesNothing)
{
    QTemporaryDir dir;
    const QString club = dir.filePath("club.tdm");
    {
        // The maker lives in its own block, so it is destroyed, and its lock released, before the
        // check below.
        Program maker;
        setDefaults(maker.state);
        KeyData k;
        k.clubSize = 4;
        maker.state.club.members = createMemberList(k, NoFileName);
        maker.state.club.memberFileName = club;
        maker.state.club.config->keyData.clubSize = 4;
        ASSERT_TRUE(saveMemberList(maker.state, false));
        ASSERT_TRUE(saveConfig(maker.state, club));
        ASSERT_TRUE(CreateMatch(maker.state.matches, 1, 4, 6, QStringLiteral("10-12-2026")));
        ASSERT_TRUE(SaveMatchFile(maker.state, maker.state.matches));
    }
    ASSERT_FALSE(QFile::exists(clubLockFileName(club))) << "the maker's lock goes with it";

    LockingProcess other;
    ASSERT_TRUE(other.lock(club));
    // Kept to show later that a read-only program leaves the other's lock byte for byte alone.
    const QByteArray otherLock = readAll(clubLockFileName(club));

    // Schrap: nothing is opened.
    Program p;
    // Schrap, answered with Cancel, opens nothing: open returns false and no member list is
    // loaded.
    p.sink.expect(Result::Cancel);
    EXPECT_FALSE(p.open(club));
    EXPECT_FALSE(p.state.club.members);
    ASSERT_EQ(p.sink.shown.size(), 1u);
    EXPECT_TRUE(p.sink.shown[0].text.contains(QStringLiteral("in gebruik door ")));
    EXPECT_EQ(p.sink.shown[0].buttons, Btn::Ja | Btn::Nee | Btn::Schrap);

    // Ja: read-only. Everything can be changed in memory; no save writes a byte.
    p.sink.expect(Result::Yes);
    // Ja, answered with Yes, opens the club read-only, and this program does not take the lock.
    ASSERT_TRUE(p.open(club));
    EXPECT_TRUE(clubReadOnly(p.state));
    ASSERT_TRUE(LoadMatchFile(p.state, p.state.matches));
    // Names and bytes of every file in the folder are kept, so the checks after the saves can
    // prove that nothing was added or changed.
    QStringList before = QDir(dir.path()).entryList(QDir::Files);
    std::map<QString, QByteArray> bytes;
    for (const QString& f : before)
        bytes[f] = readAll(dir.filePath(f));
    p.state.club.members->at(1).setText(MemberField::Voornaam, QStringLiteral("Anna"));
    p.state.matches.match(1)->calcs[2].Games = 7;
    p.state.evening.accepted = true;
    p.sink.shown.clear();
    // Five save calls follow, and four of them show the read-only refusal; saveEvening still
    // reports true, yet the file checks below show that it wrote nothing either.
    for (int i = 0; i < 4; ++i)
        p.sink.expect(Result::Ok);
    EXPECT_FALSE(saveMemberList(p.state, true));
    EXPECT_FALSE(saveConfig(p.state, club));
    EXPECT_FALSE(SaveMatchFile(p.state, p.state.matches));
    EXPECT_FALSE(DeleteLastMatch(p.state, p.state.matches, true));
    EXPECT_TRUE(saveEvening(p.state));
    ASSERT_EQ(p.sink.shown.size(), 4u);
    for (const auto& s : p.sink.shown)
        EXPECT_TRUE(s.text.startsWith(QStringLiteral("Alleen-lezen geopend: ") + club)) << s.text.toStdString();
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), before);
    for (const QString& f : before)
        EXPECT_EQ(readAll(dir.filePath(f)), bytes[f]) << f.toStdString();
    EXPECT_EQ(readAll(clubLockFileName(club)), otherLock) << "read-only leaves the other's lock alone";

    // Saved under another name, the club is that file: written, locked, no longer read-only.
    const QString mine = dir.filePath("mine.tdm");
    p.state.club.memberFileName = mine;
    p.sink.shown.clear();
    EXPECT_TRUE(saveMemberList(p.state, false));
    EXPECT_FALSE(clubReadOnly(p.state));
    EXPECT_TRUE(p.state.clubLock.holds(mine));

    // Nee: opened anyway; the lock is now this program's, and the other program closing the club
    // does not take it away.
    Program q;
    q.sink.expect(Result::No);
    ASSERT_TRUE(q.open(club));
    EXPECT_FALSE(clubReadOnly(q.state));
    EXPECT_TRUE(q.state.clubLock.holds(club));
    EXPECT_EQ(readClubLock(clubLockFileName(club))->pid, QCoreApplication::applicationPid());
    // The other process closing the club leaves the lock file alone, because the lock is now q's;
    // only q's release removes it.
    other.end();
    EXPECT_TRUE(QFile::exists(clubLockFileName(club)));
    q.state.clubLock.release();
    EXPECT_FALSE(QFile::exists(clubLockFileName(club)));
}

// A save whose target is locked by another process is refused with a message, and that file keeps
// its bytes.
TEST_F(TwoPrograms, SavingUnderANameAnotherProgramHoldsIsRefused)
{
    LockingProcess other;
    const QString theirs = dir.filePath("theirs.tdm");
    writeAll(theirs, "their club");
    ASSERT_TRUE(other.lock(theirs));
    a.state.club.memberFileName = theirs;
    a.sink.expect(Result::Ok);
    EXPECT_FALSE(saveMemberList(a.state, false));
    ASSERT_EQ(a.sink.shown.size(), 1u);
    EXPECT_TRUE(a.sink.shown[0].text.startsWith(QStringLiteral("Niet bewaard: ") + theirs
                                                + QStringLiteral(" is in gebruik door ")));
    EXPECT_EQ(readAll(theirs), "their club");
}

// What program b saved over the file of `kind` while program a had it open; a's own change of that
// file; and a's save of it.
enum class Kind { Members, KeyData, Matches };

// Runs each conflict case once for each of the three club files, chosen by the test parameter.
class ChangedOnDisk : public TwoPrograms, public ::testing::WithParamInterface<Kind> {
protected:
    // Writes a number into a field of the chosen file; b uses 3 and 4 and a uses 5 and 6, so every
    // version gives different bytes.
    static void change(AppState& state, Kind kind, int value)
    {
        switch (kind) {
        case Kind::Members:
            state.club.members->at(2).setText(MemberField::Achternaam, QStringLiteral("Versie%1").arg(value));
            break;
        case Kind::KeyData: state.club.config->keyData.courts = int16_t(value); break;
        case Kind::Matches: state.matches.match(1)->calcs[1].Games = value; break;
        }
    }
    static bool save(AppState& state, Kind kind)
    {
        switch (kind) {
        case Kind::Members: return saveMemberList(state, false);
        case Kind::KeyData: return saveConfig(state, state.club.memberFileName);
        case Kind::Matches: return SaveMatchFile(state, state.matches);
        }
        return false;
    }
    // The file on disk that a save of this kind writes, used to read back its bytes.
    QString fileOf(Kind kind) const
    {
        switch (kind) {
        case Kind::Members: return club;
        case Kind::KeyData: return configFileName(club);
        case Kind::Matches: return matchFileName(club);
        }
        return {};
    }

    // b opens the club too and saves its version; a changes its own. Returns b's bytes.
    QByteArray bothChange()
    {
        openInBAnyway();
        change(b.state, GetParam(), 3);
        EXPECT_TRUE(save(b.state, GetParam()));
        change(a.state, GetParam(), 5);
        return readAll(fileOf(GetParam()));
    }
    // The first message shown must be the question about the file another program changed, and it
    // must name that file.
    void expectQuestion()
    {
        ASSERT_GE(a.sink.shown.size(), 1u);
        EXPECT_TRUE(a.sink.shown[0].text.contains(QStringLiteral("is door een ander programma gewijzigd")))
            << a.sink.shown[0].text.toStdString();
        EXPECT_TRUE(a.sink.shown[0].text.contains(fileOf(GetParam())));
    }
};

// The file only gets a later modification time with the same bytes; a's save must not take that
// for another version and must ask nothing.
TEST_P(ChangedOnDisk, NothingChangedSavesWithoutAQuestionAndATouchIsNoChange)
{
    change(a.state, GetParam(), 5);
    // Same bytes, a new time: no other version.
    const QString file = fileOf(GetParam());
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_TRUE(f.setFileTime(QDateTime::currentDateTime().addSecs(60), QFileDevice::FileModificationTime));
    f.close();
    EXPECT_TRUE(save(a.state, GetParam()));
    EXPECT_TRUE(a.sink.shown.empty()) << a.sink.texts().join('|').toStdString();
}

// Cancel keeps b's bytes on disk, a's save reports failure, and no reload is asked for.
TEST_P(ChangedOnDisk, SchrapKeepsTheOtherVersion)
{
    const QByteArray theirs = bothChange();
    a.sink.expect(Result::Cancel);
    EXPECT_FALSE(save(a.state, GetParam()));
    expectQuestion();
    EXPECT_EQ(readAll(fileOf(GetParam())), theirs);
    EXPECT_EQ(a.reloads, 0);
}

// After a overwrites, the version on disk is a's own, so a later save by a finds nothing new and
// asks nothing.
TEST_P(ChangedOnDisk, JaOverwritesAndTheNextSaveAsksNoMore)
{
    const QByteArray theirs = bothChange();
    a.sink.expect(Result::Yes);
    EXPECT_TRUE(save(a.state, GetParam()));
    expectQuestion();
    const QByteArray ours = readAll(fileOf(GetParam()));
    EXPECT_NE(ours, theirs);
    a.sink.shown.clear();
    change(a.state, GetParam(), 6);
    EXPECT_TRUE(save(a.state, GetParam()));
    EXPECT_TRUE(a.sink.shown.empty());
}

// Two answers are queued: No to the question, then Yes to keeping a's own version, which the file
// dialog places at the kept path.
TEST_P(ChangedOnDisk, NeeLoadsTheOtherVersionAfterKeepingOursUnderAnotherName)
{
    const QByteArray theirs = bothChange();
    const QString kept = dir.filePath("eigen-versie");
    a.sink.expect(Result::No);
    a.sink.expect(Result::Yes);
    a.files.answers.push_back(kept);
    // The save reports false even though a's version was written to the kept path, because the
    // club file itself keeps b's bytes.
    EXPECT_FALSE(save(a.state, GetParam()));
    expectQuestion();
    EXPECT_EQ(readAll(fileOf(GetParam())), theirs);
    EXPECT_EQ(a.reloads, 1);
    ASSERT_TRUE(QFile::exists(kept));
    EXPECT_NE(readAll(kept), theirs);

    // Without keeping a copy.
    a.sink.expect(Result::No);
    a.sink.expect(Result::No);
    EXPECT_FALSE(save(a.state, GetParam()));
    EXPECT_EQ(readAll(fileOf(GetParam())), theirs);
    EXPECT_EQ(a.reloads, 2);
}

// changedClubFile reports the file once another program changes it; declining clears that report
// until the file changes again.
TEST_P(ChangedOnDisk, TheWindowIsOfferedTheOtherVersionOnceUntilItChangesAgain)
{
    EXPECT_TRUE(changedClubFile(a.state).isEmpty());
    openInBAnyway();
    change(b.state, GetParam(), 3);
    ASSERT_TRUE(save(b.state, GetParam()));
    EXPECT_EQ(changedClubFile(a.state), fileOf(GetParam()));
    declineDiskVersions(a.state);
    EXPECT_TRUE(changedClubFile(a.state).isEmpty());
    change(b.state, GetParam(), 4);
    ASSERT_TRUE(save(b.state, GetParam()));
    EXPECT_EQ(changedClubFile(a.state), fileOf(GetParam()));
}

// Gives each parameter a readable name in the test names.
std::string kindName(const ::testing::TestParamInfo<Kind>& info)
{
    switch (info.param) {
    case Kind::Members: return "Members";
    case Kind::KeyData: return "KeyData";
    case Kind::Matches: return "Matches";
    }
    return "?";
}

// One run of every ChangedOnDisk test for each of the three kinds of club file.
INSTANTIATE_TEST_SUITE_P(ClubFiles, ChangedOnDisk, ::testing::Values(Kind::Members, Kind::KeyData, Kind::Matches),
                         kindName);

} // namespace
