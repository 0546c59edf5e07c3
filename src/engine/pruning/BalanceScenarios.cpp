/*
 * Builds, per gender, up to three balance scenarios for the round and marks each player Free, In
 * or Out in each one. For each level L, it derives the statuses from TimesPlayed, then forces the
 * must-play players In and drops any scenario that had one of them Out. A player is blocked when
 * every kept scenario has them Out, and also when no scenario is kept.
 */
#include "BalanceScenarios.h"

#include <algorithm>

namespace tandemx::engine::pruning {

void BalanceScenarios::prepare(const ScheduleState& s, int gender, int mustPlayGender, int minStart, bool balance)
{
    const bool mixed = gender < 0;
    for (int g = Men; g <= Ladies; ++g) {
        if (!mixed && g != gender)
            continue;
        const int n = s.players(g);
        // A mixed round reads the overall availability; a doubles round reads the current round's.
        const AvailabilityRecord& avail =
            mixed ? s.mixedAvailability[size_t(g)] : s.RoundAvailability[size_t(g)][size_t(s.CurrentRound)];
        const auto& T = s.Counters[size_t(g)].TimesPlayed;
        const auto& exempt = s.lateStart.exempt[size_t(g)];
        auto isCounted = [&](int j, uint8_t a) { return a != 2 && a != 3 && !exempt.test(size_t(j)); };
        // Example: available and counted players with TimesPlayed 3 and 4 give lo = 3 and hi =
        // min(R, 4), so L runs over 3..4 when R >= 4.
        int maxT = -1, minT = 1 << 20, counted = 0;
        for (int j = 1; j <= n; ++j) {
            const uint8_t a = avail.player[size_t(j)];
            if (!isAvailable(a))
                continue;
            maxT = std::max<int>(maxT, T[size_t(j)]);
            if (isCounted(j, a)) {
                minT = std::min<int>(minT, T[size_t(j)]);
                ++counted;
            }
        }
        const bool drawBalance = balance && counted > 0;
        // Without drawing, lo = hi = 0 yields one scenario with only must-play entries; if hi <
        // lo, no scenario is kept.
        const int lo = drawBalance ? maxT - 1 : 0;
        const int hi = drawBalance ? std::min(minStart, minT + 1) : 0;
        const auto& mustPlay = s.MustPlayList[size_t(g)];
        int scenarios = 0;
        for (int L = lo; L <= hi; ++L) {
            // The slot advances only when the scenario holds, so a dropped scenario's slot is
            // reused by the next L.
            auto& st = status_[size_t(g)][size_t(scenarios)];
            for (int j = 0; j <= n; ++j) {
                st[size_t(j)] = Free;
                const uint8_t a = avail.player[size_t(j)];
                if (!drawBalance || j == 0 || !isAvailable(a))
                    continue;
                if (T[size_t(j)] == L + 1)
                    st[size_t(j)] = Out;
                else if (isCounted(j, a) && T[size_t(j)] == L - 1)
                    st[size_t(j)] = In;
            }
            bool holds = true;
            if (g == mustPlayGender) {
                for (int i = 1; i <= mustPlay.count; ++i) {
                    uint8_t& m = st[mustPlay.player[size_t(i)]];
                    if (m == Out)
                        holds = false;
                    // A must-play player found Out is still set In, but the scenario is then not
                    // counted.
                    m = In;
                }
            }
            if (holds)
                ++scenarios;
        }
        scenarios_[size_t(g)] = scenarios;
        for (int j = 0; j <= n; ++j) {
            bool out = true;
            for (int sc = 0; sc < scenarios && out; ++sc)
                out = status_[size_t(g)][size_t(sc)][size_t(j)] == Out;
            blocked_[size_t(g)][size_t(j)] = out;
        }
    }
}

} // namespace tandemx::engine::pruning
