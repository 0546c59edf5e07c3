/*
 * Hooks the main window's overview requests and its "Uitvoer Games" match command to openOverview.
 * Both commands end up in the one overview window from resultsForm.
 */
#include "forms/shell/ResultsWiring.h"

#include "forms/schedule/OverviewWindow.h"
#include "forms/shell/MainWindow.h"
#include "forms/shell/ProgramWindows.h"
#include "forms/shell/WindowList.h"
#include "overviews/OverviewTexts.h"

namespace tandemx {

namespace {
constexpr int UitvoerGames = 5; // the "&Match" command "Uitvoer Games"
}

OverviewWindow& resultsForm(MainWindow& window, AppState&) { return window.windows().resultsForm(); }

void openOverview(MainWindow& window, AppState& state, overviews::OverviewKind kind)
{
    OverviewWindow& form = resultsForm(window, state);
    // A visible window keeps the overview it already shows, and `kind` is ignored.
    if (form.isVisible()) {
        form.raise();
        form.activateWindow();
        return;
    }
    form.ShowOverview(kind);
}

void wireOverviews(MainWindow& window, AppState& state)
{
    // firstWiring keeps repeated calls from connecting the slots twice, which would run each
    // command twice.
    if (!window.windows().firstWiring(ProgramWindows::Wiring::Overviews))
        return;
    QObject::connect(&window, &MainWindow::overviewRequested, &window,
                     [&window, &state](overviews::OverviewKind kind) { openOverview(window, state, kind); });
    // Only UitvoerGames is handled here, and only while the match command group is on; other
    // commands are ignored.
    QObject::connect(&window, &MainWindow::matchCommandRequested, &window, [&window, &state](MatchCommand command) {
        // Without tonight's schedule the match window shows the standings instead (MatchWiring).
        if (command == MatchCommand::UitvoerGames && window.matchGroupOn())
            openOverview(window, state, overviews::GamesOverview);
    });
}

} // namespace tandemx
