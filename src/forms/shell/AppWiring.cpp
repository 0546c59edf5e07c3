#include "forms/shell/AppWiring.h"
#include "forms/shell/ScheduleWiring.h"

#include "forms/schedule/ScheduleSetupWindow.h"
#include "forms/shell/MainWindow.h"
#include "forms/shell/MatchWiring.h"
#include "forms/shell/PrintWiring.h"
#include "forms/shell/ResultsWiring.h"

namespace tandemx {

void wireWindows(MainWindow& window)
{
    QObject::connect(&window, &MainWindow::scheduleRequested, &window,
                     [&window](engine::ScheduleMode mode) { OpenScheduleSetup(window.state(), window, mode); });
    QObject::connect(&window, &MainWindow::replanRequested, &window, [&window] { OpenReplan(window.state(), window); });
    wireOverviews(window, window.state());
    wireMatches(window, window.state());
    // After the match windows: the match window's Print and Export are connected to its printouts.
    wirePrinting(window, window.state());
}

} // namespace tandemx
