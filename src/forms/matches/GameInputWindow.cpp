/*
 * Shows one round of the chosen match, one row per court, and moves the games typed there into
 * that round's court scores. OpenGameInput sets the match, the counting mode and round 1, shapes
 * the grid to courts() rows and fills it from the schedule and the round's TScoreObj. changeRound,
 * Ok and PageUp/PageDown first store every court through storeRound and StoreCourt, and move on or
 * close only when all courts succeed. closingConfirmed_ is shared by Ok, Schrap and closeEvent:
 * OpenGameInput clears it, and a deliberate close sets it first so closeEvent does not ask again.
 * placeControls runs on every resize and gives the extra width to the two pair columns.
 */
#include "forms/matches/GameInputWindow.h"
#include "state/MatchCommands.h"

#include "forms/common/Clicks.h"
#include "forms/common/HelpViewer.h"
#include "forms/common/ScoreGrid.h"
#include "forms/common/WindowMemory.h"
#include "matches/GameInput.h"
#include "records/Cp1252.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

#include <algorithm>

namespace tandemx {

namespace {

// Pixel sizes for the hand-placed controls; RowHeight + 32 is used below as the smallest grid
// height, one court row in view.
constexpr int GridTop = 40;
constexpr int RowHeight = 36;
constexpr int HeaderHeight = 20;
constexpr int PanelHeight = 41;
constexpr int ButtonWidth = 75;
constexpr int ButtonHeight = 25;
constexpr int ControlsHeight = 150; // labels above the grid and the buttons below it
constexpr int SideRoom = 90; // "Ronde +" and "Ronde -" right of the grid
// Starting column widths in Column order (Baan, Paar1, Games1, Paar2, Games2); placeControls adds
// width only to the two pair columns.
const int kWidths[] = {40, 190, 50, 190, 50};

// *value is written even when parsing fails (QString::toInt gives 0 then), so callers must go by
// the returned flag.
bool toInt(const QString& text, int* value)
{
    bool ok = false;
    *value = text.trimmed().toInt(&ok);
    return ok;
}

} // namespace

// Builds every control once; the grid gets its rows and titles only in OpenGameInput.
GameInputWindow::GameInputWindow(AppState& state, QWidget* parent) : QWidget(parent, Qt::Window), state_(state)
{
    setObjectName(QStringLiteral("TInvoerForm"));
    setWindowTitle(QStringLiteral("Invoer van Game of Set-punten"));
    QFont windowFont(QStringLiteral("MS Sans Serif"), 10);
    windowFont.setStyleHint(QFont::SansSerif);
    setFont(windowFont);

    auto label = [this](const char* name) {
        auto* l = new QLabel(this);
        l->setObjectName(QString::fromLatin1(name));
        return l;
    };
    matchlabel_ = label("Matchlabel");
    rondeLabel_ = label("RondeLabel");
    datumLabel_ = label("DatumLabel");
    QFont bold = matchlabel_->font();
    bold.setBold(true);
    for (QLabel* l : {matchlabel_, rondeLabel_, datumLabel_})
        l->setFont(bold);

    grid_ = new ScoreGrid(this);
    grid_->setObjectName(QStringLiteral("InvoerGrid"));
    grid_->setToolTip(QStringLiteral(" Punten, Invallers en Rang"));
    grid_->horizontalHeader()->setFixedHeight(HeaderHeight);
    grid_->verticalHeader()->setDefaultSectionSize(RowHeight);
    grid_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // The five columns fill the width; a vertical scroll bar may cover the last pixels of the games.
    grid_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The grid offers its keys to gridKey first; every key named in leavesEditor is also one that
    // gridKey acts on.
    grid_->keyHandler = [this](QKeyEvent* e) { return gridKey(e); };
    grid_->digitsOnly = [](int, int column) { return column == Games1 || column == Games2; };
    grid_->leavesEditor = [](int key) {
        return key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Tab || key == Qt::Key_PageUp
            || key == Qt::Key_PageDown || key == Qt::Key_F3;
    };

    auto button = [](QWidget* parent, const char* name, const QString& caption) {
        auto* b = new QPushButton(caption, parent);
        b->setObjectName(QString::fromLatin1(name));
        b->setFixedSize(ButtonWidth, ButtonHeight);
        b->setAutoDefault(false);
        return b;
    };
    rndplusBtn_ = button(this, "RndplusBtn", QStringLiteral("Ronde +"));
    rndminBtn_ = button(this, "RndminBtn", QStringLiteral("Ronde -"));
    onClick(rndplusBtn_, this, [this] { changeRound(1); });
    onClick(rndminBtn_, this, [this] { changeRound(-1); });

    bottomPanel_ = new QWidget(this);
    bottomPanel_->setObjectName(QStringLiteral("InvoerPanel"));
    auto* row = new QHBoxLayout(bottomPanel_);
    row->setContentsMargins(10, 8, 10, 8);
    row->setSpacing(8);
    auto* help = button(bottomPanel_, "HelpBtn2", QStringLiteral("&Help"));
    auto* ok = button(bottomPanel_, "SluitBtn2", QStringLiteral("&Ok"));
    auto* schrap = button(bottomPanel_, "SchapBtn2", QStringLiteral("&Schrap"));
    row->addWidget(help);
    row->addStretch();
    row->addWidget(ok);
    row->addWidget(schrap);
    onClick(help, this, [this] { showHelp(HelpContext, this); });
    onClick(ok, this, &GameInputWindow::Ok);
    onClick(schrap, this, &GameInputWindow::Schrap);

    // Starting size: 700 wide, room for 12 court rows, 12 * 36 + 32 + 150 = 614 high.
    resize(DefaultWidth, 12 * RowHeight + 32 + 150);
    // The grid grows with the window (more courts in view, wider names); one court and the starting
    // width are the smallest.
    setMinimumSize(DefaultWidth, RowHeight + 32 + ControlsHeight);
    // Called after resize, so 700 x 614 is the starting size that rememberPlace never lets the
    // window go below.
    rememberPlace(*this, state_);
}

// One row per court of the evening. The set-up window checks each round's men's and ladies' courts
// against the court count on their own, so together they may use courts beyond it: those courts get
// rows too, or their players could never be credited with their games.
int GameInputWindow::courts() const
{
    // Example: NumCourts 6 and a round whose lastCourt is 8 gives 8 rows; a negative count is
    // clamped to 0 rows.
    const engine::ScheduleState& s = *state_.schedule;
    int courts = s.Run.NumCourts;
    // Rounds beyond MaxRounds are not looked at, even when TotalRounds is larger.
    for (int r = 1; r <= std::min(int(s.TotalRounds), engine::MaxRounds); ++r)
        courts = std::max(courts, s.ScheduleTable[size_t(r)].lastCourt());
    return std::clamp(courts, 0, std::min(engine::MaxCourts, MaxScoreCourts));
}

// Round numbers a match offers: MatchRounds, but 1 without the match and never above
// ScoreRoundEntries - 1; MatchRounds 0 gives 1.
int GameInputWindow::lastRound() const
{
    const TMatchCalcObj* match = state_.matches.match(matchNr_);
    const int rounds = match ? match->header.MatchRounds : 1;
    return std::clamp(rounds, 1, ScoreRoundEntries - 1);
}

// Entry round_ of the match's scores, counted from 1; null for a missing match or a round outside
// 1..size-1. fillGrid then shows 0 and StoreCourt stores nothing.
TScoreObj* GameInputWindow::roundScores()
{
    TMatchCalcObj* match = state_.matches.match(matchNr_);
    if (!match || round_ < 1 || round_ >= int(match->scores.size()))
        return nullptr;
    return &match->scores[size_t(round_)];
}

bool GameInputWindow::OpenGameInput(int matchNr, int inputMode)
{
    // Refused without a schedule mode or for an unknown match; the window is then left as it was.
    if (state_.schedule->Settings.ScheduleMode == engine::ScheduleMode::None || !state_.matches.match(matchNr))
        return false;
    matchNr_ = matchNr;
    inputMode_ = inputMode;
    round_ = 1;

    const PrintSettings& ps = state_.club.printSettings;
    QFont font = grid_->font();
    // The grid uses the print settings' text size, 10 when that is 0 or negative.
    font.setPointSize(ps.textFontSize > 0 ? ps.textFontSize : 10);
    grid_->setFont(font);
    // A sets evening types sets, and says so.
    grid_->setShape(courts(),
                    (inputMode_ == InputSets ? QStringLiteral("Baan,Paar--1,Sets,Paar--2,Sets")
                                             : QStringLiteral("Baan,Paar--1,Games,Paar--2,Games"))
                        .split(QLatin1Char(',')));
    // The starting widths are put back before layOut, which adds the window's extra width to the
    // pair columns.
    for (int c = 0; c < 5; ++c)
        grid_->setColumnWidth(c, kWidths[c]);
    layOut(); // the pair columns take the width the window has
    grid_->setToolTip(QStringLiteral("Aantal games paar 1 , paar2"));

    matchlabel_->setText(QStringLiteral("Match: ") + QString::number(matchNr_));
    matchlabel_->adjustSize();
    fillGrid();
    show();
    raise();
    activateWindow();
    grid_->setFocus();
    // Cleared only after the window is shown: from now on closing it other than by Ok or Schrap
    // asks first.
    closingConfirmed_ = false;
    return true;
}

// Example: 8 courts give 8 * 36 + 32 + 150 = 470 high; 20 courts stop at 12 rows, 614 high.
void GameInputWindow::layOut()
{
    // The courts of the evening, at most 12 in view: the window's starting height.
    const int visible = std::min(12, courts());
    resize(width(), visible * RowHeight + 32 + ControlsHeight);
    // Called directly, since a window still hidden gets its resize event only when it is shown.
    placeControls();
}

// Every size change, by the user or by rememberPlace, places the grid and pair columns again.
void GameInputWindow::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    placeControls();
}

// Example: width 800 gives gridWidth 535 + 100 = 635, extra 100 so each pair column gets 50 more,
// and left (800 - 635 - 90) / 2 = 37.
void GameInputWindow::placeControls()
{
    // The grid takes the room above the buttons and beside "Ronde +" and "Ronde -"; the pair columns
    // share the width beyond the starting one.
    const int gridHeight = std::max(RowHeight + 32, height() - ControlsHeight);
    const int gridWidth = GridWidth + std::max(0, width() - DefaultWidth);
    const int left = (width() - gridWidth - SideRoom) / 2;
    grid_->setGeometry(left, GridTop, gridWidth, gridHeight);
    const int extra = gridWidth - GridWidth;
    grid_->setColumnWidth(Paar1, kWidths[Paar1] + extra / 2);
    // The odd pixel goes to Paar2: extra 101 gives Paar1 50 and Paar2 51, so the columns still
    // fill gridWidth.
    grid_->setColumnWidth(Paar2, kWidths[Paar2] + extra - extra / 2);
    matchlabel_->move(left, 12);
    rondeLabel_->move(left + 180, 12);
    datumLabel_->move(left + 360, 12);
    rndplusBtn_->move(left + gridWidth + 15, GridTop);
    rndminBtn_->move(left + gridWidth + 15, 100);
    // The button panel spans the full width along the bottom edge.
    bottomPanel_->setGeometry(0, height() - PanelHeight, width(), PanelHeight);
}

// Courts count from 1 in setCell and selectCell, while item() takes QTableWidget's own 0-based
// row, hence k - 1.
void GameInputWindow::fillGrid()
{
    const engine::ScheduleState& schedule = *state_.schedule;
    const TScoreObj* scores = roundScores();
    for (int k = 1; k <= courts(); ++k) {
        const CourtPlayers c = courtPlayers(schedule, round_, k);
        grid_->setCell(k, Baan, QString::number(k), false);
        // A court nobody plays on this round shows no one and takes no games.
        grid_->setCell(k, Paar1, c.inUse ? c.names[0] + QLatin1Char('\n') + c.names[1] : QString(), false);
        // Pair 1's games are read from place 1 and pair 2's from place 4 of the court; the last
        // argument is true only for a court in use.
        grid_->setCell(k, Games1, c.inUse ? QString::number(scores ? scores->at(k, 1) : 0) : QString(), c.inUse);
        grid_->setCell(k, Paar2, c.inUse ? c.names[2] + QLatin1Char('\n') + c.names[3] : QString(), false);
        grid_->setCell(k, Games2, c.inUse ? QString::number(scores ? scores->at(k, 4) : 0) : QString(), c.inUse);
        for (int col : {Paar1, Paar2})
            grid_->item(k - 1, col)->setTextAlignment(Qt::AlignLeft | Qt::AlignTop);
        grid_->item(k - 1, Baan)->setBackground(palette().color(QPalette::Button));
    }
    // The caret starts on pair 1's score of the first court.
    grid_->selectCell(1, Games1);
    rondeLabel_->setText(QStringLiteral("Ronde: ") + QString::number(round_));
    const TMatchCalcObj* match = state_.matches.match(matchNr_);
    datumLabel_->setText(QStringLiteral("Datum: ") + (match ? match->header.matchDate() : QString()));
    rondeLabel_->adjustSize();
    datumLabel_->adjustSize();
}

bool GameInputWindow::StoreCourt(int k)
{
    // A hidden window has nothing typed; counted as success so storeRound goes on.
    if (!isVisible())
        return true;
    TScoreObj* scores = roundScores();
    // No scores entry or a row beyond the courts is likewise a success that stores nothing.
    if (!scores || k < 1 || k > std::min(courts(), MaxScoreCourts))
        return true;
    // Nobody plays there this round: nothing to store, and nothing stale is kept.
    if (!courtPlayers(*state_.schedule, round_, k).inUse) {
        for (int place = 1; place <= ScorePlaces; ++place)
            scores->at(k, place) = 0;
        return true;
    }
    // A number outside what a pair can win is refused like a text that is no number: stored as a
    // 16-bit score it would come back as something else.
    const int most = maxCourtScore(inputMode_);
    int g1 = 0, g2 = 0;
    if (!toInt(grid_->cell(k, Games1), &g1) || !toInt(grid_->cell(k, Games2), &g2) || g1 < 0 || g1 > most || g2 < 0
        || g2 > most) {
        state_.messages.beep();
        // The user is told and the court's row stays in the grid for correction; storeRound
        // records the row.
        state_.messages.showMessageNo(QStringLiteral("Game "), 0, 5, 5);
        return false;
    }
    const engine::ScheduleState& schedule = *state_.schedule;
    // The court's kind in this round and the evening's play options decide how g1 and g2 are
    // written into the places.
    storeCourtGames(*scores, k, courtKind(schedule, round_, k), schedule.Settings.PlayOptions, g1, g2);
    return true;
}

// Courts before a failing one are already stored when it fails; the caller sees only the first
// failing row.
bool GameInputWindow::storeRound()
{
    // A cell still being typed is ended first, so its text is in the grid when StoreCourt reads
    // it.
    grid_->finishEditing();
    for (int k = 1; k <= courts(); ++k) {
        if (!StoreCourt(k)) {
            state_.messages.lastErrorState = k;
            return false;
        }
    }
    return true;
}

// Example: on round 3 of 3, delta 1 stores the round and refills round 3; on round 1, delta -1
// stays on round 1.
void GameInputWindow::changeRound(int delta)
{
    state_.messages.lastErrorState = 0;
    if (!storeRound()) {
        // The round stays as it is and the failing court's first score cell is selected.
        grid_->selectCell(state_.messages.lastErrorState, Games1);
    } else {
        round_ = std::clamp(round_ + delta, 1, lastRound());
        fillGrid();
    }
    grid_->setFocus();
}

// Any failing court keeps the window open on that row; once all are stored the window closes
// whether or not the file is saved.
void GameInputWindow::Ok()
{
    Messages& messages = state_.messages;
    messages.lastErrorState = 0;
    if (!storeRound()) {
        const int row = messages.lastErrorState;
        messages.showMessageNo(QString(), 19, 0, 0);
        grid_->selectCell(row, Games1);
        grid_->setFocus();
        return;
    }
    if (messages.ask(QStringLiteral("Scores bewaren ?")))
        SaveMatchFile(state_, state_.matches);
    emit closing();
    emit scoresAccepted();
    // Set before close() so closeEvent does not ask again.
    closingConfirmed_ = true;
    close();
}

// Nothing of the shown round is stored; rounds already left with Ronde + or Ronde - keep what was
// stored then.
void GameInputWindow::Schrap()
{
    grid_->finishEditing();
    emit closing();
    closingConfirmed_ = true;
    close();
}

// Returns true when the key is used here, so the grid does nothing more with it.
bool GameInputWindow::gridKey(QKeyEvent* event)
{
    const int row = grid_->row();
    const int column = grid_->column();
    switch (event->key()) {
    // Tab from Baan or Paar1 goes to Games1, from Games1 or Paar2 to Games2, from Games2 back to
    // Games1.
    case Qt::Key_Tab: grid_->selectCell(row, column <= Paar1 ? Games1 : column <= Paar2 ? Games2 : Games1); return true;
    case Qt::Key_Right: grid_->selectCell(row, column == Games1 || column == Paar2 ? Games2 : Games1); return true;
    case Qt::Key_Left:
        if (column == Games2)
            grid_->selectCell(row, Games1);
        // Consumed even when nothing moves, so the caret never leaves the score cells to the left.
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (column == Games1)
            grid_->selectCell(row, Games2);
        else if (column == Games2)
            grid_->selectCell(row, Games1);
        return true;
    case Qt::Key_PageUp: changeRound(-1); return true;
    case Qt::Key_PageDown: changeRound(1); return true;
    // F3 writes the match file as it stands; the round shown is not stored first.
    case Qt::Key_F3: SaveMatchFile(state_, state_.matches); return true;
    default: return false;
    }
}

// An F3 that reaches the window itself also writes the match file; other keys go the usual way.
void GameInputWindow::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_F3) {
        SaveMatchFile(state_, state_.matches);
        return;
    }
    QWidget::keyPressEvent(event);
}

void GameInputWindow::closeEvent(QCloseEvent* event)
{
    // Yes keeps the window open so the scores can be stored with Ok; No closes it without storing.
    if (!closingConfirmed_ && isVisible()
        && state_.messages.ask(QStringLiteral("Scores nog redden\r gebruik dan [ OK ]"))) {
        event->ignore();
        return;
    }
    grid_->finishEditing();
    // Set so that later close requests go through without asking.
    closingConfirmed_ = true;
    emit closing();
    QWidget::closeEvent(event);
}

} // namespace tandemx
