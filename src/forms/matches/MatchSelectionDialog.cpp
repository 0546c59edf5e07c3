/*
 * Makes or picks a match and edits its header in the modal match selection dialog. SelectMatch
 * prepares state_.matches.CurrentMatch (a new match for NewMatch, else a proposed existing one
 * loaded by LoadHeader), shows it through showHeader and runs exec(). While the dialog is open
 * each field goes into CurrentMatch.header through TakeMatchField as the user presses Enter or
 * picks a mode; accept() takes all four fields, checks the number and stores the header, then
 * accepts or rejects. After exec() SelectMatch keeps the choice or undoes it: a new match is
 * deleted again, an open is set back to the CurrentMatch saved before. The event filter turns
 * Enter in each field into a step to the next.
 */
#include "forms/matches/MatchSelectionDialog.h"
#include "state/MatchCommands.h"

#include "forms/common/Clicks.h"
#include "forms/common/WindowMemory.h"
#include "matches/MatchSelection.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace tandemx {

namespace {

// True only for a key press of Return or Enter; releases and every other event give false.
bool isEnter(QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    const int key = static_cast<QKeyEvent*>(event)->key();
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

// Match numbers are shown with two leading spaces; text read back from the box goes through
// matchNumberField.
QString numberText(int n) { return QStringLiteral("  ") + QString::number(n); }

} // namespace

MatchSelectionDialog::MatchSelectionDialog(AppState& state, QWidget* parent) : QDialog(parent), state_(state)
{
    setObjectName(QStringLiteral("TMatchSelDlg"));
    setWindowTitle(QStringLiteral("Selectie van matches"));
    setModal(true);
    QFont windowFont(QStringLiteral("MS Sans Serif"), 10);
    windowFont.setStyleHint(QFont::SansSerif);
    setFont(windowFont);

    matchSelBox_ = new QComboBox(this);
    matchSelBox_->setObjectName(QStringLiteral("MatchSelBox"));
    matchSelBox_->setEditable(true);
    matchSelBox_->setInsertPolicy(QComboBox::NoInsert);
    // The filter sits on the box and on its line edit, since typed keys go to the line edit.
    matchSelBox_->installEventFilter(this);
    matchSelBox_->lineEdit()->installEventFilter(this);

    rondenEdit_ = new QLineEdit(this);
    rondenEdit_->setObjectName(QStringLiteral("RondenEdit"));
    rondenEdit_->installEventFilter(this);

    datePicker_ = new QDateEdit(this);
    datePicker_->setObjectName(QStringLiteral("DatePicker"));
    datePicker_->setCalendarPopup(true);
    datePicker_->setDisplayFormat(QStringLiteral("d-M-yyyy"));
    datePicker_->installEventFilter(this);

    invoerkeuze_ = new QGroupBox(QStringLiteral("Invoer keuze"), this);
    invoerkeuze_->setObjectName(QStringLiteral("Invoerkeuze"));
    invoerButtons_ = new QButtonGroup(this);
    auto* choices = new QHBoxLayout(invoerkeuze_);
    const char* items[] = {"Games", "Sets"};
    for (int i = 0; i < 2; ++i) {
        auto* radio = new QRadioButton(QString::fromLatin1(items[i]), invoerkeuze_);
        radio->setObjectName(QStringLiteral("Invoerkeuze") + QString::number(i));
        invoerButtons_->addButton(radio, i);
        choices->addWidget(radio);
    }
    choices->addStretch();
    // A picked mode goes into the header at once, and focus moves on to OK.
    connect(invoerButtons_, &QButtonGroup::idClicked, this, [this] {
        TakeMatchField(4);
        okMatchBtn_->setFocus();
    });

    okMatchBtn_ = new QPushButton(QStringLiteral("&OK"), this);
    okMatchBtn_->setObjectName(QStringLiteral("OKMatchBtn"));
    // OK becomes the default button when focused; Enter in the fields never reaches it, since
    // eventFilter consumes that Enter.
    okMatchBtn_->setAutoDefault(true);
    onClick(okMatchBtn_, this, &MatchSelectionDialog::accept);

    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(16, 14, 16, 12);
    grid->setHorizontalSpacing(12);
    grid->setVerticalSpacing(8);
    auto label = [this](const char* text, QWidget* buddy) {
        auto* l = new QLabel(QString::fromLatin1(text), this);
        l->setBuddy(buddy);
        return l;
    };
    grid->addWidget(label("Match nunmmer", matchSelBox_), 0, 0);
    grid->addWidget(matchSelBox_, 0, 1);
    grid->addWidget(label("Aantal ronden", rondenEdit_), 1, 0);
    grid->addWidget(rondenEdit_, 1, 1);
    grid->addWidget(label("Speeldatum", datePicker_), 2, 0);
    grid->addWidget(datePicker_, 2, 1);
    grid->addWidget(invoerkeuze_, 3, 0, 1, 2);
    grid->addWidget(okMatchBtn_, 4, 1, Qt::AlignRight);
    grid->setColumnStretch(1, 1);
    // Sized before rememberPlace, which keeps this as the smallest size.
    resize(DefaultWidth, DefaultHeight);
    rememberPlace(*this, state_);

    setTabOrder(matchSelBox_, rondenEdit_);
    setTabOrder(rondenEdit_, datePicker_);
    setTabOrder(datePicker_, invoerButtons_->button(0));
    setTabOrder(invoerButtons_->button(0), okMatchBtn_);
}

bool MatchSelectionDialog::SelectMatch(Kind kind)
{
    matchChosen_ = false;
    kind_ = kind;
    MatchData& data = state_.matches;
    // A copy, so a cancelled open can put back the match that was current.
    const CurrentMatchState before = data.CurrentMatch;
    const KeyData& key = state_.club.keyData();

    if (kind == NewMatch) {
        // The question comes only when the count equals the key data's maxMatches; No leaves
        // everything as it was.
        if (data.MatchCount() == key.maxMatches
            && !state_.messages.ask(
                QStringLiteral("Aantal matches groter dan in Sleutelgegevens\rWilt u toch doorgaan")))
            return false;
        const int n = data.MatchCount() + 1;
        if (!CreateMatch(state_, data, n))
            return false;
        // The new match's header is loaded, then given its own number.
        LoadHeader(data, n);
        data.CurrentMatch.header.MatchNr = int16_t(n);
        // A new match has no list to choose from; loadTypedMatch also does nothing for it.
        matchSelBox_->clear();
    } else {
        // Proposed: tonight's match, else the latest one (the one a season goes on with).
        const int tied = state_.evening.accepted ? state_.evening.matchNr : 0;
        // Example: no accepted evening and 7 matches proposes match 7; with no matches LoadHeader
        // fails and message 16 is shown.
        const int proposed = data.match(tied) ? tied : data.MatchCount();
        if (!LoadHeader(data, proposed)) {
            // No match to open: the list is empty.
            state_.messages.showMessageNo(QString(), 16, 0, 0);
            return false;
        }
        matchSelBox_->clear();
        for (int n = 1; n <= data.MatchCount(); ++n)
            matchSelBox_->addItem(numberText(n));
    }
    showHeader();

    state_.modalHooks.aboutToShow(*this);
    // exec() returns only after accept() or a cancel; accept() itself may close the dialog as
    // rejected.
    const int result = exec();

    if (result == QDialog::Accepted) {
        const int n = data.CurrentMatch.header.MatchNr;
        // Stored again under the number accept() took, and that match becomes the current
        // reference.
        StoreHeader(data, n);
        data.CurrentMatch.match = n;
        // From the game input a chosen match counts at once; otherwise the user still confirms
        // opening it.
        matchChosen_ = kind == FromGameInput || state_.messages.ask(QStringLiteral("Match openen ?"));
    } else {
        if (kind == NewMatch) {
            // The match made for this call goes again; the last match that remains is current.
            LoadHeader(data, data.MatchCount());
            data.CurrentMatch.match = data.MatchCount();
            // Runs for every reject of a new match, including a refused number or a No to the
            // rounds question in accept().
            DeleteLastMatch(state_, data, false);
        } else {
            // The match current before stays current, with its header as the list holds it now (OK
            // may have stored an edited header before the dialog closed as cancelled).
            data.CurrentMatch = before;
            LoadHeader(data, before.match);
        }
    }
    return matchChosen_;
}

void MatchSelectionDialog::showHeader()
{
    const MatchHeader& h = state_.matches.CurrentMatch.header;
    matchSelBox_->setEditText(numberText(h.MatchNr));
    rondenEdit_->setText(QString::number(h.MatchRounds));
    // The latest allowed date is set before the stored date is put in.
    datePicker_->setMaximumDate(latestMatchDate(state_.today));
    const QDate date = QDate::fromString(h.matchDate(), QStringLiteral("d-M-yyyy"));
    // A stored date that does not read as d-M-yyyy shows today instead.
    datePicker_->setDate(date.isValid() ? date : state_.today);
    if (QAbstractButton* b = invoerButtons_->button(h.InputMode == InputSets ? 1 : 0))
        b->setChecked(true);
}

// Each call first clears lastErrorState; the field parsers only report a bad value through beep.
void MatchSelectionDialog::TakeMatchField(int n)
{
    Messages& messages = state_.messages;
    messages.lastErrorState = 0;
    MatchHeader& h = state_.matches.CurrentMatch.header;
    bool beep = false;
    switch (n) {
    case 1: h.MatchNr = int16_t(matchNumberField(matchSelBox_->currentText(), &beep)); break;
    case 2:
        h.MatchRounds = int16_t(matchRoundsField(rondenEdit_->text(), state_.club.keyData().doublesRounds, &beep));
        // The edit then shows the number the parser kept, not the text typed.
        rondenEdit_->setText(QString::number(h.MatchRounds));
        break;
    case 3:
        datePicker_->setMaximumDate(latestMatchDate(state_.today));
        h.setMatchDate(matchDateField(datePicker_->date()));
        break;
    // With no mode checked checkedId() is -1, which becomes 0, games.
    case 4: h.InputMode = int16_t(std::max(invoerButtons_->checkedId(), 0)); break;
    default: break;
    }
    if (beep)
        messages.beep();
}

// Typing a number of an existing match shows that match's header; a number LoadHeader cannot load
// leaves the fields as they are.
void MatchSelectionDialog::loadTypedMatch()
{
    if (kind_ == NewMatch)
        return;
    const int n = matchNumberField(matchSelBox_->currentText(), nullptr);
    if (LoadHeader(state_.matches, n))
        showHeader();
}

// Returns false without a message for any code other than the three refusals.
bool MatchSelectionDialog::refuseMatchNumber(int refusal)
{
    Messages& messages = state_.messages;
    switch (refusal) {
    case MatchNumberZero: messages.showMessageNo(QStringLiteral("Match = 0 "), 0, 5, 5); break;
    case MatchNumberNotOpen: messages.showMessageNo(QString(), 13, 0, 0); break;
    case MatchNumberTooHigh: messages.showMessageNo(QStringLiteral("lagere MatchIndex"), 14, 0, 0); break;
    default: return false;
    }
    messages.lastErrorState = refusal;
    messages.beep();
    return true;
}

void MatchSelectionDialog::accept()
{
    // All four fields are taken in order before the number is checked, so the header holds every
    // edit.
    for (int n = 1; n <= 4; ++n)
        TakeMatchField(n);
    Messages& messages = state_.messages;
    MatchData& data = state_.matches;
    int number = 0;
    const int refusal =
        checkMatchNumber(matchSelBox_->currentText(), data.MatchCount(), state_.club.keyData().maxMatches, &number);
    messages.lastErrorState = refusal;
    if (refusal != 0) {
        refuseMatchNumber(refusal);
    } else {
        // The edited header goes into the list before the rounds question: Nee closes the dialog as
        // cancelled, with the header stored.
        data.CurrentMatch.header.MatchNr = int16_t(number);
        StoreHeader(data, number);
        const int rounds = data.CurrentMatch.header.MatchRounds;
        // Example: schedule of 10 rounds and MatchRounds 8 asks; No sets lastErrorState 1. Rounds
        // 0 never asks.
        if (state_.schedule->TotalRounds > rounds && rounds > 0
            && !messages.ask(QStringLiteral(
                "Aantal Schema ronden is groter dan het aantal rondes van de Match\rWilt u toch doorgaan")))
            messages.lastErrorState = 1;
    }
    // Any refusal or No closes the dialog as rejected, so SelectMatch undoes it as a cancel.
    if (messages.lastErrorState == 0)
        QDialog::accept();
    else
        QDialog::reject();
}

bool MatchSelectionDialog::eventFilter(QObject* watched, QEvent* event)
{
    const bool numberBox = watched == matchSelBox_ || watched == matchSelBox_->lineEdit();
    // Enter or a double-click in the number box loads the typed match and moves to the rounds;
    // consumed, so OK is not pressed.
    if (numberBox && (isEnter(event) || event->type() == QEvent::MouseButtonDblClick)) {
        loadTypedMatch();
        rondenEdit_->setFocus();
        return true;
    }
    if (watched == rondenEdit_ && isEnter(event)) {
        state_.messages.lastErrorState = 0;
        TakeMatchField(2);
        if (state_.messages.lastErrorState == 0)
            datePicker_->setFocus();
        return true;
    }
    // Enter in the date takes it and moves to OK, so a second Enter accepts.
    if (watched == datePicker_ && isEnter(event)) {
        TakeMatchField(3);
        okMatchBtn_->setFocus();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void MatchSelectionDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // The mode buttons are set again from the header at each show, since the header may have
    // changed since showHeader.
    const int mode = state_.matches.CurrentMatch.header.InputMode;
    if (QAbstractButton* b = invoerButtons_->button(mode == InputSets ? 1 : 0))
        b->setChecked(true);
    matchSelBox_->setFocus();
}

} // namespace tandemx
