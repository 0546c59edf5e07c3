#pragma once
// "Herplannen vanaf ronde...": the rest of an accepted evening planned again with the played rounds kept,
// members who arrive late and members who leave early. The window asks; this does the work on a copy of
// the evening, which the organiser takes over or throws away.
#include "engine/Replan.h"
#include "state/AppState.h"

#include <functional>
#include <memory>
#include <vector>

namespace tandemx {

// A member of the list who could arrive: active in the men's or ladies' group of the key data and not
// among the evening's players (by club number).
struct Candidate {
    int position = 0; // in the member list
    int gender = engine::Men;
    QString name; // "A. Name"
};

struct ReplanChoice {
    int firstRound = 1; // K
    std::vector<int> arriving; // member list positions
    std::array<std::vector<int>, 2> leaving; // the evening's player numbers per gender
    int doublesRounds = -1; // the new totals (-1: as the evening)
    int mixedRounds = -1;
};

// The first round without typed games in the evening's match (1 without a match; one past the last
// round when every round has games).
int firstRoundWithoutGames(const AppState& state);
// Rounds from `round` on whose court scores in the evening's match are not all 0.
int roundsWithGamesFrom(const AppState& state, int round);
// Members who could arrive, in list order.
std::vector<Candidate> arrivalCandidates(const AppState& state);
// Display name of one of the evening's players.
QString playerName(const engine::ScheduleState& schedule, int gender, int number);

struct ReplanResult {
    std::unique_ptr<engine::ScheduleState> schedule; // the re-planned evening (nothing when refused)
    QString refusal; // why nothing was planned
    int failedRounds = 0; // rounds that could not be planned (reported through the messages)
};

// Plans rounds K and later on a copy of the evening: the arrivals' players get the numbers after the
// evening's, the leavers are out from K on. Messages of the calculation reach the user through the
// state's messages, as a fresh calculation's do; serveEvents, when given, is called every few milliseconds
// while it runs (the window serves its events there). The evening itself is not touched.
ReplanResult replanEvening(AppState& state, const ReplanChoice& choice, const std::function<void()>& serveEvents = {});

// Takes the re-planned evening over: it replaces the schedule, the games typed for rounds K and later in
// the evening's match are cleared (they stood where other people play now) and the evening is written.
void acceptReplan(AppState& state, std::unique_ptr<engine::ScheduleState> schedule, int firstRound);

} // namespace tandemx
