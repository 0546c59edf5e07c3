// Reading member lists from CSV files and workbooks: what the separator, quoting and encoding
// detection makes of the files spreadsheets write, workbooks made by hand, and damaged or oversized
// input that must get a message and nothing else.
#include "printing/SheetExport.h"
#include "records/Cp1252.h"
#include "records/TableFile.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <map>
#include <unzip.h>
#include <zip.h>

using namespace tandemx;

namespace {

using Rows = std::vector<QStringList>;

// A ZIP archive of the given parts, as a workbook is one.
QByteArray makeZip(const std::map<QString, QByteArray>& parts)
{
    // minizip writes archives to a path, not to memory, so the archive is built in a temporary
    // folder that is removed when this function returns, after its bytes have been read back.
    QTemporaryDir dir;
    const QByteArray path = QFile::encodeName(dir.filePath(QStringLiteral("a.zip")));
    zipFile zf = zipOpen64(path.constData(), 0);
    EXPECT_NE(zf, nullptr);
    // A std::map walks its keys in sorted order, so parts enter the archive by name: in the ods
    // test "content.xml" is stored before "mimetype", and the reader still accepts it.
    for (const auto& [name, data] : parts) {
        // Each part is deflated at the default level with zip64 headers; the null and zero
        // arguments leave out file info, extra fields and a comment.
        EXPECT_EQ(zipOpenNewFileInZip64(zf, name.toUtf8().constData(), nullptr, nullptr, 0, nullptr, 0, nullptr,
                                        Z_DEFLATED, Z_DEFAULT_COMPRESSION, 1),
                  ZIP_OK);
        EXPECT_EQ(zipWriteInFileInZip(zf, data.constData(), unsigned(data.size())), ZIP_OK);
        EXPECT_EQ(zipCloseFileInZip(zf), ZIP_OK);
    }
    // Only closing writes the archive's central directory, so the file is read back after this and
    // not before.
    EXPECT_EQ(zipClose(zf, nullptr), ZIP_OK);
    QFile f(QFile::decodeName(path));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    return f.readAll();
}

// The rows are pasted in as raw text, which lets a caller hand in broken XML such as a row that is
// never closed.
QByteArray sheetXml(const QByteArray& rows)
{
    return "<?xml version=\"1.0\"?><worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
           "<sheetData>"
        + rows + "</sheetData></worksheet>";
}

// The archive holds only the sheet at xl/worksheets/sheet1.xml and, when given, a shared-string
// table; WorkbooksMadeByHand shows that the reader takes such an archive as xlsx.
QByteArray xlsx(const QByteArray& rows, const QByteArray& shared = {})
{
    std::map<QString, QByteArray> parts{{QStringLiteral("xl/worksheets/sheet1.xml"), sheetXml(rows)}};
    if (!shared.isEmpty())
        parts[QStringLiteral("xl/sharedStrings.xml")] = "<sst>" + shared + "</sst>";
    return makeZip(parts);
}

} // namespace

TEST(TableFile, CsvAsSpreadsheetsWriteIt)
{
    // Each case pairs raw bytes with what detection must report: the separator, the encoding label
    // and the rows after unquoting.
    struct Case {
        const char* what;
        QByteArray bytes;
        QChar separator;
        QString encoding;
        Rows rows;
    };
    // The Windows-1252 literal is split after \xE9 because a hex escape runs on through following
    // hex digits, and "e" is one. The UTF-16 bytes get an explicit length of 18 (a 2-byte BOM plus
    // 8 units of 2 bytes), since the constructor would otherwise stop at the first NUL.
    const Case cases[] = {
        {"Dutch Excel: ';' and Windows-1252",
         QByteArray("Naam;Plaats\r\nRen\xE9"
                    "e;'s-Hertogenbosch\r\n"),
         u';',
         QStringLiteral("Windows-1252"),
         {{"Naam", "Plaats"}, {QStringLiteral("Renée"), "'s-Hertogenbosch"}}},
        {"LibreOffice: ',' and UTF-8 with quotes",
         QByteArray("a,\"b, c\",\"say \"\"hi\"\"\"\n1,2,3\n"),
         u',',
         QStringLiteral("UTF-8"),
         {{"a", "b, c", "say \"hi\""}, {"1", "2", "3"}}},
        {"BOM, tab and a line break inside quotes",
         QByteArray("\xEF\xBB\xBFx\ty\r\n\"two\r\nlines\"\tZo\xC3\xAB\r\n"),
         u'\t',
         QStringLiteral("UTF-8 met BOM"),
         {{"x", "y"}, {"two\r\nlines", QStringLiteral("Zoë")}}},
        {"sep= line of Excel, CR line ends, empty fields",
         QByteArray("sep=,\ra;b,c\r,\r\r"),
         u',',
         QStringLiteral("UTF-8"),
         {{"a;b", "c"}, {"", ""}}},
        {"UTF-16 with BOM (Excel's Unicode text)",
         QByteArray("\xFF\xFEn\0r\0\t\0n\0a\0a\0m\0\n\0", 18),
         u'\t',
         QStringLiteral("UTF-16"),
         {{"nr", "naam"}}},
        {"a title line above the table",
         QByteArray("Ledenlijst\n\nnr;naam;plaats\n1;a;b\n2;c;d\n"),
         u';',
         QStringLiteral("UTF-8"),
         {{"Ledenlijst"}, {}, {"nr", "naam", "plaats"}, {"1", "a", "b"}, {"2", "c", "d"}}},
    };
    // In the sep= case that line sets ',' even though ';' occurs, so "a;b" stays one field and the
    // sep line is no row. Lone CR ends lines, and "," gives two empty fields. The title case keeps
    // the title and the empty line as rows.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const TableRead r = readTableBytes(c.bytes);
        // Streaming the error makes a failed case show the reader's own message.
        ASSERT_TRUE(r.ok) << r.error.toStdString();
        EXPECT_EQ(r.table.format, TableFormat::Csv);
        EXPECT_EQ(r.table.separator, c.separator);
        EXPECT_EQ(r.table.encoding, c.encoding);
        EXPECT_EQ(r.table.rows, c.rows);
    }
}

TEST(TableFile, DamagedOrOversizedInputGetsAMessage)
{
    // Byte i is (i × 131 + 7) mod 256, for example 138 at i = 1 and 13 at i = 2. Because 131 is
    // odd, each run of 256 bytes holds every byte value once, NUL included.
    QByteArray garbage(4096, '\0');
    for (int i = 0; i < garbage.size(); ++i)
        garbage[i] = char((i * 131 + 7) % 256);
    QByteArray manyRows;
    // 10,000 lines, twice the 5000-line limit named in the message checked below.
    for (int i = 0; i < 10000; ++i)
        manyRows += "1;Jan;Smit\r\n";
    QByteArray wideRow = "Achternaam";
    // One header plus 500 more fields gives a row of 501 columns.
    for (int i = 0; i < 500; ++i)
        wideRow += ";x";
    // A real exported workbook of 51 rows is the source of both truncated cases; reading it whole
    // first shows that those failures come from the cut alone.
    printing::Sheet sheet;
    sheet.headers = {QStringLiteral("Achternaam")};
    for (int i = 0; i < 50; ++i)
        sheet.rows.push_back({QStringLiteral("Naam %1").arg(i)});
    QTemporaryDir dir;
    const QString book = dir.filePath(QStringLiteral("b.xlsx"));
    ASSERT_EQ(printing::saveSheet(sheet, printing::SheetFormat::Xlsx, book), QString());
    QFile f(book);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray whole = f.readAll();
    ASSERT_TRUE(readTableBytes(whole).ok);

    const std::pair<const char*, QByteArray> cases[] = {
        {"empty", QByteArray()},
        {"binary garbage", garbage},
        {"an unclosed quote", QByteArray("a;b\n\"open;c\nd;e\n")},
        {"10,000 rows", manyRows},
        {"a row of 500 columns", wideRow},
        {"a truncated workbook", whole.left(whole.size() / 2)},
        {"a workbook cut before its end record", whole.left(whole.size() - 10)},
        {"an archive that is no workbook", makeZip({{QStringLiteral("readme.txt"), "hallo"}})},
        {"a shared string that is not there",
         xlsx("<row r=\"1\"><c r=\"A1\" t=\"s\"><v>7</v></c></row>", "<si><t>a</t></si>")},
        {"broken sheet xml", xlsx("<row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>a</t></is></c>")},
        {"a cell far beyond the columns",
         xlsx("<row r=\"1\"><c r=\"ZZZ1\" t=\"inlineStr\"><is><t>a</t></is></c></row>")},
        {"an old .xls file", QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8) + QByteArray(512, '\0')},
    };
    // Only the refusal and a message are checked: a failed read must report ok false with a
    // non-empty error.
    for (const auto& [what, bytes] : cases) {
        SCOPED_TRACE(what);
        const TableRead r = readTableBytes(bytes);
        EXPECT_FALSE(r.ok);
        EXPECT_FALSE(r.error.isEmpty());
    }
    // The Dutch wording is compared literally, so rewording a message means changing these tests
    // too.
    EXPECT_EQ(readTableBytes(manyRows).error,
              QStringLiteral("Het bestand heeft meer dan 5000 regels; zo'n lijst kan TandemX niet inlezen."));
    EXPECT_EQ(readTableBytes("a;b\n\"open;c\nd;e\n").error,
              QStringLiteral("Regel 2: een aanhalingsteken (\") wordt niet gesloten."));

    // A part that unpacks to more than the limit (an archive bomb) is not unpacked whole.
    const QByteArray bomb = xlsx(QByteArray(MaxTablePartBytes + 1024, ' '));
    // A sheet of spaces deflates to far less than it unpacks to, so a small file holds a part over
    // MaxTablePartBytes.
    EXPECT_LT(bomb.size(), 1024 * 1024);
    EXPECT_EQ(readTableBytes(bomb).error, QStringLiteral("Het werkboek is te groot om als ledenlijst te lezen."));

    // A file of 100 MB is refused before it is read.
    const QString big = dir.filePath(QStringLiteral("groot.csv"));
    QFile large(big);
    ASSERT_TRUE(large.open(QIODevice::WriteOnly));
    // resize gives the file its 100 MB without this test writing any data; the expected message
    // names a 16 MB limit.
    ASSERT_TRUE(large.resize(100 * 1024 * 1024));
    large.close();
    EXPECT_EQ(readTableFile(big).error,
              QStringLiteral("Het bestand is te groot (meer dan 16 MB) voor een ledenlijst."));
    // A file that does not exist also fails.
    EXPECT_FALSE(readTableFile(dir.filePath(QStringLiteral("weg.csv"))).ok);
}

TEST(TableFile, WorkbooksMadeByHand)
{
    // xlsx: shared strings with rich text and a phonetic run, inline strings, cells without
    // references, numbers whole and not, a boolean.
    const TableRead x = readTableBytes(
        xlsx("<row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c><c r=\"C1\" t=\"s\"><v>1</v></c></row>"
             "<row r=\"3\"><c t=\"n\"><v>101</v></c><c><v>2.5</v></c><c t=\"inlineStr\"><is><t>van </t></is></c>"
             "<c t=\"b\"><v>1</v></c><c r=\"F3\"><v>1.0E3</v></c></row>",
             "<si><t>Naam</t></si><si><r><t>Zo</t></r><r><t>\xC3\xAB</t></r><rPh><t>x</t></rPh></si>"));
    ASSERT_TRUE(x.ok) << x.error.toStdString();
    EXPECT_EQ(x.table.format, TableFormat::Xlsx);
    // Row 1 gains an empty B for the C1 reference; C1 joins the rich-text runs "Zo" and "ë" and
    // drops the phonetic "x". Missing row 2 becomes an empty row. Row 3 cells without references
    // take the next column, the F3 reference leaves E empty, and "1.0E3" comes out as "1000".
    EXPECT_EQ(x.table.rows, (Rows{{"Naam", "", QStringLiteral("Zoë")}, {}, {"101", "2.5", "van ", "1", "", "1000"}}));

    // ods: repeated cells and rows, spaces spelled out, two paragraphs, a note left out, and the
    // repeated empty rows and columns a sheet ends with.
    const QByteArray content =
        "<?xml version=\"1.0\"?><office:document-content "
        "xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\" "
        "xmlns:table=\"urn:oasis:names:tc:opendocument:xmlns:table:1.0\" "
        "xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\"><office:body><office:spreadsheet>"
        "<table:table table:name=\"Leden\">"
        "<table:table-row><table:table-cell office:value-type=\"string\"><text:p>Nr</text:p></table:table-cell>"
        "<table:table-cell table:number-columns-repeated=\"2\"><text:p>x<text:s text:c=\"2\"/>y</text:p>"
        "</table:table-cell><table:table-cell table:number-columns-repeated=\"16000\"/></table:table-row>"
        "<table:table-row table:number-rows-repeated=\"2\"><table:table-cell office:value-type=\"float\" "
        "office:value=\"7\"><text:p>7,00</text:p></table:table-cell><table:table-cell><office:annotation>"
        "<text:p>note</text:p></office:annotation><text:p>a</text:p><text:p>b</text:p></table:table-cell>"
        "</table:table-row><table:table-row table:number-rows-repeated=\"1048000\"><table:table-cell "
        "table:number-columns-repeated=\"1024\"/></table:table-row></table:table>"
        "<table:table table:name=\"Tweede\"><table:table-row><table:table-cell><text:p>niet</text:p>"
        "</table:table-cell></table:table-row></table:table>"
        "</office:spreadsheet></office:body></office:document-content>";
    const TableRead o =
        readTableBytes(makeZip({{QStringLiteral("mimetype"), "application/vnd.oasis.opendocument.spreadsheet"},
                                {QStringLiteral("content.xml"), content}}));
    ASSERT_TRUE(o.ok) << o.error.toStdString();
    EXPECT_EQ(o.table.format, TableFormat::Ods);
    // The repeated cell gives "x  y" twice, since text:s with c = 2 is two spaces. Trailing empty
    // cells and rows are dropped, the float row gives "7" from office:value and not "7,00", and it
    // appears twice. The note is left out, the paragraphs join with "\n", and the second table is
    // not read.
    EXPECT_EQ(o.table.rows, (Rows{{"Nr", "x  y", "x  y"}, {"7", "a\nb"}, {"7", "a\nb"}}));
}

// The exported workbook as a spreadsheet program sees it: numbers stored as numbers, texts as texts,
// the header row bold and frozen, the columns wide enough.
TEST(TableFile, ExportedWorkbookHasTypedCellsAndAFrozenBoldHeader)
{
    printing::Sheet sheet;
    sheet.name = QStringLiteral("Leden");
    sheet.headers = {QStringLiteral("Lidnummer"), QStringLiteral("Telefoon")};
    sheet.widths = {11, 14};
    sheet.rows = {{qint64(101), QStringLiteral("0612345678")}};
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("l.xlsx"));
    ASSERT_EQ(printing::saveSheet(sheet, printing::SheetFormat::Xlsx, path), QString());
    // The archive is reopened on each call; an absent part yields an empty array, so the contains
    // checks below fail instead of crashing.
    auto part = [&](const char* name) {
        unzFile zip = unzOpen64(QFile::encodeName(path).constData());
        EXPECT_NE(zip, nullptr);
        QByteArray out;
        if (unzLocateFile(zip, name, 1) == UNZ_OK && unzOpenCurrentFile(zip) == UNZ_OK) {
            char buf[4096];
            for (int n; (n = unzReadCurrentFile(zip, buf, sizeof buf)) > 0;)
                out.append(buf, n);
            unzCloseCurrentFile(zip);
        }
        unzClose(zip);
        return out;
    };
    const QByteArray xml = part("xl/worksheets/sheet1.xml");
    // No t attribute means a numeric cell; the telephone number, given as text, becomes a shared
    // string.
    EXPECT_TRUE(xml.contains("<c r=\"A2\"><v>101</v></c>")) << xml.toStdString();
    EXPECT_TRUE(xml.contains("<c r=\"B2\" t=\"s\">")); // the telephone number keeps its 0
    // ySplit="1" with state "frozen" keeps the header row in view while scrolling.
    EXPECT_TRUE(xml.contains("<pane ySplit=\"1\" topLeftCell=\"A2\" activePane=\"bottomLeft\" state=\"frozen\"/>"));
    // A width of 14 is stored as 14.7109375: (14 × 7 + 5) / 7 × 256 = 3766.9, cut to 3766, divided
    // by 256.
    EXPECT_TRUE(xml.contains("<col min=\"2\" max=\"2\" width=\"14.7109375\""));
    // Style index 1 on the header cell is the style that styles.xml must make bold.
    EXPECT_TRUE(xml.contains("<c r=\"A1\" s=\"1\" t=\"s\">"));
    EXPECT_TRUE(part("xl/styles.xml").contains("<b/>"));
    const TableRead back = readTableFile(path);
    ASSERT_TRUE(back.ok);
    // Read back through the table reader, the number cell comes out as the text "101".
    EXPECT_EQ(back.table.rows, (Rows{{"Lidnummer", "Telefoon"}, {"101", "0612345678"}}));
}
