/*
 * Builds and prints the member list. memberListDocument copies the grid's titles, cells and screen
 * widths for columns 1..6, or 1..7 in the address view. printMemberList draws these as ruled rows,
 * with a title block at the top of every page.
 */
#include "printing/MemberListPrint.h"

#include "printing/OverviewPrint.h"
#include "records/MemberList.h"
#include "records/MemberOps.h"

namespace tandemx::printing {

int memberListColumns(bool addressView) { return addressView ? 7 : 6; }

MemberListDocument memberListDocument(const MemberList& members, bool addressView, const QString& caption,
                                      const QString& fileName)
{
    MemberListDocument doc;
    doc.caption = caption;
    doc.fileName = fileName;
    const int columns = memberListColumns(addressView);
    const QList<int> widths = gridColumnWidths(addressView);
    // Grid column 0 is left out. Widths stop at whichever ends first, the column count or the
    // grid's width list.
    for (int c = 1; c <= columns && c < widths.size(); ++c)
        doc.screenWidths.push_back(widths[c]);
    doc.rows.push_back(gridTitles(addressView).mid(1, columns));
    // Members are indexed from 1. rows[0] is the title row, and printMemberList treats it as such.
    for (int i = 1; i <= members.count(); ++i)
        doc.rows.push_back(gridCells(members.at(i), addressView).mid(1, columns));
    return doc;
}

int printMemberList(PrintCanvas& canvas, const PrintSettings& settings, const PrintMetrics& metrics,
                    const MemberListDocument& doc)
{
    const int lineHeight = metrics.lineHeight;
    const int left = 3 * metrics.charWidth;
    const int scale = pageScale(settings);
    std::vector<int> widths;
    for (int w : doc.screenWidths)
        widths.push_back(printedWidth(canvas.pageWidth(), w));

    int linesOnPage = 0;
    int y = 0;
    int lastX = left;
    int pages = 1;

    // A bar is drawn left of every column but none after the last. lastX keeps the row's end so
    // ruledLine can draw to it.
    auto printRow = [&](QStringList row) {
        int x = left;
        for (size_t c = 0; c < widths.size(); ++c) {
            canvas.drawText(x - metrics.charWidth, y, QStringLiteral("|"));
            const QString cell = qsizetype(c) < row.size() ? row[qsizetype(c)] : QString();
            if (!cell.isEmpty())
                canvas.drawText(x, y, cell);
            x += widths[c];
        }
        lastX = x;
        y += lineHeight;
        ++linesOnPage;
    };
    auto ruledLine = [&] {
        canvas.drawLine(left, y, lastX, y);
        y += lineHeight / 2;
        ++linesOnPage;
    };
    auto titleBlock = [&] {
        // y restarts at two line heights on each page. A title block counts 4 lines: 2 for the
        // caption, 1 for the title row and 1 for the rule.
        y = 2 * lineHeight;
        canvas.drawText(left, y, doc.caption);
        canvas.drawText(left + canvas.textWidth(doc.caption) + left, y, doc.fileName);
        y += 2 * lineHeight;
        linesOnPage += 2;
        QStringList titles = doc.rows.empty() ? QStringList() : doc.rows.front();
        if (titles.isEmpty())
            titles << QString();
        // The first title cell is always replaced by " Nr.". An empty title row is given one cell
        // to hold it.
        titles[0] = QStringLiteral(" Nr.");
        printRow(titles);
        ruledLine();
    };

    titleBlock();
    for (size_t r = 1; r < doc.rows.size(); ++r) {
        printRow(doc.rows[r]);
        // With scale 100 and a page length of 60, the 59th counted line starts a new page. The
        // check also runs after the last row, so a full last page is followed by a page holding
        // only the title block and the closing rule.
        if (scale * linesOnPage / 100 >= int(settings.pageLength) - 1) {
            canvas.newPage();
            ++pages;
            linesOnPage = 0;
            titleBlock();
        }
    }
    ruledLine();
    return pages;
}

} // namespace tandemx::printing
