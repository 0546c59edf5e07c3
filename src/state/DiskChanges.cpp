/*
 * Records each of the open club's three files (members, key data, matches) as a stamp of its path,
 * presence, size and SHA-256 of its bytes. It then compares stamps with the disk to tell whether
 * another program wrote the file in between. Stamps live in state.club.diskStamps, indexed by
 * ClubFile, and noteOnDisk refreshes one after every read or write. checkBeforeSave runs before a
 * write. changedClubFile and declineDiskVersions keep a second set, declinedStamps, so that a disk
 * version the user passed over is not offered again.
 */
#include "state/DiskChanges.h"

#include "records/MemberFile.h"
#include "records/SaveFile.h"
#include "state/AppState.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>

namespace tandemx {

namespace {

// A file that cannot be opened gets a fixed marker instead of a digest, so two failed reads
// compare equal, and a file that became unreadable differs from its earlier hash.
QByteArray hashOf(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray("<unreadable>");
    QCryptographicHash hash(QCryptographicHash::Sha256);
    hash.addData(&file);
    return hash.result();
}

// Indexed by int(ClubFile), so the order must stay that of the enum: Members 0, KeyData 1, Matches
// 2.
const char* const FileWhat[] = {"De ledenlijst", "De sleutelgegevens", "Het matchbestand"};

FileStamp& stampOf(AppState& state, ClubFile file) { return state.club.diskStamps[size_t(file)]; }

} // namespace

FileStamp stampFile(const QString& path)
{
    FileStamp stamp;
    // Stored absolute so that changedOnDisk can compare it with the club's current path, whatever
    // form that path was given in.
    stamp.path = QFileInfo(path).absoluteFilePath();
    const QFileInfo info(stamp.path);
    stamp.exists = info.isFile();
    if (!stamp.exists)
        return stamp;
    stamp.size = info.size();
    stamp.modified = info.lastModified();
    stamp.hash = hashOf(stamp.path);
    return stamp;
}

bool unchangedOnDisk(const FileStamp& stamp)
{
    // An empty path is a default stamp, as noteOnDisk leaves when the list has no name; it never
    // counts as changed.
    if (stamp.path.isEmpty())
        return true;
    const QFileInfo info(stamp.path);
    // A file that is gone holds nothing a save could overwrite or a reload could load.
    if (!info.isFile())
        return true;
    // The file was absent when stamped and is there now, so there is something new to load or to
    // overwrite.
    if (!stamp.exists)
        return false;
    if (info.size() != stamp.size)
        return false;
    // A file saved within the clock's resolution keeps its time: the bytes decide.
    return hashOf(stamp.path) == stamp.hash;
}

QString clubFilePath(const AppState& state, ClubFile file)
{
    const QString member = state.club.memberFileName;
    // A list without a name, or still called NoFileName, has no files on disk, so every caller
    // gets an empty path.
    if (member.isEmpty() || member == NoFileName)
        return {};
    switch (file) {
    case ClubFile::Members: return member;
    case ClubFile::KeyData: return configFileName(member);
    case ClubFile::Matches: return matchFileName(member);
    }
    return {};
}

void noteOnDisk(AppState& state, ClubFile file)
{
    const QString path = clubFilePath(state, file);
    stampOf(state, file) = path.isEmpty() ? FileStamp{} : stampFile(path);
    // A fresh read or write settles any earlier refusal, so the declined stamp goes with it.
    state.club.declinedStamps[size_t(file)] = {};
}

bool changedOnDisk(const AppState& state, ClubFile file)
{
    const QString path = clubFilePath(state, file);
    const FileStamp& stamp = state.club.diskStamps[size_t(file)];
    // A file of another name than the one read (a list just given a new name) was never seen here:
    // overwriting it is asked by the name step.
    if (path.isEmpty() || stamp.path != QFileInfo(path).absoluteFilePath())
        return false;
    return !unchangedOnDisk(stamp);
}

SaveCheck checkBeforeSave(AppState& state, ClubFile file, const std::function<QByteArray()>& ownBytes)
{
    if (!changedOnDisk(state, file))
        return SaveCheck::Write;
    const QString path = clubFilePath(state, file);
    const int answer = state.messages.showBericht(
        QString::fromLatin1(FileWhat[int(file)]) + QStringLiteral(" ") + path
            + QStringLiteral("\ris door een ander programma gewijzigd sinds het hier werd gelezen of bewaard.\r\r"
                             "Ja: overschrijven met deze versie\r"
                             "Nee: de andere versie laden (wijzigingen die hier niet bewaard zijn, gaan verloren)\r"
                             "Schrap: niet bewaren"),
        Question, Btn::Ja | Btn::Nee | Btn::Schrap, 0);
    if (answer == Result::Yes)
        return SaveCheck::Write;
    // Any answer other than Ja or Nee (Schrap, or a closed dialog) stops the save.
    if (answer != Result::No)
        return SaveCheck::Cancel;
    const int keep = state.messages.showBericht(QStringLiteral("Deze versie eerst onder een andere naam bewaren ?"),
                                                Question, Btn::Ja | Btn::Nee | Btn::Schrap, 0);
    if (keep != Result::Yes && keep != Result::No)
        return SaveCheck::Cancel;
    // ownBytes is called only on this path, so the caller builds its bytes just when a copy is
    // kept. The offered name puts "-eigen" before the suffix in the same folder: leden.txt becomes
    // leden-eigen.txt.
    if (keep == Result::Yes) {
        const QFileInfo info(path);
        FileDialogs::Request request{QStringLiteral("Deze versie bewaren als"),
                                     info.completeBaseName() + QStringLiteral("-eigen.") + info.suffix(),
                                     QStringLiteral("Alle bestanden (*)"), info.suffix()};
        request.folder = info.absolutePath();
        const auto chosen = state.files.saveFile(request);
        if (!chosen || chosen->isEmpty())
            return SaveCheck::Cancel;
        // A copy saved over the club file itself would overwrite the other program's version,
        // which is about to be loaded.
        if (QFileInfo(*chosen).absoluteFilePath() == info.absoluteFilePath()) {
            state.messages.showBericht(QStringLiteral("Kies een andere naam dan ") + path, Error, Btn::OK, 0);
            return SaveCheck::Cancel;
        }
        if (!saveFileAtomically(*chosen, ownBytes()).isEmpty()) {
            state.messages.showMessageNo(*chosen, 0, 8, 4); // " Wegschrijven NIET gelukt"
            return SaveCheck::Cancel;
        }
    }
    // Reload is returned even without a reloadClub handler, so the caller still skips its own
    // write.
    if (state.reloadClub)
        state.reloadClub();
    return SaveCheck::Reload;
}

QString changedClubFile(const AppState& state)
{
    for (ClubFile file : {ClubFile::Members, ClubFile::KeyData, ClubFile::Matches}) {
        if (!changedOnDisk(state, file))
            continue;
        const FileStamp& declined = state.club.declinedStamps[size_t(file)];
        // A version the user already declined is skipped while the disk still holds exactly those
        // bytes; a later write by the other program is offered again.
        if (!declined.path.isEmpty() && unchangedOnDisk(declined))
            continue;
        return clubFilePath(state, file);
    }
    return {};
}

void declineDiskVersions(AppState& state)
{
    for (ClubFile file : {ClubFile::Members, ClubFile::KeyData, ClubFile::Matches}) {
        const QString path = clubFilePath(state, file);
        // Stamps what is on disk now, not what was read, so only these versions are passed over.
        state.club.declinedStamps[size_t(file)] = path.isEmpty() ? FileStamp{} : stampFile(path);
    }
}

} // namespace tandemx
