#pragma once
// The member list and the season standings as spreadsheet tables, written as CSV (UTF-8 with BOM and
// ";", as Dutch Excel and LibreOffice open it directly) or as .xlsx (numbers as numbers, a bold frozen
// header row, column widths). Built without windows, so that the windows and tandemx-cli export
// alike.
#include <QString>
#include <QStringList>

#include <variant>
#include <vector>

namespace tandemx {
class MemberList;
struct KeyData;
struct MatchData;
} // namespace tandemx

namespace tandemx::printing {

using SheetCell = std::variant<QString, qint64>;

struct Sheet {
    QString name; // the worksheet's name in a workbook
    QStringList headers;
    std::vector<double> widths; // per column, in characters
    std::vector<std::vector<SheetCell>> rows;
};

// The member list as the grid shows it, without the Ix column: club number, names, group, Actie and
// remark; with addressView club number, names, street, postal code, town, telephone and e-mail.
Sheet memberSheet(const MemberList& members, bool addressView);

// The standings of the season: per member (in order of place, then of the list) the games (sets in a
// match kept in sets) of every match, the running total and the place after the last match, ranked
// afresh from the matches' scores as "Reken" ranks them. Empty rows when there are no matches.
Sheet standingsSheet(const MatchData& matches, const MemberList& members);

enum class SheetFormat { Csv, Xlsx };

// The CSV file's bytes: BOM, ";" between fields, CR LF after every row, quotes where a field needs them.
QByteArray sheetCsv(const Sheet& sheet);

// Writes the sheet to path (through the program's checked atomic save). Returns an empty string or the
// reason it failed.
QString saveSheet(const Sheet& sheet, SheetFormat format, const QString& path);

} // namespace tandemx::printing
