/*
 * Builds and runs the dialog that plans the rest of an accepted evening again. prepare fills three
 * spin boxes and two checkable lists from the accepted schedule. choice reads the current widget
 * state back into a ReplanChoice, and showCounts rewrites the summary line from that choice after
 * every spin or check change. replan asks before typed games would be cleared, calls replanEvening
 * with an event pump that excludes user input, and passes the result to acceptReplan only after a
 * second Yes. While the plan runs, running_ makes reject ignore Escape and the close box.
 */
#include "forms/schedule/ReplanDialog.h"

#include "forms/common/Clicks.h"
#include "forms/common/WindowMemory.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace tandemx {

using namespace engine;

namespace {

// Item data roles. PlayerRole holds the candidate's position on arrival items and the player
// number on leave items. GenderRole is set only on leave items, where choice uses it to pick the
// list in ReplanChoice::leaving.
constexpr int PlayerRole = Qt::UserRole;
constexpr int GenderRole = Qt::UserRole + 1;

// Any gender other than Men is shown as D, so each list line starts with one of two letters.
QString groupLetter(int gender) { return gender == Men ? QStringLiteral("H") : QStringLiteral("D"); }

} // namespace

// The widgets are built once; prepare refills them on each opening, so only names, ranges,
// connections and layout are set here.
ReplanDialog::ReplanDialog(AppState& state, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint), state_(state)
{
    setObjectName(QStringLiteral("ReplanDialog"));
    setWindowTitle(QStringLiteral("Herplannen vanaf ronde"));

    // Each spin box starts with range 0..max. The start-round box then has its minimum raised to
    // 1, and prepare narrows its maximum to the evening's rounds plus one.
    auto spin = [this](const char* name, int max) {
        auto* s = new QSpinBox(this);
        s->setObjectName(QString::fromLatin1(name));
        s->setRange(0, max);
        return s;
    };
    // MaxRounds + 1 lets the start round lie one past the last round, which showCounts reports as
    // no rounds left to plan.
    vanafEdit_ = spin("VanafRondeEdit", MaxRounds + 1);
    vanafEdit_->setMinimum(1);
    tandemEdit_ = spin("TandemEdit", MaxRounds);
    mixEdit_ = spin("MixTandemEdit", MaxRounds);
    auto* vanafLabel = new QLabel(QStringLiteral("&Vanaf ronde"), this);
    vanafLabel->setBuddy(vanafEdit_);
    auto* tandemLabel = new QLabel(QStringLiteral("Aantal &tandem"), this);
    tandemLabel->setBuddy(tandemEdit_);
    auto* mixLabel = new QLabel(QStringLiteral("Aantal &mixtandem"), this);
    mixLabel->setBuddy(mixEdit_);

    erbijList_ = new QListWidget(this);
    erbijList_->setObjectName(QStringLiteral("ErbijList"));
    wegList_ = new QListWidget(this);
    wegList_->setObjectName(QStringLiteral("WegList"));
    for (QListWidget* list : {erbijList_, wegList_})
        list->setMinimumSize(220, 240);
    auto* erbijLabel = new QLabel(QStringLiteral("&Komen erbij"), this);
    erbijLabel->setBuddy(erbijList_);
    auto* wegLabel = new QLabel(QStringLiteral("&Gaan weg (vanaf die ronde)"), this);
    wegLabel->setBuddy(wegList_);
    countsLabel_ = new QLabel(this);
    countsLabel_->setObjectName(QStringLiteral("CountsLabel"));
    countsLabel_->setWordWrap(true);

    herplanBtn_ = new QPushButton(QStringLiteral("&Herplannen"), this);
    herplanBtn_->setObjectName(QStringLiteral("HerplanBtn"));
    // Enter plans, because Herplannen is the default button; Sluit is not auto-default, so Enter
    // never reaches it by focus.
    herplanBtn_->setDefault(true);
    sluitBtn_ = new QPushButton(QStringLiteral("&Sluit"), this);
    sluitBtn_->setObjectName(QStringLiteral("SluitBtn"));
    sluitBtn_->setAutoDefault(false);
    onClick(herplanBtn_, this, &ReplanDialog::replan);
    onClick(sluitBtn_, this, &QDialog::reject);
    // Each toggled check box and each spin change reruns showCounts, which rebuilds the whole
    // ReplanChoice from the widgets.
    for (QListWidget* list : {erbijList_, wegList_})
        connect(list, &QListWidget::itemChanged, this, &ReplanDialog::showCounts);
    for (QSpinBox* s : {vanafEdit_, tandemEdit_, mixEdit_})
        connect(s, &QSpinBox::valueChanged, this, &ReplanDialog::showCounts);

    auto* fields = new QGridLayout;
    fields->addWidget(vanafLabel, 0, 0);
    fields->addWidget(vanafEdit_, 0, 1);
    fields->addWidget(tandemLabel, 1, 0);
    fields->addWidget(tandemEdit_, 1, 1);
    fields->addWidget(mixLabel, 2, 0);
    fields->addWidget(mixEdit_, 2, 1);
    fields->setColumnStretch(2, 1);
    auto* lists = new QGridLayout;
    lists->addWidget(erbijLabel, 0, 0);
    lists->addWidget(wegLabel, 0, 1);
    lists->addWidget(erbijList_, 1, 0);
    lists->addWidget(wegList_, 1, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(countsLabel_, 1);
    buttons->addWidget(herplanBtn_);
    buttons->addWidget(sluitBtn_);
    auto* top = new QVBoxLayout(this);
    top->addLayout(fields);
    top->addLayout(lists, 1);
    top->addLayout(buttons);

    setTabOrder(vanafEdit_, tandemEdit_);
    setTabOrder(tandemEdit_, mixEdit_);
    setTabOrder(mixEdit_, erbijList_);
    setTabOrder(erbijList_, wegList_);
    setTabOrder(wegList_, herplanBtn_);
    setTabOrder(herplanBtn_, sluitBtn_);
    // Called last, once the layout is complete.
    rememberPlace(*this, state_);
}

bool ReplanDialog::prepare()
{
    // state_.schedule is dereferenced before any check, so the caller must hold a schedule when it
    // calls prepare.
    const ScheduleState& s = *state_.schedule;
    // Only an accepted evening of a names schedule with at least one round can be replanned. The
    // refusal is shown here, so the caller needs only the false result.
    if (!state_.evening.accepted || s.Settings.ScheduleMode != ScheduleMode::Names || s.TotalRounds <= 0) {
        state_.messages.showBericht(QStringLiteral("Herplannen kan alleen met een aangenomen schema met namen"),
                                    Warning, Btn::OK, 0);
        return false;
    }
    // Signals stay blocked while the fields fill, so setValue and item changes do not run
    // showCounts on a half-filled dialog. The blockers are released at return.
    const QSignalBlocker b1(vanafEdit_), b2(tandemEdit_), b3(mixEdit_), b4(erbijList_), b5(wegList_);
    // The maximum is set before the value, so a smaller maximum left from an earlier opening
    // cannot clamp the proposed round. For example, 8 rounds allow 1..9.
    vanafEdit_->setMaximum(s.TotalRounds + 1);
    vanafEdit_->setValue(firstRoundWithoutGames(state_));
    tandemEdit_->setValue(s.Run.NumDoublesRounds);
    mixEdit_->setValue(s.Run.NumMixedRounds);

    erbijList_->clear();
    // Only the candidate's position goes into each item; choice returns these positions in
    // arriving, in list order.
    candidates_ = arrivalCandidates(state_);
    for (const Candidate& c : candidates_) {
        auto* item = new QListWidgetItem(groupLetter(c.gender) + QStringLiteral("  ") + c.name, erbijList_);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsSelectable);
        item->setCheckState(Qt::Unchecked);
        item->setData(PlayerRole, c.position);
    }
    wegList_->clear();
    // One item per current player, men first and then ladies, each group numbered from 1. For
    // example, 3 men and 2 ladies give H 1..3 and then D 1..2.
    for (int g = Men; g <= Ladies; ++g)
        for (int p = 1; p <= s.players(g); ++p) {
            auto* item = new QListWidgetItem(groupLetter(g) + QStringLiteral("  ") + playerName(s, g, p), wegList_);
            item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsSelectable);
            item->setCheckState(Qt::Unchecked);
            item->setData(PlayerRole, p);
            item->setData(GenderRole, g);
        }
    // Called directly, because the blocked signals did not fire during the fill.
    showCounts();
    vanafEdit_->setFocus();
    // The start round is selected, so typing replaces it.
    vanafEdit_->selectAll();
    return true;
}

// Nothing is cached, so the result follows every edit. Checked leave items are split into the two
// leaving lists by the GenderRole value they hold.
ReplanChoice ReplanDialog::choice() const
{
    ReplanChoice c;
    c.firstRound = vanafEdit_->value();
    c.doublesRounds = tandemEdit_->value();
    c.mixedRounds = mixEdit_->value();
    for (int i = 0; i < erbijList_->count(); ++i)
        if (erbijList_->item(i)->checkState() == Qt::Checked)
            c.arriving.push_back(erbijList_->item(i)->data(PlayerRole).toInt());
    for (int i = 0; i < wegList_->count(); ++i) {
        const QListWidgetItem* item = wegList_->item(i);
        if (item->checkState() == Qt::Checked)
            c.leaving[size_t(item->data(GenderRole).toInt())].push_back(item->data(PlayerRole).toInt());
    }
    return c;
}

// Example: start 5 with 4 doubles and 2 mixed rounds gives "Ronde 5 t/m 6 opnieuw; ronde 1 t/m 4
// blijven…". Start 7 with the same counts exceeds 6 and gives the no-rounds text.
void ReplanDialog::showCounts()
{
    const ReplanChoice c = choice();
    const int rounds = c.doublesRounds + c.mixedRounds;
    QString text = c.firstRound > rounds
        ? QStringLiteral("Geen ronden meer te plannen")
        : QStringLiteral("Ronde %1 t/m %2 opnieuw; ronde 1 t/m %3 blijven zoals gespeeld.")
              .arg(c.firstRound)
              .arg(rounds)
              .arg(c.firstRound - 1);
    // Checked after the first choice, so from round 1 the whole-evening text replaces either of
    // the other texts.
    if (c.firstRound == 1)
        text = QStringLiteral("De hele avond opnieuw (ronde 1 t/m %1).").arg(rounds);
    text +=
        QStringLiteral(" Erbij: %1, weg: %2.").arg(c.arriving.size()).arg(c.leaving[0].size() + c.leaving[1].size());
    countsLabel_->setText(text);
}

void ReplanDialog::reject()
{
    // Escape or the close box while a plan is being made: the plan comes first.
    if (!running_)
        QDialog::reject();
}

// The question about typed games comes before any planning. The buttons and running_ are restored
// before the result is examined, so a refusal or a declined takeover leaves the dialog usable.
void ReplanDialog::replan()
{
    const ReplanChoice c = choice();
    // The number of rounds from the chosen start that already hold games. Only when it is above
    // zero is the question asked, and a No returns with nothing changed.
    const int typed = roundsWithGamesFrom(state_, c.firstRound);
    if (typed > 0
        && !state_.messages.ask(QStringLiteral("Voor ronde ") + QString::number(c.firstRound)
                                + QStringLiteral(" en later zijn al games ingevoerd (") + QString::number(typed)
                                + (typed == 1 ? QStringLiteral(" ronde)") : QStringLiteral(" ronden)"))
                                + QStringLiteral(".\rBij herplannen worden die games gewist.\rToch herplannen ?")))
        return;
    // While it runs the window paints but takes no input (a second click would plan again over it).
    herplanBtn_->setEnabled(false);
    sluitBtn_->setEnabled(false);
    // From here until replanEvening returns, reject ignores Escape and the close box.
    running_ = true;
    ReplanResult result =
        replanEvening(state_, c, [] { QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents); });
    running_ = false;
    herplanBtn_->setEnabled(true);
    sluitBtn_->setEnabled(true);
    // A null schedule means the plan was refused; result.refusal holds the text to show.
    if (!result.schedule) {
        state_.messages.showBericht(result.refusal, Warning, Btn::OK, 0);
        return;
    }
    const int rounds = result.schedule->TotalRounds;
    // The range runs up to the new schedule's TotalRounds. For example, a start of 5 with 8 rounds
    // reads "ronde 5 t/m 8".
    QString text = QStringLiteral("Klaar met herplannen: ronde ") + QString::number(std::max(c.firstRound, 1))
        + QStringLiteral(" t/m ") + QString::number(rounds) + QStringLiteral(" opnieuw ingedeeld.");
    if (result.failedRounds > 0)
        text += QStringLiteral("\r") + QString::number(result.failedRounds)
            + QStringLiteral(" ronde(n) zonder volledige oplossing.");
    text += QStringLiteral("\rNieuwe indeling overnemen ?");
    // A No keeps the state as it was, and the dialog stays open for another try.
    if (!state_.messages.ask(text))
        return;
    // Only after this second Yes does the new schedule go into the state; accept then closes the
    // dialog with Accepted.
    acceptReplan(state_, std::move(result.schedule), c.firstRound);
    accept();
}

} // namespace tandemx
