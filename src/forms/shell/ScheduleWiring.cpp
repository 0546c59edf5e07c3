#include "forms/shell/ScheduleWiring.h"

#include "forms/schedule/ReplanDialog.h"
#include "forms/schedule/ScheduleSetupWindow.h"
#include "forms/shell/MainWindow.h"
#include "forms/shell/ProgramWindows.h"
#include "state/Evening.h"

#include <memory>

namespace tandemx {

ScheduleSetupWindow& scheduleForm(AppState& state, MainWindow& window)
{
    (void)state;
    return window.windows().scheduleForm();
}

void OpenScheduleSetup(AppState& state, MainWindow& window, engine::ScheduleMode mode)
{
    // Games typed in an open game input go into the match first: the questions below count them, and
    // they belong to the plan they were typed for.
    if (!window.windows().storeTypedScores())
        return;
    ScheduleSetupWindow& form = scheduleForm(state, window);
    // The set-up window works in the schedule tables themselves; the accepted evening is kept aside
    // until a new result is accepted, so that closing the window without one leaves the evening (its
    // players, courts and swaps, which typed games point into) exactly as it was.
    std::unique_ptr<engine::ScheduleState> kept;
    if (state.evening.accepted)
        kept = std::make_unique<engine::ScheduleState>(*state.schedule);
    auto restore = [&] {
        if (kept)
            *state.schedule = *kept;
    };
    if (!form.prepare(mode)) {
        restore();
        return;
    }
    state.modalHooks.aboutToShow(form);
    const int result = form.exec();
    if (result == ScheduleSetupWindow::Accepted) {
        form.hideMemo();
        state.schedule->ScheduleBusy = false;
        acceptEvening(state, form.playDate(), form.eveningGamesCleared());
        window.windows().scheduleAccepted();
        window.setOverviewGroup(true);
        if (state.club.keyData().keepGames != 0)
            window.setMatchGroup(true);
        window.activateWindow();
    } else if (result == ScheduleSetupWindow::Aborted) {
        form.hideMemo();
        state.schedule->ScheduleBusy = false;
        restore();
    } else {
        restore();
        state.messages.showInfo(QStringLiteral("Berekening gestopt"));
        window.activateWindow();
    }
}

void OpenReplan(AppState& state, MainWindow& window)
{
    if (!window.windows().storeTypedScores())
        return;
    ReplanDialog dialog(state, &window);
    if (!dialog.prepare())
        return;
    state.modalHooks.aboutToShow(dialog);
    if (dialog.exec() == QDialog::Accepted)
        window.windows().scheduleAccepted();
    window.activateWindow();
}

} // namespace tandemx
