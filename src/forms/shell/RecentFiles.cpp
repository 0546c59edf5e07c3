/*
 * Keeps the recently used files in the program's settings under one key, and passes them through
 * existing() on every read and write, so the stored list is always filtered and capped. The menu
 * entries are not kept up to date: each aboutToShow deletes the previous entry actions and builds
 * new ones from files(). New entries go above this object's own separator, which sits just before
 * `before`. Choosing an entry emits openRequested with that entry's path.
 */
#include "forms/shell/RecentFiles.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QSettings>

namespace tandemx {

namespace {
const char* const kKey = "recentFiles";

// Drops empty paths, paths that are not files, and repeats, keeping the first (newest) copy. It
// then cuts the list to MaxFiles; with eight good paths, the first six remain.
QStringList existing(const QStringList& paths)
{
    QStringList kept;
    for (const QString& p : paths)
        if (!p.isEmpty() && QFileInfo(p).isFile() && !kept.contains(p))
            kept.append(p);
    return kept.mid(0, RecentFiles::MaxFiles);
}
} // namespace

RecentFiles::RecentFiles(QMenu* menu, QAction* before, QObject* parent)
    : QObject(parent), menu_(menu), before_(before), separator_(new QAction(menu))
{
    separator_->setSeparator(true);
    separator_->setVisible(false);
    menu_->insertAction(before_, separator_);
    connect(menu_, &QMenu::aboutToShow, this, &RecentFiles::fillMenu);
}

QStringList RecentFiles::files() const { return existing(QSettings().value(kKey).toStringList()); }

void RecentFiles::add(const QString& path)
{
    // Making the path absolute lets removeAll match the same file when it arrives under a relative
    // name.
    const QString file = QFileInfo(path).absoluteFilePath();
    QStringList paths = QSettings().value(kKey).toStringList();
    paths.removeAll(file);
    paths.prepend(file);
    // A path that is not an existing file is dropped here, even though it was just prepended.
    QSettings().setValue(kKey, existing(paths));
}

void RecentFiles::fillMenu()
{
    // The old actions would otherwise pile up in the menu at every opening.
    qDeleteAll(entries_);
    entries_.clear();
    const QStringList paths = files();
    int number = 0;
    for (const QString& path : paths) {
        QString caption = QDir::toNativeSeparators(path);
        // In action text a single & marks a shortcut letter, so a literal & in the path must be
        // doubled.
        caption.replace(QLatin1Char('&'), QLatin1String("&&"));
        auto* entry = new QAction(QStringLiteral("&%1 %2").arg(++number).arg(caption), menu_);
        entry->setObjectName(QStringLiteral("RecentFile%1").arg(number));
        entry->setStatusTip(QStringLiteral("Openen van ") + QDir::toNativeSeparators(path));
        connect(entry, &QAction::triggered, this, [this, path] { emit openRequested(path); });
        menu_->insertAction(separator_, entry);
        entries_.append(entry);
    }
    separator_->setVisible(!entries_.isEmpty());
}

} // namespace tandemx
