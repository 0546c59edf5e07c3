/*
 * Creates the set-up, overview, options and match windows lazily, each parented to the main
 * window, and on first creation connects the overview and options windows' signals to the main
 * window. The change notices (schedule accepted, scores copied, club replaced, members changed,
 * store typed scores) reach only windows already created; one never created has nothing to update.
 */
#include "forms/shell/ProgramWindows.h"

#include "forms/matches/MatchWindow.h"
#include "forms/members/MemberView.h"
#include "forms/schedule/OverviewWindow.h"
#include "forms/schedule/ScheduleSetupWindow.h"
#include "forms/shell/MainWindow.h"
#include "forms/shell/MatchWiring.h"
#include "forms/shell/WindowList.h"
#include "matches/MatchMembers.h"

#include <QCoreApplication>
#include <QStatusTipEvent>

namespace tandemx {

// Parenting to the main window lets Qt delete this owner, and the windows created below, along
// with it.
ProgramWindows::ProgramWindows(MainWindow& main, AppState& state) : QObject(&main), main_(main), state_(state)
{
    setObjectName(QStringLiteral("ProgramWindows"));
}

ScheduleSetupWindow& ProgramWindows::scheduleForm()
{
    if (!schedule_)
        schedule_ = new ScheduleSetupWindow(state_, &main_);
    return *schedule_;
}

OverviewWindow& ProgramWindows::resultsForm()
{
    if (results_)
        return *results_;
    // The connections below are made only here, on creation; later calls return early, so each
    // signal is connected once.
    auto* form = results_ = new OverviewWindow(state_, &main_);
    MainWindow* main = &main_;
    connect(form, &OverviewWindow::overviewsEnabled, main, [main] { main->setOverviewGroup(true); });
    connect(form, &OverviewWindow::replanRequested, main, &MainWindow::replanRequested);
    // The shown overview joins the main window's window list; closing removes it and gives focus
    // back to the main window.
    connect(form, &OverviewWindow::overviewShown, main,
            [main, form] { main->windowList()->add(form, QStringLiteral("Selecteer Uitvoer venster")); });
    connect(form, &OverviewWindow::closing, main, [main, form] {
        main->windowList()->remove(form);
        main->activateWindow();
        main->setFocus();
    });
    // The list view's hints go to the main window's status bar.
    connect(form, &OverviewWindow::hintChanged, main, [main](const QString& hint) {
        // A status-tip event sent to the main window appears in its status bar, as a hovered
        // action's tip would.
        QStatusTipEvent tip(hint);
        QCoreApplication::sendEvent(main, &tip);
    });
    return *form;
}

OptionsWindow& ProgramWindows::optionsForm()
{
    if (options_)
        return *options_;
    options_ = new OptionsWindow(state_, &main_);
    MainWindow* main = &main_;
    connect(options_, &OptionsWindow::windowFontChanged, main, [main] {
        main->applyPrintSettings();
        // The grid has a font of its own, set when it is laid out; it follows the change at once.
        if (MemberView* view = main->memberView())
            view->applyWindowFont();
    });
    return *options_;
}

MatchWindows& ProgramWindows::matchWindows()
{
    if (!matches_)
        matches_ = new MatchWindows(main_, state_);
    return *matches_;
}

void ProgramWindows::scheduleAccepted()
{
    if (matches_)
        matches_->eveningChanged();
    if (results_)
        results_->scheduleChanged();
}

void ProgramWindows::scoresCopied()
{
    if (matches_)
        matches_->scoresCopied();
}

void ProgramWindows::clubReplaced()
{
    if (matches_)
        matches_->closeWindows();
    if (results_)
        results_->closeForOtherClub();
}

void ProgramWindows::membersChanged()
{
    // When the match records already hold the member list's ids in the same order, nothing moved,
    // so the records and the match window are left as they are.
    if (!state_.club.members || state_.matches.memberIds == state_.club.members->ids())
        return; // the grid was only filled again: nothing to follow, nothing typed to overwrite
    followMembers(state_.matches, *state_.club.members);
    if (matches_)
        matches_->membersChanged();
}

// Without match windows nothing can be typed, so the result is true.
bool ProgramWindows::storeTypedScores() { return !matches_ || matches_->storeTypedScores(); }

} // namespace tandemx
