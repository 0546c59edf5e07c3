/*
 * Links the main window's overview requests and its match commands to the results form. The form
 * comes from the window's ProgramWindows, which creates it on first use. The links are made only
 * while firstWiring allows it for the Overviews wiring. A request made while the form is visible
 * only brings that form to the front.
 */
#include "forms/ResultsWiring.h"

#include "forms/ProgramWindows.h"
#include "forms/TResultsForm.h"
#include "forms/TTandem12X.h"
#include "forms/WindowList.h"
#include "overviews/OverviewTexts.h"

namespace tandemx {

namespace {
constexpr int UitvoerGames = 5; // the "&Match" command "Uitvoer Games"
}

// The AppState argument is not used. The form is created on the first call and reused afterwards.
TResultsForm& resultsForm(TTandem12X& window, AppState&) { return window.windows().resultsForm(); }

void openOverview(TTandem12X& window, AppState& state, overviews::OverviewKind kind)
{
    TResultsForm& form = resultsForm(window, state);
    // A visible form is raised as it is. The requested kind is then not applied.
    if (form.isVisible()) {
        form.raise();
        form.activateWindow();
        return;
    }
    form.ShowOverview(kind);
}

void wireOverviews(TTandem12X& window, AppState& state)
{
    // Nothing is connected when firstWiring returns false. The lambdas capture window and state by
    // reference, so both must outlive these connections.
    if (!window.windows().firstWiring(ProgramWindows::Wiring::Overviews))
        return;
    QObject::connect(&window, &TTandem12X::overviewRequested, &window,
                     [&window, &state](overviews::OverviewKind kind) { openOverview(window, state, kind); });
    // Only the games command, and only with the match group on, opens an overview here. Every
    // other command is left to other handlers.
    QObject::connect(&window, &TTandem12X::matchCommandRequested, &window, [&window, &state](MatchCommand command) {
        // Without tonight's schedule the match window shows the standings instead (MatchWiring).
        if (command == MatchCommand::UitvoerGames && window.matchGroupOn())
            openOverview(window, state, overviews::GamesOverview);
    });
}

} // namespace tandemx
