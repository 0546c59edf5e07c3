/*
 * Builds two-dimensional sheets from the member list and from match standings, and writes them as
 * CSV or XLSX files. Each sheet has a name, header captions, rows of text or integer cells, and
 * column widths fitted to the content. sheetCsv produces semicolon-separated UTF-8 text. writeXlsx
 * builds a workbook with libxlsxwriter in a temporary folder. Both paths end in
 * saveFileAtomically, whose return value saveSheet passes on.
 */
#include "printing/SheetExport.h"

#include "matches/MatchFile.h"
#include "matches/MatchMembers.h"
#include "matches/MatchScores.h"
#include "records/MemberList.h"
#include "records/SaveFile.h"

#include <QFile>
#include <QTemporaryDir>

#include <xlsxwriter.h>

#include <algorithm>
#include <numeric>

namespace tandemx::printing {

namespace {

// Column widths in characters: wide enough for the header and the longest cell, within reason.
void fitWidths(Sheet& sheet)
{
    // There is one width per header. Cells in columns beyond the headers do not widen anything.
    sheet.widths.assign(size_t(sheet.headers.size()), 0);
    auto widen = [&](size_t c, qsizetype length) {
        if (c < sheet.widths.size())
            sheet.widths[c] = std::max(sheet.widths[c], double(std::min<qsizetype>(length, 50)) + 2);
    };
    for (qsizetype c = 0; c < sheet.headers.size(); ++c)
        widen(size_t(c), sheet.headers[c].size());
    for (const auto& row : sheet.rows)
        for (size_t c = 0; c < row.size(); ++c)
            widen(c,
                  std::holds_alternative<QString>(row[c]) ? std::get<QString>(row[c]).size()
                                                          : QString::number(std::get<qint64>(row[c])).size());
}

QString csvField(const SheetCell& cell)
{
    if (std::holds_alternative<qint64>(cell))
        return QString::number(std::get<qint64>(cell));
    QString text = std::get<QString>(cell);
    // Blanks at either end are kept only inside quotes by the spreadsheets.
    const bool quote = text.contains(u';') || text.contains(u'"') || text.contains(u'\n') || text.contains(u'\r')
        || (!text.isEmpty() && (text.front().isSpace() || text.back().isSpace()));
    if (!quote)
        return text;
    // Inner quotes are doubled, so He said "hi" becomes "He said ""hi""".
    text.replace(QStringLiteral("\""), QStringLiteral("\"\""));
    return u'"' + text + u'"';
}

} // namespace

Sheet memberSheet(const MemberList& members, bool addressView)
{
    Sheet sheet;
    sheet.name = addressView ? QStringLiteral("Adressen") : QStringLiteral("Leden");
    sheet.headers = addressView
        ? QStringList{QStringLiteral("Lidnummer"), QStringLiteral("Voornaam"), QStringLiteral("Achternaam"),
                      QStringLiteral("Straat"),    QStringLiteral("Postcode"), QStringLiteral("Woonplaats"),
                      QStringLiteral("Telefoon"),  QStringLiteral("E-mail")}
        : QStringList{QStringLiteral("Lidnummer"), QStringLiteral("Voornaam"), QStringLiteral("Achternaam"),
                      QStringLiteral("Groep"),     QStringLiteral("Actie"),    QStringLiteral("Opmerking")};
    // Members are numbered from 1, and the rows follow that order.
    for (int i = 1; i <= members.count(); ++i) {
        const TLedenObj& r = members.at(i);
        // The club number is an integer cell, so XLSX stores it as a number and the CSV writes it
        // without quotes.
        std::vector<SheetCell> row{qint64(r.clubNr()), r.voornaam(), r.achternaam()};
        if (addressView) {
            for (MemberField f : {MemberField::Straat, MemberField::Postcode, MemberField::Plaats,
                                  MemberField::Telefoon, MemberField::EMail})
                row.emplace_back(r.text(f));
        } else {
            row.emplace_back(r.grp());
            row.emplace_back(r.actie());
            row.emplace_back(r.text(MemberField::Opmerking));
        }
        sheet.rows.push_back(std::move(row));
    }
    fitWidths(sheet);
    return sheet;
}

Sheet standingsSheet(const MatchData& matches, const MemberList& members)
{
    Sheet sheet;
    sheet.name = QStringLiteral("Stand");
    sheet.headers = QStringList{QStringLiteral("Lidnummer"), QStringLiteral("Voornaam"), QStringLiteral("Achternaam"),
                                QStringLiteral("Groep")};
    const int n = matches.MatchCount();
    // Ranked on a copy: the export changes nothing of the matches in memory.
    MatchData ranked;
    ranked.MatchList = matches.MatchList;
    ranked.memberIds = matches.memberIds;
    ranked.departed = matches.departed;
    followMembers(ranked, members);
    // The last match's input mode decides whether sets or games are ranked and shown for every
    // match. With no matches it is games.
    const int mode = n > 0 && ranked.match(n)->header.InputMode == InputSets ? InputSets : InputGames;
    const bool sets = mode == InputSets;
    for (int b = 1; b <= n; ++b)
        sheet.headers << QStringLiteral("Match %1 (%2)").arg(b).arg(ranked.match(b)->header.matchDate().trimmed());
    sheet.headers << (sets ? QStringLiteral("Totaal sets") : QStringLiteral("Totaal games"))
                  << QStringLiteral("Plaats");
    // Without matches the sheet has only its headers and no member rows.
    if (n == 0) {
        fitWidths(sheet);
        return sheet;
    }
    // Ranking fills the place fields of the last match. These places order the rows and fill the
    // Plaats column.
    RankMatch(ranked, n, mode, members.count());
    const TMatchCalcObj& last = *ranked.match(n);
    std::vector<int> order(size_t(members.count()));
    std::iota(order.begin(), order.end(), 1);
    auto place = [&](int p) { return sets ? last.calcs[size_t(p)].SetsPlace : last.calcs[size_t(p)].GamesPlace; };
    // The sort is stable, so members with equal places keep their member-list order.
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return place(a) < place(b); });
    for (int p : order) {
        const TLedenObj& r = members.at(p);
        std::vector<SheetCell> row{qint64(r.clubNr()), r.voornaam(), r.achternaam(), r.grp()};
        for (int b = 1; b <= n; ++b) {
            const TCalcObj& c = ranked.match(b)->calcs[size_t(p)];
            row.emplace_back(qint64(sets ? c.Sets : c.Games));
        }
        const TCalcObj& c = last.calcs[size_t(p)];
        // The totals and the place come from the last match only.
        row.emplace_back(qint64(sets ? c.TotalSets : c.TotalGames));
        row.emplace_back(qint64(place(p)));
        sheet.rows.push_back(std::move(row));
    }
    fitWidths(sheet);
    return sheet;
}

QByteArray sheetCsv(const Sheet& sheet)
{
    QString text;
    auto line = [&](const QStringList& fields) { text += fields.join(u';') + QStringLiteral("\r\n"); };
    QStringList header;
    for (const QString& h : sheet.headers)
        header << csvField(h);
    line(header);
    for (const auto& row : sheet.rows) {
        QStringList fields;
        for (const SheetCell& cell : row)
            fields << csvField(cell);
        line(fields);
    }
    // The UTF-8 byte-order mark is put in front of the text, and every row, the header included,
    // ends in CR LF.
    return QByteArray("\xEF\xBB\xBF") + text.toUtf8();
}

namespace {

QString xlsxError(lxw_error error)
{
    return QStringLiteral("Het werkboek kon niet worden gemaakt: ") + QString::fromUtf8(lxw_strerror(error));
}

// libxlsxwriter writes to a named file; the workbook is made in a folder of its own and then saved in
// its place like every other file of the program.
QString writeXlsx(const Sheet& sheet, const QString& path)
{
    QTemporaryDir dir;
    if (!dir.isValid())
        return QStringLiteral("Geen tijdelijke map voor het werkboek: ") + dir.errorString();
    // libxlsxwriter writes to a path, so the workbook and its own temporary files both go into
    // this folder, which QTemporaryDir deletes when it goes out of scope.
    const QByteArray file = QFile::encodeName(dir.filePath(QStringLiteral("export.xlsx")));
    const QByteArray tmp = QFile::encodeName(dir.path());
    lxw_workbook_options options{};
    options.tmpdir = const_cast<char*>(tmp.constData());
    lxw_workbook* workbook = workbook_new_opt(file.constData(), &options);
    if (!workbook)
        return QStringLiteral("Het werkboek kon niet worden gemaakt.");
    // Worksheet names are limited to 31 characters. An empty name passes null, so the library
    // picks its default name.
    const QByteArray name = sheet.name.left(31).toUtf8();
    lxw_worksheet* ws = workbook_add_worksheet(workbook, name.isEmpty() ? nullptr : name.constData());
    lxw_format* bold = workbook_add_format(workbook);
    format_set_bold(bold);
    lxw_error error = LXW_NO_ERROR;
    // Only the first failing write is remembered, and the remaining writes are still attempted.
    auto check = [&](lxw_error e) {
        if (error == LXW_NO_ERROR && e != LXW_NO_ERROR)
            error = e;
    };
    for (qsizetype c = 0; c < sheet.headers.size(); ++c) {
        check(worksheet_write_string(ws, 0, lxw_col_t(c), sheet.headers[c].toUtf8().constData(), bold));
        const double width = size_t(c) < sheet.widths.size() ? sheet.widths[size_t(c)] : 10;
        check(worksheet_set_column(ws, lxw_col_t(c), lxw_col_t(c), width, nullptr));
    }
    // The header row stays visible while scrolling.
    worksheet_freeze_panes(ws, 1, 0);
    for (size_t r = 0; r < sheet.rows.size(); ++r) {
        const auto row = lxw_row_t(r + 1);
        for (size_t c = 0; c < sheet.rows[r].size(); ++c) {
            const SheetCell& cell = sheet.rows[r][c];
            if (std::holds_alternative<qint64>(cell)) {
                check(worksheet_write_number(ws, row, lxw_col_t(c), double(std::get<qint64>(cell)), nullptr));
            } else if (!std::get<QString>(cell).isEmpty()) {
                check(worksheet_write_string(ws, row, lxw_col_t(c), std::get<QString>(cell).toUtf8().constData(),
                                             nullptr));
            }
        }
    }
    // The workbook is closed even after a failed write, and a write error is reported before a
    // close error.
    const lxw_error closed = workbook_close(workbook);
    if (error != LXW_NO_ERROR)
        return xlsxError(error);
    if (closed != LXW_NO_ERROR)
        return xlsxError(closed);
    QFile made(QFile::decodeName(file));
    if (!made.open(QIODevice::ReadOnly))
        return QStringLiteral("Het werkboek kon niet worden gelezen: ") + made.errorString();
    // The finished file is read back and saved through the same routine as the CSV path.
    return saveFileAtomically(path, made.readAll());
}

} // namespace

QString saveSheet(const Sheet& sheet, SheetFormat format, const QString& path)
{
    if (format == SheetFormat::Csv)
        return saveFileAtomically(path, sheetCsv(sheet));
    return writeXlsx(sheet, path);
}

} // namespace tandemx::printing
