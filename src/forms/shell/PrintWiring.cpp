#include "forms/shell/PrintWiring.h"

#include "forms/common/PrintDialogs.h"
#include "forms/common/ScoreGrid.h"
#include "forms/matches/MatchWindow.h"
#include "forms/members/MemberView.h"
#include "forms/schedule/OverviewWindow.h"
#include "forms/schedule/ScheduleSetupWindow.h"
#include "forms/settings/OptionsWindow.h"
#include "forms/shell/MainWindow.h"
#include "forms/shell/MatchWiring.h"
#include "forms/shell/ProgramWindows.h"
#include "forms/shell/ResultsWiring.h"
#include "messages/MessageTable.h"
#include "overviews/OverviewLines.h"
#include "overviews/OverviewTexts.h"
#include "printing/MatchPrint.h"
#include "printing/MemberListPrint.h"
#include "printing/OverviewPrint.h"
#include "printing/PainterCanvas.h"
#include "printing/SheetExport.h"
#include "records/SaveFile.h"
#include "state/FileCommands.h"

#include <QFileInfo>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTreeWidget>

#include <functional>
#include <memory>

namespace tandemx {
namespace {

using namespace printing;

enum class NoPrinter { Message21, GeenPrinter };

// A printer for the preview of a PDF file: the page of the PDF file (A4 at 300 pixels per inch without
// device margins) in the orientation of the settings, so that the preview shows the file's pages.
void setUpPdfPreview(QPrinter& printer, bool landscape)
{
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setResolution(300);
    printer.setFullPage(true);
    printer.setPageLayout(QPageLayout(
        QPageSize(QPageSize::A4), landscape ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
}

// The shared road of a printout: the printer of the settings (or, with none set up, a PDF file if the
// user wants one) and the question, the preview, then the system's print dialog for a printer or the
// file name for a PDF file, the layout on the device with the metrics, and the end of the document.
// `what` names the printout in the suggested PDF file name. `layOut` gets the settings to lay out by.
void runPrintout(MainWindow& window, AppState& state, NoPrinter noPrinter, const QString& what,
                 const std::function<void(PrintCanvas&, const PrintSettings&, const PrintMetrics&)>& layOut)
{
    PrintSettings& settings = state.club.printSettings;
    const QStringList printers = printerNames();
    QString name;
    if (settings.printerIndex < 0 || settings.printerIndex >= printers.size()) {
        // No printer set up (new key data): a PDF file can always be made.
        const QString none = noPrinter == NoPrinter::Message21 ? QString::fromLatin1(messageText(21))
                                                               : QStringLiteral("Geen Printer aanwezig");
        if (state.messages.showBericht(none + QStringLiteral("\rAfdrukken naar PDF-bestand?"), Question, Btn::JaNee)
            != Result::Yes)
            return;
        name = PdfPrinterName;
    } else {
        name = printers[settings.printerIndex];
        if (state.messages.showBericht(QStringLiteral("Afdrukken op printer: \r") + name, Information, Btn::JaNee)
            == Result::No)
            return;
    }
    const bool toPdf = name == PdfPrinterName;

    auto paint = [&state, &settings, &layOut](QPagedPaintDevice& device) {
        // Laid out for the page it is drawn on: a page turned in the preview (or the print dialog)
        // breaks as a turned page. The settings stay as they are.
        PrintSettings onPage = settings;
        if (device.pageLayout().orientation() == QPageLayout::Landscape)
            onPage.printFlags |= PrintFlag::Landscape;
        else
            onPage.printFlags &= uint16_t(~PrintFlag::Landscape);
        PainterCanvas canvas(device);
        bool ok = canvas.isActive();
        if (ok)
            layOut(canvas, onPage, setUpMetrics(canvas, onPage, state.club.printFontSetUp()));
        return canvas.finish() && ok;
    };

    std::unique_ptr<QPrinter> printer;
    if (toPdf) {
        printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        setUpPdfPreview(*printer, landscape(settings));
    } else {
        printer = std::make_unique<QPrinter>(QPrinterInfo::printerInfo(name), QPrinter::HighResolution);
        printer->setFullPage(true);
        printer->setPageOrientation(landscape(settings) ? QPageLayout::Landscape : QPageLayout::Portrait);
    }
    PrintDialogs& dialogs = window.windows().printDialogs();
    if (!dialogs.preview(*printer, QStringLiteral("Afdrukvoorbeeld - ") + name, [&paint](QPrinter& p) { paint(p); }))
        return;

    bool ok = false;
    if (toPdf) {
        const auto file = state.files.saveFile(
            clubOutputRequest(state.club.memberFileName, QStringLiteral("Afdrukken naar PDF-bestand"), what,
                              QStringLiteral("pdf"), QStringLiteral("PDF-bestand (*.pdf)"), QStringLiteral("pdf")));
        if (!file)
            return;
        // In the orientation the preview shows last.
        const auto pdf = pdfWriter(*file, printer->pageLayout().orientation() == QPageLayout::Landscape);
        ok = paint(*pdf);
    } else {
        if (!dialogs.printDialog(*printer))
            return;
        ok = paint(*printer);
    }
    if (!ok)
        state.messages.showBericht(QStringLiteral(" Afdrukken niet gelukt"), Error, Btn::OK);
}

OverviewDocument documentOf(MainWindow&, OverviewWindow& form, AppState& state)
{
    OverviewDocument doc = printing::overviewDocument(form.kind(), form.overviewLayout(), form.lines(), *state.schedule,
                                                      state.club.keyData(), state.playDate);
    // The printout takes the columns and rows as the list view shows them, inserted and deleted rows
    // included.
    if (QTreeWidget* list = form.listView()) {
        for (size_t c = 0; c < doc.columns.size() && int(c) < list->columnCount(); ++c)
            doc.columns[c].screenWidth = list->columnWidth(int(c));
        doc.rows.clear();
        for (int i = 0; i < list->topLevelItemCount(); ++i) {
            QStringList row;
            const QTreeWidgetItem* item = list->topLevelItem(i);
            for (int c = 0; c < list->columnCount(); ++c)
                row << item->text(c);
            doc.rows.push_back(row);
        }
    }
    return doc;
}

void connectResults(MainWindow& window, AppState& state)
{
    OverviewWindow& form = resultsForm(window, state);
    if (!window.windows().firstWiring(ProgramWindows::Wiring::OverviewPrinting))
        return;
    QObject::connect(&form, &OverviewWindow::printRequested, &window,
                     [&window, &form, &state] { printOverview(window, form, state); });
    QObject::connect(&form, &OverviewWindow::exportRequested, &window,
                     [&window, &form, &state] { exportOverview(window, form, state); });
}

MatchDocument matchDocumentOf(MatchWindow& form, AppState& state)
{
    MatchDocument doc;
    doc.clubName = state.club.keyData().clubName;
    const int n = form.matchNumber();
    for (int b = 1; b <= n; ++b) {
        const TMatchCalcObj* match = state.matches.match(b);
        doc.matchDates << (match ? match->header.matchDate().left(5) : QString());
    }
    ScoreGrid* grid = form.grid();
    for (int c = 0; c <= 7 + n; ++c) {
        doc.headerCells << form.headerCell(c);
        doc.screenWidths.push_back(grid && c < grid->columnCount() ? grid->columnWidth(c) : 0);
    }
    if (grid) {
        for (int r = 0; r < grid->rowCount(); ++r) {
            QStringList row;
            for (int c = 0; c < grid->columnCount(); ++c)
                row << (grid->item(r, c) ? grid->item(r, c)->text() : QString());
            doc.rows.push_back(row);
        }
    }
    doc.exportLines = form.exportLines();
    return doc;
}

void connectMatchForm(MainWindow& window, AppState& state)
{
    MatchWindow& form = window.windows().matchWindows().matchForm();
    if (!window.windows().firstWiring(ProgramWindows::Wiring::MatchPrinting))
        return;
    QObject::connect(&form, &MatchWindow::printRequested, &window,
                     [&window, &form, &state] { printMatches(window, form, state); });
    QObject::connect(&form, &MatchWindow::exportRequested, &window,
                     [&window, &form, &state] { exportMatches(window, form, state); });
}

} // namespace

namespace {

// The formats of an export, offered in the save dialog's filter.
const QString TextFilter = QStringLiteral("Tekstbestand (*.txt *.TXT)");
const QString CsvFilter = QStringLiteral("CSV-bestand (*.csv *.CSV)");
const QString XlsxFilter = QStringLiteral("Excel-werkmap (*.xlsx *.XLSX)");

// Asks for the export file (`what` names it in the suggested file name) and writes it in the format
// its extension names: a spreadsheet made by makeSheet for .csv and .xlsx, else the text made by
// makeText (without makeText, CSV). Reports the result.
void exportFile(MainWindow& window, AppState& state, const QString& what, const QString& success,
                const std::function<QByteArray()>& makeText, const std::function<Sheet()>& makeSheet)
{
    const bool text = bool(makeText);
    QStringList filters;
    if (text)
        filters << TextFilter;
    if (makeSheet)
        filters << CsvFilter << XlsxFilter;
    const QString extension = text ? QStringLiteral("txt") : QStringLiteral("csv");
    const auto chosen =
        state.files.saveFile(clubOutputRequest(state.club.memberFileName, QStringLiteral("Exporteren"), what, extension,
                                               filters.join(QStringLiteral(";;")), makeSheet ? extension : QString()));
    if (!chosen)
        return;
    const QString suffix = QFileInfo(*chosen).suffix().toLower();
    PrintingState& printing = printingState(window);
    QString error;
    if (makeSheet && (suffix == u"csv" || suffix == u"xlsx")) {
        printing.exportFileName = *chosen;
        error = saveSheet(makeSheet(), suffix == u"xlsx" ? SheetFormat::Xlsx : SheetFormat::Csv, *chosen);
    } else if (text) {
        printing.exportFileName = exportFileName(*chosen);
        error = saveFileAtomically(printing.exportFileName, makeText());
    } else {
        printing.exportFileName = *chosen + QStringLiteral(".csv");
        error = saveSheet(makeSheet(), SheetFormat::Csv, printing.exportFileName);
    }
    if (!error.isEmpty()) {
        state.messages.showBericht(error, Error, Btn::OK);
        return;
    }
    state.messages.showInfo(success);
}

void exportText(MainWindow& window, AppState& state, const QString& what, const QString& success,
                const std::function<QByteArray()>& makeText)
{
    exportFile(window, state, what, success, makeText, {});
}

} // namespace

void printMatches(MainWindow& window, MatchWindow& form, AppState& state)
{
    const MatchDocument doc = matchDocumentOf(form, state);
    runPrintout(window, state, NoPrinter::GeenPrinter, QStringLiteral("matches"),
                [&](PrintCanvas& canvas, const PrintSettings& settings, const PrintMetrics& metrics) {
                    printing::printMatches(canvas, settings, metrics, doc);
                });
}

void exportMatches(MainWindow& window, MatchWindow& form, AppState& state)
{
    // The spreadsheet holds the standings of the whole season; the text file what the window shows.
    exportFile(
        window, state, QStringLiteral("matches"), QStringLiteral("Bewaren gamesresultaten gelukt"),
        [&] { return printing::exportMatches(matchDocumentOf(form, state), state.club.printSettings); },
        [&] { return state.club.members ? standingsSheet(state.matches, *state.club.members) : Sheet{}; });
}

void exportMemberList(MainWindow& window, AppState& state)
{
    MemberView* view = window.memberView();
    if (!state.club.members || !view)
        return;
    // What is typed in the grid is exported too, as a save would take it.
    if (window.memberViewShown())
        view->copyBackAll();
    const bool addresses = view->addressView();
    exportFile(window, state, addresses ? QStringLiteral("adressen") : QStringLiteral("leden"),
               QStringLiteral("Bewaren ledenlijst gelukt"), {},
               [&] { return memberSheet(*state.club.members, addresses); });
}

PrintingState& printingState(MainWindow& window) { return window.windows().printing(); }

OptionsWindow& optionsForm(MainWindow& window, AppState&) { return window.windows().optionsForm(); }

MemberListDocument shownMemberList(MainWindow& window, AppState& state)
{
    MemberView* view = window.memberView();
    MemberListDocument doc;
    doc.caption = QStringLiteral("Tennis TandemX");
    doc.fileName = QFileInfo(state.club.memberFileName).completeBaseName();
    const int columns = memberListColumns(view->addressView());
    for (int c = 1; c <= columns && c < view->columnCount(); ++c)
        doc.screenWidths.push_back(view->columnWidth(c));
    for (int r = 0; r <= state.club.memberCount(); ++r) {
        QStringList row;
        for (int c = 1; c <= int(doc.screenWidths.size()); ++c)
            row << view->shownText(r, c); // typing not yet taken over is printed too
        doc.rows.push_back(row);
    }
    return doc;
}

void printMemberList(MainWindow& window, AppState& state)
{
    if (!state.club.members || !window.memberView())
        return;
    const MemberListDocument doc = shownMemberList(window, state);
    runPrintout(window, state, NoPrinter::GeenPrinter, QStringLiteral("ledenlijst"),
                [&](PrintCanvas& canvas, const PrintSettings& settings, const PrintMetrics& metrics) {
                    printing::printMemberList(canvas, settings, metrics, doc);
                });
}

void printOverview(MainWindow& window, OverviewWindow& form, AppState& state)
{
    const OverviewDocument doc = documentOf(window, form, state);
    runPrintout(window, state, NoPrinter::Message21, QString::fromLatin1(overviews::overviewFileWord(form.kind())),
                [&](PrintCanvas& canvas, const PrintSettings& settings, const PrintMetrics& metrics) {
                    printing::printOverview(canvas, settings, metrics, doc);
                });
}

void exportOverview(MainWindow& window, OverviewWindow& form, AppState& state)
{
    exportText(window, state, QString::fromLatin1(overviews::overviewFileWord(form.kind())),
               QStringLiteral("Bewaren overzicht(en) gelukt"),
               [&] { return printing::exportOverview(documentOf(window, form, state), state.club.printSettings); });
}

void wirePrinting(MainWindow& window, AppState& state)
{
    // Once per window: a second call would print and open every dialog twice.
    if (!window.windows().firstWiring(ProgramWindows::Wiring::Printing))
        return;
    QObject::connect(&window, &MainWindow::printMembersRequested, &window,
                     [&window, &state] { printMemberList(window, state); });
    QObject::connect(&window, &MainWindow::exportMembersRequested, &window,
                     [&window, &state] { exportMemberList(window, state); });
    QObject::connect(&window, &MainWindow::optionsRequested, &window,
                     [&window, &state](OptionsPage page) { optionsForm(window, state).ShowOptions(page); });
    // The overview window exists once an overview command ran.
    QObject::connect(&window, &MainWindow::overviewRequested, &window,
                     [&window, &state] { connectResults(window, state); });
    // "Uitvoer Games" opens the overview window too (before tonight's schedule the match window);
    // "&Nieuwe Match" and "&Open Match" the match window.
    QObject::connect(&window, &MainWindow::matchCommandRequested, &window, [&window, &state](MatchCommand command) {
        if (command == MatchCommand::UitvoerGames)
            connectResults(window, state);
        if (command == MatchCommand::NieuweMatch || command == MatchCommand::OpenMatch
            || command == MatchCommand::UitvoerGames)
            connectMatchForm(window, state);
    });
}

} // namespace tandemx
