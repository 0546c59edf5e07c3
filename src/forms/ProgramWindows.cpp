/*
 * Creates the schedule, results, options and match windows on first request and keeps each one for
 * later calls, all parented to the main window. The results and options forms get their links to
 * the main window at creation, so each connection is made once. The event methods (schedule
 * accepted, scores copied, club replaced, members changed) pass the event only to windows that
 * already exist. A window not yet created has nothing to update.
 */
#include "forms/ProgramWindows.h"

#include "forms/MatchWiring.h"
#include "forms/MemberView.h"
#include "forms/TMatchForm.h"
#include "forms/TResultsForm.h"
#include "forms/TSchemaForm.h"
#include "forms/TTandem12X.h"
#include "forms/WindowList.h"
#include "matches/MatchMembers.h"

#include <QCoreApplication>
#include <QStatusTipEvent>

namespace tandemx {

// The QObject parent is the main window, so this object is destroyed together with it.
ProgramWindows::ProgramWindows(TTandem12X& main, AppState& state) : QObject(&main), main_(main), state_(state)
{
    setObjectName(QStringLiteral("ProgramWindows"));
}

TSchemaForm& ProgramWindows::scheduleForm()
{
    // Built on the first call and returned unchanged afterwards. Its parent main_ owns and deletes
    // it.
    if (!schedule_)
        schedule_ = new TSchemaForm(state_, &main_);
    return *schedule_;
}

TResultsForm& ProgramWindows::resultsForm()
{
    if (results_)
        return *results_;
    // This point is reached only once, because the form is cached above, so the connections below
    // are never doubled.
    auto* form = results_ = new TResultsForm(state_, &main_);
    TTandem12X* main = &main_;
    // The main window is both the receiver and the captured pointer, so these connections end when
    // it is destroyed.
    connect(form, &TResultsForm::overviewsEnabled, main, [main] { main->setOverviewGroup(true); });
    connect(form, &TResultsForm::overviewShown, main,
            [main, form] { main->windowList()->add(form, QStringLiteral("Selecteer Uitvoer venster")); });
    connect(form, &TResultsForm::closing, main, [main, form] {
        main->windowList()->remove(form);
        main->activateWindow();
        main->setFocus();
    });
    // The list view's hints go to the main window's status bar.
    connect(form, &TResultsForm::hintChanged, main, [main](const QString& hint) {
        QStatusTipEvent tip(hint);
        QCoreApplication::sendEvent(main, &tip);
    });
    return *form;
}

TOptiesForm& ProgramWindows::optionsForm()
{
    if (options_)
        return *options_;
    options_ = new TOptiesForm(state_, &main_);
    TTandem12X* main = &main_;
    // Print settings are applied first. The member grid, when one exists, then picks up the new
    // window font.
    connect(options_, &TOptiesForm::windowFontChanged, main, [main] {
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
    // The match windows are closed before the results form is told that the club changed.
    if (matches_)
        matches_->closeWindows();
    if (results_)
        results_->closeForOtherClub();
}

void ProgramWindows::membersChanged()
{
    // A null member list also returns here. Otherwise the ids held by the matches are compared
    // with the club's current ids.
    if (!state_.club.members || state_.matches.memberIds == state_.club.members->ids())
        return; // the grid was only filled again: nothing to follow, nothing typed to overwrite
    // The match data follows the new member list first, so the match windows read updated data
    // when told below.
    followMembers(state_.matches, *state_.club.members);
    if (matches_)
        matches_->membersChanged();
}

// Returns true when no match windows exist, since there is nothing typed to store. Otherwise it
// returns their own result.
bool ProgramWindows::storeTypedScores() { return !matches_ || matches_->storeTypedScores(); }

} // namespace tandemx
