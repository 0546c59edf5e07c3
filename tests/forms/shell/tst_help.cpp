// The help: every context the program uses has a page, links between pages resolve, F1 opens the page
// of the window in front (or of the menu item under the cursor), and the help commands open their pages.
#include "forms/TestSupport.h"
#include "forms/common/HelpViewer.h"
#include "forms/common/MessageDialog.h"
#include "forms/matches/GameInputWindow.h"
#include "forms/matches/MatchSelectionDialog.h"
#include "forms/matches/MatchWindow.h"
#include "forms/members/MemberDialog.h"
#include "forms/schedule/CourtCodingDialog.h"
#include "forms/schedule/OverviewWindow.h"
#include "forms/schedule/ScheduleSetupWindow.h"
#include "forms/settings/KeyDataDialog.h"
#include "forms/settings/OptionsWindow.h"
#include "forms/shell/AboutDialog.h"
#include "forms/shell/MainWindow.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QTextBrowser>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

#include <functional>
#include <memory>
#include <utility>

using namespace tandemx;
using namespace tandemx::test;

namespace {

// Reads a page from the ":/help/" resource folder; a page that is missing or cannot be opened
// gives an empty string, which the checks below count as "no page".
QString pageText(const QString& page)
{
    QFile f(QStringLiteral(":/help/") + page);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// The page and anchor of a help address, as "page.html#anchor".
QString where(const QUrl& url)
{
    // Keeps only the last path segment, so ".../schema.html" with fragment "x" gives
    // "schema.html#x", and with no fragment just "schema.html", the form the data rows compare
    // against.
    const QString page = url.path().section(QLatin1Char('/'), -1);
    return url.fragment().isEmpty() ? page : page + QLatin1Char('#') + url.fragment();
}

// An anchor counts only as the exact text <a name="anchor"> in the page; one written with other
// quoting or as an id attribute is not found.
bool pageHasAnchor(const QString& page, const QString& anchor)
{
    return pageText(page).contains(QStringLiteral("<a name=\"%1\">").arg(anchor));
}

// Empty when there is no viewer or it is hidden, so a check that F1 opened nothing fails on the
// comparison instead of on a null pointer.
QString shownPage()
{
    HelpViewer* viewer = HelpViewer::current();
    return viewer && viewer->isVisible() ? where(viewer->source()) : QString();
}

using WindowFactory = std::function<std::unique_ptr<QWidget>(AppState&)>;
// A factory that builds W from the test's AppState, so window types can be chosen per data row and
// built fresh in each test.
template <class W>
WindowFactory make()
{
    return [](AppState& s) { return std::unique_ptr<QWidget>(new W(s)); };
}

WindowFactory makeOpties()
{
    return [](AppState& s) { return std::unique_ptr<QWidget>(new OptionsWindow(s)); };
}

} // namespace

// Registers the factory type with Qt's meta-type system; QTest::addColumn<WindowFactory> and
// QFETCH cannot carry it otherwise.
Q_DECLARE_METATYPE(WindowFactory)

class TstHelp : public QObject {
    Q_OBJECT

private slots:
    // Installs the F1 handling on the application once, before any test; both F1 tests depend on
    // it.
    void initTestCase() { installHelpKey(*qApp); }
    // Deletes any viewer after each test, so no viewer and its page history carry over into the
    // next one.
    void cleanup()
    {
        if (HelpViewer* viewer = HelpViewer::current())
            delete viewer;
    }

    void everyContextHasItsPageAndAnchor();
    void everyLinkResolvesAndEveryPageIsLinked();
    void everyContextTheWindowsCarryHasAPage();
    void f1OpensThePageOfTheWindowInFront_data();
    void f1OpensThePageOfTheWindowInFront();
    void f1InAMenuOpensThePageOfTheItem();
    void helpCommandsOpenTheirPages_data();
    void helpCommandsOpenTheirPages();
    void viewerGoesBackAndForward();
    void messageHelpOpensBesideTheModalMessage();
};

void TstHelp::everyContextHasItsPageAndAnchor()
{
    // The fixed list names contexts that must exist; the ranges after it require every number in
    // between, so {220, 227} checks eight contexts.
    const QList<int> contexts = helpContexts();
    for (int context : {0,   10,  28,  200, 202, 217, 228, 235, 240, 241, 242, 250, 256, 260, 264,
                        265, 270, 272, 273, 280, 290, 301, 303, 304, 305, 306, 307, 308, 309})
        QVERIFY2(contexts.contains(context), qPrintable(QString::number(context)));
    for (auto [first, last] : {std::pair{220, 227}, {230, 235}, {250, 256}, {260, 266}})
        for (int c = first; c <= last; ++c)
            QVERIFY2(contexts.contains(c), qPrintable(QString::number(c)));
    // Every registered context must reach a non-empty page, and when its URL has a fragment that
    // anchor must be on the page.
    for (int context : contexts) {
        const QUrl url = helpUrl(context);
        const QString page = url.path().section(QLatin1Char('/'), -1);
        QVERIFY2(!pageText(page).isEmpty(), qPrintable(QStringLiteral("%1: %2").arg(context).arg(page)));
        if (!url.fragment().isEmpty())
            QVERIFY2(pageHasAnchor(page, url.fragment()),
                     qPrintable(QStringLiteral("%1: %2").arg(context).arg(where(url))));
    }
    // An unknown context gives an empty URL, the failure signal
    // everyContextTheWindowsCarryHasAPage relies on.
    QVERIFY(helpUrl(9999).isEmpty());
}

void TstHelp::everyLinkResolvesAndEveryPageIsLinked()
{
    // More than ten pages are required so that an empty or unmounted resource folder fails instead
    // of letting the loops below pass with nothing to check.
    const QStringList pages = QDir(QStringLiteral(":/help")).entryList({QStringLiteral("*.html")});
    QVERIFY(pages.size() > 10);
    // inhoud.html counts as linked from the start, since the "&Inhoud Help" command opens it
    // directly.
    QSet<QString> linked{QStringLiteral("inhoud.html")};
    // Capture 1 is the target before any '#', capture 2 the anchor; href="#top" gives an empty
    // target, meaning this same page, and anchor "top".
    const QRegularExpression href(QStringLiteral("href=\"([^\"#]*)(?:#([^\"]*))?\""));
    for (const QString& page : pages) {
        const QString text = pageText(page);
        QVERIFY2(text.contains(QStringLiteral("<title>")), qPrintable(page));
        for (auto m = href.globalMatch(text); m.hasNext();) {
            const auto link = m.next();
            const QString target = link.captured(1).isEmpty() ? page : link.captured(1);
            QVERIFY2(pages.contains(target), qPrintable(page + QStringLiteral(" -> ") + target));
            if (!link.captured(2).isEmpty())
                QVERIFY2(pageHasAnchor(target, link.captured(2)),
                         qPrintable(page + QStringLiteral(" -> ") + target + QLatin1Char('#') + link.captured(2)));
            // Links to the page itself are not counted, so a page reached only from itself is
            // still reported as linked from no page.
            if (target != page)
                linked.insert(target);
        }
    }
    for (const QString& page : pages)
        QVERIFY2(linked.contains(page), qPrintable(page + QStringLiteral(" is linked from no page")));
}

void TstHelp::everyContextTheWindowsCarryHasAPage()
{
    TestState t;
    const WindowFactory factories[] = {make<MainWindow>(),           make<MemberDialog>(),
                                       make<ScheduleSetupWindow>(),  make<OverviewWindow>(),
                                       make<MatchWindow>(),          make<GameInputWindow>(),
                                       make<MatchSelectionDialog>(), make<CourtCodingDialog>(),
                                       make<KeyDataDialog>(),        makeOpties()};
    int seen = 0;
    // Each window is built, then it and every descendant object are asked for their context; 0
    // means none was set and is skipped.
    for (const WindowFactory& factory : factories) {
        std::unique_ptr<QWidget> window = factory(t.state);
        QList<QObject*> objects = window->findChildren<QObject*>();
        objects.append(window.get());
        for (QObject* o : objects) {
            const int context = helpContextOf(o);
            if (context == 0)
                continue;
            ++seen;
            QVERIFY2(!helpUrl(context).isEmpty(),
                     qPrintable(o->objectName() + QStringLiteral(": ") + QString::number(context)));
        }
    }
    // Without this floor, a helpContextOf that returned 0 for everything would let the loop pass
    // having checked nothing.
    QVERIFY(seen > 40);
}

// Each row pairs a window with the page F1 must show; two rows expect an anchor, such as
// "opties.html#persoon" for the options window.
void TstHelp::f1OpensThePageOfTheWindowInFront_data()
{
    QTest::addColumn<WindowFactory>("factory");
    QTest::addColumn<QString>("page");
    QTest::newRow("main window") << make<MainWindow>() << "hoofdvenster.html";
    QTest::newRow("member dialog") << make<MemberDialog>() << "lid.html";
    QTest::newRow("set-up window") << make<ScheduleSetupWindow>() << "schema.html";
    QTest::newRow("court coding") << make<CourtCodingDialog>() << "banen.html";
    QTest::newRow("key data") << make<KeyDataDialog>() << "sleutel.html";
    QTest::newRow("overview window") << make<OverviewWindow>() << "overzichten.html";
    QTest::newRow("match selection") << make<MatchSelectionDialog>() << "match.html";
    QTest::newRow("match window") << make<MatchWindow>() << "matchvenster.html";
    QTest::newRow("game input") << make<GameInputWindow>() << "invoer.html";
    QTest::newRow("options") << makeOpties() << "opties.html#persoon";
    // AboutDialog is built without AppState, so this factory ignores its argument.
    QTest::newRow("about box") << WindowFactory([](AppState&) { return std::make_unique<AboutDialog>(); })
                               << "helpgebruik.html#informatie";
}

void TstHelp::f1OpensThePageOfTheWindowInFront()
{
    QFETCH(WindowFactory, factory);
    QFETCH(QString, page);
    TestState t;
    std::unique_ptr<QWidget> window = factory(t.state);
    window->show();
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    // The key goes where a user's key would: to the focused widget, or to the window when nothing
    // in it has focus.
    QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : window.get();
    QTest::keyClick(target, Qt::Key_F1);
    QCOMPARE(shownPage(), page);
}

void TstHelp::f1InAMenuOpensThePageOfTheItem()
{
    TestState t;
    MainWindow window(t.state);
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    auto* bestand = window.findChild<QMenu*>(QStringLiteral("Bestand1"));
    // popup takes a global position, so a point inside the window is mapped out first.
    bestand->popup(window.mapToGlobal(QPoint(10, 10)));
    QVERIFY(QTest::qWaitForWindowExposed(bestand));
    // With Open as the active item, F1 must show that item's anchor rather than the main window's
    // page, and must close the menu.
    bestand->setActiveAction(window.open1);
    QTest::keyClick(bestand, Qt::Key_F1);
    QCOMPARE(shownPage(), QStringLiteral("bestand.html#open"));
    QVERIFY(!bestand->isVisible());
}

void TstHelp::helpCommandsOpenTheirPages_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("page");
    QTest::newRow("&Inhoud Help") << "InhoudHelp1"
                                  << "inhoud.html";
    QTest::newRow("&Gebruik Help") << "GebruikHelp1"
                                   << "helpgebruik.html";
    QTest::newRow("help button under the grid") << "HelpBtn1"
                                                << "ledenlijst.html";
}

void TstHelp::helpCommandsOpenTheirPages()
{
    QFETCH(QString, command);
    QFETCH(QString, page);
    TestState t;
    MainWindow window(t.state);
    window.show();
    // A command is either a QAction or a QPushButton with that object name; findChild of the wrong
    // type returns null, so the action is tried first.
    if (auto* action = window.findChild<QAction*>(command))
        action->trigger();
    else
        window.findChild<QPushButton*>(command)->click();
    QCOMPARE(shownPage(), page);
    // The viewer must belong to the window that asked for help.
    QCOMPARE(HelpViewer::current()->parentWidget(), &window);
}

void TstHelp::viewerGoesBackAndForward()
{
    // Context 10 shows inhoud.html; a second showHelp must reuse the same viewer and add to its
    // history, so back returns to inhoud.html and forward to schema.html.
    showHelp(10);
    HelpViewer* viewer = HelpViewer::current();
    QVERIFY(viewer);
    QVERIFY(!viewer->browser()->toPlainText().isEmpty());
    auto* back = viewer->findChild<QToolButton*>(QStringLiteral("TerugBtn"));
    auto* forward = viewer->findChild<QToolButton*>(QStringLiteral("VooruitBtn"));
    // A first page leaves nothing to go back to.
    QVERIFY(!back->isEnabled());
    showHelp(240);
    QCOMPARE(HelpViewer::current(), viewer);
    QCOMPARE(shownPage(), QStringLiteral("schema.html"));
    QVERIFY(viewer->windowTitle().contains(QStringLiteral("Schema Opzet")));
    back->click();
    QCOMPARE(shownPage(), QStringLiteral("inhoud.html"));
    QVERIFY(forward->isEnabled());
    forward->click();
    QCOMPARE(shownPage(), QStringLiteral("schema.html"));
    // The contents button goes to inhoud.html whatever the history holds.
    viewer->findChild<QToolButton*>(QStringLiteral("InhoudBtn"))->click();
    QCOMPARE(shownPage(), QStringLiteral("inhoud.html"));
}

void TstHelp::messageHelpOpensBesideTheModalMessage()
{
    // As the program wires it: the message dialog's "&Help" calls showHelp with its context.
    MessageDialog dialog(QStringLiteral("Bestand bestaat niet : club.tdm"), Error, Btn::OK | Btn::Help, 0);
    dialog.onHelp = [](int context) { showHelp(context); };
    QString page;
    QWidget* owner = nullptr;
    // exec() blocks, so the Help click is queued with a zero delay and runs inside the dialog's
    // own event loop while the message is still open.
    QTimer::singleShot(0, &dialog, [&] {
        dialog.findChild<QPushButton*>(QStringLiteral("Help"))->click();
        page = shownPage();
        owner = HelpViewer::current() ? HelpViewer::current()->parentWidget() : nullptr;
        QCOMPARE(dialog.isVisible(), true); // the message stays
        dialog.done(1);
    });
    // If the first timer never finishes, this ends exec() with -1 after five seconds, so the test
    // fails instead of hanging.
    QTimer::singleShot(5000, &dialog, [&dialog] { dialog.done(-1); });
    // A result of 1 proves the queued lambda ran through to done(1).
    QCOMPARE(dialog.exec(), 1);
    QCOMPARE(page, QStringLiteral("meldingen.html"));
    // A child of the modal message, so the message does not block it.
    QCOMPARE(owner, &dialog);
}

// QTEST_MAIN supplies main() with a QApplication; the moc include is needed because TstHelp is
// declared with Q_OBJECT in this .cpp file.
QTEST_MAIN(TstHelp)
#include "tst_help.moc"
