#include "forms/shell/ScheduleWiring.h"

#include "forms/schedule/ScheduleSetupWindow.h"
#include "forms/shell/MainWindow.h"
#include "forms/shell/ProgramWindows.h"

namespace tandemx {

ScheduleSetupWindow& scheduleForm(AppState& state, MainWindow& window)
{
    (void)state;
    return window.windows().scheduleForm();
}

void OpenScheduleSetup(AppState& state, MainWindow& window, engine::ScheduleMode mode)
{
    ScheduleSetupWindow& form = scheduleForm(state, window);
    if (!form.prepare(mode))
        return;
    state.modalHooks.aboutToShow(form);
    const int result = form.exec();
    if (result == ScheduleSetupWindow::Accepted) {
        form.hideMemo();
        state.schedule->ScheduleBusy = false;
        state.playDate = form.playDate();
        window.windows().scheduleAccepted();
        window.setOverviewGroup(true);
        if (state.club.keyData().keepGames != 0)
            window.setMatchGroup(true);
        window.activateWindow();
    } else if (result == ScheduleSetupWindow::Aborted) {
        form.hideMemo();
        state.schedule->ScheduleBusy = false;
    } else {
        state.messages.showInfo(QStringLiteral("Berekening gestopt"));
        window.activateWindow();
    }
}

} // namespace tandemx
