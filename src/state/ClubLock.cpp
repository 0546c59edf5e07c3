/*
 * Keeps a lock file named "<member file>.lock" beside a member file, so two copies of the program
 * do not both write the same club. The lock file holds a header, then pid, user, host, UTC start
 * time and a random token, one per line. A present file that cannot be read or parsed still counts
 * as held, with empty fields. ClubLock owns at most one lock file and removes it on release only
 * while the token in it is still its own, so a lock another program took over survives.
 * lockForOpening combines this with the read-only state and asks the user what to do when another
 * program holds the club.
 */
#include "state/ClubLock.h"

#include "state/AppState.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSysInfo>
#include <QUuid>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <csignal>
#include <pwd.h>
#include <unistd.h>
#endif

namespace tandemx {

namespace {

// The first line of every lock file; a file with another first line counts as held by an unknown
// holder.
constexpr char Header[] = "TandemX lock";

// Tries the environment variables in this order, then the password entry on Unix, and falls back
// to "?".
QString userName()
{
    for (const char* name : {"USER", "USERNAME", "LOGNAME"})
        if (const QString user = qEnvironmentVariable(name); !user.isEmpty())
            return user;
#ifdef Q_OS_UNIX
    if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_name)
        return QString::fromLocal8Bit(pw->pw_name);
#endif
    return QStringLiteral("?");
}

// Signal 0 only checks that the process exists; EPERM means it exists but belongs to another user.
// Off Unix every pid counts as running, so no lock is ever judged stale there.
bool processRunning(qint64 pid)
{
#ifdef Q_OS_UNIX
    // kill with 0 or a negative pid would address process groups, so such pids count as running.
    if (pid <= 0)
        return true; // unknown: the safe answer
    return ::kill(pid_t(pid), 0) == 0 || errno == EPERM;
#else
    Q_UNUSED(pid);
    return true;
#endif
}

// Six newline-terminated lines, the layout readClubLock expects; the trailing newline makes split
// give a seventh, empty entry.
QByteArray lockText(const LockHolder& h)
{
    return QByteArray(Header) + '\n' + QByteArray::number(h.pid) + '\n' + h.user.toUtf8() + '\n' + h.host.toUtf8()
        + '\n' + h.since.toUTC().toString(Qt::ISODate).toUtf8() + '\n' + h.token.toUtf8() + '\n';
}

QString absolute(const QString& path) { return QFileInfo(path).absoluteFilePath(); }

} // namespace

QString clubLockFileName(const QString& memberFile) { return memberFile + QStringLiteral(".lock"); }

// Returns nullopt only for a missing file. A file that cannot be opened, or has too few lines or a
// wrong header, gives a holder with pid 0 and empty host, which staleLock never calls stale.
std::optional<LockHolder> readClubLock(const QString& lockFile)
{
    QFile file(lockFile);
    if (!file.exists())
        return std::nullopt;
    LockHolder holder;
    if (!file.open(QIODevice::ReadOnly))
        return holder;
    // At most 4096 bytes are read, which bounds the work for an oversized or foreign file.
    const QList<QByteArray> lines = file.read(4096).split('\n');
    if (lines.size() < 6 || lines[0] != Header)
        return holder;
    holder.pid = lines[1].toLongLong();
    holder.user = QString::fromUtf8(lines[2]);
    holder.host = QString::fromUtf8(lines[3]);
    holder.since = QDateTime::fromString(QString::fromUtf8(lines[4]), Qt::ISODate);
    holder.token = QString::fromUtf8(lines[5]);
    return holder;
}

QString holderText(const LockHolder& holder)
{
    const auto known = [](const QString& s) { return s.isEmpty() ? QStringLiteral("?") : s; };
    return QStringLiteral("in gebruik door ") + known(holder.user) + QStringLiteral(" op ") + known(holder.host)
        + QStringLiteral(" sinds ")
        + (holder.since.isValid() ? holder.since.toLocalTime().toString(QStringLiteral("dd-MM-yyyy HH:mm"))
                                  : QStringLiteral("?"));
}

bool staleLock(const LockHolder& holder)
{
    // Only a lock of this machine can be judged: another machine's process table is out of sight.
    return holder.pid > 0 && !holder.host.isEmpty() && holder.host == QSysInfo::machineHostName()
        && holder.pid != QCoreApplication::applicationPid() && !processRunning(holder.pid);
}

LockHolder thisProgram(const QString& token)
{
    return LockHolder{QCoreApplication::applicationPid(), userName(), QSysInfo::machineHostName(),
                      QDateTime::currentDateTime(), token};
}

// The moved-from lock is left with an empty path, so a release on it does nothing.
ClubLock::ClubLock(ClubLock&& other) noexcept : lockFile_(std::move(other.lockFile_)), token_(std::move(other.token_))
{
    other.lockFile_.clear();
}

ClubLock& ClubLock::operator=(ClubLock&& other) noexcept
{
    if (this != &other) {
        // The lock held so far is let go before the other's is taken.
        release();
        lockFile_ = std::move(other.lockFile_);
        token_ = std::move(other.token_);
        other.lockFile_.clear();
    }
    return *this;
}

// Each write makes a fresh token. A failed write or flush removes the partial file. The old lock
// is released only after the new file is complete; when the path is the same, as in takeOver, the
// file now carries the new token, so release leaves it and only clears the old fields.
bool ClubLock::write(const QString& lockFile, bool exclusive)
{
    const QString token = QUuid::createUuid().toString(QUuid::WithoutBraces);
    QFile file(lockFile);
    // The exclusive create is what makes two programs opening at once agree on one holder.
    const auto mode = QIODevice::WriteOnly | (exclusive ? QIODevice::NewOnly : QIODevice::Truncate);
    if (!file.open(mode))
        return false;
    const QByteArray text = lockText(thisProgram(token));
    if (file.write(text) != text.size() || !file.flush()) {
        file.close();
        file.remove();
        return false;
    }
    file.close();
    release();
    lockFile_ = lockFile;
    token_ = token;
    return true;
}

ClubLock::Outcome ClubLock::lock(const QString& memberFile, LockHolder* other)
{
    const QString lockFile = clubLockFileName(absolute(memberFile));
    // Already holding exactly this lock, for example on reading the same club again.
    if (lockFile == lockFile_)
        return Outcome::Locked;
    // Two tries: the first create can fail because a lock exists. If that lock vanished or was
    // stale it is retried once; if it fails again, the result is NotPossible.
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (write(lockFile, true))
            return Outcome::Locked;
        const auto holder = readClubLock(lockFile);
        if (!holder) {
            // Gone in between (its program just closed the club), or a folder that takes no new file.
            if (!QFileInfo(QFileInfo(lockFile).path()).isWritable())
                return Outcome::NotPossible;
            continue;
        }
        if (!staleLock(*holder)) {
            if (other)
                *other = *holder;
            return Outcome::HeldByOther;
        }
        // Left by a program that has ended: taken over.
        QFile::remove(lockFile);
    }
    return Outcome::NotPossible;
}

bool ClubLock::takeOver(const QString& memberFile)
{
    const QString lockFile = clubLockFileName(absolute(memberFile));
    // Overwrites the existing lock without the exclusive create, so the former holder's token no
    // longer matches and its release leaves this file alone.
    return write(lockFile, false);
}

void ClubLock::release()
{
    if (lockFile_.isEmpty())
        return;
    const auto holder = readClubLock(lockFile_);
    // Removed only if the token is still this program's, so a lock taken over by another program
    // stays.
    if (holder && holder->token == token_)
        QFile::remove(lockFile_);
    lockFile_.clear();
    token_.clear();
}

bool ClubLock::holds(const QString& memberFile) const
{
    // Compares absolute lock paths, so different spellings of the same member file match.
    return !lockFile_.isEmpty() && lockFile_ == clubLockFileName(absolute(memberFile));
}

LockChoice lockForOpening(AppState& state, const QString& memberFile, ClubLock& lock)
{
    if (state.clubLock.holds(memberFile))
        return LockChoice::Locked; // this program has it open already (read again)
    if (clubReadOnly(state) && absolute(memberFile) == state.club.readOnlyFile)
        return LockChoice::ReadOnly; // read again as it was opened
    LockHolder other;
    // A separate lock object is used here; the state's own lock is not changed by this call.
    switch (lock.lock(memberFile, &other)) {
    case ClubLock::Outcome::Locked:
    case ClubLock::Outcome::NotPossible: return LockChoice::Locked; // a folder that takes no lock file
    case ClubLock::Outcome::HeldByOther: break;
    }
    const int answer =
        state.messages.showBericht(QStringLiteral("Bestand ") + memberFile + QStringLiteral("\ris ") + holderText(other)
                                       + QStringLiteral(".\rWat beide programma's bewaren, gaat over elkaar heen.\r\r"
                                                        "Ja: alleen-lezen openen (er wordt niets bewaard)\r"
                                                        "Nee: toch openen en bewaren\rSchrap: niet openen"),
                                   Question, Btn::Ja | Btn::Nee | Btn::Schrap, 0);
    // Ja opens read-only and Nee opens anyway; Schrap or any other answer cancels the open.
    if (answer == Result::Yes)
        return LockChoice::ReadOnly;
    if (answer == Result::No)
        return LockChoice::Anyway;
    return LockChoice::Cancel;
}

bool clubLockedByOther(const QString& memberFile, QString* who)
{
    const auto holder = readClubLock(clubLockFileName(absolute(memberFile)));
    // A missing or stale lock means no other program holds the club.
    if (!holder || staleLock(*holder))
        return false;
    if (who)
        *who = holderText(*holder);
    return true;
}

bool clubReadOnly(const AppState& state)
{
    const Club& club = state.club;
    // Read-only holds only while the open member file, made absolute, is the one recorded when it
    // was opened.
    return !club.readOnlyFile.isEmpty() && club.memberFileName != NoFileName
        && absolute(club.memberFileName) == club.readOnlyFile;
}

bool refuseReadOnly(AppState& state)
{
    if (!clubReadOnly(state))
        return false;
    state.messages.showBericht(QStringLiteral("Alleen-lezen geopend: ") + state.club.memberFileName
                                   + QStringLiteral(" wordt niet bewaard.\rBewaar uw wijzigingen met "
                                                    "\"Bewaren als\" onder een andere naam."),
                               Warning, Btn::OK, 0);
    return true;
}

// Lets go of the lock file, if it is still this program's, and forgets the read-only state.
void releaseClub(AppState& state)
{
    state.clubLock.release();
    state.club.readOnlyFile.clear();
}

} // namespace tandemx
