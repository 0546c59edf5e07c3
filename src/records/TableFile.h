#pragma once
// Reading a table of text cells from the files a club's member administration or a spreadsheet
// exports: CSV/TXT (separator, quoting, encoding and a "sep=" line found out from the bytes) and the
// workbook formats .xlsx and .ods (the first sheet). Every reader checks its limits, so that no file,
// however damaged or large, takes the program down or holds it up; a refusal is one Dutch sentence.
#include <QByteArray>
#include <QString>
#include <QStringList>

#include <vector>

namespace tandemx {

// Far beyond any club (a member list holds at most 400 members), small enough to read at once.
constexpr qint64 MaxTableFileBytes = 16 * 1024 * 1024;
// What a workbook part may unpack to: a defence against archives that unpack to gigabytes.
constexpr qint64 MaxTablePartBytes = 64 * 1024 * 1024;
constexpr int MaxTableRows = 5000;
constexpr int MaxTableColumns = 256;

enum class TableFormat { Csv, Xlsx, Ods };

struct Table {
    std::vector<QStringList> rows; // as in the file; rows may differ in length
    TableFormat format = TableFormat::Csv;
    QString encoding; // CSV: "UTF-8", "UTF-8 met BOM", "UTF-16", "Windows-1252"
    QChar separator; // CSV: ';', ',' or '\t'

    int columnCount() const;
    QString cell(int row, int column) const
    {
        return row >= 0 && row < int(rows.size()) ? rows[size_t(row)].value(column) : QString();
    }
};

struct TableRead {
    bool ok = false;
    Table table;
    QString error; // Dutch, without the file name
};

// The format by the file's first bytes (a ZIP archive is a workbook: .ods when its mimetype says so),
// else CSV.
TableRead readTableBytes(const QByteArray& bytes);
TableRead readTableFile(const QString& path);

// The parts, for tests and the fuzz target.
TableRead readCsv(const QByteArray& bytes);
TableRead readWorkbook(const QByteArray& bytes);

// The separator the CSV reader would choose for already decoded text.
QChar detectSeparator(QStringView text);

} // namespace tandemx
