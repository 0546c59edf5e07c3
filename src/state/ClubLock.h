#pragma once
// The lock beside an open club: "<member file>.lock" says which TandemX (user, machine, process) has
// the club open and since when. Clubs live in shared folders, on sticks and network drives; two
// programs that both save the same member file would silently undo each other's edits.
//
// The lock is a small text file made with an exclusive create, so of two programs that open a club at
// the same moment only one gets it. A lock whose program is gone (same machine, process ended: a crash
// or a kill) is stale and is taken over; a lock of another machine can never be judged from here, so
// there the user decides.
#include <QDateTime>
#include <QString>

#include <optional>

namespace tandemx {

struct AppState;

// Who holds a lock, as its file says.
struct LockHolder {
    qint64 pid = 0;
    QString user;
    QString host;
    QDateTime since;
    QString token; // tells two locks of one process apart
};

// "<member file>.lock".
QString clubLockFileName(const QString& memberFile);

// The holder written in the lock file at lockFile; nothing when there is no lock file. A lock file
// that cannot be read or makes no sense gives a holder with empty fields (someone may be writing it).
std::optional<LockHolder> readClubLock(const QString& lockFile);

// "in gebruik door <user> op <host> sinds <time>".
QString holderText(const LockHolder& holder);

// True for a lock that its program left behind: written on this machine by a process that has ended.
bool staleLock(const LockHolder& holder);

// One lock held by this program. Moving hands it on; it is released when it goes.
class ClubLock {
public:
    enum class Outcome { Locked, HeldByOther, NotPossible };

    ClubLock() = default;
    ~ClubLock() { release(); }
    ClubLock(ClubLock&& other) noexcept;
    ClubLock& operator=(ClubLock&& other) noexcept;
    ClubLock(const ClubLock&) = delete;
    ClubLock& operator=(const ClubLock&) = delete;

    // Locks the club of memberFile (releasing a lock held before). A stale lock is taken over; a live
    // one of another program gives HeldByOther with its holder in *other. NotPossible: no lock file
    // can be made there (a folder that cannot be written).
    Outcome lock(const QString& memberFile, LockHolder* other = nullptr);
    // Writes this program's lock over another's (the user chose to open the club anyway).
    bool takeOver(const QString& memberFile);
    // Removes the lock file, but only while it is still this program's own: one that another program
    // took over stays.
    void release();

    bool holds(const QString& memberFile) const;
    bool held() const { return !lockFile_.isEmpty(); }
    QString lockFile() const { return lockFile_; }

private:
    bool write(const QString& lockFile, bool exclusive);
    QString lockFile_;
    QString token_;
};

// The holder this program writes: its process, user, machine, now.
LockHolder thisProgram(const QString& token);

// How a club is to be opened with respect to its lock.
enum class LockChoice { Locked, ReadOnly, Anyway, Cancel };

// Opening memberFile: takes its lock into `lock` (not yet the state's: the open may still fail), or,
// while another TandemX holds it, asks "in gebruik door ..." with Ja: open read-only, Nee: open anyway
// (the lock is then taken over once the club is open), Schrap: cancel.
LockChoice lockForOpening(AppState& state, const QString& memberFile, ClubLock& lock);

// For a command without windows that writes the club of memberFile: true while another live program
// holds its lock (*who then says who, as holderText).
bool clubLockedByOther(const QString& memberFile, QString* who = nullptr);

// Whether the open club was opened read-only (another program holds it): nothing of it is written.
bool clubReadOnly(const AppState& state);
// Says so when the club is read-only ("... wordt niet bewaard") and returns true: the caller writes
// nothing.
bool refuseReadOnly(AppState& state);

// The club is set aside (a new list, the program ends): its lock goes and the club is no longer
// read-only.
void releaseClub(AppState& state);

} // namespace tandemx
