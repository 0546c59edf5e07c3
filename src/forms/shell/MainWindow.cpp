/*
 * Builds the program's main window around the member grid: a menu bar, a tool bar whose buttons
 * trigger the menu actions, the member panel of buttons under the grid and a status bar with hint,
 * file name, date and a ticking clock. Menu items, menus and buttons carry their help number as a
 * dynamic property that F1 reads through helpContextOf. The group setters switch commands on and
 * off as a club is opened, the grid is shown or an evening is accepted, and the file commands call
 * them in that order. Requests carried out elsewhere leave as signals (scheduleRequested,
 * overviewRequested, matchCommandRequested, optionsRequested) that wireWindows connects.
 */
#include "forms/shell/MainWindow.h"

#include "forms/common/HelpViewer.h"
#include "forms/common/Icons.h"
#include "forms/common/WindowMemory.h"
#include "forms/members/MemberView.h"
#include "forms/settings/KeyDataDialog.h"
#include "forms/shell/AboutDialog.h"
#include "forms/shell/ProgramWindows.h"
#include "forms/shell/RecentFiles.h"
#include "forms/shell/WindowList.h"
#include "state/ClubLock.h"
#include "state/DiskChanges.h"
#include "state/UnsavedChanges.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QStyle>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace tandemx {

namespace {
// The property name helpContextOf reads on F1; a value of 0 or none lets the lookup go on to the
// parent menu or widget.
const char* const kHelpContext = "helpContext";
// Stored on each action beside the help number; the handlers here capture their kind in the lambda
// themselves.
const char* const kTag = "tag";

// Alt+letter opens the menu of that letter: a button whose caption has a menu's letter gives up its
// shortcut (the caption stays; the button is reached with the mouse or Tab).
void leaveMenuLettersToTheMenuBar(const QMenuBar* bar, const QWidget* panel)
{
    // QKeySequence::mnemonic turns "&Bestand" into Alt+B; a panel button with the same shortcut,
    // such as "&Bewaar", is then cleared so Alt+B opens the menu.
    QList<QKeySequence> menuLetters;
    for (const QAction* a : bar->actions())
        if (const QKeySequence key = QKeySequence::mnemonic(a->text()); !key.isEmpty())
            menuLetters.append(key);
    for (QAbstractButton* b : panel->findChildren<QAbstractButton*>())
        if (menuLetters.contains(b->shortcut()))
            b->setShortcut(QKeySequence());
}
} // namespace

MainWindow::MainWindow(AppState& state, QWidget* parent) : QMainWindow(parent), state_(state)
{
    setObjectName(QStringLiteral("Tandem12X"));
    setWindowTitle(QStringLiteral("Tennis Programma TandemX"));
    setProperty(kHelpContext, 200);
    // The stored font name is Latin-1 bytes; until a member file brings its own text font this is
    // the window's font.
    setFont(QFont(QString::fromLatin1(state_.club.windowFontName), state_.club.windowFontSize));
    // The user chose another program's version of a club file while saving: the club is read again
    // once the command that asked (perhaps in a window that reading closes) has returned.
    state_.reloadClub = [this] {
        QMetaObject::invokeMethod(
            this, [this] { openPath(state_.club.memberFileName); }, Qt::QueuedConnection);
    };

    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    // Made before the panel and the menus: both connect their buttons and actions to memberView_,
    // which must not be null by then.
    memberView_ = new MemberView(state_, central);
    layout->addWidget(memberView_, 1);
    setCentralWidget(central);
    buildMemberPanel();
    layout->addWidget(ledenPanel_);

    // Menus before the tool bar: each tool button copies the help number of its menu action and
    // triggers it, and the overview button uses overviewItems[0].
    buildMenus();
    buildToolBar();
    buildStatusBar();
    // Only after the menu bar and the panel exist, so every menu letter and every panel button is
    // seen.
    leaveMenuLettersToTheMenuBar(menuBar(), ledenPanel_);

    connect(memberView_, &MemberView::saveWithReportRequested, this, &MainWindow::saveWithReport);
    connect(memberView_, &MemberView::newMemberRequested, this, &MainWindow::newMember);
    connect(memberView_, &MemberView::turfModeChanged, this,
            [this](bool on) { turvenBtn_->setText(on ? QStringLiteral("Bewerk") : QStringLiteral("Turven")); });
    // Showing the addresses disables shuffling and turf mode, which work on the turf list only.
    connect(memberView_, &MemberView::addressViewChanged, this, [this](bool on) {
        toonAdressen1->setText(on ? QStringLiteral("&Toon Turflijst") : QStringLiteral("&Toon adressen"));
        randomBtn_->setEnabled(!on);
        turvenBtn_->setEnabled(!on);
        setFileGroup(true);
        // After "&Sluit" or "S&chrap" the grid comes back: nothing is edited unseen.
        if (!memberViewOn_ && state_.club.members)
            setMemberView(true);
    });
    // The match records follow the members through every change of the list.
    connect(memberView_, &MemberView::listChanged, this, [this] {
        // windows() creates the ProgramWindows on first use, so a list change before any other
        // window was opened still reaches it.
        windows().membersChanged();
        if (state_.club.members)
            setWindowModified(hasUnsavedChanges(state_));
    });

    // The starting size and place; after that where the user left it (the key data decide whether it
    // is maximised).
    resize(750, 540);
    // Centred on the primary screen; without a screen the window stays where Qt puts it.
    if (QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    rememberPlace(*this, state_, false);

    // Everything that needs a club starts off; the file commands switch the groups on once a list
    // is loaded.
    setFileGroup(false);
    setMemberView(false);
    setOverviewGroup(false);
    setMatchGroup(false);
}

// A reload requested after the window is gone would call openPath on a destroyed object; clearing
// the callback stops that.
MainWindow::~MainWindow() { state_.reloadClub = nullptr; }

// Creates a menu item with its object name, status hint, help number and tag; a null hint gives an
// empty status tip.
QAction* MainWindow::addItem(QMenu* menu, const char* objectName, const char* caption, const char* hint,
                             int helpContext, int tag)
{
    auto* action = menu->addAction(QString::fromUtf8(caption));
    action->setObjectName(QString::fromUtf8(objectName));
    action->setStatusTip(QString::fromUtf8(hint));
    action->setProperty(kHelpContext, helpContext);
    action->setProperty(kTag, tag);
    return action;
}

void MainWindow::buildMenus()
{
    QMenuBar* bar = menuBar();
    // Each top menu gets its own help number, so F1 on an item without one falls back to the
    // menu's page.
    auto menu = [&](const char* name, const char* caption, const char* hint, int help) {
        QMenu* m = bar->addMenu(QString::fromUtf8(caption));
        m->setObjectName(QString::fromUtf8(name));
        m->menuAction()->setStatusTip(QString::fromUtf8(hint));
        m->setProperty(kHelpContext, help);
        // Item hints go to the status bar panel only, not as tooltips over the menu.
        m->setToolTipsVisible(false);
        return m;
    };

    QMenu* bestand = menu("Bestand1", "&Bestand", "Bestanden  Menu", 220);
    nieuw1 = addItem(bestand, "Nieuw1", "&Nieuw", "Creatie van nieuw Ledenbestand'", 221);
    open1 = addItem(bestand, "Open1", "&Open", "Openen van een Ledenbestand", 222);
    // Help number 0: menuUrl finds no page for the item by number and goes on to the "Bestand1"
    // menu, page 220, unless a page is known by its name.
    configuratie1 = addItem(bestand, "Configuratie1", "Configuratie", "Sleutel gegevens van het bestand", 0);
    bestand->addSeparator();
    bewaren1 = addItem(bestand, "Bewaren1", "&Bewaren", "Bewaren van ledenlijst", 223);
    bewarenAls1 = addItem(bestand, "Bewarenals1", "Bewaren &als...", "Bewaren met nieuwe bestandnaa", 224);
    bestand->addSeparator();
    printLedenlijst1 = addItem(bestand, "Printledenlijst1", "&Print ledenlijst", nullptr, 225);
    toonAdressen1 = addItem(bestand, "ToonAdressen1", "&Toon Adressen", nullptr, 226);
    bestand->addSeparator();
    ledenImporteren1 = addItem(bestand, "LedenImporteren1", "Leden &importeren...",
                               "Leden uit een CSV-bestand of werkmap toevoegen en bijwerken", 236);
    ledenExporteren1 = addItem(bestand, "LedenExporteren1", "Leden e&xporteren...",
                               "Ledenlijst als CSV-bestand of Excel-werkmap bewaren", 237);
    bestand->addSeparator();
    exit1 = addItem(bestand, "Exit1", "&Exit", "Stoppen van het programma ", 227);
    nieuw1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_N));
    open1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
    bewaren1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    bewarenAls1->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
    printLedenlijst1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
    exit1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
    connect(nieuw1, &QAction::triggered, this, &MainWindow::newFile);
    connect(open1, &QAction::triggered, this, &MainWindow::openFile);
    connect(configuratie1, &QAction::triggered, this, &MainWindow::showKeyData);
    connect(bewaren1, &QAction::triggered, this, &MainWindow::saveFile);
    connect(bewarenAls1, &QAction::triggered, this, &MainWindow::saveFileAs);
    connect(printLedenlijst1, &QAction::triggered, this, &MainWindow::printMembersRequested);
    connect(toonAdressen1, &QAction::triggered, memberView_, &MemberView::toggleAddressView);
    connect(ledenImporteren1, &QAction::triggered, this, [this] {
        if (memberViewOn_ && state_.club.members)
            memberView_->importMembers();
    });
    connect(ledenExporteren1, &QAction::triggered, this, &MainWindow::exportMembersRequested);
    connect(exit1, &QAction::triggered, this, &QWidget::close);
    recentFiles_ = new RecentFiles(bestand, exit1, this);
    // A recent file opens only once unsaved changes are settled; "Schrap" or a failed save keeps
    // the current club.
    connect(recentFiles_, &RecentFiles::openRequested, this, [this](const QString& path) {
        if (settleUnsavedChanges())
            openPath(path);
    });

    QMenu* bewerken = menu("Bewerken2", "Be&werken", "Bewerken van ledenlijst", 230);
    menuInvoegen = bewerken->addMenu(QStringLiteral("&Invoegen"));
    menuInvoegen->setObjectName(QStringLiteral("Invoegen1"));
    menuInvoegen->setProperty(kHelpContext, 231);
    nieuwLid1 = addItem(menuInvoegen, "NieuwLid1", "Nieuw Lid", "Invoegen nieuw record", 231);
    nieuwRecord1 = addItem(menuInvoegen, "Nieuwrecord1", "Nieuw record", nullptr, 231);
    bewerken1 = addItem(bewerken, "Bewerken1", "&Bewerken ", nullptr, 230);
    verwijderen1 = addItem(bewerken, "Verwijderen1", "&Verwijderen", "Verwijderen van record", 232);
    zoeken1 = addItem(bewerken, "Zoeken1", "&Zoeken", "Zoeken van lid op naam", 233);
    menuSorteren = bewerken->addMenu(QStringLiteral("&Sorteren op"));
    menuSorteren->setObjectName(QStringLiteral("Sorterenop1"));
    menuSorteren->menuAction()->setStatusTip(QStringLiteral("Sorteren ledenlijst"));
    menuSorteren->setProperty(kHelpContext, 234);
    const char* sortNames[] = {"Clubnummer1", "Voornaam1", "Achternaam1", "DamesHeren1"};
    const char* sortCaptions[] = {"&Clubnummer", "&Voornaam", "&Achternaam", "&Dames/Heren"};
    // kind runs 1..4 in the order of the name and caption arrays and is passed on to sortMembers,
    // e.g. "&Achternaam" gives kind 3.
    for (int kind = 1; kind <= 4; ++kind) {
        QAction* a =
            addItem(menuSorteren, sortNames[kind - 1], sortCaptions[kind - 1], "Sorteren ledenlijst", 234, kind);
        connect(a, &QAction::triggered, this, [this, kind] { memberView_->sortMembers(kind); });
    }
    connect(nieuwLid1, &QAction::triggered, this, &MainWindow::newMember);
    connect(nieuwRecord1, &QAction::triggered, memberView_, &MemberView::insertEmptyRecord);
    connect(bewerken1, &QAction::triggered, this, &MainWindow::editMember);
    connect(verwijderen1, &QAction::triggered, memberView_, &MemberView::deleteRecord);
    zoeken1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F));
    connect(zoeken1, &QAction::triggered, memberView_, &MemberView::showSearch);

    QMenu* schema = menu("Schema1", "&Schema", "Schema's realiseren", 240);
    schemaNamen1 = addItem(schema, "SchemametNamen1", "Schema met &Namen", "Schema met namen uit ledenbestand", 241, 1);
    schemaParen1 = addItem(schema, "SchemametParen1", "Schema met &Paren", "Vrij te kiezen Schema", 242, 2);
    // Both items emit the same signal; only the mode tells the schedule setup whether names come
    // from the member list or pairs are numbered.
    connect(schemaNamen1, &QAction::triggered, this, [this] { emit scheduleRequested(engine::ScheduleMode::Names); });
    connect(schemaParen1, &QAction::triggered, this,
            [this] { emit scheduleRequested(engine::ScheduleMode::Numbered); });
    herplannen1 = addItem(schema, "Herplannen1", "&Herplannen vanaf ronde...",
                          "De rest van de avond opnieuw indelen: wie later komt, wie eerder gaat", 243);
    connect(herplannen1, &QAction::triggered, this, &MainWindow::replanRequested);

    QMenu* uitvoer = menu("Uitvoer1", "&Uitvoer", "Schema overzichten", 250);
    const char* ovNames[] = {"Parenschema1", "BaanSchema1", "Aantalmalengespeeld1", "Kruistabel1", "Wijzigen1"};
    const char* ovCaptions[] = {"&Parenschema", "&BaanSchema", "&Aantal malen gespeeld", "&Kruistabel", "&Wijzigen"};
    const char* ovHints[] = {"Paarindeling op de baan", "Baanindeling alle ronden", "Aantal keer getennist",
                             "tegenstanders", "Veranderen baanspelers"};
    // kind 1..5 becomes the OverviewKind and the help number 250 + kind, e.g. "&Kruistabel" is
    // kind 4 with page 254; overviewItems keeps them in that order for setOverviewGroup.
    for (int kind = 1; kind <= 5; ++kind) {
        QAction* a = addItem(uitvoer, ovNames[kind - 1], ovCaptions[kind - 1], ovHints[kind - 1], 250 + kind, kind);
        connect(a, &QAction::triggered, this, [this, kind] { emit overviewRequested(overviews::OverviewKind(kind)); });
        overviewItems.push_back(a);
    }

    menuMatch = menu("Match1", "&Match", "Bijhouden spel resultaten", 260);
    const char* mNames[] = {"NieuweMatch1", "OpenMatch1",    "VerwijderMatch1",
                            "InvoerGames1", "UitvoerGames1", "KopievanGames1"};
    const char* mCaptions[] = {"&Nieuwe Match", "&Open Match",   "&Verwijder Match",
                               "Invoer Games",  "Uitvoer Games", "Kopie van Games"};
    const char* mHints[] = {"Maak een nieuwe match",     "Open bestaande match ",
                            "Verswijderen matchbestand", "Invoeren gamepunten",
                            "Overzicht behaalde games",  "Kopieren gamereultaten naar matchbestand"};
    // kind 1..6 becomes the MatchCommand and the help number 260 + kind; matchItems[kind - 1] is
    // the item, which setStandingsGroup relies on.
    for (int kind = 1; kind <= 6; ++kind) {
        QAction* a = addItem(menuMatch, mNames[kind - 1], mCaptions[kind - 1], mHints[kind - 1], 260 + kind, kind);
        connect(a, &QAction::triggered, this, [this, kind] { emit matchCommandRequested(MatchCommand(kind)); });
        matchItems.push_back(a);
    }

    QMenu* opties = menu("Opties1", "&Opties", "Opties voor scherm en printer ", 270);
    QAction* printOpties =
        addItem(opties, "PrintOpties1", "&Print Opties", "Printer instellingen", 272, int(OptionsPage::Print));
    QAction* persGegevens =
        addItem(opties, "PersGegevens1", "Pers.&Gegevens", "Persoons gegevens", 273, int(OptionsPage::Personal));
    maximaal1 = addItem(opties, "Maximaalscherm1", "Maximaal scherm", "Maximaal venster", 270);
    // Both options pages need a loaded list; without one the user gets a warning and no signal is
    // emitted.
    auto options = [this](OptionsPage page) {
        if (!state_.club.members) {
            state_.messages.showBericht(QStringLiteral("Geen Ledenbestand geladen"), Warning, Btn::OK, 0);
            return;
        }
        emit optionsRequested(page);
    };
    connect(printOpties, &QAction::triggered, this, [options] { options(OptionsPage::Print); });
    connect(persGegevens, &QAction::triggered, this, [options] { options(OptionsPage::Personal); });
    connect(maximaal1, &QAction::triggered, this, &MainWindow::toggleMaximized);

    menuBeeld = menu("Beeld1", "Bee&ld", "Toont venster", 280);
    menuIconen1 = addItem(menuBeeld, "MenuIconen1", "Menu &Iconen", nullptr, 217);
    menuIconen1->setCheckable(true);
    menuIconen1->setChecked(true);
    // Toggled, not triggered: the check mark and the tool bar's visibility always agree.
    connect(menuIconen1, &QAction::toggled, this, [this](bool on) { toolBar_->setVisible(on); });
    windowList_ = new WindowList(menuBeeld, this);

    QMenu* help = menu("Help1", "&Help", "Help Menu", 290);
    QAction* inhoud = addItem(help, "InhoudHelp1", "&Inhoud Help", nullptr, 10);
    QAction* gebruik = addItem(help, "GebruikHelp1", "&Gebruik Help", nullptr, 290);
    informatie1 = addItem(help, "Informatie1", "In&formatie", "Programma informatie", 290);
    // Page 10 is the contents, page 202 how to use help; both are shown relative to this window.
    connect(inhoud, &QAction::triggered, this, [this] { showHelp(10, this); });
    connect(gebruik, &QAction::triggered, this, [this] { showHelp(202, this); });
    connect(informatie1, &QAction::triggered, this, &MainWindow::showAbout);
}

void MainWindow::buildToolBar()
{
    toolBar_ = addToolBar(QStringLiteral("Menu Bar"));
    toolBar_->setObjectName(QStringLiteral("MenuBar"));
    toolBar_->setMovable(false);
    toolBar_->setIconSize(QSize(22, 22));
    // Tool buttons default to 28 pixels wide and take their action's help number, or 250 when they
    // have no action.
    auto button = [&](const char* name, ToolIcon icon, const char* hintText, QAction* item, int width = 28) {
        const QString hint = QString::fromUtf8(hintText);
        auto* b = new QToolButton(toolBar_);
        b->setObjectName(QString::fromLatin1(name));
        b->setIcon(toolIcon(icon));
        b->setToolTip(hint);
        b->setStatusTip(hint);
        b->setFixedSize(width, 28);
        b->setAutoRaise(true);
        b->setFocusPolicy(Qt::NoFocus); // as a tool bar's own buttons: the focus stays where the user works
        b->setProperty(kHelpContext, item ? item->property(kHelpContext) : QVariant(250));
        toolBar_->addWidget(b);
        // A button with an action only triggers it, so it shares the action's handler and is
        // disabled with it only where a group setter names both.
        if (item)
            connect(b, &QToolButton::clicked, item, &QAction::trigger);
        return b;
    };
    nieuwSpdBtn = button("NieuwSpdBtn", ToolIcon::New, "Nieuw bestand", nieuw1);
    openSpdBtn = button("OpenSpdBtn", ToolIcon::Open, "Open bestand", open1);
    bewaarSpdBtn = button("BewaarSpdBtn", ToolIcon::Save, "Bewaar lijst", bewaren1);
    bewAlsSpdBtn = button("BewAlsSpdBtn", ToolIcon::SaveAs, "Bewaren..als", bewarenAls1);
    printSpdBtn = button("PrintSpdBtn", ToolIcon::Print, "Afdrukken lijst", printLedenlijst1);
    toolBar_->addSeparator();
    invoegSpdBtn = button("InvoegSpdBtn", ToolIcon::InsertRow, "Invoegen nieuw record", nieuwRecord1);
    wegSpdBtn = button("WegSpdBtn", ToolIcon::DeleteRow, "Verwijderen van record", verwijderen1);
    zoekSpdbtn = button("ZoekSpdbtn", ToolIcon::Search, "Zoeken van Naam ", zoeken1);
    // The sort button has no menu action: it sorts by the grid's current column instead of a
    // chosen kind, and gets the sort menu's help page 234 by hand.
    sortSpdBtn = button("SortSpdBtn", ToolIcon::Sort, "Sorteren", nullptr);
    sortSpdBtn->setProperty(kHelpContext, 234);
    connect(sortSpdBtn, &QToolButton::clicked, memberView_, &MemberView::sortByCurrentColumn);
    toolBar_->addSeparator();
    naamSpdBtn = button("NaamSpdBtn", ToolIcon::ScheduleNames, "Schema met namen", schemaNamen1, 38);
    paarSpdBtn = button("PaarSpdBtn", ToolIcon::SchedulePairs, "Schema met Paren", schemaParen1);
    // Exclusive group: checking one schedule button unchecks the other, so the pressed one shows
    // which kind was chosen last.
    auto* group = new QButtonGroup(this);
    group->setExclusive(true);
    for (QToolButton* b : {naamSpdBtn, paarSpdBtn}) {
        b->setCheckable(true);
        group->addButton(b);
    }
    // The overview button opens the first overview, the pairs schedule; its help is reset to 250,
    // the Uitvoer menu's page, after the lambda copied 251 from the item.
    uitSpdBtn = button("UitSpdBtn", ToolIcon::Overview, "Parenschema overzicht", overviewItems[0], 38);
    uitSpdBtn->setProperty(kHelpContext, 250);
}

void MainWindow::buildStatusBar()
{
    QStatusBar* bar = statusBar();
    bar->setObjectName(QStringLiteral("StatusBar1"));
    QFont f = bar->font();
    // The status bar uses 10 points whatever the window font is, so the panel widths below keep
    // fitting.
    f.setPointSize(10);
    bar->setFont(f);
    // The hint panel takes what the others leave (300 pixels in the starting window) and gives way
    // first in a small window.
    const int widths[4] = {100, 110, 120, 80};
    const char* texts[4] = {"", "Naam :", "Datum :", "Tijd :"};
    for (int i = 0; i < 4; ++i) {
        panels_[i] = new QLabel(QString::fromLatin1(texts[i]), bar);
        panels_[i]->setObjectName(QStringLiteral("Panel%1").arg(i));
        // The file name panel keeps its width (a long path is shortened); the others grow with their text.
        if (i == 1)
            panels_[i]->setFixedWidth(widths[i]);
        else
            panels_[i]->setMinimumWidth(widths[i]);
        panels_[i]->setFrameShape(QFrame::StyledPanel);
        // Stretch 1 on the hint panel alone: it takes all the space the other three leave.
        bar->addWidget(panels_[i], i == 0 ? 1 : 0);
    }
    // The date is set once when the bar is built; the clock panel is the one that ticks.
    panels_[2]->setText(QStringLiteral("Datum: ") + state_.today.toString(QStringLiteral("dd-MM-yyyy")));
    // Date and time are never cut off, also not in the smallest window.
    panels_[2]->setMinimumWidth(std::max(widths[2], panels_[2]->sizeHint().width()));
    // The time panel fits the widest time text, "Tijd: 00:00:00", plus both frame sides and 8
    // pixels, so the seconds never shift it.
    panels_[3]->setMinimumWidth(std::max(widths[3],
                                         QFontMetrics(bar->font()).horizontalAdvance(QStringLiteral("Tijd: 00:00:00"))
                                             + 2 * panels_[3]->frameWidth() + 8));
    clock_ = new QTimer(this);
    clock_->setObjectName(QStringLiteral("Timer1"));
    clock_->setInterval(1000);
    connect(clock_, &QTimer::timeout, this, &MainWindow::tick);
    clock_->start();
    // One tick at once, so the time shows before the first timer second has passed.
    tick();
}

void MainWindow::buildMemberPanel()
{
    ledenPanel_ = new QWidget(this);
    ledenPanel_->setObjectName(QStringLiteral("LedenPanel"));
    auto* row = new QHBoxLayout(ledenPanel_);
    auto button = [&](const char* name, const QString& caption, const QString& hint, int help) {
        auto* b = new QPushButton(caption, ledenPanel_);
        b->setObjectName(QString::fromLatin1(name));
        b->setToolTip(hint);
        b->setStatusTip(hint);
        b->setProperty(kHelpContext, help);
        // The panel's buttons never act as default buttons for Enter.
        b->setAutoDefault(false);
        row->addWidget(b);
        return b;
    };
    QPushButton* sluit = button("SluitBitBtn", QStringLiteral("&Sluit"), QStringLiteral("Sluiten en opslaan"), 251);
    QPushButton* schrap = button("SchrapBitBtn", QStringLiteral("S&chrap"), QStringLiteral("Annuleren"), 303);
    QPushButton* print = button("PrintBtn", QStringLiteral("&Print"), QStringLiteral("ledenbestand uitprinten"), 307);
    QPushButton* save = button("SaveBtn", QStringLiteral("&Bewaar"), QStringLiteral("Opslaan"), 306);
    randomBtn_ =
        button("RandomBtn", QStringLiteral("Sch&ud"), QStringLiteral("Verdelen in willekeurige volgorde"), 305);
    turvenBtn_ = button("TurvenBtn", QStringLiteral("&Turven"), QStringLiteral("Activeren /Selecteren van leden"), 304);
    QPushButton* help = button("HelpBtn1", QStringLiteral("&Help"),
                               QStringLiteral("Helpinstructies voor het bewerken van de Ledentabel"), 235);
    help->setIcon(style()->standardIcon(QStyle::SP_DialogHelpButton));
    connect(sluit, &QPushButton::clicked, this, &MainWindow::closeMemberView);
    connect(schrap, &QPushButton::clicked, this, &MainWindow::discardMemberView);
    connect(print, &QPushButton::clicked, this, &MainWindow::printMembersRequested);
    connect(save, &QPushButton::clicked, this, &MainWindow::saveWithReport);
    connect(randomBtn_, &QPushButton::clicked, memberView_, &MemberView::shuffle);
    connect(turvenBtn_, &QPushButton::clicked, memberView_, &MemberView::toggleTurfMode);
    // Page 235 covers editing the member table, the same number the button carries for F1.
    connect(help, &QPushButton::clicked, this, [this] { showHelp(235, this); });
}

void MainWindow::tick()
{
    // Checked every second as well, so a change that sent no signal still sets the title's [*]
    // mark.
    if (state_.club.members)
        setWindowModified(hasUnsavedChanges(state_));
    panels_[3]->setText(QStringLiteral("Tijd: ") + state_.clock.timeOfDay().toString(QStringLiteral("HH:mm:ss")));
}

void MainWindow::showHint(const QString& hint) { panels_[0]->setText(hint); }

void MainWindow::setStatusName(const QString& name)
{
    // The panel keeps its width; a long path shows its end, and the whole of it as a tooltip.
    const QFontMetrics metrics(panels_[1]->font());
    // ElideLeft keeps the end of the name, the file itself; 8 pixels are left for the frame and
    // margins.
    panels_[1]->setText(metrics.elidedText(name, Qt::ElideLeft, panels_[1]->width() - 8));
    panels_[1]->setToolTip(name);
}

bool MainWindow::event(QEvent* event)
{
    // Queued: offerDiskVersion runs after the activation has finished and then itself declines
    // while a modal window is up.
    if (event->type() == QEvent::WindowActivate) {
        // Asked once the activation is done, and not over a window that runs modally.
        QMetaObject::invokeMethod(this, &MainWindow::offerDiskVersion, Qt::QueuedConnection);
    }
    // Hints go to panel 0 instead of QMainWindow's default, which would show them as a status
    // message over the panels; returning true stops that.
    if (event->type() == QEvent::StatusTip) {
        showHint(static_cast<QStatusTipEvent*>(event)->tip());
        return true;
    }
    return QMainWindow::event(event);
}

void MainWindow::setFileGroup(bool on)
{
    // The file group also covers the member-view items; setMemberView afterwards decides those,
    // the last call winning.
    for (QAction* a : {bewaren1, bewarenAls1, menuInvoegen->menuAction(), verwijderen1, zoeken1,
                       menuSorteren->menuAction(), printLedenlijst1, toonAdressen1, ledenImporteren1, ledenExporteren1,
                       schemaNamen1, schemaParen1, menuMatch->menuAction()})
        a->setEnabled(on);
    for (QToolButton* b : {bewaarSpdBtn, bewAlsSpdBtn, printSpdBtn, naamSpdBtn, paarSpdBtn})
        b->setEnabled(on);
    // Read by updateTitle, which touches the save items only while this group is on.
    fileGroupOn_ = on;
    // A club opened read-only is saved only under another name.
    if (on && clubReadOnly(state_)) {
        bewaren1->setEnabled(false);
        bewaarSpdBtn->setEnabled(false);
    }
}

void MainWindow::setMemberView(bool on)
{
    memberViewOn_ = on;
    memberView_->setMemberViewShown(on);
    ledenPanel_->setVisible(on);
    // A subset of the file group; showMemberList calls setFileGroup first and this after it so
    // these follow the grid.
    for (QAction* a : {menuInvoegen->menuAction(), verwijderen1, zoeken1, menuSorteren->menuAction(), ledenImporteren1})
        a->setEnabled(on);
    for (QToolButton* b : {invoegSpdBtn, wegSpdBtn, zoekSpdbtn, sortSpdBtn})
        b->setEnabled(on);
}

void MainWindow::setOverviewGroup(bool on)
{
    for (QAction* a : overviewItems)
        a->setEnabled(on);
    uitSpdBtn->setEnabled(on);
    // Replanning needs an accepted evening scheduled with names; the && stops before
    // state_.schedule is read when either is false.
    herplannen1->setEnabled(on && state_.evening.accepted
                            && state_.schedule->Settings.ScheduleMode == engine::ScheduleMode::Names);
}

void MainWindow::setMatchGroup(bool on)
{
    // Read by newFile, which leaves the standings alone while tonight's match commands are on.
    matchGroupOn_ = on;
    for (QAction* a : matchItems)
        a->setEnabled(on);
}

void MainWindow::setStandingsGroup(bool on)
{
    // MatchCommand values are the kinds 1..6 the items were made with, so value minus one is the
    // index into matchItems.
    for (MatchCommand command : {MatchCommand::OpenMatch, MatchCommand::UitvoerGames})
        matchItems[size_t(int(command) - 1)]->setEnabled(on);
}

void MainWindow::layOutMemberView() { memberView_->layOut(width()); }

void MainWindow::resizeEvent(QResizeEvent* event)
{
    // The base handler runs first so width() is the new width when the grid lays out.
    QMainWindow::resizeEvent(event);
    // The grid follows the window's size; what it shows, the current cell and any typing stay.
    if (memberViewOn_)
        layOutMemberView();
}

void MainWindow::showMemberList()
{
    // The list is freshly shown and not yet closed with "&Sluit"; closeMemberView sets this true
    // again.
    mayClose_ = false;
    // The turf list is always shown first; the caption is reset because the toggle's signal may
    // not have run.
    if (memberView_->addressView())
        memberView_->toggleAddressView();
    toonAdressen1->setText(QStringLiteral("&Toon adressen"));
    // Laid out for the current width before filling, so the rows are placed in columns of the
    // right size.
    layOutMemberView();
    memberView_->fill(1);
    memberView_->renumber();
    show();
    // File group before member view: setMemberView(true) then has the last word on the items the
    // two share.
    setFileGroup(true);
    setMemberView(true);
    // Focus to the view, then into its grid, so the user can type straight away.
    memberView_->setFocus();
    memberView_->focusGrid();
}

void MainWindow::toggleMaximized()
{
    PrintSettings& ps = state_.club.printSettings;
    // The maximised state is a bit of the print flags and so belongs to the member file's key
    // data.
    if (ps.printFlags & PrintFlag::Maximized) {
        showNormal();
        // Only the Maximized bit is cleared; the header, title and owner flags stay as they were.
        ps.printFlags &= uint16_t(~PrintFlag::Maximized);
        maximaal1->setText(QStringLiteral("Maximaal scherm"));
    } else {
        ps.printFlags |= PrintFlag::Maximized;
        showMaximized();
        maximaal1->setText(QStringLiteral("Normaal scherm"));
    }
    // Written at once, so the next opening of this file starts in this window state through
    // applyPrintSettings.
    saveConfig(state_, state_.club.memberFileName);
}

void MainWindow::applyPrintSettings()
{
    Club& club = state_.club;
    const PrintSettings& ps = club.printSettings;
    // A text font size of 0 means the file has no font of its own: the current window font stays.
    if (ps.textFontSize > 0) {
        // At most 24 points, as the options allow, also when a key-data file holds more.
        club.windowFontSize = std::min<int>(ps.textFontSize, 24);
        club.windowFontName = ps.textFontName;
        QFont f(QString::fromLatin1(club.windowFontName), club.windowFontSize);
        setFont(f);
    }
    // Each member file brings its own window state: a file without the flag opens in a normal window,
    // also after one that had it.
    if (ps.printFlags & PrintFlag::Maximized) {
        showMaximized();
        maximaal1->setText(QStringLiteral("Normaal scherm"));
    } else {
        // Only the maximised bit of the window state is cleared, so a minimised or full-screen bit
        // is kept.
        setWindowState(windowState() & ~Qt::WindowMaximized);
        maximaal1->setText(QStringLiteral("Maximaal scherm"));
    }
}

void MainWindow::showAbout()
{
    // Modal on the stack: the box is gone when exec returns.
    AboutDialog box(this);
    box.exec();
}

void MainWindow::showKeyData()
{
    // The counters are refreshed only when the key data were confirmed; enableNew is handed over
    // as a callback for ShowConfig to call.
    if (ShowConfig(state_, false, this, [this] { enableNew(); }))
        memberView_->refreshCounters();
}

void MainWindow::enableNew()
{
    // Menu item and tool button are switched together; newFile and saveCommand set the same pair.
    nieuw1->setEnabled(true);
    nieuwSpdBtn->setEnabled(true);
}

void MainWindow::newMember()
{
    // The menu item and the grid's request come here alike; without a shown grid or loaded list
    // nothing opens.
    if (!memberViewOn_ || !state_.club.members)
        return;
    memberView_->openNewMember();
}

void MainWindow::editMember()
{
    if (!memberViewOn_ || !state_.club.members)
        return;
    memberView_->openEditMember();
}

} // namespace tandemx
