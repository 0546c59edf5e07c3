#pragma once
// Printing and text export in the desktop program: "&Print ledenlijst" and the member list's print
// buttons, "&Print" and "&Export" of the overview and match windows, and the options dialog of
// "&Print Opties" and "Pers.&Gegevens".
#include <QString>

#include <functional>

namespace tandemx {

namespace printing {
struct MemberListDocument;
}
struct AppState;
struct PrintingState;
class MatchWindow;
class OptionsWindow;
class OverviewWindow;
class MainWindow;

// Connects the main window's print and options commands and the overview window's print and export
// buttons.
void wirePrinting(MainWindow& window, AppState& state);

// The print state and the options dialog of the main window, created on first use.
PrintingState& printingState(MainWindow& window);
OptionsWindow& optionsForm(MainWindow& window, AppState& state);

// The member list as the grid shows it, what is being typed in a cell included (needs a member list
// and the main window's member view).
printing::MemberListDocument shownMemberList(MainWindow& window, AppState& state);

// What the commands do.
void printMemberList(MainWindow& window, AppState& state);
void printOverview(MainWindow& window, OverviewWindow& form, AppState& state);
void exportOverview(MainWindow& window, OverviewWindow& form, AppState& state);
void printMatches(MainWindow& window, MatchWindow& form, AppState& state);
// The match window's "&Export": a text file, or the season standings as CSV or .xlsx.
void exportMatches(MainWindow& window, MatchWindow& form, AppState& state);
// "Leden exporteren...": the member list (the column set the grid shows) as CSV or .xlsx.
void exportMemberList(MainWindow& window, AppState& state);

} // namespace tandemx
