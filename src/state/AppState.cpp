/*
 * Loads, creates and writes the key-data file kept beside a member file, and keeps the club's
 * print settings in step with it. loadConfig reads the file, takes its print settings and reports
 * a missing, unreadable or zero-club-size file by message number. saveConfig copies the print
 * settings back, refuses read-only clubs, lets the disk-change check veto the write, and then
 * writes atomically and records the saved state.
 */
#include "state/AppState.h"

#include "state/ClubLock.h"
#include "state/DiskChanges.h"
#include "state/UnsavedChanges.h"

#include <QFile>

namespace tandemx {

const KeyData& Club::keyData() const
{
    // A function-local static, so the returned reference stays valid while no configuration is
    // loaded.
    static const KeyData defaults;
    return config ? config->keyData : defaults;
}

void setDefaults(AppState& state)
{
    Club& club = state.club;
    club.config = TConfigObj::withDefaults(PrintSettings::defaults(club.windowFontName, int16_t(club.windowFontSize)));
    club.printSettings = club.config->printSettings;
    club.printFontChosen.reset();
}

bool loadConfig(AppState& state, const QString& memberFileName)
{
    Club& club = state.club;
    const QString name = configFileName(memberFileName);
    club.configFileName = name;
    club.configAccepted = false;
    // Remembered as read, also when missing or damaged: a save over it is no surprise to this program.
    if (club.memberFileName == memberFileName)
        noteOnDisk(state, ClubFile::KeyData);
    if (!QFile::exists(name)) {
        state.messages.showMessageNo(name, 3, 0, 0);
        return false;
    }
    auto read = readKeyDataFile(name);
    if (!read) {
        state.messages.showMessageNo(name, 4, 0, 0);
        return false;
    }
    // The read configuration is taken and marked accepted before the club size is checked, so a
    // zero size still leaves the file's data in place while the caller is told to show the
    // key-data dialog.
    club.config = *read;
    club.configAccepted = true;
    club.printSettings = club.config->printSettings;
    club.printFontChosen.reset();
    if (club.config->keyData.clubSize == 0) {
        state.messages.showMessageNo(name, 4, 0, 0);
        return false;
    }
    // Without an installed printer the printer index is cleared to -1.
    if (!club.printerInstalled)
        club.printSettings.printerIndex = -1;
    return true;
}

bool saveConfig(AppState& state, const QString& memberFileName)
{
    Club& club = state.club;
    if (memberFileName == NoFileName)
        return true;
    const QString name = configFileName(memberFileName);
    if (!club.config) {
        state.messages.showBericht(QStringLiteral("Configuratie bestaat niet; wordt aangemaakt"), Warning, Btn::OK, 0);
        setDefaults(state);
    } else {
        club.config->printSettings = club.printSettings;
    }
    if (refuseReadOnly(state))
        return false;
    const QByteArray bytes = club.config->toBytes();
    // Only the open club's own key-data file is compared with the disk first; any answer other
    // than Write cancels the save without a message here.
    if (club.memberFileName == memberFileName
        && checkBeforeSave(state, ClubFile::KeyData, [&bytes] { return bytes; }) != SaveCheck::Write)
        return false;
    const QString failure = saveFileAtomically(name, bytes);
    if (!failure.isEmpty()) {
        state.messages.showMessageNo(name, 0, 8, 4);
        return false;
    }
    club.configAccepted = true;
    markConfigSaved(state);
    // The on-disk stamp is updated only for the open club, as in loadConfig.
    if (club.memberFileName == memberFileName)
        noteOnDisk(state, ClubFile::KeyData);
    return true;
}

} // namespace tandemx
