/*
 * Turns a member list file into a Table of string rows. readTableFile reads the bytes, and
 * readTableBytes routes them by their signature. ZIP archives go to readWorkbook, which picks
 * readOds when the mimetype part names an OpenDocument spreadsheet and readXlsx when xl/ parts are
 * present. The older compound-document format is refused, and anything else is decoded as text and
 * parsed as CSV after separator detection. Every path enforces the byte, row and column limits and
 * reports failure as a TableRead carrying only an error message. Trailing empty rows are dropped.
 */
#include "records/TableFile.h"

#include "records/Cp1252.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <QXmlStreamReader>

#include <unzip.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <optional>

namespace tandemx {

// Rows may be ragged, for example CSV records of different lengths, so the width is that of the
// widest row. It is 0 when there are no rows.
int Table::columnCount() const
{
    int n = 0;
    for (const QStringList& row : rows)
        n = std::max(n, int(row.size()));
    return n;
}

namespace {

// Builds the failure result: a default TableRead with only its error set.
TableRead failed(const QString& error)
{
    TableRead r;
    r.error = error;
    return r;
}

QString tooManyRows()
{
    return QStringLiteral("Het bestand heeft meer dan %1 regels; zo'n lijst kan TandemX niet inlezen.")
        .arg(MaxTableRows);
}
// The row number is 1-based and names the row being built when the limit was crossed.
QString tooManyColumns(int row)
{
    return QStringLiteral("Regel %1 heeft meer dan %2 kolommen; zo'n lijst kan TandemX niet inlezen.")
        .arg(row)
        .arg(MaxTableColumns);
}
QString damagedWorkbook() { return QStringLiteral("Het werkboek is beschadigd of onvolledig."); }

// --- CSV ---

struct CsvResult {
    std::vector<QStringList> rows;
    QString error;
};

// RFC 4180 with the leniency of the spreadsheets that write it: CR LF, LF or CR end a record; a quote
// inside an unquoted field is an ordinary character; after a closing quote the field goes on to the
// next separator. maxRecords > 0 stops early (separator detection) and ignores the limits.
CsvResult parseCsv(QStringView text, QChar sep, int maxRecords = 0)
{
    CsvResult out;
    QStringList record;
    QString field;
    int line = 1;
    const qsizetype n = text.size();
    qsizetype i = 0;
    bool recordOpen = false; // something has been read since the last record ended
    // Appends the current field to the record. The column limit is checked only outside sampling,
    // and it reports the record being built as row rows.size()+1.
    auto endField = [&]() -> bool {
        record << field;
        field.clear();
        if (maxRecords == 0 && record.size() > MaxTableColumns) {
            out.error = tooManyColumns(int(out.rows.size()) + 1);
            return false;
        }
        return true;
    };
    // A record holding one empty field (a blank line) becomes an empty row. The row limit is
    // checked after the push, so the (MaxTableRows+1)-th row fails.
    auto endRecord = [&]() -> bool {
        if (!endField())
            return false;
        if (record.size() == 1 && record.first().isEmpty())
            record.clear();
        out.rows.push_back(std::move(record));
        record = QStringList();
        recordOpen = false;
        if (maxRecords == 0 && int(out.rows.size()) > MaxTableRows) {
            out.error = tooManyRows();
            return false;
        }
        return true;
    };
    while (i < n) {
        // Sampling stops as soon as maxRecords complete records exist, without reading further.
        if (maxRecords > 0 && int(out.rows.size()) >= maxRecords)
            return out;
        const QChar c = text[i];
        // A quote opens quoting only at the start of a field. In ab"c the quote is an ordinary
        // character.
        if (c == u'"' && field.isEmpty()) {
            const int startLine = line;
            recordOpen = true;
            ++i;
            bool closed = false;
            while (i < n) {
                const QChar q = text[i];
                if (q == u'"') {
                    // A doubled quote inside quotes stands for one quote, so "a""b" yields a"b.
                    if (i + 1 < n && text[i + 1] == u'"') {
                        field += u'"';
                        i += 2;
                        continue;
                    }
                    ++i;
                    closed = true;
                    break;
                }
                // Counts lines inside quoted text for error messages. A CR LF pair is counted
                // once, at its LF, and a lone CR counts as a line end.
                if (q == u'\n' || (q == u'\r' && !(i + 1 < n && text[i + 1] == u'\n')))
                    ++line;
                field += q;
                ++i;
            }
            // During sampling an unterminated quote just ends the sample. Otherwise the error
            // names the line where the quote opened.
            if (!closed) {
                if (maxRecords > 0)
                    return out;
                out.error = QStringLiteral("Regel %1: een aanhalingsteken (\") wordt niet gesloten.").arg(startLine);
                return out;
            }
            continue;
        }
        if (c == sep) {
            recordOpen = true;
            if (!endField())
                return out;
            ++i;
            continue;
        }
        if (c == u'\r' || c == u'\n') {
            // A CR LF pair is consumed as a single line end.
            if (c == u'\r' && i + 1 < n && text[i + 1] == u'\n')
                ++i;
            ++i;
            ++line;
            if (!endRecord())
                return out;
            continue;
        }
        recordOpen = true;
        field += c;
        ++i;
    }
    // Text that ends without a line end still yields its last record. "a;b" gives one row, and
    // "a;" gives ["a", ""] because the separator marked the record open.
    if (recordOpen || !field.isEmpty())
        endRecord();
    // Lines that end the file without content are no rows.
    while (!out.rows.empty() && out.rows.back().isEmpty())
        out.rows.pop_back();
    return out;
}

// The decoder is stateless and gets all bytes at once, so any invalid sequence sets hasError and
// yields nullopt. readCsv can then try the next encoding.
std::optional<QString> decodeStrict(QStringConverter::Encoding encoding, QByteArrayView bytes)
{
    QStringDecoder decoder(encoding, QStringConverter::Flag::Stateless);
    QString text = decoder(bytes);
    if (decoder.hasError())
        return std::nullopt;
    return text;
}

} // namespace

// Each candidate (semicolon, tab, comma) parses at most 30 records. Its score is the most frequent
// field count above one and the number of records with that count. For example, three lines
// "a;b;c" give ';' the mode 3 with count 3, while ',' sees only single fields and scores 0. Ties
// go to more columns, and an exact tie keeps the earlier candidate. ';' is the result when no
// candidate splits any record.
QChar detectSeparator(QStringView text)
{
    constexpr std::array<char16_t, 3> candidates = {u';', u'\t', u','};
    QChar best = u';';
    int bestConsistent = 0, bestColumns = 1;
    for (char16_t sep : candidates) {
        const CsvResult sample = parseCsv(text, QChar(sep), 30);
        std::vector<int> counts;
        for (const QStringList& r : sample.rows)
            if (!r.isEmpty())
                counts.push_back(int(r.size()));
        if (counts.empty())
            continue;
        // The most frequent field count above one, and how many records have it.
        int mode = 1, modeCount = 0;
        for (int c : counts) {
            // Counting per element is quadratic, but over at most 30 counts.
            const int k = int(std::count(counts.begin(), counts.end(), c));
            if (c > 1 && (k > modeCount || (k == modeCount && c > mode))) {
                mode = c;
                modeCount = k;
            }
        }
        // The modeCount > 0 condition keeps candidates that never split a record from replacing
        // the default on the column tie-break.
        if (modeCount > bestConsistent || (modeCount == bestConsistent && modeCount > 0 && mode > bestColumns)) {
            best = QChar(sep);
            bestConsistent = modeCount;
            bestColumns = mode;
        }
    }
    return best;
}

// Checks size first, then decodes: a UTF-8 BOM, a UTF-16 BOM, strict UTF-8, and finally the Cp1252
// fallback. Next it rejects binary content, applies an optional sep= hint or detection, and parses
// with the limits on.
TableRead readCsv(const QByteArray& bytes)
{
    if (bytes.isEmpty())
        return failed(QStringLiteral("Het bestand is leeg."));
    if (bytes.size() > MaxTableFileBytes)
        return failed(QStringLiteral("Het bestand is te groot (meer dan %1 MB) voor een ledenlijst.")
                          .arg(MaxTableFileBytes / (1024 * 1024)));
    TableRead r;
    QString text;
    // The BOM is cut off before decoding, so it never becomes part of the first field.
    if (bytes.startsWith("\xEF\xBB\xBF")) {
        const auto t = decodeStrict(QStringConverter::Utf8, QByteArrayView(bytes).sliced(3));
        if (!t)
            return failed(QStringLiteral("Het bestand zegt UTF-8 te zijn, maar bevat ongeldige tekens."));
        text = *t;
        r.table.encoding = QStringLiteral("UTF-8 met BOM");
    } else if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF")) {
        const bool little = bytes.startsWith("\xFF\xFE");
        const auto t = decodeStrict(little ? QStringConverter::Utf16LE : QStringConverter::Utf16BE,
                                    QByteArrayView(bytes).sliced(2));
        if (!t)
            return failed(QStringLiteral("Het bestand zegt UTF-16 te zijn, maar bevat ongeldige tekens."));
        text = *t;
        r.table.encoding = QStringLiteral("UTF-16");
    } else if (const auto t = decodeStrict(QStringConverter::Utf8, bytes)) {
        text = *t;
        r.table.encoding = QStringLiteral("UTF-8");
    } else {
        text = fromCp1252(bytes);
        r.table.encoding = QStringLiteral("Windows-1252");
    }
    // A text file holds no control characters beyond tab, line ends and form feed (an end-of-file
    // mark of old programs at its very end aside): anything else is a binary file.
    if (text.endsWith(QChar(0x1A)))
        text.chop(1);
    // Counts lines for the error message. Tab, CR and form feed are allowed. A NUL or other
    // control character rejects the file, which also catches UTF-16 text without a BOM that
    // decoded as UTF-8 with NULs.
    int line = 1;
    for (QChar c : text) {
        if (c == u'\n')
            ++line;
        else if (c.unicode() < 0x20 && c != u'\t' && c != u'\r' && c != u'\f')
            return failed(QStringLiteral("Regel %1 bevat tekens die niet in een tekstbestand horen; dit is geen "
                                         "CSV-bestand of spreadsheet.")
                              .arg(line));
    }
    // Excel's own hint on the first line: "sep=;".
    QStringView body(text);
    QChar sep;
    // The hint applies only when the first line is "sep=" plus one character, possibly followed by
    // whitespace that trimming removes. For "sep=;\r\nA;B" the separator is ';' and the body is
    // "A;B".
    if (body.startsWith(u"sep=") && body.size() >= 5) {
        qsizetype end = 0;
        while (end < body.size() && body[end] != u'\r' && body[end] != u'\n')
            ++end;
        if (end == 5 || (end > 5 && body.left(end).trimmed().size() == 5)) {
            sep = body[4];
            if (end < body.size() && body[end] == u'\r' && end + 1 < body.size() && body[end + 1] == u'\n')
                ++end;
            // The hint line and its line end are removed. A file holding only the hint leaves an
            // empty body.
            body = end < body.size() ? body.mid(end + 1) : QStringView();
        }
    }
    if (sep.isNull())
        sep = detectSeparator(body);
    CsvResult parsed = parseCsv(body, sep);
    if (!parsed.error.isEmpty())
        return failed(parsed.error);
    // A file of only blank lines ends with no rows, because the parser drops trailing empty rows.
    if (parsed.rows.empty())
        return failed(QStringLiteral("Het bestand bevat geen regels."));
    r.ok = true;
    r.table.rows = std::move(parsed.rows);
    r.table.format = TableFormat::Csv;
    r.table.separator = sep;
    return r;
}

// --- Workbooks ---

namespace {

// A ZIP archive in memory, read with minizip (the zip library libxlsxwriter brings along: two zip
// libraries in one program clash over minizip's function names).
class Zip {
public:
    // Installs in-memory I/O callbacks whose opaque pointer is this object. The open callback
    // ignores the name and returns that pointer as the stream, so an empty name suffices. bytes_
    // is a reference, so the caller's array must outlive the Zip; copying is deleted because the
    // callbacks hold this.
    explicit Zip(const QByteArray& bytes) : bytes_(bytes)
    {
        zlib_filefunc64_def io{};
        io.zopen64_file = [](voidpf opaque, const void*, int) -> voidpf { return opaque; };
        // Copies what is left from pos_. At or beyond the end it returns 0, which minizip reads as
        // end of data.
        io.zread_file = [](voidpf opaque, voidpf, void* buf, uLong size) -> uLong {
            auto* self = static_cast<Zip*>(opaque);
            const qint64 left = self->bytes_.size() - self->pos_;
            const qint64 n = std::clamp<qint64>(qint64(size), 0, std::max<qint64>(left, 0));
            std::memcpy(buf, self->bytes_.constData() + self->pos_, size_t(n));
            self->pos_ += n;
            return uLong(n);
        };
        // The archive is only read, so writes store nothing.
        io.zwrite_file = [](voidpf, voidpf, const void*, uLong) -> uLong { return 0; };
        io.ztell64_file = [](voidpf opaque, voidpf) -> ZPOS64_T { return ZPOS64_T(static_cast<Zip*>(opaque)->pos_); };
        // An offset larger than the buffer is refused before conversion to qint64. Any target
        // outside 0..size returns -1 and leaves pos_ unchanged.
        io.zseek64_file = [](voidpf opaque, voidpf, ZPOS64_T offset, int origin) -> long {
            auto* self = static_cast<Zip*>(opaque);
            qint64 base = 0;
            if (origin == ZLIB_FILEFUNC_SEEK_CUR)
                base = self->pos_;
            else if (origin == ZLIB_FILEFUNC_SEEK_END)
                base = self->bytes_.size();
            if (offset > ZPOS64_T(self->bytes_.size()))
                return -1;
            const qint64 to = base + qint64(offset);
            if (to < 0 || to > self->bytes_.size())
                return -1;
            self->pos_ = to;
            return 0;
        };
        io.zclose_file = [](voidpf, voidpf) -> int { return 0; };
        io.zerror_file = [](voidpf, voidpf) -> int { return 0; };
        io.opaque = this;
        zip_ = unzOpen2_64("", &io);
    }
    ~Zip()
    {
        if (zip_)
            unzClose(zip_);
    }
    Zip(const Zip&) = delete;
    Zip& operator=(const Zip&) = delete;

    bool isOpen() const { return zip_ != nullptr; }
    // A case-sensitive lookup that also makes the found entry the current file. read relies on
    // this before it calls unzOpenCurrentFile.
    bool has(const QString& name) const { return zip_ && unzLocateFile(zip_, name.toUtf8().constData(), 1) == UNZ_OK; }

    // One part, read whole within the limit. nullopt with *error set when it is damaged or too large;
    // nullopt with *error empty when it is not there.
    std::optional<QByteArray> read(const QString& name, QString* error)
    {
        // The error is cleared first, so nullopt with an empty error means the part is absent.
        error->clear();
        if (!has(name))
            return std::nullopt;
        if (unzOpenCurrentFile(zip_) != UNZ_OK) {
            *error = damagedWorkbook();
            return std::nullopt;
        }
        QByteArray data;
        // Reads in 64 KiB chunks. The limit is checked before each append, so at most
        // MaxTablePartBytes are ever held.
        char buffer[65536];
        for (;;) {
            const int got = unzReadCurrentFile(zip_, buffer, sizeof buffer);
            if (got < 0) {
                unzCloseCurrentFile(zip_);
                *error = damagedWorkbook();
                return std::nullopt;
            }
            if (got == 0)
                break;
            if (data.size() + got > MaxTablePartBytes) {
                unzCloseCurrentFile(zip_);
                *error = QStringLiteral("Het werkboek is te groot om als ledenlijst te lezen.");
                return std::nullopt;
            }
            data.append(buffer, got);
        }
        // Also where the checksum does not agree with what was unpacked.
        if (unzCloseCurrentFile(zip_) != UNZ_OK) {
            *error = damagedWorkbook();
            return std::nullopt;
        }
        return data;
    }

private:
    const QByteArray& bytes_;
    // The read position that the seek, tell and read callbacks share.
    qint64 pos_ = 0;
    unzFile zip_ = nullptr;
};

// A cell reference's column ("BC12" -> 54), 0 when there is none.
int columnOfReference(QStringView ref)
{
    int column = 0;
    for (QChar c : ref) {
        const char16_t u = c.unicode();
        if (u >= 'A' && u <= 'Z')
            column = column * 26 + (u - 'A' + 1);
        else if (u >= 'a' && u <= 'z')
            column = column * 26 + (u - 'a' + 1);
        else
            break;
        if (column > 1 << 20)
            return 1 << 20;
    }
    return column;
}

// A stored number as a spreadsheet shows it by default: whole numbers without a decimal part.
QString numberText(const QString& stored)
{
    bool ok = false;
    const double d = stored.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(d))
        return stored;
    if (d == std::floor(d) && std::fabs(d) < 1e15)
        return QString::number(qint64(d));
    return QString::number(d, 'g', 15);
}

// Collects cells into rows within the limits; positions are 1-based.
class RowCollector {
public:
    // Grows the row list up to row and pads the row with empty strings up to column. A later cell
    // at the same position overwrites. Callers cap positions at limit+1, so only a non-empty cell
    // past a limit fails.
    bool put(int row, int column, const QString& value)
    {
        // Formatting without content counts for nothing, nor does a cell outside any row.
        if (value.isEmpty() || row < 1 || column < 1)
            return true;
        if (row > MaxTableRows) {
            error = tooManyRows();
            return false;
        }
        if (column > MaxTableColumns) {
            error = tooManyColumns(row);
            return false;
        }
        if (int(rows.size()) < row)
            rows.resize(size_t(row));
        QStringList& r = rows[size_t(row - 1)];
        while (r.size() < column)
            r << QString();
        r[column - 1] = value;
        return true;
    }
    std::vector<QStringList> rows;
    QString error;
};

// The text of the current element and everything inside it, leaving out the phonetic runs (<rPh>)
// of the Office format.
QString elementText(QXmlStreamReader& xml)
{
    QString text;
    int depth = 1, skipDepth = 0;
    while (depth > 0 && !xml.atEnd()) {
        switch (xml.readNext()) {
        case QXmlStreamReader::StartElement:
            ++depth;
            if (skipDepth == 0 && xml.name() == QLatin1String("rPh"))
                skipDepth = depth;
            break;
        case QXmlStreamReader::EndElement:
            if (depth == skipDepth)
                skipDepth = 0;
            --depth;
            break;
        case QXmlStreamReader::Characters:
            if (skipDepth == 0)
                text += xml.text();
            break;
        default: break;
        }
    }
    return text;
}

// The strings are kept in document order, and a cell of type "s" indexes into this list. An XML
// error makes the whole part count as damaged.
std::optional<QStringList> sharedStrings(const QByteArray& xmlBytes)
{
    QStringList strings;
    QXmlStreamReader xml(xmlBytes);
    while (!xml.atEnd()) {
        if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == QLatin1String("si"))
            strings << elementText(xml);
    }
    if (xml.hasError())
        return std::nullopt;
    return strings;
}

// a.name() is the local name, so "id" also matches a prefixed r:id. The result is empty when the
// attribute is absent.
QString attribute(const QXmlStreamReader& xml, QLatin1String name)
{
    for (const QXmlStreamAttribute& a : xml.attributes())
        if (a.name() == name)
            return a.value().toString();
    return {};
}

// The path of the first sheet, from the workbook and its relations.
QString firstSheetPath(Zip& zip, QString* error)
{
    const QString fallback = QStringLiteral("xl/worksheets/sheet1.xml");
    const auto workbook = zip.read(QStringLiteral("xl/workbook.xml"), error);
    if (!workbook)
        return fallback;
    QString id;
    QXmlStreamReader xml(*workbook);
    while (!xml.atEnd() && id.isEmpty())
        if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == QLatin1String("sheet"))
            id = attribute(xml, QLatin1String("id"));
    const auto rels = zip.read(QStringLiteral("xl/_rels/workbook.xml.rels"), error);
    if (id.isEmpty() || !rels)
        return fallback;
    QXmlStreamReader r(*rels);
    while (!r.atEnd()) {
        if (r.readNext() == QXmlStreamReader::StartElement && r.name() == QLatin1String("Relationship")
            && attribute(r, QLatin1String("Id")) == id) {
            QString target = attribute(r, QLatin1String("Target"));
            if (target.startsWith(u'/'))
                return target.mid(1);
            return QStringLiteral("xl/") + target;
        }
    }
    return fallback;
}

// Reads the shared strings first, then walks the sheet's row and c elements. Each cell's text is
// chosen by its t attribute and put into the collector. An absent sharedStrings part leaves the
// list empty, while a damaged one fails.
TableRead readXlsx(Zip& zip)
{
    QString error;
    const QString sheetPath = firstSheetPath(zip, &error);
    if (!error.isEmpty())
        return failed(error);
    QStringList strings;
    if (const auto shared = zip.read(QStringLiteral("xl/sharedStrings.xml"), &error)) {
        const auto parsed = sharedStrings(*shared);
        if (!parsed)
            return failed(damagedWorkbook());
        strings = *parsed;
    } else if (!error.isEmpty()) {
        return failed(error);
    }
    const auto sheet = zip.read(sheetPath, &error);
    if (!sheet)
        return failed(error.isEmpty() ? QStringLiteral("Het werkboek bevat geen werkblad.") : error);

    RowCollector rows;
    QXmlStreamReader xml(*sheet);
    int row = 0, column = 0;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == QLatin1String("row")) {
            bool ok = false;
            const int r = attribute(xml, QLatin1String("r")).toInt(&ok);
            // Takes the row's r attribute when it moves forward, otherwise the previous row + 1.
            // Rows r=1 then r=5 give 5, and a following row without r gives 6. The value is capped
            // at limit+1 so content there fails in put.
            row = std::min(ok && r > row ? r : row + 1, MaxTableRows + 1);
            column = 0;
        } else if (xml.name() == QLatin1String("c") && row > 0) {
            const int c = columnOfReference(attribute(xml, QLatin1String("r")));
            // Uses the column from the cell reference when it moves forward, else the next column.
            // It is capped like the row.
            column = std::min(c > column ? c : column + 1, MaxTableColumns + 1);
            const QString type = attribute(xml, QLatin1String("t"));
            QString value, inlineText;
            bool hasValue = false;
            // Reads the cell's children until its end. readElementText and elementText each
            // consume their element's end, so only other children, such as a formula, raise depth.
            int depth = 1;
            while (depth > 0 && !xml.atEnd()) {
                const auto token = xml.readNext();
                if (token == QXmlStreamReader::EndElement) {
                    --depth;
                } else if (token == QXmlStreamReader::StartElement) {
                    if (xml.name() == QLatin1String("v")) {
                        value = xml.readElementText(QXmlStreamReader::IncludeChildElements);
                        hasValue = true;
                    } else if (xml.name() == QLatin1String("is")) {
                        inlineText = elementText(xml);
                    } else {
                        ++depth;
                    }
                }
            }
            QString text;
            // A shared-string index outside the list counts as damage, and a missing v gives an
            // empty cell. Strings, errors, dates and booleans keep their raw v text. Everything
            // else is a number shown by numberText.
            if (type == QLatin1String("s")) {
                bool ok = false;
                const int index = value.trimmed().toInt(&ok);
                if (hasValue && (!ok || index < 0 || index >= strings.size()))
                    return failed(damagedWorkbook());
                text = hasValue ? strings[index] : QString();
            } else if (type == QLatin1String("inlineStr")) {
                text = inlineText;
            } else if (type == QLatin1String("str") || type == QLatin1String("e") || type == QLatin1String("d")
                       || type == QLatin1String("b")) {
                text = value;
            } else {
                text = hasValue ? numberText(value) : QString();
            }
            if (!rows.put(row, column, text))
                return failed(rows.error);
        }
    }
    if (xml.hasError())
        return failed(damagedWorkbook());
    TableRead r;
    r.ok = true;
    r.table.rows = std::move(rows.rows);
    r.table.format = TableFormat::Xlsx;
    return r;
}

// The text of an OpenDocument cell: its paragraphs, one per line, with the space and tab elements
// spelled out; notes left out.
QString odsCellText(QXmlStreamReader& xml)
{
    QStringList paragraphs;
    QString current;
    int depth = 1, skipDepth = 0, paragraphDepth = 0;
    while (depth > 0 && !xml.atEnd()) {
        switch (xml.readNext()) {
        case QXmlStreamReader::StartElement:
            ++depth;
            if (skipDepth != 0)
                break;
            if (xml.name() == QLatin1String("annotation")) {
                skipDepth = depth;
            } else if (xml.name() == QLatin1String("p") && paragraphDepth == 0) {
                paragraphDepth = depth;
                current.clear();
            } else if (xml.name() == QLatin1String("s")) {
                bool ok = false;
                const int count = attribute(xml, QLatin1String("c")).toInt(&ok);
                // The space count comes from the c attribute, clamped to 1..1000. Without the
                // attribute it is one space.
                current += QString(ok ? std::clamp(count, 1, 1000) : 1, u' ');
            } else if (xml.name() == QLatin1String("tab")) {
                current += u'\t';
            } else if (xml.name() == QLatin1String("line-break")) {
                current += u'\n';
            }
            break;
        case QXmlStreamReader::EndElement:
            if (depth == skipDepth)
                skipDepth = 0;
            if (depth == paragraphDepth) {
                paragraphs << current;
                paragraphDepth = 0;
            }
            --depth;
            break;
        case QXmlStreamReader::Characters:
            if (skipDepth == 0 && paragraphDepth != 0)
                current += xml.text();
            break;
        default: break;
        }
    }
    return paragraphs.join(u'\n');
}

// Walks content.xml until the first table element closes. Each table-row advances row, and each
// cell is put once for every repeated row and column it covers.
TableRead readOds(Zip& zip)
{
    QString error;
    const auto content = zip.read(QStringLiteral("content.xml"), &error);
    if (!content)
        return failed(error.isEmpty() ? QStringLiteral("Het werkboek bevat geen werkblad.") : error);
    RowCollector rows;
    QXmlStreamReader xml(*content);
    int tableDepth = 0, depth = 0;
    int row = 0, column = 0, rowRepeat = 1;
    bool inTable = false, done = false;
    while (!xml.atEnd() && !done) {
        const auto token = xml.readNext();
        if (token == QXmlStreamReader::EndElement) {
            if (inTable && depth == tableDepth)
                done = true; // the first sheet only
            else if (inTable && xml.name() == QLatin1String("table-row"))
                row = std::min(row + rowRepeat - 1, MaxTableRows + 1); // repeated rows: only their count matters
            --depth;
            continue;
        }
        if (token != QXmlStreamReader::StartElement)
            continue;
        ++depth;
        const auto name = xml.name();
        if (!inTable) {
            if (name == QLatin1String("table")) {
                inTable = true;
                tableDepth = depth;
            }
            continue;
        }
        if (name == QLatin1String("table-row")) {
            bool ok = false;
            const int repeat = attribute(xml, QLatin1String("number-rows-repeated")).toInt(&ok);
            // Repeat counts are capped at limit+1, so a huge count of empty rows costs bounded
            // work.
            rowRepeat = ok && repeat > 1 ? std::min(repeat, MaxTableRows + 1) : 1;
            row = std::min(row + 1, MaxTableRows + 1);
            column = 0;
        } else if (name == QLatin1String("table-cell") || name == QLatin1String("covered-table-cell")) {
            bool ok = false;
            const int repeat = attribute(xml, QLatin1String("number-columns-repeated")).toInt(&ok);
            const int columns = ok && repeat > 1 ? std::min(repeat, MaxTableColumns + 1) : 1;
            const QString type = attribute(xml, QLatin1String("value-type"));
            QString value;
            // Numeric types take their value attribute, formatted by numberText. Other types, or a
            // numeric cell without a value, fall back to the paragraph text.
            if (type == QLatin1String("float") || type == QLatin1String("percentage")
                || type == QLatin1String("currency"))
                value = numberText(attribute(xml, QLatin1String("value")));
            const QString text = odsCellText(xml);
            --depth; // odsCellText read the cell's end
            if (value.isEmpty())
                value = text;
            for (int k = 0; k < columns; ++k) {
                column = std::min(column + 1, MaxTableColumns + 1);
                // Empty cells put nothing, so repeated blank cells only move the column.
                if (!value.isEmpty())
                    for (int rr = 0; rr < rowRepeat; ++rr)
                        if (!rows.put(row + rr, column, value))
                            return failed(rows.error);
            }
        }
    }
    if (xml.hasError())
        return failed(damagedWorkbook());
    if (!inTable)
        return failed(QStringLiteral("Het werkboek bevat geen werkblad."));
    TableRead r;
    r.ok = true;
    r.table.rows = std::move(rows.rows);
    r.table.format = TableFormat::Ods;
    return r;
}

} // namespace

// A mimetype part that reads "application/vnd.oasis.opendocument.spreadsheet" after trimming
// selects ODS. A damaged mimetype part fails outright. Otherwise xl/workbook.xml or
// xl/worksheets/sheet1.xml selects the XLSX reader.
TableRead readWorkbook(const QByteArray& bytes)
{
    if (bytes.size() > MaxTableFileBytes)
        return failed(QStringLiteral("Het bestand is te groot (meer dan %1 MB) voor een ledenlijst.")
                          .arg(MaxTableFileBytes / (1024 * 1024)));
    Zip zip(bytes);
    if (!zip.isOpen())
        return failed(damagedWorkbook());
    QString error;
    TableRead r;
    const auto mimetype = zip.read(QStringLiteral("mimetype"), &error);
    if (mimetype && mimetype->trimmed() == "application/vnd.oasis.opendocument.spreadsheet")
        r = readOds(zip);
    else if (!error.isEmpty())
        r = failed(error);
    else if (zip.has(QStringLiteral("xl/workbook.xml")) || zip.has(QStringLiteral("xl/worksheets/sheet1.xml")))
        r = readXlsx(zip);
    else
        r = failed(QStringLiteral("Dit archief is geen .xlsx- of .ods-werkboek."));
    // After a successful read, trailing empty rows are dropped, and a sheet with no rows left is
    // an error.
    if (r.ok) {
        while (!r.table.rows.empty() && r.table.rows.back().isEmpty())
            r.table.rows.pop_back();
        if (r.table.rows.empty())
            return failed(QStringLiteral("Het eerste werkblad is leeg."));
    }
    return r;
}

// Dispatches on the signature: the two ZIP record marks go to readWorkbook, and the
// compound-document mark is refused with advice. Any other bytes are read as CSV, whose own checks
// reject binary content.
TableRead readTableBytes(const QByteArray& bytes)
{
    if (bytes.startsWith("PK\x03\x04") || bytes.startsWith("PK\x05\x06"))
        return readWorkbook(bytes);
    // The older binary Excel format starts with the compound-document mark.
    if (bytes.startsWith("\xD0\xCF\x11\xE0"))
        return failed(QStringLiteral("Dit is een oud Excel-bestand (.xls); bewaar het in Excel of LibreOffice als "
                                     ".xlsx of als CSV en lees dat in."));
    return readCsv(bytes);
}

TableRead readTableFile(const QString& path)
{
    QFile file(path);
    if (!file.exists())
        return failed(QStringLiteral("Bestand bestaat niet : ") + path);
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly))
        return failed(QStringLiteral("Bestand kan niet worden gelezen: ") + path);
    if (file.size() > MaxTableFileBytes)
        return failed(QStringLiteral("Het bestand is te groot (meer dan %1 MB) voor een ledenlijst.")
                          .arg(MaxTableFileBytes / (1024 * 1024)));
    // Reads at most one byte past the limit. A file that grew after the size check still exceeds
    // the limit and is rejected by the readers' size checks.
    const QByteArray bytes = file.read(MaxTableFileBytes + 1);
    if (file.error() != QFileDevice::NoError)
        return failed(QStringLiteral("Bestand kan niet worden gelezen: ") + path);
    return readTableBytes(bytes);
}

} // namespace tandemx
