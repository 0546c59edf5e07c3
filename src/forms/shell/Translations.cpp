/*
 * Finds Qt's translation folder through QLibraryInfo and installs Qt's base translation for Dutch
 * (Netherlands), using a translator parented to the application.
 */
#include "forms/shell/Translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace tandemx {

QString qtTranslationsPath() { return QLibraryInfo::path(QLibraryInfo::TranslationsPath); }

bool installDutchQtTranslations(QCoreApplication& app, const QString& folder)
{
    // The program speaks Dutch whatever the system's language is.
    auto* translator = new QTranslator(&app);
    // QTranslator builds the name from "qtbase", "_" and the locale's names, trying the most
    // specific name first.
    if (!translator->load(QLocale(QLocale::Dutch, QLocale::Netherlands), QStringLiteral("qtbase"), QStringLiteral("_"),
                          folder)
        || !QCoreApplication::installTranslator(translator)) {
        // A translator that failed is deleted at once instead of staying attached to app.
        delete translator;
        return false;
    }
    return true;
}

} // namespace tandemx
