// The late-start mend (see LateStartMend in ScheduleTables.h). A round whose search ends without a
// valid choice while a late starter is available is searched again, by the same search, with the late
// starters left out of the balance rule's minimum. Both engines mend alike: the fast engine's subtree
// tests draw their balance scenarios with the same players left out (BalanceScenarios), so both take
// the same first choice. Where the search again finds nothing, the round keeps the literal search's
// outcome (a search that ends without a choice leaves the same result and working pool whatever rule
// it checked), and the failure names the players and their codes.
#include "../messages/MessageTable.h"
#include "FixedText.h"
#include "ScheduleEngine.h"

#include <algorithm>

namespace tandemx::engine {

int lateStartRounds(uint8_t code)
{
    if (code >= 10 && code < 64)
        return code % 10;
    if (code >= 164)
        return 2;
    if (code >= 114)
        return 1;
    return 0;
}

void appendPlayerCode(FixedText& text, uint8_t code)
{
    if (code == 0)
        return;
    if (code < 64) {
        text << int(code);
        return;
    }
    const int suffix = code >= 164 ? 2 : code >= 114 ? 1 : 0;
    const char letter[1] = {char(code - 50 * suffix)};
    text << std::string_view(letter, 1);
    if (suffix > 0)
        text << suffix;
}

bool ScheduleEngine::markLateStarters(int gender, const AvailabilityRecord& availability)
{
    auto& exempt = s_.lateStart.exempt[size_t(gender)];
    exempt.reset();
    const auto& firstRound = s_.lateStart.firstRound[size_t(gender)];
    for (int j = 1; j <= s_.players(gender); ++j)
        if (firstRound[size_t(j)] > 1 && isAvailable(availability.player[size_t(j)]))
            exempt.set(size_t(j));
    return exempt.any();
}

bool ScheduleEngine::hasLateStarters() const
{
    for (int g = Men; g <= Ladies; ++g)
        for (int j = 1; j <= std::max(s_.players(g), s_.replan.active ? s_.replan.players[size_t(g)] : 0); ++j)
            if (s_.lateStart.firstRound[size_t(g)][size_t(j)] > 1)
                return true;
    return false;
}

void ScheduleEngine::MendLateStartDoubles(int gender, int courts)
{
    if (s_.SolutionFound || s_.TooFewPlayers || s_.TooManyMustPlay || courts <= 0)
        return;
    const int round = s_.CurrentRound;
    if (!markLateStarters(gender, s_.RoundAvailability[size_t(gender)][size_t(round)]))
        return;
    SearchDoublesRound(gender, courts);
    s_.lateStart.exempt[size_t(gender)].reset();
    if (s_.SolutionFound)
        s_.lateStart.mended[size_t(gender)] |= uint32_t(1) << round;
}

void ScheduleEngine::MendLateStartMixed(int courts, int overallRound)
{
    const bool groupVsGroup = s_.Settings.PlayOptions & PlayOption::GroupVsGroup;
    // Without the balance rule (group against group) a late starter cannot be what blocks the round.
    if (s_.SolutionFound || s_.TooFewPlayers || s_.TooManyMustPlay || courts <= 0 || groupVsGroup)
        return;
    const bool men = markLateStarters(Men, s_.mixedAvailability[Men]);
    const bool ladies = markLateStarters(Ladies, s_.mixedAvailability[Ladies]);
    if (!men && !ladies)
        return;
    // The search filters the pool in place: it starts again from the pool as the round found it.
    auto& pool = s_.MixedPairPool;
    const auto& before = s_.lateStart.mixedPool;
    pool.count = before.count;
    std::copy_n(before.pairs.begin() + 1, before.count, pool.pairs.begin() + 1);
    SearchMixedRound(courts, overallRound);
    if (s_.VariedPairs && !stopRequested())
        MendMixedRound(courts, overallRound);
    s_.lateStart.exempt[Men].reset();
    s_.lateStart.exempt[Ladies].reset();
    if (s_.SolutionFound)
        s_.lateStart.mended[MixedDoubles] |= uint32_t(1) << overallRound;
}

// After a round that stays without a solution: the late starters who were available and whom the
// search, with the mend, could not place. (A round with too few players or too many who must play
// fails whatever the balance rule says: the code is not what blocked it.)
void ScheduleEngine::reportLateStarters(int category, int round)
{
    if (s_.TooFewPlayers || s_.TooManyMustPlay)
        return;
    FixedText names;
    int named = 0;
    for (int g = Men; g <= Ladies; ++g) {
        if (category != MixedDoubles && g != category)
            continue;
        const AvailabilityRecord& availability =
            category == MixedDoubles ? s_.mixedAvailability[size_t(g)] : s_.RoundAvailability[size_t(g)][size_t(round)];
        for (int j = 1; j <= s_.players(g); ++j) {
            const TNaamObj& player = s_.PlayerTable[size_t(g)][size_t(j)];
            const int first = s_.lateStart.firstRound[size_t(g)][size_t(j)];
            const uint8_t code = s_.Settings.ScheduleMode == ScheduleMode::Names ? player.PlayerCode : 0;
            if (first <= 1 || !isAvailable(availability.player[size_t(j)]))
                continue;
            names << (named++ > 0 ? ", " : "") << trimmedName(player.firstName.view()) << " "
                  << trimmedName(player.lastName.view()) << " (";
            // A late arrival of a re-plan has no code that says so.
            if (lateStartRounds(code) + 1 == first)
                appendPlayerCode(names, code);
            else
                names << "vanaf ronde " << first;
            names << ")";
        }
    }
    if (named == 0)
        return;
    FixedText text;
    text << messageText(45) << names.view();
    if (round >= 1 && round <= 20) {
        text << " in ronde :";
        text.padded(round, 2);
    }
    host_.showBericht(text.view(), Bericht::Error, Bericht::ButtonsOk);
    host_.setLastErrorState(round);
}

std::string_view ScheduleEngine::trimmedName(std::string_view name)
{
    while (!name.empty() && name.back() == ' ')
        name.remove_suffix(1);
    while (!name.empty() && name.front() == ' ')
        name.remove_prefix(1);
    return name;
}

} // namespace tandemx::engine
