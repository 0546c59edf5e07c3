/*
 * Shows the match points window: one grid row per club member with the member's fields, each
 * match's games or sets up to the open match, and the open match's total and place. OpenMatchForm
 * takes CurrentMatch.match, builds the column titles and fills the grid through fillGrid, which
 * also keeps exportLines_ in step. Edited cells go back into the open match's TCalcObj rows
 * through takeRow, on Enter and the arrow keys or for every member in TakeAllRows. rank() takes
 * all rows, ranks the open match and the last one, refills the grid and signals when LastMatch is
 * open; Reken and Sluit build on it. closingConfirmed_ guards closeEvent: cleared on opening, set
 * before a deliberate close.
 */
#include "forms/matches/MatchWindow.h"
#include "state/MatchCommands.h"

#include "forms/common/Clicks.h"
#include "forms/common/HelpViewer.h"
#include "forms/common/ScoreGrid.h"
#include "forms/common/WindowMemory.h"
#include "matches/MatchMembers.h"
#include "matches/MatchScores.h"
#include "records/Cp1252.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>

namespace tandemx {

namespace {

constexpr int GridTop = 34;
constexpr int GridHeight = 330;
constexpr int GridBaseWidth = 520;
constexpr int PanelHeight = 41;
constexpr int ButtonWidth = 75;
constexpr int ButtonHeight = 25;
// One width per fixed column from Ix to Actie; every match, total and place column gets 50.
const int kFixedWidths[] = {30, 40, 100, 145, 40, 35};
const QColor kActieColor(Qt::blue);

// *value is written even when parsing fails, so callers must go by the returned flag.
bool toInt(const QString& text, int* value)
{
    bool ok = false;
    *value = text.trimmed().toInt(&ok);
    return ok;
}

} // namespace

MatchWindow::MatchWindow(AppState& state, QWidget* parent) : QWidget(parent, Qt::Window), state_(state)
{
    setObjectName(QStringLiteral("TMatchForm"));
    setWindowTitle(QStringLiteral("Invoeren van Matchpunten"));
    QFont windowFont(QStringLiteral("MS Sans Serif"), 10);
    windowFont.setStyleHint(QFont::SansSerif);
    setFont(windowFont);

    grid_ = new ScoreGrid(this);
    grid_->setObjectName(QStringLiteral("MatchGrid"));
    // The titles drawn in OpenMatchForm take two lines.
    grid_->horizontalHeader()->setFixedHeight(35);
    grid_->verticalHeader()->setDefaultSectionSize(20);
    grid_->keyHandler = [this](QKeyEvent* e) { return gridKey(e); };
    // Every key named here is one gridKey acts on.
    grid_->leavesEditor = [](int key) {
        return key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Tab || key == Qt::Key_Up
            || key == Qt::Key_Down || key == Qt::Key_F3;
    };
    grid_->cellPressed = [this](int row, int column) { gridPressed(row, column); };

    const QString activeHint = QStringLiteral("Aantal actieve spelers in deze groep");
    auto label = [this](const char* name, const QString& text) {
        auto* l = new QLabel(text, this);
        l->setObjectName(QString::fromLatin1(name));
        return l;
    };
    aantalHrntxt_ = label("AantalHrntxt", QStringLiteral("Heren"));
    aantalDmstxt_ = label("AantalDmstxt", QStringLiteral("Dames"));
    for (QLabel* l : {aantalHrntxt_, aantalDmstxt_}) {
        l->setToolTip(activeHint);
        l->setStatusTip(activeHint);
    }
    aantalHrnLab_ = label("AantalHrnLab", QStringLiteral("0"));
    aantalDmsLab_ = label("AantalDmsLab", QStringLiteral("0"));
    totalLabel_ = label("TotalLabel", QStringLiteral("Totaal  Gms"));
    totalTxt_ = new QLineEdit(this);
    totalTxt_->setObjectName(QStringLiteral("TotalTxt"));
    // Read-only and hidden until Reken fills it.
    totalTxt_->setReadOnly(true);
    totalTxt_->setFixedWidth(60);

    auto button = [](QWidget* parent, const char* name, const QString& caption, const QString& hint) {
        auto* b = new QPushButton(caption, parent);
        b->setObjectName(QString::fromLatin1(name));
        b->setFixedSize(ButtonWidth, ButtonHeight);
        b->setAutoDefault(false);
        if (!hint.isEmpty()) {
            b->setToolTip(hint);
            b->setStatusTip(hint);
        }
        return b;
    };
    gegevensBtn_ = button(this, "GegevensBtn", QStringLiteral("Gegevens"), {});
    rekenBtn_ = button(this, "RekenBtn", QStringLiteral("Reken"), {});
    onClick(gegevensBtn_, this, &MatchWindow::Gegevens);
    onClick(rekenBtn_, this, &MatchWindow::Reken);

    bottomPanel_ = new QWidget(this);
    bottomPanel_->setObjectName(QStringLiteral("MatchPanel"));
    auto* row = new QHBoxLayout(bottomPanel_);
    row->setContentsMargins(10, 8, 10, 8);
    row->setSpacing(8);
    auto* help = button(bottomPanel_, "HelpMatchBtn", QStringLiteral("&Help"), {});
    auto* schrap = button(bottomPanel_, "SchrapMatchBtn", QStringLiteral("S&chrap"), {});
    auto* sluit = button(bottomPanel_, "SluitMatchBtn", QStringLiteral("&Sluit"), {});
    auto* bewaar =
        button(bottomPanel_, "OpslaanMatchBtn", QStringLiteral("&Bewaar"), QStringLiteral("Opslaan van match-data"));
    auto* exportBtn = button(bottomPanel_, "BewaarBtn", QStringLiteral("&Export"),
                             QStringLiteral("Exporteren van match-data als 'comma separated'"));
    auto* print =
        button(bottomPanel_, "PrintMatchBtn", QStringLiteral("&Print"), QStringLiteral("Afdrukken van match-data"));
    row->addWidget(help);
    row->addStretch();
    for (QPushButton* b : {schrap, sluit, bewaar, exportBtn, print})
        row->addWidget(b);
    onClick(help, this, [this] { showHelp(HelpContext, this); });
    onClick(schrap, this, &MatchWindow::Schrap);
    onClick(sluit, this, &MatchWindow::Sluit);
    onClick(bewaar, this, &MatchWindow::Bewaar);
    // Export and Print only emit signals; this window does nothing more for them.
    onClick(exportBtn, this, &MatchWindow::exportRequested);
    onClick(print, this, &MatchWindow::printRequested);

    parameters_ = new QGroupBox(QStringLiteral("Match parameters"), this);
    parameters_->setObjectName(QStringLiteral("ParameterBox"));
    parameters_->setAutoFillBackground(true);
    auto* form = new QGridLayout(parameters_);
    const char* names[] = {"Match index", "Aantal Matches", "Aantal spelers", "Aantal ronden", "Speeldatum"};
    for (int i = 0; i < 5; ++i) {
        form->addWidget(new QLabel(QString::fromLatin1(names[i]), parameters_), i, 0);
        parameterValues_[i] = new QLabel(parameters_);
        parameterValues_[i]->setObjectName(QStringLiteral("ParameterValue%1").arg(i));
        form->addWidget(parameterValues_[i], i, 1);
    }
    auto* ok = new QPushButton(QStringLiteral("OK"), parameters_);
    ok->setObjectName(QStringLiteral("ParameterOkBtn"));
    form->addWidget(ok, 5, 1, Qt::AlignRight);
    // The parameters box is an overlay over the grid, shown by Gegevens and hidden again by its
    // OK.
    connect(ok, &QPushButton::clicked, parameters_, &QWidget::hide);
    parameters_->setFixedSize(240, 200);
    parameters_->hide();

    // Sized before rememberPlace, which keeps this as the smallest size.
    resize(DefaultWidth, DefaultHeight);
    // The grid grows with the window; its starting size is the smallest.
    setMinimumSize(DefaultWidth, OpenHeight);
    rememberPlace(*this, state_);
}

// Does nothing until the club's member list is loaded.
void MatchWindow::followMembers()
{
    if (state_.club.members)
        tandemx::followMembers(state_.matches, *state_.club.members);
}

void MatchWindow::OpenMatchForm()
{
    followMembers();
    MatchData& data = state_.matches;
    matchNr_ = data.CurrentMatch.match;
    // Without that match nothing is shown and the window is left as it was.
    if (!data.match(matchNr_))
        return;
    exportLines_.clear();

    const PrintSettings& ps = state_.club.printSettings;
    // The print settings' font name is stored in Windows-1252; size 10 when none is set.
    QFont font(fromCp1252(ps.textFontName), ps.textFontSize > 0 ? ps.textFontSize : 10);
    font.setStyleHint(QFont::SansSerif);
    grid_->setFont(font);
    // The starting size; shown, the window takes the size it was left at when that is larger.
    resize(DefaultWidth, OpenHeight);

    // Each match's column shows what that evening kept (games or sets); the totals and places are those
    // of the open match's own kind.
    titles_ = QStringLiteral("Ix,Club,Voornaam,Achternaam,Grp,Actie").split(QLatin1Char(','));
    // Example: match 3 open, match 2 counted in sets: after Actie come Games, Sets, Games, then
    // the open match's total and Plaats, 11 columns.
    for (int b = 1; b <= matchNr_; ++b)
        titles_ << (data.match(b)->header.InputMode == InputSets ? QStringLiteral("Sets") : QStringLiteral("Games"));
    titles_ << (data.match(matchNr_)->header.InputMode == InputSets ? QStringLiteral("Tot.Sets")
                                                                    : QStringLiteral("Tot.Gms"))
            << QStringLiteral("Plaats");
    // Drawn: "Club" over "Nr.", and each "Games" over the day and month of its match.
    QStringList shown = titles_;
    shown[Club] = QStringLiteral("Club\nNr.");
    for (int b = 1; b <= matchNr_; ++b)
        shown[Actie + b] += QLatin1Char('\n') + data.match(b)->header.matchDate().left(5);
    grid_->setShape(state_.club.memberCount(), shown);
    for (int c = 0; c < grid_->columnCount(); ++c)
        grid_->setColumnWidth(c, c <= Actie ? kFixedWidths[c] : 50);

    totalTxt_->clear();
    // The total belongs to the last Reken, so it is hidden until Reken is pressed again.
    totalTxt_->hide();
    totalLabel_->hide();
    parameters_->hide();
    // Filled before layOut, which sizes the grid from matchNr_'s columns.
    fillGrid(1);
    layOut();
    show();
    raise();
    activateWindow();
    grid_->setFocus();
    // From now on closing other than by Sluit or Schrap asks first.
    closingConfirmed_ = false;
}

void MatchWindow::showCopiedScores()
{
    grid_->finishEditing();
    // Refills on the current row, at least row 1.
    if (state_.matches.match(matchNr_) && state_.club.members)
        fillGrid(std::max(grid_->row(), 1));
}

void MatchWindow::fillGrid(int wantedRow)
{
    followMembers();
    MatchData& data = state_.matches;
    const int members = state_.club.memberCount();
    if (!data.match(matchNr_) || !state_.club.members)
        return;
    // Each match shown is brought to the current member count first, since calcs[r] is read for
    // every member r.
    for (int b = 1; b <= matchNr_; ++b)
        data.match(b)->fitMemberCount(members);
    const MemberList& list = *state_.club.members;
    const TMatchCalcObj& match = *data.match(matchNr_);

    grid_->setRowCount(members);
    exportLines_.clear();
    for (int r = 1; r <= members; ++r) {
        const TLedenObj& m = list.at(r);
        const QString actie = m.actie();
        QStringList cells = {
            QString::number(m.ix()), QString::number(m.clubNr()), m.voornaam(), m.achternaam(), m.grp(), actie};
        for (int b = 1; b <= matchNr_; ++b) {
            const TCalcObj& c = data.match(b)->calcs[size_t(r)];
            // Each match's column shows its own mode's number, not the open match's.
            cells << QString::number(data.match(b)->header.InputMode == InputSets ? c.Sets : c.Games);
        }
        const TCalcObj& own = match.calcs[size_t(r)];
        const bool sets = match.header.InputMode == InputSets;
        cells << QString::number(sets ? own.TotalSets : own.TotalGames)
              << QString::number(sets ? own.SetsPlace : own.GamesPlace);
        for (int c = 0; c < int(cells.size()); ++c)
            grid_->setCell(r, c, cells[c], c > Actie);
        grid_->item(r - 1, Ix)->setBackground(palette().color(QPalette::Button)); // the fixed column
        QTableWidgetItem* actieItem = grid_->item(r - 1, Actie);
        // A member with an actie other than "-" is drawn in blue at the top right.
        if (actie != QLatin1String("-")) {
            actieItem->setForeground(kActieColor);
            actieItem->setTextAlignment(Qt::AlignRight | Qt::AlignTop);
        } else {
            actieItem->setForeground(palette().color(QPalette::Text));
            actieItem->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        }
        // The export line leaves out Ix: mid(Club, Actie) takes the five cells Club to Actie, then
        // every score cell follows.
        QStringList line = cells.mid(Club, Actie);
        line << cells.mid(Actie + 1);
        exportLines_ << line.join(QLatin1Char(','));
    }
    // Example: row 0 or no members selects row 1; a row past the last member selects the last.
    grid_->selectCell(std::clamp(wantedRow, 1, std::max(members, 1)), Voornaam);
    countActivePlayers();
}

void MatchWindow::countActivePlayers()
{
    activeMen_ = activeLadies_ = 0;
    // Without a member list both counts stay 0.
    if (state_.club.members) {
        const KeyData& key = state_.club.keyData();
        const QString men = key.group1().trimmed().toUpper();
        const QString ladies = key.group2().trimmed().toUpper();
        const MemberList& list = *state_.club.members;
        for (int r = 1; r <= list.count(); ++r) {
            const TLedenObj& m = list.at(r);
            if (!m.isActive())
                continue;
            const QString group = m.grp().trimmed().toUpper();
            // Groups compare trimmed and upper-cased; a member in neither key group is not
            // counted.
            if (group == men)
                ++activeMen_;
            else if (group == ladies)
                ++activeLadies_;
        }
    }
    aantalHrnLab_->setText(QString::number(activeMen_));
    aantalDmsLab_->setText(QString::number(activeLadies_));
}

void MatchWindow::layOut()
{
    // As wide as its columns (the window's width at most), as high as the window leaves above the
    // counters and buttons.
    const int gridWidth = std::min(GridBaseWidth + 50 * std::max(matchNr_, 0), width() - 20);
    // The grid gets every pixel the window has above OpenHeight; never below 330.
    const int gridHeight = std::max(GridHeight, height() - OpenHeight + GridHeight);
    const int left = (width() - gridWidth) / 2;
    grid_->setGeometry(left, GridTop, gridWidth, gridHeight);
    const int line = GridTop + gridHeight + 10;
    gegevensBtn_->move(left, line);
    rekenBtn_->move(left + ButtonWidth + 10, line);
    aantalHrntxt_->move(left + 260, line);
    aantalHrnLab_->move(left + 312, line);
    aantalDmstxt_->move(left + 260, line + 17);
    aantalDmsLab_->move(left + 312, line + 17);
    for (QLabel* l : {aantalHrntxt_, aantalHrnLab_, aantalDmstxt_, aantalDmsLab_, totalLabel_})
        l->adjustSize();
    totalLabel_->move(left + 370, line);
    totalTxt_->move(left + 450, line - 3);
    bottomPanel_->setGeometry(0, height() - PanelHeight, width(), PanelHeight);
    // Centred across the window, 40 below the grid's top.
    parameters_->move((width() - parameters_->width()) / 2, GridTop + 40);
}

void MatchWindow::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    layOut();
}

// Reads the grid cell, so a changed actie counts once the grid is refilled.
bool MatchWindow::playedNot(int r) const { return grid_->cell(r, Actie).trimmed() == QLatin1String("-"); }

// Returns false for a missing match, a row out of range, a "-" member with a warning, or a cell
// that is no number (reported only when asked).
bool MatchWindow::takeRow(int r, bool reportConversion)
{
    followMembers();
    TMatchCalcObj* match = state_.matches.match(matchNr_);
    if (!match || r < 1 || r > grid_->rowCount())
        return false;
    if (playedNot(r)) {
        state_.messages.showBericht(matchMessage(PlayerDidNotPlay), Warning, Btn::OK, 0);
        return false;
    }
    int values[4] = {};
    const int columns[4] = {Club, gamesColumn(), totalColumn(), placeColumn()};
    for (int i = 0; i < 4; ++i) {
        if (!toInt(grid_->cell(r, columns[i]), &values[i])) {
            if (reportConversion)
                state_.messages.showMessageNo(QStringLiteral(" Invoer: ") + QString::number(r), 0, 5, 5);
            return false;
        }
    }
    // Fitted before calcs[r] is indexed, in case the member count grew.
    match->fitMemberCount(state_.club.memberCount());
    TCalcObj& c = match->calcs[size_t(r)];
    c.ClubNr = int16_t(values[0]);
    // Only the three fields of the match's own mode change; the other mode's numbers stay.
    if (match->header.InputMode == InputSets) {
        c.Sets = int16_t(values[1]);
        c.TotalSets = int16_t(values[2]);
        c.SetsPlace = int16_t(values[3]);
    } else {
        c.Games = int16_t(values[1]);
        c.TotalGames = int16_t(values[2]);
        c.GamesPlace = int16_t(values[3]);
    }
    return true;
}

bool MatchWindow::TakeRow(int r) { return takeRow(r, true); }

void MatchWindow::TakeAllRows()
{
    grid_->finishEditing();
    if (!state_.club.members)
        return;
    const MemberList& list = *state_.club.members;
    // Rows beyond the member list or the grid are not taken; a failing row is reported but the
    // loop goes on.
    for (int r = 1; r <= std::min(list.count(), grid_->rowCount()); ++r)
        if (list.at(r).actie().trimmed() != QLatin1String("-"))
            takeRow(r, true);
}

void MatchWindow::rank()
{
    MatchData& data = state_.matches;
    TMatchCalcObj* match = data.match(matchNr_);
    if (!match)
        return;
    TakeAllRows();
    const int mode = match->header.InputMode;
    const int members = state_.club.memberCount();
    // The open match's mode is passed for the last match too.
    RankMatch(data, matchNr_, mode, members);
    if (data.MatchCount() > matchNr_)
        RankMatch(data, data.MatchCount(), mode, members);
    // Refilled on the same row, so the ranked totals and places show.
    fillGrid(grid_->row());
    if (matchNr_ == LastMatch)
        emit lastMatchOpen();
}

void MatchWindow::Reken()
{
    rank();
    const TMatchCalcObj* match = state_.matches.match(matchNr_);
    if (!match)
        return;
    int sum = 0;
    // calcs[0] is skipped; members count from 1.
    for (int m = 1; m < int(match->calcs.size()); ++m)
        sum += match->header.InputMode == InputSets ? match->calcs[size_t(m)].TotalSets
                                                    : match->calcs[size_t(m)].TotalGames;
    totalTxt_->setText(QString::number(sum));
    totalTxt_->show();
    totalLabel_->show();
}

void MatchWindow::Sluit()
{
    Messages& messages = state_.messages;
    messages.lastErrorState = 0;
    MatchData& data = state_.matches;
    // The header edited in the selection belongs to this match only while it is the current one.
    if (data.CurrentMatch.match == matchNr_)
        StoreHeader(data, matchNr_);
    rank();
    // A non-zero lastErrorState after ranking keeps the window open with message 17.
    if (messages.lastErrorState != 0) {
        messages.showMessageNo(QString(), 17, 0, 0);
        closingConfirmed_ = false;
        return;
    }
    // The window closes whether or not the file is saved.
    if (messages.ask(QStringLiteral("Matches redden")))
        SaveMatchFile(state_, data);
    emit closing();
    parameters_->hide();
    if (matchNr_ == LastMatch)
        emit lastMatchOpen();
    closingConfirmed_ = true;
    close();
}

void MatchWindow::Schrap()
{
    // Rows already taken by Enter or the arrow keys stay in the match data.
    grid_->finishEditing();
    emit closing();
    closingConfirmed_ = true;
    close();
}

void MatchWindow::Gegevens()
{
    const MatchData& data = state_.matches;
    const TMatchCalcObj* match = data.match(matchNr_);
    const QString date = match ? match->header.matchDate() : QString();
    // Example: "12-3-2024" gives "12-3-" + "24" = "12-3-24"; a date under 4 characters shows as it
    // is.
    const QString shortDate = date.size() >= 4 ? date.left(date.size() - 4) + date.right(2) : date;
    const QString values[5] = {QStringLiteral("  ") + QString::number(matchNr_),
                               QStringLiteral("  ") + QString::number(data.MatchCount()),
                               QStringLiteral("  ") + QString::number(activeMen_ + activeLadies_),
                               QStringLiteral("  ") + QString::number(state_.schedule->TotalRounds), shortDate};
    for (int i = 0; i < 5; ++i)
        parameterValues_[i]->setText(values[i]);
    parameters_->show();
    parameters_->raise();
}

void MatchWindow::Bewaar()
{
    // The open edit is ended in the grid; rows already taken are what the file gets.
    grid_->finishEditing();
    SaveMatchFile(state_, state_.matches);
}

bool MatchWindow::gridKey(QKeyEvent* event)
{
    const int row = grid_->row();
    const int column = grid_->column();
    const int last = grid_->rowCount();
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // From Actie on Enter takes the row, then moves one column right but not past the games
        // column: Voornaam goes to Achternaam.
        if (column >= Actie)
            TakeRow(row);
        grid_->selectCell(row, std::min(column + 1, gamesColumn()));
        return true;
    case Qt::Key_Up:
    case Qt::Key_Down:
        if (column > Actie)
            TakeRow(row);
        // False, so the grid moves up or down after the row is taken.
        return false;
    case Qt::Key_Right:
        if (column == placeColumn()) {
            grid_->selectCell(row, gamesColumn());
            return true;
        }
        return false;
    // Tab goes to the next row (the last stays), in the same column but not past the games column.
    case Qt::Key_Tab: grid_->selectCell(std::min(row + 1, last), std::min(column, gamesColumn())); return true;
    case Qt::Key_F3: SaveMatchFile(state_, state_.matches); return true;
    default: return false;
    }
}

void MatchWindow::gridPressed(int row, int column)
{
    // A click left of the games column lands on that row's games cell.
    if (column < gamesColumn())
        grid_->selectCell(row, gamesColumn());
}

void MatchWindow::closeEvent(QCloseEvent* event)
{
    // Yes keeps the window open so the data can be kept with Sluit; No closes without taking the
    // rows.
    if (!closingConfirmed_ && isVisible()
        && state_.messages.ask(QStringLiteral("Matches nog redden\r gebruik dan [Sluit]"))) {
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
