#include "forms/shell/MatchWiring.h"
#include "forms/shell/ScheduleWiring.h"
#include "state/MatchCommands.h"

#include "forms/matches/GameInputWindow.h"
#include "forms/matches/MatchSelectionDialog.h"
#include "forms/matches/MatchWindow.h"
#include "forms/schedule/OverviewWindow.h"
#include "forms/schedule/ScheduleSetupWindow.h"
#include "forms/shell/MainWindow.h"
#include "forms/shell/ProgramWindows.h"
#include "forms/shell/ResultsWiring.h"
#include "forms/shell/WindowList.h"
#include "matches/MatchMembers.h"
#include "matches/MatchScores.h"
#include "state/Evening.h"

#include <QAction>

namespace tandemx {

namespace {
const QString MatchWindowHint = QStringLiteral("Selecteer MatchScore venster");
}

MatchWindows::MatchWindows(MainWindow& window, AppState& state) : QObject(&window), window_(window), state_(state)
{
    setObjectName(QStringLiteral("MatchWindows"));
}

MatchWindows* MatchWindows::of(MainWindow& window) { return &window.windows().matchWindows(); }

MatchSelectionDialog& MatchWindows::selection()
{
    if (!selection_)
        selection_ = new MatchSelectionDialog(state_, &window_);
    return *selection_;
}

MatchWindow& MatchWindows::matchForm()
{
    if (matchForm_)
        return *matchForm_;
    matchForm_ = new MatchWindow(state_, &window_);
    MainWindow* main = &window_;
    MatchWindow* form = matchForm_;
    connect(form, &MatchWindow::lastMatchOpen, main, [main] {
        if (!main->matchItems.empty())
            main->matchItems.front()->setEnabled(false); // "&Nieuwe Match"
    });
    connect(form, &MatchWindow::closing, main, [main, form] {
        main->windowList()->remove(form);
        main->activateWindow();
    });
    return *matchForm_;
}

GameInputWindow& MatchWindows::gameInputForm()
{
    if (gameInput_)
        return *gameInput_;
    gameInput_ = new GameInputWindow(state_, &window_);
    MainWindow* main = &window_;
    GameInputWindow* form = gameInput_;
    AppState* state = &state_;
    connect(form, &GameInputWindow::scoresAccepted, main, [main, state] {
        if (!main->matchItems.empty())
            main->matchItems.front()->setEnabled(false); // "&Nieuwe Match"
        if (state->evening.accepted) {
            state->evening.gamesNotCopied = true;
            saveEvening(*state);
        }
    });
    connect(form, &GameInputWindow::closing, main, [main, form] {
        main->windowList()->remove(form);
        main->activateWindow();
    });
    return *gameInput_;
}

bool MatchWindows::matchChosen() const
{
    const MatchData& data = state_.matches;
    return chosenMatch_ > 0 && data.CurrentMatch.match == chosenMatch_ && data.memberFile == chosenFile_
        && data.match(chosenMatch_) != nullptr;
}

int MatchWindows::chosenMatchRounds() const
{
    return matchChosen() ? state_.matches.CurrentMatch.header.MatchRounds : 0;
}

void MatchWindows::markChosen(bool chosen)
{
    chosenMatch_ = chosen ? state_.matches.CurrentMatch.match : 0;
    chosenFile_ = state_.matches.memberFile;
}

void MatchWindows::command(MatchCommand command)
{
    switch (command) {
    case MatchCommand::NieuweMatch: selectAndOpenMatch(MatchSelectionDialog::NewMatch); break;
    case MatchCommand::OpenMatch: selectAndOpenMatch(MatchSelectionDialog::OpenMatch); break;
    case MatchCommand::VerwijderMatch: DeleteLastMatch(state_, state_.matches, true); break;
    case MatchCommand::InvoerGames: gameInput(); break;
    case MatchCommand::KopieVanGames: copyScores(); break;
    case MatchCommand::UitvoerGames: break;
    }
}

void MatchWindows::eveningChanged()
{
    // Its rows and names are those of the plan that was; what was typed is stored before the change.
    if (gameInput_ && gameInput_->isVisible())
        gameInput_->Schrap();
}

void MatchWindows::scoresCopied()
{
    if (matchForm_ && matchForm_->isVisible())
        matchForm_->showCopiedScores();
}

void MatchWindows::membersChanged()
{
    if (matchForm_ && matchForm_->isVisible())
        matchForm_->showCopiedScores();
}

bool MatchWindows::storeTypedScores() { return !gameInput_ || !gameInput_->isVisible() || gameInput_->storeRound(); }

void MatchWindows::closeWindows()
{
    if (matchForm_ && matchForm_->isVisible())
        matchForm_->Schrap();
    if (gameInput_ && gameInput_->isVisible())
        gameInput_->Schrap();
    markChosen(false);
}

void MatchWindows::selectAndOpenMatch(MatchSelectionDialog::Kind kind)
{
    const bool chosen = selection().SelectMatch(kind);
    markChosen(chosen);
    if (!chosen)
        return;
    tieChosenMatch(kind);
    // A match window that is open goes first, without taking anything over.
    MatchWindow& form = matchForm();
    if (form.isVisible())
        form.Schrap();
    form.OpenMatchForm();
    window_.windowList()->add(&form, MatchWindowHint);
    if (form.matchNumber() == MatchWindow::LastMatch && !window_.matchItems.empty())
        window_.matchItems.front()->setEnabled(false);
}

void MatchWindows::showStandings()
{
    if (!state_.matches.current())
        return;
    MatchWindow& form = matchForm();
    if (form.isVisible()) {
        form.raise();
        form.activateWindow();
        return;
    }
    form.OpenMatchForm();
    window_.windowList()->add(&form, MatchWindowHint);
    if (form.matchNumber() == MatchWindow::LastMatch && !window_.matchItems.empty())
        window_.matchItems.front()->setEnabled(false);
}

void MatchWindows::tieChosenMatch(MatchSelectionDialog::Kind kind)
{
    if (!state_.evening.accepted)
        return;
    const int chosen = state_.matches.CurrentMatch.match;
    const int tied = state_.evening.matchNr;
    if (chosen == tied)
        return;
    if (tied == 0 || !state_.matches.match(tied)) {
        // A new match is made for tonight; an older one is opened to be looked at or printed, unless it
        // carries tonight's date (the first match of a season is made with the club).
        const TMatchCalcObj* match = state_.matches.match(chosen);
        if (kind != MatchSelectionDialog::OpenMatch
            || (match && match->header.matchDate() == matchDateText(state_.playDate)))
            tieEvening(state_, chosen);
        if (gameInputMatch_ != state_.evening.matchNr)
            eveningChanged();
        return;
    }
    if (kind != MatchSelectionDialog::NewMatch)
        return;
    if (state_.messages.ask(QStringLiteral("Het schema van deze avond hoort bij match ") + QString::number(tied)
                            + QStringLiteral(".\rGames van deze avond voortaan invoeren in match ")
                            + QString::number(chosen) + QStringLiteral(" ?"))) {
        tieEvening(state_, chosen);
        eveningChanged();
    }
}

bool MatchWindows::toEveningMatch()
{
    MatchData& data = state_.matches;
    int nr = state_.evening.accepted ? state_.evening.matchNr : 0;
    if (nr == 0 || !data.match(nr)) {
        // The evening has no match yet: the user picks the one its games go to. A match opened before
        // only to be looked at is not taken without asking; without an evening the chosen match serves.
        if (state_.evening.accepted || !matchChosen())
            markChosen(selection().SelectMatch(MatchSelectionDialog::FromGameInput));
        if (!matchChosen())
            return false;
        if (state_.evening.accepted)
            tieEvening(state_, data.CurrentMatch.match);
        return true;
    }
    if (data.CurrentMatch.match == nr)
        return true;
    if (matchForm_ && matchForm_->isVisible()) {
        // The match window works on the match it shows; the evening's games are not typed beside it.
        state_.messages.showBericht(QStringLiteral("Het matchvenster toont match ")
                                        + QString::number(data.CurrentMatch.match)
                                        + QStringLiteral(".\rDe games van deze avond horen bij match ")
                                        + QString::number(nr) + QStringLiteral(": sluit eerst het matchvenster."),
                                    Warning, Btn::OK, 0);
        return false;
    }
    LoadHeader(data, nr);
    data.CurrentMatch.match = nr;
    markChosen(true);
    return true;
}

void MatchWindows::gameInput()
{
    if (gameInput_ && window_.windowList()->isOpen(gameInput_)) {
        window_.windowList()->raise(gameInput_);
        return;
    }
    if (!toEveningMatch())
        return;
    const CurrentMatchState& current = state_.matches.CurrentMatch;
    GameInputWindow& form = gameInputForm();
    if (!form.OpenGameInput(current.match, current.header.InputMode))
        return;
    gameInputMode_ = form.inputMode();
    gameInputMatch_ = current.match;
    window_.windowList()->add(&form);
}

void MatchWindows::copyScores()
{
    if (state_.evening.accepted && state_.evening.matchNr != 0 && !toEveningMatch())
        return;
    const MemberList* members = state_.club.members ? &*state_.club.members : nullptr;
    if (members)
        followMembers(state_.matches, *members);
    const engine::ScheduleState& schedule = *state_.schedule;
    const auto positions = members ? playerPositions(*members, schedule) : std::nullopt;
    if (!positions) {
        // The member list no longer agrees with the schedule: nobody can be credited safely.
        state_.messages.showBericht(matchMessage(NoPairFound), Error, Btn::OK, 0);
        return;
    }
    // The mode the games were typed in: the game input's last, or, when it has not been opened for this
    // match since the program started (an evening brought back after a restart), the match's own.
    const int inputMode = gameInputMatch_ == state_.matches.CurrentMatch.match
        ? gameInputMode_
        : int(state_.matches.CurrentMatch.header.InputMode);
    if (!CopyScoresToMatch(state_.matches, schedule, state_.playDate, inputMode, *positions, state_.club.memberCount(),
                           state_.messages))
        return;
    window_.windows().scoresCopied();
    if (state_.evening.accepted && state_.evening.gamesNotCopied) {
        state_.evening.gamesNotCopied = false;
        saveEvening(state_);
    }
    state_.messages.showInfo(QStringLiteral("Kopie van Games gelukt"));
}

void wireMatches(MainWindow& window, AppState& state)
{
    if (!window.windows().firstWiring(ProgramWindows::Wiring::Matches))
        return;
    MatchWindows* windows = &window.windows().matchWindows();
    MainWindow* main = &window;
    QObject::connect(&window, &MainWindow::matchCommandRequested, windows, [windows, main](MatchCommand command) {
        // "Uitvoer Games" opens the overview window of tonight's games; before there is a schedule it
        // shows the standings of the last match.
        if (command != MatchCommand::UitvoerGames)
            windows->command(command);
        else if (!main->matchGroupOn())
            windows->showStandings();
    });
    scheduleForm(state, window).matchRounds = [windows] { return windows->chosenMatchRounds(); };
    // The games overview shows the games of the current match.
    OverviewWindow& overview = resultsForm(window, state);
    overview.matchNumber = [&state] { return state.matches.current() ? state.matches.CurrentMatch.match : 0; };
    overview.games = [&state](int round, int court, int place) {
        const TMatchCalcObj* match = state.matches.current();
        if (!match || round < 1 || round >= int(match->scores.size()) || court < 1 || court > MaxScoreCourts
            || place < 1 || place > ScorePlaces)
            return 0;
        return int(match->scores[size_t(round)].at(court, place));
    };
}

} // namespace tandemx
