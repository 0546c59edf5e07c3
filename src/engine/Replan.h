#pragma once
// Re-planning the rest of an accepted evening: rounds 1..K-1 stay exactly as they were played; rounds
// K and later are planned by the same calculation, continuing from the state the played rounds left
// (the pools, play counts, pauses, met sets and histories are made again from the played rounds, round
// by round, the way the calculation makes them). Players who arrive get the numbers after the
// evening's players and count as players who sat out every round before K; players who leave are
// unavailable from K on. The spreading pass, when on, moves only courts of rounds K and later.
//
// The calculation works on the state in place, as a fresh one does: a window re-plans a copy of the
// evening's state and takes it over only when the organiser accepts it. Failures are shown through the
// host as in a fresh calculation (round messages, the closing text with the failed rounds).
#include "ScheduleHost.h"
#include "ScheduleTables.h"

#include <bitset>

namespace tandemx::engine {

struct ReplanRequest {
    // K: the first round to plan again (2..: rounds 1..K-1 are kept; 1 plans the whole evening).
    int32_t firstRound = 1;
    // Players per gender who arrive at K. The caller writes their PlayerTable entries (names and codes
    // with players with names) after the evening's players before the call.
    std::array<int32_t, 2> arrivals{};
    // The evening's players per gender (numbers 1..) who leave from K on.
    std::array<std::bitset<MaxPlayers + 1>, 2> leavers{};
    // The new totals of doubles and mixed rounds (-1: as the evening).
    int32_t doublesRounds = -1;
    int32_t mixedRounds = -1;
    // Courts of the rounds from K on (-1: the evening's courts per round, and the courts of its last
    // doubles or mixed round for rounds it did not have). A number splits over men and ladies as the
    // set-up proposes, by the players present.
    int32_t courts = -1;
};

// What keeps the request from being planned on this evening (a Dutch text for the organiser), or
// nullptr.
const char* ReplanRefusal(const ScheduleState& evening, const ReplanRequest& request);

// Re-plans the evening in `state` (the accepted evening: its settings, PlayerTable, CourtsPerRound and
// ScheduleTable, with the arrivals' entries written). False, with the refusal shown as a warning and
// nothing changed, when ReplanRefusal refuses; otherwise runs the calculation and returns true (the
// rounds that could not be planned are reported as a fresh calculation reports them).
bool ReplanSchedule(ScheduleState& state, ScheduleHost& host, const ReplanRequest& request);

} // namespace tandemx::engine
