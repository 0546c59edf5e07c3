#pragma once
// What the open club's files looked like on disk when this program last read or wrote them, so that a
// save never writes silently over what another program (a second window, the other laptop on the
// shared folder) saved in between, and the window can offer to load such a version.
#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <functional>

namespace tandemx {

struct AppState;

// A file as seen on disk: whether it is there, its size, its time and a hash of its bytes. The time
// and size spare reading the file when nothing moved; the hash decides, so a copy with the same bytes
// (or a touch) is no change.
struct FileStamp {
    QString path; // absolute; empty: nothing known
    bool exists = false;
    qint64 size = 0;
    QDateTime modified;
    QByteArray hash;
};

FileStamp stampFile(const QString& path);
// Whether the file at stamp.path still is what stamp says (a stamp of no path always is, and so is a
// file that is gone: there is nothing to overwrite or to load).
bool unchangedOnDisk(const FileStamp& stamp);

enum class ClubFile { Members = 0, KeyData = 1, Matches = 2 };

// The path of that file of the open club ("" while the list has no name).
QString clubFilePath(const AppState& state, ClubFile file);
// Records the file as it is on disk now (just read or written).
void noteOnDisk(AppState& state, ClubFile file);
// Whether another program changed the file since this one read or wrote it.
bool changedOnDisk(const AppState& state, ClubFile file);

enum class SaveCheck { Write, Reload, Cancel };

// Before writing a file of the club: when another program changed it since, asks "Ja: overschrijven,
// Nee: de andere versie laden, Schrap: niet bewaren". Loading the other version first offers to keep
// this program's own version (ownBytes) under another name; the club is then read again through
// state.reloadClub. Write: go on and save.
SaveCheck checkBeforeSave(AppState& state, ClubFile file, const std::function<QByteArray()>& ownBytes);

// The first file of the club that changed on disk since it was read or written, which the user has
// not yet declined to load in that version; "" when none. For the window that comes back to the front.
QString changedClubFile(const AppState& state);
// The user keeps what is in memory: the versions now on disk are not offered again.
void declineDiskVersions(AppState& state);

} // namespace tandemx
