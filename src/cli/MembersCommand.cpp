// tandemx-cli members FILE.tdm [--format json|text]: the key data and every member of a member file.
#include "cli/CliSupport.h"
#include "cli/Commands.h"

#include "printing/SheetExport.h"
#include "records/MemberFile.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTextStream>

#include <cstdio>

namespace tandemx::cli {
namespace {

// kFields and kFieldNames are parallel tables: recordJson walks the length of kFields and takes
// the JSON key at the same index in kFieldNames, so an entry added to, removed from or moved in
// one must be changed in the other too.
constexpr MemberField kFields[] = {
    MemberField::Voornaam, MemberField::Achternaam, MemberField::Grp,      MemberField::Actie, MemberField::Straat,
    MemberField::Postcode, MemberField::Plaats,     MemberField::Telefoon, MemberField::EMail, MemberField::Opmerking};
constexpr const char* kFieldNames[] = {"voornaam", "achternaam", "grp",      "actie", "straat",
                                       "postcode", "plaats",     "telefoon", "email", "opmerking"};

// Builds one member as a flat JSON object: the record's ix and club number as numbers, then the
// ten text fields under the lower-case keys of kFieldNames, in that order.
QJsonObject recordJson(const TLedenObj& r)
{
    QJsonObject o;
    o[QLatin1String("ix")] = r.ix();
    o[QLatin1String("clubNr")] = r.clubNr();
    for (size_t i = 0; i < std::size(kFields); ++i)
        o[QLatin1String(kFieldNames[i])] = r.text(kFields[i]);
    return o;
}

// Puts the key data into the JSON output. The group codes come from group1() and group2(), and the
// club name from clubNameText(), not from the raw fields.
QJsonObject keyDataJson(const KeyData& k)
{
    QJsonObject o;
    o[QLatin1String("clubName")] = k.clubNameText();
    o[QLatin1String("clubSize")] = k.clubSize;
    o[QLatin1String("doublesRounds")] = k.doublesRounds;
    o[QLatin1String("mixedRounds")] = k.mixedRounds;
    o[QLatin1String("courts")] = k.courts;
    o[QLatin1String("maxMatches")] = k.maxMatches;
    o[QLatin1String("group1Code")] = k.group1();
    o[QLatin1String("group2Code")] = k.group2();
    o[QLatin1String("keepGames")] = k.keepGames;
    o[QLatin1String("options")] = k.options;
    return o;
}

} // namespace

// Returns 0 when the listing or the spreadsheet was written. On a refused or help line it returns
// the status that readFileArguments set. Any other failure goes through fail.
int runMembers(const QStringList& args, const Clock&)
{
    int status = 0;
    const auto arguments = readFileArguments(
        args, QStringLiteral("tandemx-cli members FILE.tdm [--format json|text|csv|xlsx] [--output F] [--address]"),
        QStringLiteral("Lists the key data (from the .cfg file beside it) and every member of a\nmember file, or "
                       "writes the member list as a spreadsheet (csv, xlsx)."),
        &status, true);
    // When no arguments come back (help was shown or the line was refused), the status that
    // readFileArguments wrote through &status is the exit code.
    if (!arguments)
        return status;
    const QString file = arguments->file;

    // Without a readable key-data file beside the member file, a default KeyData is used, and its
    // clubSize is what readMemberFile gets.
    const auto config = readKeyDataFile(configFileName(file));
    const KeyData keyData = config ? config->keyData : KeyData{};
    QString error;
    const auto list = readMemberFile(file, keyData.clubSize, &error);
    if (!list)
        return fail(error);

    // For csv or xlsx no listing is printed. saveSheet returns an empty string on success,
    // otherwise a reason, which is reported after the output file name.
    if (arguments->spreadsheet()) {
        const QString saved = printing::saveSheet(
            printing::memberSheet(*list, arguments->address),
            arguments->format == FileArguments::Format::Csv ? printing::SheetFormat::Csv : printing::SheetFormat::Xlsx,
            arguments->output);
        return saved.isEmpty() ? 0 : fail(arguments->output + QStringLiteral(": ") + saved);
    }

    QTextStream out(stdout);
    out.setEncoding(QStringConverter::Utf8);
    const TLedenObj& header = list->header();
    // JSON unless the text form was asked for. keyData is null in JSON when there was no key-data
    // file, even though defaults were used to read the members.
    if (!arguments->text) {
        QJsonObject root;
        root[QLatin1String("file")] = file;
        root[QLatin1String("keyData")] = config ? QJsonValue(keyDataJson(keyData)) : QJsonValue();
        // headerCount is always a string: the header record's club number when it is not zero,
        // otherwise its Opmerking text.
        root[QLatin1String("headerCount")] =
            header.clubNr() != 0 ? QString::number(header.clubNr()) : header.text(MemberField::Opmerking);
        root[QLatin1String("memberCount")] = list->count();
        QJsonArray members;
        // Members are numbered 1..count(). The header record is read separately through header()
        // and is not one of them.
        for (int i = 1; i <= list->count(); ++i)
            members.append(recordJson(list->at(i)));
        root[QLatin1String("members")] = members;
        out << QJsonDocument(root).toJson(QJsonDocument::Indented);
        return 0;
    }
    if (config)
        out << "Club: " << keyData.clubNameText() << "  leden " << keyData.clubSize << ", tandem "
            << keyData.doublesRounds << ", mix " << keyData.mixedRounds << ", banen " << keyData.courts << ", groepen "
            << keyData.group1() << "/" << keyData.group2() << ", opties " << keyData.options << "\n";
    else
        out << "Club: (geen sleutelgegevens)\n";
    out << "Aantal leden: " << list->count() << "\n";
    // Pads each column to a fixed width: ix right-aligned to 4, club number right-aligned to 7,
    // first name 24, last name 30, group 4, actie 6. Longer texts are not cut, so they push the
    // later columns to the right. Example: ix "5" becomes "   5".
    const auto row = [](const QString& ix, const QString& nr, const QString& first, const QString& last,
                        const QString& grp, const QString& actie, const QString& rest) -> QString {
        return ix.rightJustified(4) + nr.rightJustified(7) + QStringLiteral("  ") + first.leftJustified(24)
            + QStringLiteral(" ") + last.leftJustified(30) + QStringLiteral(" ") + grp.leftJustified(4)
            + actie.leftJustified(6) + rest;
    };
    out << row(QStringLiteral("Ix"), QStringLiteral("ClubNr"), QStringLiteral("Voornaam"), QStringLiteral("Achternaam"),
               QStringLiteral("Grp"), QStringLiteral("Actie"), QStringLiteral("Adres / Opmerking"))
        << "\n";
    for (int i = 1; i <= list->count(); ++i) {
        const TLedenObj& r = list->at(i);
        // Only the non-empty address and remark fields are joined with ", ", so a member with just
        // a town and a phone number shows "town, phone".
        QStringList rest;
        for (MemberField f : {MemberField::Straat, MemberField::Postcode, MemberField::Plaats, MemberField::Telefoon,
                              MemberField::EMail, MemberField::Opmerking})
            if (!r.text(f).isEmpty())
                rest << r.text(f);
        out << row(QString::number(r.ix()), QString::number(r.clubNr()), r.voornaam(), r.achternaam(), r.grp(),
                   r.actie(), rest.join(QStringLiteral(", ")))
            << "\n";
    }
    return 0;
}

} // namespace tandemx::cli
