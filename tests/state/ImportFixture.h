#pragma once
// A club's member list of 120 members as its administration exports it: made up here, written the
// Dutch Excel way (";" between fields, Windows-1252, CR LF, quotes where needed) and as a UTF-8 .xlsx
// workbook. A few rows carry the faults an import must refuse or mend.
#include "printing/SheetExport.h"
#include "records/Cp1252.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace tandemx::testing {

struct SourceMember {
    QString nr, voornaam, tussenvoegsel, achternaam, geslacht, straat, huisnummer, postcode, woonplaats, telefoon,
        email;
    QStringList cells() const
    {
        return {nr,         voornaam, tussenvoegsel, achternaam, geslacht, straat,
                huisnummer, postcode, woonplaats,    telefoon,   email};
    }
};

inline const QStringList kSourceHeaders = {
    QStringLiteral("Lidnummer"),  QStringLiteral("Voornaam"), QStringLiteral("Tussenvoegsel"),
    QStringLiteral("Achternaam"), QStringLiteral("Geslacht"), QStringLiteral("Straat"),
    QStringLiteral("Huisnummer"), QStringLiteral("Postcode"), QStringLiteral("Woonplaats"),
    QStringLiteral("Telefoon"),   QStringLiteral("E-mail")};

// The special members, by their index in the list (0-based; the source row is index + 2).
namespace Special {
constexpr int TooLong = 9; // a last name of 49 characters with its prefix
constexpr int Foreign = 19; // "Łukasz": no Windows-1252 character
constexpr int Duplicate = 29; // the club number of member 28
constexpr int OutOfRange = 39; // club number 123456
constexpr int NoLastName = 49; // empty last name
constexpr int UnknownGender = 59; // "X"
constexpr int Semicolon = 69; // a street with ";" and quotes in it
} // namespace Special

inline std::vector<SourceMember> clubSource()
{
    const QStringList men = {QStringLiteral("Jan"),    QStringLiteral("Pieter"), QStringLiteral("Kees"),
                             QStringLiteral("Sjoerd"), QStringLiteral("Joël"),   QStringLiteral("Sébastien"),
                             QStringLiteral("Jürgen"), QStringLiteral("Daan")};
    const QStringList ladies = {QStringLiteral("Anneke"), QStringLiteral("Renée"), QStringLiteral("Zoë"),
                                QStringLiteral("Chloë"),  QStringLiteral("Ilse"),  QStringLiteral("Marloes"),
                                QStringLiteral("Fleur"),  QStringLiteral("Noëlle")};
    const QStringList prefixes = {
        QString(), QStringLiteral("van"),     QStringLiteral("de"),  QStringLiteral("van der"),
        QString(), QStringLiteral("van den"), QStringLiteral("ter"), QString()};
    const QStringList lasts = {QStringLiteral("Berg"),   QStringLiteral("Vries"),    QStringLiteral("Dam"),
                               QStringLiteral("Bakker"), QStringLiteral("Molenaar"), QStringLiteral("Brink"),
                               QStringLiteral("Heuvel"), QStringLiteral("Koster"),   QStringLiteral("Smit"),
                               QStringLiteral("Mulder"), QStringLiteral("Dekker")};
    const QStringList streets = {QStringLiteral("Dorpsstraat"), QStringLiteral("Kerkweg"), QStringLiteral("Molenlaan"),
                                 QStringLiteral("Tuinstraat")};
    const QStringList towns = {QStringLiteral("Eindhoven"), QStringLiteral("Veldhoven"), QStringLiteral("Best")};
    std::vector<SourceMember> out;
    for (int i = 0; i < 120; ++i) {
        const bool man = i % 2 == 0;
        SourceMember m;
        m.nr = QString::number(201 + i);
        m.voornaam = (man ? men : ladies)[(i / 2) % 8];
        m.tussenvoegsel = prefixes[i % prefixes.size()];
        m.achternaam = lasts[i % lasts.size()] + (i >= 11 ? QString::number(i / 11) : QString());
        m.geslacht = man ? QStringLiteral("M") : QStringLiteral("V");
        m.straat = streets[i % streets.size()];
        m.huisnummer = QString::number(i * 7 % 150 + 1) + (i % 9 == 0 ? QStringLiteral("a") : QString());
        m.postcode = QStringLiteral("56%1 %2%3")
                         .arg(i % 100, 2, 10, QLatin1Char('0'))
                         .arg(QChar(u'A' + i % 26))
                         .arg(QChar(u'B' + i % 20));
        m.woonplaats = towns[i % towns.size()];
        m.telefoon = QStringLiteral("06-%1").arg(10000000 + i * 7919);
        m.email = QStringLiteral("lid%1@voorbeeld.nl").arg(201 + i);
        out.push_back(m);
    }
    out[Special::TooLong].achternaam = QStringLiteral("Wolfeschlegelsteinhausenbergerdorffvoralterns");
    out[Special::Foreign].voornaam = QStringLiteral("Łukasz");
    out[Special::Duplicate].nr = out[Special::Duplicate - 1].nr;
    out[Special::OutOfRange].nr = QStringLiteral("123456");
    out[Special::NoLastName].tussenvoegsel.clear();
    out[Special::NoLastName].achternaam.clear();
    out[Special::UnknownGender].geslacht = QStringLiteral("X");
    out[Special::Semicolon].straat = QStringLiteral("Laan \"De Kroon\"; achterom");
    return out;
}

inline QString csvField(const QString& text)
{
    if (!text.contains(u';') && !text.contains(u'"'))
        return text;
    return u'"' + QString(text).replace(QStringLiteral("\""), QStringLiteral("\"\"")) + u'"';
}

// As Excel saves "CSV (gescheiden door lijstscheidingsteken)" on a Dutch machine: a character the
// code page lacks becomes "?".
inline QByteArray clubCsvCp1252(const std::vector<SourceMember>& members)
{
    QString text = kSourceHeaders.join(u';') + QStringLiteral("\r\n");
    for (const SourceMember& m : members) {
        QStringList fields;
        for (const QString& cell : m.cells())
            fields << csvField(cell);
        text += fields.join(u';') + QStringLiteral("\r\n");
    }
    return toCp1252(text);
}

inline printing::Sheet clubSheet(const std::vector<SourceMember>& members)
{
    printing::Sheet sheet;
    sheet.name = QStringLiteral("Leden");
    sheet.headers = kSourceHeaders;
    for (const SourceMember& m : members) {
        std::vector<printing::SheetCell> row;
        const QStringList cells = m.cells();
        row.emplace_back(qint64(cells[0].toLongLong()));
        for (int c = 1; c < cells.size(); ++c)
            row.emplace_back(cells[c]);
        sheet.rows.push_back(row);
    }
    return sheet;
}

} // namespace tandemx::testing
