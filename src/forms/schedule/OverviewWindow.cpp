/*
 * Shows one schedule overview at a time, chosen by kind: either a read-only list or, for
 * ChangeGrid, a table of rounds in which players can be swapped. ShowOverview asks
 * overviews::prepareOverview for lines, a heading and a layout, keeps them in lines_ and layout_,
 * fills the list or the grid and sizes the window; layOut then places every widget by hand from
 * those numbers. A press on the list opens a popup that switches kind or adds and removes shown
 * rows. Grid clicks, Space and Enter feed change_, whose cell updates are written back into the
 * grid and saved for an accepted evening. Print, export, replanning and closing are passed on as
 * signals.
 */
#include "forms/schedule/OverviewWindow.h"

#include "forms/common/Clicks.h"
#include "forms/common/HelpViewer.h"
#include "forms/common/WindowMemory.h"
#include "overviews/Overview.h"
#include "overviews/OverviewTexts.h"
#include "records/Cp1252.h"

#include <QAction>
#include <QApplication>
#include <QGuiApplication>
#include <QHeaderView>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTableWidget>
#include <QToolTip>
#include <QTreeWidget>

#include <algorithm>

namespace tandemx {

using overviews::ColumnAlign;

namespace {

// Property name under which each popup action keeps its overview kind number.
const char* const kTag = "tag";

// The list view: a report-style tree that tells about a left button press after it selected the row
// under the mouse.
class ResultListView : public QTreeWidget {
public:
    using QTreeWidget::QTreeWidget;
    std::function<void(const QPoint&)> leftPressed;

protected:
    // The base press runs first, so currentItem is already the row under the mouse when
    // leftPressed fires; VoeginRijClick and VerwijderRijClick work on that row.
    void mousePressEvent(QMouseEvent* event) override
    {
        QTreeWidget::mousePressEvent(event);
        if (event->button() == Qt::LeftButton && leftPressed)
            leftPressed(event->position().toPoint());
    }
};

// Overview texts are CP1252 bytes; text and bytes convert between them and Qt strings.
QString text(const std::string& bytes) { return fromCp1252(QByteArrayView(bytes.data(), qsizetype(bytes.size()))); }

std::string bytes(const QString& text)
{
    const QByteArray b = toCp1252(text);
    return std::string(b.constData(), size_t(b.size()));
}

Qt::Alignment alignment(ColumnAlign align)
{
    // Only Center is centred horizontally; any other alignment shows left, and every cell is
    // centred vertically.
    return (align == ColumnAlign::Center ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignVCenter;
}

// Fixed sizes for the bottom button panel, which has no layout: layOut places each button by these
// numbers.
constexpr int PanelHeight = 41;
constexpr int ButtonWidth = 75;
constexpr int ButtonHeight = 25;

} // namespace

OverviewWindow::OverviewWindow(AppState& state, QWidget* parent) : QWidget(parent, Qt::Window), state_(state)
{
    setObjectName(QStringLiteral("TResultsForm"));
    setWindowTitle(QStringLiteral("Schema Resultaten"));
    QFont windowFont(QStringLiteral("MS Sans Serif"), 10);
    windowFont.setStyleHint(QFont::SansSerif);
    setFont(windowFont);

    resulthead_ = new QLabel(this);
    resulthead_->setObjectName(QStringLiteral("Resulthead"));
    resulthead_->setAlignment(Qt::AlignCenter);
    QFont bold = resulthead_->font();
    bold.setBold(true);
    resulthead_->setFont(bold);

    groepKopLab1_ = new QLabel(this);
    groepKopLab1_->setObjectName(QStringLiteral("GroepKopLab1"));
    groepKopLab1_->hide();

    baanleeglab_ = new QLabel(this);
    baanleeglab_->setObjectName(QStringLiteral("Baanleeglab"));
    baanleeglab_->hide();

    // Kept as its own type here so leftPressed can be set; listView_ holds the same object as a
    // plain tree widget.
    auto* list = new ResultListView(this);
    listView_ = list;
    listView_->setObjectName(QStringLiteral("ListView"));
    listView_->setRootIsDecorated(false);
    listView_->setItemsExpandable(false);
    listView_->setUniformRowHeights(true);
    listView_->setSelectionMode(QAbstractItemView::SingleSelection);
    listView_->setSelectionBehavior(QAbstractItemView::SelectRows);
    listView_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    listView_->setAllColumnsShowFocus(true);
    listView_->setSortingEnabled(false);
    listView_->header()->setSectionsClickable(false);
    listView_->header()->setSectionsMovable(false);
    listView_->header()->setStretchLastSection(false);
    listView_->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    listView_->setTextElideMode(Qt::ElideNone); // the dash rows end where their column does
    // Tracking makes the viewport report moves with no button held, so hints follow the mouse.
    listView_->viewport()->setMouseTracking(true);
    listView_->viewport()->installEventFilter(this);
    list->leftPressed = [this](const QPoint& pos) { ListViewMouseDown(pos); };
    // The right button (and the menu key) opens the same popup menu, after the press chose the row.
    listView_->setContextMenuPolicy(Qt::CustomContextMenu);
    // For a scroll area Qt gives this position in viewport coordinates, the same as leftPressed,
    // so ListViewMouseDown maps both from the viewport.
    connect(listView_, &QWidget::customContextMenuRequested, this, &OverviewWindow::ListViewMouseDown);

    grid_ = new QTableWidget(this);
    grid_->setObjectName(QStringLiteral("BewerkGrid"));
    // No cell is ever typed in: the grid changes only through change_ on click, Space and Enter.
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->setSelectionMode(QAbstractItemView::ContiguousSelection);
    grid_->setSelectionBehavior(QAbstractItemView::SelectItems);
    grid_->setTabKeyNavigation(true);
    grid_->verticalHeader()->hide();
    grid_->verticalHeader()->setDefaultSectionSize(20);
    grid_->horizontalHeader()->setSectionsClickable(false);
    grid_->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    grid_->horizontalHeader()->setStretchLastSection(false);
    // The filter on the grid itself catches Enter, Space and Escape before the table handles them.
    grid_->installEventFilter(this);
    grid_->hide();
    connect(grid_, &QTableWidget::cellClicked, this, &OverviewWindow::BewerkGridClick);

    resultPanel_ = new QWidget(this);
    resultPanel_->setObjectName(QStringLiteral("ResultPanel"));
    bewerkTextLab_ = new QLabel(QStringLiteral(" Baanverandering actief; stop met Enter"), resultPanel_);
    bewerkTextLab_->setObjectName(QStringLiteral("BewerkTextLab"));
    bewerkTextLab_->setAutoFillBackground(true);
    QPalette yellow = bewerkTextLab_->palette();
    yellow.setColor(QPalette::Window, Qt::yellow);
    yellow.setColor(QPalette::WindowText, Qt::black);
    bewerkTextLab_->setPalette(yellow);
    bewerkTextLab_->hide();

    // The panel has no layout: each button gets a fixed size here and a place in layOut, and
    // auto-default off keeps Enter from pressing it.
    auto button = [this](const char* name, const QString& caption) {
        auto* b = new QPushButton(caption, resultPanel_);
        b->setObjectName(QString::fromLatin1(name));
        b->setAutoDefault(false);
        b->resize(ButtonWidth, ButtonHeight);
        return b;
    };
    stopBtn_ = button("StopBtn", QStringLiteral("&Sluit"));
    redBtn_ = button("RedBtn", QStringLiteral("&Export"));
    redBtn_->setToolTip(QStringLiteral("Exporteren van data als 'commaseparated data'"));
    redBtn_->setStatusTip(redBtn_->toolTip());
    printBtn_ = button("PrintBtn", QStringLiteral("&Print"));
    helpResBtn_ = button("HelpResBtn", QStringLiteral("&Help"));
    helpResBtn_->setProperty("helpContext", HelpContext);
    herplanBtn_ = button("HerplanBtn", QStringLiteral("He&rplannen..."));
    herplanBtn_->setToolTip(QStringLiteral("De rest van de avond opnieuw indelen (wie later komt, wie eerder gaat)"));
    herplanBtn_->setStatusTip(herplanBtn_->toolTip());
    onClick(herplanBtn_, this, &OverviewWindow::replanRequested);
    onClick(stopBtn_, this, &OverviewWindow::StopBtnClick);
    onClick(helpResBtn_, this, &OverviewWindow::HelpResBtnClick);
    onClick(printBtn_, this, &OverviewWindow::printRequested);
    onClick(redBtn_, this, &OverviewWindow::exportRequested);

    popup_ = new QMenu(this);
    popup_->setObjectName(QStringLiteral("PopupResultMenu"));
    const char* names[] = {"Paarschema2", "Baanschema2", "Aantalmaalgespeeld2", "Kruistabel2", "BewerkenSchema2"};
    const char* captions[] = {"&Paarschema", "&Baanschema", "&Aantalmaalgespeeld", "&Kruistabel",
                              "&Wijzigen bewerkenschema"};
    // names and captions are read at tag - 1, so the kinds PairSchedule to ChangeGrid must run 1
    // to 5 in menu order.
    for (int tag = overviews::PairSchedule; tag <= overviews::ChangeGrid; ++tag) {
        QAction* a = popup_->addAction(QString::fromLatin1(captions[tag - 1]));
        a->setObjectName(QString::fromLatin1(names[tag - 1]));
        a->setProperty(kTag, tag);
        // The tag is captured by value, so each action reopens the window with its own kind.
        connect(a, &QAction::triggered, this, [this, tag] { Paarschema2Click(overviews::OverviewKind(tag)); });
    }
    popup_->addSeparator();
    voeginRegel_ = popup_->addAction(QStringLiteral("Voegin regel"));
    voeginRegel_->setObjectName(QStringLiteral("Voeginregel1"));
    verwijderRij_ = popup_->addAction(QStringLiteral("Verwijder regel"));
    verwijderRij_->setObjectName(QStringLiteral("VerwijderRij"));
    connect(voeginRegel_, &QAction::triggered, this, &OverviewWindow::VoeginRijClick);
    connect(verwijderRij_, &QAction::triggered, this, &OverviewWindow::VerwijderRijClick);

    // Starts at the size held by layout_ before any overview is prepared.
    resize(layout_.windowWidth, layout_.windowHeight);
    rememberPlace(*this, state_);
}

OverviewWindow::~OverviewWindow() = default;

void OverviewWindow::ShowOverview(overviews::OverviewKind kind)
{
    engine::ScheduleState& schedule = *state_.schedule;
    const engine::ScheduleMode mode = schedule.Settings.ScheduleMode;
    // Only a schedule with names or numbers has overviews; in any other mode nothing changes.
    if (mode != engine::ScheduleMode::Names && mode != engine::ScheduleMode::Numbered)
        return;
    // Emitted even when prepareOverview then declines to show anything.
    emit overviewsEnabled();
    // Inserting and removing rows only touch the list view, so both are off while the change grid
    // is up.
    voeginRegel_->setEnabled(kind != overviews::ChangeGrid);
    verwijderRij_->setEnabled(kind != overviews::ChangeGrid);

    baanleeglab_->hide();
    // matchNumber is optional; without it the overview is prepared for match 0.
    overviews::PreparedOverview p = overviews::prepareOverview(
        kind, schedule, overviews::messageHooks(state_.messages, games), matchNumber ? matchNumber() : 0);
    // A declined overview leaves kind_, lines_ and the widgets as they were; scheduleChanged
    // relies on kind_ staying unchanged here.
    if (!p.show)
        return;

    kind_ = p.kind;
    captionRow_ = p.captionRow;
    headingWidth_ = p.headingWidth;
    lines_ = std::move(p.lines);
    layout_ = std::move(p.layout);
    resulthead_->setText(overviews::lineText(p.heading));

    groepKopLab1_->hide();
    // A new overview drops any swap in progress, its guide text and the last hint; listeners are
    // told only when a hint was set.
    change_.reset();
    setGuide({});
    if (!hint_.isEmpty()) {
        hint_.clear();
        emit hintChanged(hint_);
    }
    listView_->setToolTip(QString());

    applyTextFont();
    if (layout_.useGrid) {
        fillGrid(p.gridHeader);
        listView_->hide();
        grid_->show();
    } else {
        fillListView();
        grid_->hide();
        listView_->show();
        if (layout_.groupLabelVisible) {
            groepKopLab1_->setText(QString::fromLatin1(layout_.groupLabel.c_str()));
            groepKopLab1_->adjustSize();
            groepKopLab1_->show();
        }
    }
    printBtn_->setVisible(layout_.printExportVisible);
    redBtn_->setVisible(layout_.printExportVisible);
    // Replanning is offered only where print and export are, and only for an accepted evening with
    // a names schedule.
    herplanBtn_->setVisible(layout_.printExportVisible && state_.evening.accepted
                            && state_.schedule->Settings.ScheduleMode == engine::ScheduleMode::Names);

    // The grid's width is that of its columns: room for its scroll bar and frame comes on top.
    extraWidth_ = layout_.useGrid ? grid_->verticalScrollBar()->sizeHint().width() + 2 * grid_->frameWidth() : 0;
    // The width covers the list plus 40 pixels of margin but is never less than the layout's
    // window width: windowWidth 600, listWidth 700 and extraWidth_ 20 give 760. Both sizes are
    // then cut to the screen's available area.
    QSize size(std::max(layout_.windowWidth, layout_.listWidth + extraWidth_ + 40), layout_.windowHeight);
    QSize smallest(layout_.windowWidth, layout_.windowHeight);
    if (const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen()) {
        size = size.boundedTo(screen->availableGeometry().size());
        smallest = smallest.boundedTo(screen->availableGeometry().size());
    }
    // The overview's own size is where the window starts and the least it takes; a window the user made
    // larger keeps its size (and one hidden and shown again the size it was left at: rememberPlace).
    setMinimumSize(smallest);
    if (isVisible() && !isMaximized())
        size = size.expandedTo(this->size());
    if (!isMaximized())
        resize(size);
    // layOut is called directly because a resize to the current size sends no resize event.
    layOut();
    show();
    raise();
    activateWindow();
    // Focus goes to the list or grid now, as it does on each later activation through event.
    FormActivate();
    emit overviewShown();
}

void OverviewWindow::applyTextFont()
{
    const PrintSettings& ps = state_.club.printSettings;
    // A size of 0 or less in the print settings falls back to 10 points.
    QFont font(fromCp1252(ps.textFontName), ps.textFontSize > 0 ? ps.textFontSize : 10);
    font.setStyleHint(QFont::SansSerif);
    listView_->setFont(font);
    grid_->setFont(font);
    groepKopLab1_->setFont(font);
}

void OverviewWindow::fillListView()
{
    listView_->clear();
    const auto& columns = layout_.columns;
    listView_->setColumnCount(int(columns.size()));
    QTreeWidgetItem* header = listView_->headerItem();
    for (size_t c = 0; c < columns.size(); ++c) {
        header->setText(int(c), text(columns[c].caption));
        header->setTextAlignment(int(c), alignment(columns[c].align));
        listView_->setColumnWidth(int(c), columns[c].width);
    }
    QList<QTreeWidgetItem*> items;
    items.reserve(qsizetype(lines_.size()));
    for (const std::string& line : lines_) {
        auto* item = new QTreeWidgetItem;
        const std::vector<std::string> fields = overviews::listRow(line);
        for (size_t c = 0; c < fields.size(); ++c) {
            item->setText(int(c), text(fields[c]));
            // Fields past the layout's columns get text but keep the default alignment.
            if (c < columns.size())
                item->setTextAlignment(int(c), alignment(columns[c].align));
        }
        items.append(item);
    }
    // All rows are added in one call after clear, so the list is rebuilt whole for each overview.
    listView_->addTopLevelItems(items);
}

void OverviewWindow::fillGrid(const std::string& header)
{
    // Row 0 of the grid is its header; grid row r is table row r - 1.
    const auto rows = overviews::changeGridRows(lines_, header);
    const auto& columns = layout_.columns;
    grid_->clear();
    grid_->clearSpans();
    grid_->setColumnCount(int(columns.size()));
    // One row fewer than rows, since rows[0] becomes the header labels.
    grid_->setRowCount(rows.empty() ? 0 : int(rows.size()) - 1);
    QStringList captions;
    if (!rows.empty())
        for (const std::string& cell : rows[0])
            captions << text(cell);
    // Missing captions are padded with empty strings, so every column has a header label.
    while (captions.size() < qsizetype(columns.size()))
        captions << QString();
    grid_->setHorizontalHeaderLabels(captions);
    for (size_t c = 0; c < columns.size(); ++c)
        grid_->setColumnWidth(int(c), columns[c].width);
    for (size_t r = 1; r < rows.size(); ++r) {
        // A row with a single field is a heading: bold, and spanning the first three columns when
        // there are that many.
        const bool heading = rows[r].size() == 1;
        for (size_t c = 0; c < rows[r].size() && c < columns.size(); ++c) {
            auto* item = new QTableWidgetItem(text(rows[r][c]));
            // Round columns from FirstRoundColumn on are centred; the name columns before them
            // stay left.
            if (c >= size_t(overviews::FirstRoundColumn))
                item->setTextAlignment(Qt::AlignCenter);
            if (heading) {
                QFont f = grid_->font();
                f.setBold(true);
                item->setFont(f);
            }
            grid_->setItem(int(r) - 1, int(c), item);
        }
        // The second list's heading reads across the name columns.
        if (heading && columns.size() >= 3)
            grid_->setSpan(int(r) - 1, 0, 1, 3);
    }
    // Puts the current cell on the first round column of the first row without selecting it, so
    // Space and Enter work at once; a grid with fewer columns starts at column 0.
    if (grid_->rowCount() > 0)
        grid_->setCurrentCell(0, overviews::FirstRoundColumn < grid_->columnCount() ? overviews::FirstRoundColumn : 0,
                              QItemSelectionModel::NoUpdate);
}

void OverviewWindow::layOut()
{
    const int w = width();
    const int h = height();
    // The list is as wide as the layout asks plus extraWidth_, at most the window less 20 and at
    // least 100, and centred with at least 10 on the left: a window of 800 with listWidth 700 and
    // extraWidth_ 0 gives a list at 50, 700 wide.
    const int listWidth = std::max(100, std::min(layout_.listWidth + extraWidth_, w - 20));
    const int listLeft = std::max(10, (w - listWidth) / 2);
    // The space the layout leaves below the list stays the same as the window grows; the list
    // takes the rest of the height, at least 80.
    const int bottomSpace = layout_.windowHeight - layout_.listTop - layout_.listHeight;
    const int listHeight = std::max(80, h - layout_.listTop - bottomSpace);
    const QRect list(listLeft, layout_.listTop, listWidth, listHeight);
    listView_->setGeometry(list);
    grid_->setGeometry(list);

    // The heading is centred over the list and clamped so it starts inside the window whenever it
    // fits.
    const int headingLeft = std::clamp(listLeft + (listWidth - headingWidth_) / 2, 0, std::max(0, w - headingWidth_));
    resulthead_->setGeometry(headingLeft, 6, headingWidth_, 22);
    if (layout_.groupLabelVisible)
        groepKopLab1_->move(listLeft + listWidth / 2, layout_.groupLabelTop);

    // The button panel spans the whole window and is centred in the space below the list.
    const int panelTop = list.bottom() + 1 + (bottomSpace - PanelHeight) / 2;
    resultPanel_->setGeometry(0, panelTop, w, PanelHeight);
    const int y = (PanelHeight - ButtonHeight) / 2;
    // Help and Herplannen sit from the list's left edge and Sluit at its right edge; Print and
    // then Export step left from Sluit, 10 pixels apart.
    helpResBtn_->move(listLeft, y);
    herplanBtn_->move(listLeft + ButtonWidth + 10, y);
    int x = listLeft + listWidth - ButtonWidth;
    stopBtn_->move(x, y);
    for (QPushButton* b : {printBtn_, redBtn_}) {
        x -= ButtonWidth + 10;
        b->move(x, y);
    }
    // The guide label goes where print and export are, which the change grid hides.
    const int guideLeft = listLeft + ButtonWidth + 10;
    // The guide label runs from Herplannen's place to just left of Sluit and is at least 60 wide.
    const int guideWidth = std::max(60, listLeft + listWidth - ButtonWidth - 10 - guideLeft);
    bewerkTextLab_->setGeometry(guideLeft, y, guideWidth, ButtonHeight);
}

void OverviewWindow::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    layOut();
}

bool OverviewWindow::event(QEvent* event)
{
    // Each activation puts focus back on the view being shown.
    if (event->type() == QEvent::WindowActivate)
        FormActivate();
    return QWidget::event(event);
}

void OverviewWindow::FormActivate()
{
    if (kind_ == overviews::ChangeGrid)
        grid_->setFocus();
    else
        listView_->setFocus();
}

bool OverviewWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == listView_->viewport()) {
        if (event->type() == QEvent::MouseMove) {
            // Only the x position is passed on, since hints depend on the column under the mouse.
            ListViewMouseMove(static_cast<QMouseEvent*>(event)->position().toPoint().x());
        } else if (event->type() == QEvent::ToolTip) {
            auto* help = static_cast<QHelpEvent*>(event);
            if (hint_.isEmpty())
                QToolTip::hideText();
            else
                QToolTip::showText(help->globalPos(), hint_, listView_);
            // Tooltip events are consumed, so the list shows hint_ rather than its own item
            // tooltips; an empty hint hides any tooltip.
            return true;
        }
    } else if (watched == grid_ && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            // Enter is consumed so the table does not also move its current cell;
            // BewerkGridKeyPress finishes the swap.
            BewerkGridKeyPress();
            return true;
        }
        // Without a mouse: Space takes the current cell as a click does (the arrows move there), Escape
        // lets go of the players taken so far.
        if (key->key() == Qt::Key_Space && key->modifiers() == Qt::NoModifier && grid_->currentItem()) {
            BewerkGridClick(grid_->currentRow(), grid_->currentColumn());
            return true;
        }
        if (key->key() == Qt::Key_Escape && change_.active()) {
            change_.reset();
            setGuide(change_.guideText());
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void OverviewWindow::Paarschema2Click(overviews::OverviewKind kind)
{
    // close hides the window before ShowOverview shows it again with the new kind; if that kind is
    // not shown, the window stays closed.
    close();
    ShowOverview(kind);
}

void OverviewWindow::scheduleChanged()
{
    if (!isVisible())
        return;
    // kind_ is set to NoOverview first, so a kind_ still at NoOverview after ShowOverview means
    // nothing was shown; the old kind is then put back and the window closes.
    const overviews::OverviewKind kind = kind_;
    if (kind != overviews::ChangeGrid) {
        kind_ = overviews::NoOverview;
        ShowOverview(kind);
        if (kind_ != overviews::NoOverview)
            return;
        kind_ = kind;
    }
    // The change grid is never rebuilt here; it closes, dropping any swap in progress.
    StopBtnClick();
}

void OverviewWindow::closeForOtherClub()
{
    if (isVisible())
        StopBtnClick();
}

void OverviewWindow::StopBtnClick()
{
    // closing is emitted while the window is still shown.
    emit closing();
    close();
}

void OverviewWindow::HelpResBtnClick() { showHelp(HelpContext, this); }

// Left presses and context menu requests both open the same popup at the viewport point.
void OverviewWindow::ListViewMouseDown(const QPoint& pos) { popup_->popup(listView_->viewport()->mapToGlobal(pos)); }

void OverviewWindow::ListViewMouseMove(int x)
{
    // Hints only for a schedule with names.
    if (state_.schedule->Settings.ScheduleMode != engine::ScheduleMode::Names || kind_ == overviews::ChangeGrid
        || kind_ == overviews::NoOverview)
        return;
    const int rounds = overviews::totalRounds(*state_.schedule);
    // Adds the horizontal scroll offset, so x is measured from the list's left edge rather than
    // the visible part.
    const int column = x + listView_->horizontalScrollBar()->value();
    // Outside any hint zone the tooltip is hidden at once, while the hint text is still computed
    // and compared below.
    if (overviews::hintZone(kind_, column, rounds) < 0)
        QToolTip::hideText();
    const QString hint = QString::fromLatin1(
        overviews::hint(kind_, column, rounds, state_.schedule->players(engine::Ladies) > 0).c_str());
    // An unchanged hint does nothing, so moving within one zone does not re-show the tooltip.
    if (hint == hint_)
        return;
    hint_ = hint;
    listView_->setToolTip(hint_);
    // A tooltip already showing is replaced at the cursor with the new text.
    if (QToolTip::isVisible())
        QToolTip::showText(QCursor::pos(), hint_, listView_);
    emit hintChanged(hint_);
}

void OverviewWindow::VoeginRijClick()
{
    QTreeWidgetItem* current = listView_->currentItem();
    // Acts only on a row that is both current and selected; nothing happens once the selection is
    // cleared.
    if (!current || !current->isSelected())
        return;
    // The blank row is inserted above the current one in the view only; lines_ and the schedule
    // are left as they are.
    auto* item = new QTreeWidgetItem(QStringList{QStringLiteral("  ")});
    listView_->insertTopLevelItem(listView_->indexOfTopLevelItem(current), item);
}

void OverviewWindow::VerwijderRijClick()
{
    QTreeWidgetItem* current = listView_->currentItem();
    if (!current || !current->isSelected())
        return;
    // takeTopLevelItem hands the item over, so it is deleted here; as with inserting, only the
    // view changes.
    delete listView_->takeTopLevelItem(listView_->indexOfTopLevelItem(current));
}

void OverviewWindow::setGuide(const std::string& guide)
{
    bewerkTextLab_->setText(QString::fromLatin1(guide.c_str()));
    // An empty guide hides the yellow label.
    bewerkTextLab_->setVisible(!guide.empty());
}

void OverviewWindow::BewerkGridClick(int row, int column)
{
    const QTableWidgetItem* item = grid_->item(row, column);
    // Grid row r is rows index r + 1 for change_, which counts the header row; a cell with no item
    // passes empty text.
    change_.click(row + 1, column, bytes(item ? item->text() : QString()), state_.messages);
    setGuide(change_.guideText());
}

void OverviewWindow::BewerkGridKeyPress()
{
    // Enter finishes the change for the current column and returns the cells to rewrite.
    const auto cells = change_.enter(grid_->currentColumn(), *state_.schedule,
                                     overviews::courtCoding(state_.club.keyData()), state_.messages);
    // Updates come back numbered as in rows, so row - 1 is the grid row; cells with no item are
    // skipped.
    for (const overviews::CellUpdate& cell : cells)
        if (QTableWidgetItem* item = grid_->item(cell.row - 1, cell.column))
            item->setText(text(cell.text));
    // A swap is part of the evening: it is kept with it at once.
    if (!cells.empty() && state_.evening.accepted)
        saveEvening(state_);
    setGuide(change_.guideText());
}

} // namespace tandemx
