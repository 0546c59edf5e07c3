// tandemx-cli import-members FILE.tdm SOURCE [--dry-run] [--shorten] [--force] [--format json|text]: the
// club's member list from a CSV file or a workbook into a member file, as the import window does it.
#include "cli/CliSupport.h"
#include "cli/Commands.h"

#include "messages/ScriptedMessages.h"
#include "records/MemberFile.h"
#include "state/ClubLock.h"
#include "state/FileCommands.h"
#include "state/MemberImport.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTextStream>

#include <cstdio>

namespace tandemx::cli {
namespace {

// Used both as the help's usage line and as the text of the "usage:" error when the line does not
// name exactly two files.
const QString kSyntax =
    QStringLiteral("tandemx-cli import-members FILE.tdm SOURCE [--dry-run] [--shorten] [--force] [--format json|text]");

// Exit statuses beyond those of every command (0 written or nothing to change, 2 the line, the member
// file or the source cannot be used).
constexpr int NothingImportable = 1;
// Status 3 comes after the report has been printed, when the member file could not be made into
// bytes or saved. Status 4 comes before anything is written, when another holder has the club
// locked and --force is not set.
constexpr int SaveFailed = 3;
constexpr int ClubInUse = 4;

// Gives the source's table format in lower case for the JSON "format" field and the text header
// line. The final empty return is reached only by a value outside the three cases.
QString formatName(const Table& t)
{
    switch (t.format) {
    case TableFormat::Csv: return QStringLiteral("csv");
    case TableFormat::Xlsx: return QStringLiteral("xlsx");
    case TableFormat::Ods: return QStringLiteral("ods");
    }
    return {};
}

// Both Unknown and any value outside the switch fall through to "onbekend".
QString genderName(Gender g)
{
    switch (g) {
    case Gender::Men: return QStringLiteral("heren");
    case Gender::Ladies: return QStringLiteral("dames");
    case Gender::Unknown: break;
    }
    return QStringLiteral("onbekend");
}

// A tab is written as the word "tab" because the character itself would not show in the report;
// any other separator, such as ';', appears as itself.
QString separatorName(QChar c) { return c == u'\t' ? QStringLiteral("tab") : QString(c); }

// Builds one preview row as JSON. A position of 0 becomes null. The club number is null for
// refused and skipped rows, the same rule the text table uses for its number column. Each member
// field is read through r.text() under its record field name.
QJsonObject rowJson(const ImportRow& row)
{
    QJsonObject o;
    const TLedenObj& r = row.record;
    o[QLatin1String("row")] = row.row;
    o[QLatin1String("status")] = rowStatusName(row.status);
    o[QLatin1String("position")] = row.position == 0 ? QJsonValue() : QJsonValue(row.position);
    o[QLatin1String("clubNr")] =
        row.status == RowStatus::Refused || row.status == RowStatus::Skipped ? QJsonValue() : QJsonValue(r.clubNr());
    o[QLatin1String("numberAssigned")] = row.numberAssigned;
    o[QLatin1String("gender")] = genderName(row.gender);
    o[QLatin1String("genderUnknown")] = row.genderUnknown;
    const std::pair<const char*, MemberField> fields[] = {
        {"voornaam", MemberField::Voornaam}, {"achternaam", MemberField::Achternaam},
        {"grp", MemberField::Grp},           {"actie", MemberField::Actie},
        {"straat", MemberField::Straat},     {"postcode", MemberField::Postcode},
        {"plaats", MemberField::Plaats},     {"telefoon", MemberField::Telefoon},
        {"email", MemberField::EMail},       {"opmerking", MemberField::Opmerking}};
    for (const auto& [name, field] : fields)
        o[QLatin1String(name)] = r.text(field);
    o[QLatin1String("reasons")] = QJsonArray::fromStringList(row.reasons);
    o[QLatin1String("notes")] = QJsonArray::fromStringList(row.notes);
    o[QLatin1String("changed")] = QJsonArray::fromStringList(row.changed);
    return o;
}

// Writes the whole report as one indented JSON document: how the source was read, every column
// with its mapping, the counts, the rows, and whether this was a dry run and whether the file was
// written.
void writeJson(QTextStream& out, const QString& file, const QString& source, const MemberImport& import,
               const ImportPreview& preview, bool dryRun, bool written)
{
    QJsonObject root;
    root[QLatin1String("file")] = file;
    root[QLatin1String("source")] = source;
    const Table& t = import.table();
    root[QLatin1String("format")] = formatName(t);
    // Encoding and separator are set only for CSV sources; for workbooks they are null.
    root[QLatin1String("encoding")] = t.format == TableFormat::Csv ? QJsonValue(t.encoding) : QJsonValue();
    root[QLatin1String("separator")] =
        t.format == TableFormat::Csv ? QJsonValue(separatorName(t.separator)) : QJsonValue();
    // headerRow() counts from 0 and is negative when there is no header row. The report counts
    // from 1, so header row 0 is shown as 1, and no header row is shown as null.
    root[QLatin1String("headerRow")] = import.headerRow() < 0 ? QJsonValue() : QJsonValue(import.headerRow() + 1);
    QJsonArray columns;
    const QStringList headers = import.columns();
    // Every column is listed, mapped or not. A column mapped to ImportField::None gets a null
    // "field".
    for (int c = 0; c < headers.size(); ++c)
        columns.append(QJsonObject{
            {QLatin1String("header"), headers[c]},
            {QLatin1String("field"),
             import.mapping(c) == ImportField::None ? QJsonValue() : QJsonValue(importFieldName(import.mapping(c)))}});
    root[QLatin1String("columns")] = columns;
    const ImportCounts& n = preview.counts;
    root[QLatin1String("counts")] = QJsonObject{{QLatin1String("new"), n.added},
                                                {QLatin1String("update"), n.updated},
                                                {QLatin1String("unchanged"), n.unchanged},
                                                {QLatin1String("refused"), n.refused},
                                                {QLatin1String("skipped"), n.skipped}};
    QJsonArray rows;
    for (const ImportRow& row : preview.rows)
        rows.append(rowJson(row));
    root[QLatin1String("rows")] = rows;
    root[QLatin1String("dryRun")] = dryRun;
    root[QLatin1String("written")] = written;
    out << QJsonDocument(root).toJson(QJsonDocument::Indented);
}

// Writes the same report as the JSON, laid out as a fixed-width table. Unlike the JSON, it lists
// only the mapped columns.
void writeText(QTextStream& out, const QString& file, const QString& source, const MemberImport& import,
               const ImportPreview& preview, bool dryRun, bool written)
{
    const Table& t = import.table();
    out << "Bron: " << source << " (" << formatName(t);
    if (t.format == TableFormat::Csv)
        out << ", " << t.encoding << ", scheidingsteken " << separatorName(t.separator);
    out << ", kopregel " << (import.headerRow() < 0 ? QStringLiteral("geen") : QString::number(import.headerRow() + 1))
        << ")\n";
    QStringList mapped;
    const QStringList headers = import.columns();
    for (int c = 0; c < headers.size(); ++c)
        if (import.mapping(c) != ImportField::None)
            mapped << headers[c] + QStringLiteral(" -> ") + importFieldName(import.mapping(c));
    out << "Kolommen: " << mapped.join(QStringLiteral(", ")) << "\n";
    for (const ImportRow& row : preview.rows) {
        const TLedenObj& r = row.record;
        // Refused and skipped rows have no club number to show, as in rowJson.
        const bool numbered = row.status != RowStatus::Refused && row.status != RowStatus::Skipped;
        // The row columns are: source row right-aligned to 5, status left-aligned to 12, club
        // number right-aligned to 6, trimmed name left-aligned to 32, group left-aligned to 4.
        // Justifying pads but does not cut, so a longer value pushes the rest of the line to the
        // right.
        out << QString::number(row.row).rightJustified(5) << "  " << rowStatusName(row.status).leftJustified(12)
            << (numbered ? QString::number(r.clubNr()) : QString()).rightJustified(6) << "  "
            << QString(r.voornaam() + u' ' + r.achternaam()).trimmed().leftJustified(32) << " "
            << r.grp().leftJustified(4);
        // Reasons come first, then notes, then, for updated rows only, the changed fields, all
        // joined with "; ".
        QStringList said = row.reasons;
        said += row.notes;
        if (row.status == RowStatus::Update)
            said << QStringLiteral("wijzigt: ") + row.changed.join(QStringLiteral(", "));
        out << said.join(QStringLiteral("; ")) << "\n";
    }
    const ImportCounts& n = preview.counts;
    out << "Nieuw: " << n.added << ", bijwerken: " << n.updated << ", ongewijzigd: " << n.unchanged
        << ", geweigerd: " << n.refused << ", overgeslagen: " << n.skipped << "\n";
    // A dry run never writes. Otherwise `written` tells whether the save went through.
    if (dryRun)
        out << "Proefdraai: " << file << " is niet gewijzigd\n";
    else if (written)
        out << "Geschreven: " << file << "\n";
    else
        out << file << " is niet gewijzigd\n";
}

// The duplicate club numbers the program refuses to save, as one line.
QString duplicateNumbers(const MemberList& list)
{
    // checkClubNumbers reports through Messages; the scripted sink collects the texts instead of
    // showing them. The result is empty when the check passes, otherwise it is the first collected
    // text. value(0) also gives an empty string if the check failed without any text.
    ScriptedMessageSink sink;
    Messages messages(sink);
    if (checkClubNumbers(list, messages))
        return {};
    return sink.texts().value(0);
}

} // namespace

// The flow is: read the line, read the member file and its key data, load the source and make a
// preview. A dry run or a preview without changes only reports. Otherwise it locks the club,
// applies the preview to a copy, checks for duplicate numbers, backs up, saves and then reports.
int runImportMembers(const QStringList& args, const Clock&)
{
    CommandLine line(kSyntax,
                     QStringLiteral("Imports the club's member list from a CSV file (separator ; , or tab;\n"
                                    "UTF-8 or Windows-1252) or a workbook (.xlsx, .ods) into a member file:\n"
                                    "members found by club number, else by first and last name, are updated,\n"
                                    "the others added; rows that cannot be taken are listed with the reason.\n"
                                    "Exit status: 0 written (or nothing to change), 1 no row could be\n"
                                    "imported, 2 the line, the member file or the source cannot be used,\n"
                                    "3 the member file could not be written, 4 another TandemX has the\n"
                                    "club open (nothing written; --force writes all the same)."));
    line.addOptions(
        {QCommandLineOption(QStringLiteral("dry-run"), QStringLiteral("Shows what would change and writes nothing.")),
         QCommandLineOption(QStringLiteral("shorten"),
                            QStringLiteral("Shortens values too long for the member record instead "
                                           "of refusing their rows.")),
         QCommandLineOption(QStringLiteral("force"),
                            QStringLiteral("Writes also while another TandemX has the club open (it then asks "
                                           "before it saves over the imported list).")),
         QCommandLineOption(QStringLiteral("format"),
                            QStringLiteral("Writes JSON (json, the default) or a table (text)."),
                            QStringLiteral("json|text"))});
    line.addFileArgument(QStringLiteral("FILE.tdm"),
                         QStringLiteral("The member file (made when it does not exist yet)."));
    line.addFileArgument(QStringLiteral("SOURCE"), QStringLiteral("The member list: .csv, .txt, .xlsx or .ods."));
    // read() gets no value check here; the --format value is checked separately once the line has
    // parsed.
    switch (line.read(args)) {
    case CommandLine::Result::Help: return showHelp(line.helpText());
    case CommandLine::Result::Fault: return fail(QStringLiteral("unknown argument: ") + line.fault().argument);
    case CommandLine::Result::Ok: break;
    }
    const QStringList files = line.files();
    // The first word is the member file and the second the source. Any other count prints the
    // usage line with status 2.
    if (files.size() != 2)
        return fail(QStringLiteral("usage: ") + kSyntax);
    const QCommandLineParser& parser = line.parser();
    // Without --format the output is JSON. Any value other than json or text ends with status 2
    // before any file is read.
    const QString format =
        parser.isSet(QStringLiteral("format")) ? parser.value(QStringLiteral("format")) : QStringLiteral("json");
    if (format != QLatin1String("json") && format != QLatin1String("text"))
        return fail(QStringLiteral("unknown format: ") + format);
    const bool dryRun = parser.isSet(QStringLiteral("dry-run"));
    const QString file = files[0];
    const QString source = files[1];

    // The key-data file beside the member file is optional. Without it the default KeyData is
    // used, and its clubSize goes to readMemberFile.
    const auto config = readKeyDataFile(configFileName(file));
    const KeyData keyData = config ? config->keyData : KeyData{};
    const bool exists = QFileInfo::exists(file);
    MemberList list;
    // An existing member file must read. Unless this is a dry run, it must also be writable, which
    // is checked before the source is loaded. A missing file starts from an empty list whose
    // header field gets NoFileName.
    if (exists) {
        QString error;
        auto read = readMemberFile(file, keyData.clubSize, &error);
        if (!read)
            return fail(error);
        list = std::move(*read);
        if (!dryRun && !writableFile(QFileInfo(file)))
            return fail(QStringLiteral("Bestand kan niet worden bewaard (alleen-lezen) : ") + file);
    } else {
        list.header().setText(MemberField::Voornaam, NoFileName);
    }

    MemberImport import;
    import.setShortenConsent(parser.isSet(QStringLiteral("shorten")));
    // The shorten consent is set before the preview is made, so rows with values too long for the
    // record are shortened rather than refused.
    if (!import.load(source))
        return fail(source + QStringLiteral(": ") + import.error());
    // The preview works out each row's status and the counts against the current list without
    // changing it. The same preview is applied later and is what the report shows.
    const ImportPreview preview = import.preview(list, keyData);

    QTextStream out(stdout);
    out.setEncoding(QStringConverter::Utf8);
    // The lambda captures by reference and flushes each time, so the report is fully out on stdout
    // before any error line that fail() then writes to stderr.
    auto report = [&](bool written) {
        if (format == QLatin1String("text"))
            writeText(out, file, source, import, preview, dryRun, written);
        else
            writeJson(out, file, source, import, preview, dryRun, written);
        out.flush();
    };
    // A dry run reports and returns 0 whatever the counts, even when no row could be taken.
    if (dryRun) {
        report(false);
        return 0;
    }
    // Example: 2 refused and 1 skipped row with 0 unchanged print the report and then end with
    // status 1 instead of fail()'s 2; with 3 unchanged rows and nothing new the status is 0.
    if (!preview.hasChanges()) {
        report(false);
        // Rows that are there already are no failure; only a list of which nothing could be taken is.
        if (preview.counts.unchanged > 0)
            return 0;
        fail(QStringLiteral("Geen enkele regel kon worden ingelezen; ") + file + QStringLiteral(" is niet gewijzigd"));
        return NothingImportable;
    }

    // A window that has the club open would save its own list over the imported one: the import
    // waits until the club is closed there. The lock is held while the files are written.
    ClubLock lock;
    // `other` is filled with whoever holds the club. With --force a HeldByOther outcome is passed
    // over and the import goes on. The lock lives until the function returns.
    if (LockHolder other;
        lock.lock(file, &other) == ClubLock::Outcome::HeldByOther && !parser.isSet(QStringLiteral("force"))) {
        fail(file + QStringLiteral(" is ") + holderText(other)
             + QStringLiteral("; niets gewijzigd (sluit het bestand daar, of gebruik --force)"));
        return ClubInUse;
    }
    // The import is applied to a copy, so `list` stays as read. A false result means the list no
    // longer fits the preview; nothing is written and the status is 2.
    MemberList changed = list;
    if (!applyMemberImport(changed, preview))
        return fail(QStringLiteral("De ledenlijst is intussen veranderd; niets gewijzigd"));
    // Duplicate club numbers are checked on the result before anything touches disk. The report is
    // printed with written false, then the error line, with status 2.
    if (const QString duplicate = duplicateNumbers(changed); !duplicate.isEmpty()) {
        report(false);
        return fail(duplicate + QStringLiteral(" -- ") + file + QStringLiteral(" is niet gewijzigd"));
    }
    // The run's backup of the member file, as the program keeps one at its first save.
    if (exists) {
        // The existing file's bytes are copied to the backup name. If the backup fails, only a
        // warning is printed and the import still writes.
        QFile old(file);
        if (!old.open(QIODevice::ReadOnly) || !saveFileAtomically(backupFileName(file), old.readAll()).isEmpty())
            std::fprintf(stderr, "tandemx-cli: Reserve kopie maken mislukt: %s\n", qPrintable(file));
    }
    // The member file is first written into memory. If writeMemberFile fails, the file on disk is
    // untouched, and only complete bytes reach saveFileAtomically, which returns an empty text on
    // success.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QString saved = writeMemberFile(buffer, changed) ? QString() : QStringLiteral("Wegschrijven NIET gelukt");
    if (saved.isEmpty())
        saved = saveFileAtomically(file, bytes);
    // A failed save prints the report with written false, then the error line, and returns status
    // 3.
    if (!saved.isEmpty()) {
        report(false);
        fail(file + QStringLiteral(": ") + saved);
        return SaveFailed;
    }
    // A new member file gets its key data beside it, as the program writes them with every save.
    if (!exists && !config) {
        // Default key data are written only for a member file made by this run when no key-data
        // file was found. An existing key-data file is left alone, and a failure here only warns.
        const QString error = saveFileAtomically(configFileName(file), TConfigObj::withDefaults().toBytes());
        if (!error.isEmpty())
            std::fprintf(stderr, "tandemx-cli: %s: %s\n", qPrintable(configFileName(file)), qPrintable(error));
    }
    // The report goes out only after both files are handled, with written true.
    report(true);
    return 0;
}

} // namespace tandemx::cli
