/*
 * Runs one scenario's test in three stages, cheapest first, and returns at the first that fails.
 * The first stage checks for chosen players left out and for too many owed players. The second
 * checks for too few free players with a usable pair from the cursor on. The third matches the
 * owed players to distinct partners. Each stage adds the pool entries it looked at to
 * work.lookWork.
 */
#include "ScenarioTest.h"

#include "BalanceScenarios.h"
#include "Bits.h"
#include "PlayerPositions.h"

#include <algorithm>

namespace tandemx::engine::pruning {

bool ScenarioTest::holds(const SearchView& view, int g, int scenario, int cursor, int slots, SearchWork& work)
{
    return view.mixed ? holdsIn<true>(view, g, scenario, cursor, slots, work)
                      : holdsIn<false>(view, g, scenario, cursor, slots, work);
}

template <bool Mixed>
bool ScenarioTest::holdsIn(const SearchView& view, int g, int scenario, int cursor, int slots, SearchWork& work)
{
    const ScheduleState& s = view.state;
    const auto& pool = view.pool;
    constexpr bool mixed = Mixed;
    const auto& scenarios = view.scenarios;
    const auto& st = scenarios.status(g, scenario);
    const auto& chosen = s.inChosen[size_t(g)];
    // Partners are of the other gender in mixed and of the same gender in doubles.
    const int og = mixed ? 1 - g : g;
    const auto& otherChosen = s.inChosen[size_t(og)];
    const auto& otherBlocked = scenarios.blocked(og);
    const int n = s.players(g);
    const int32_t* entry = view.positions.entries();
    const auto& start = view.positions.start(g);

    work.lookWork += n;
    // A partner is usable when not yet chosen and, in mixed, not blocked in every scenario, or in
    // doubles, not out in this one.
    auto usable = [&](int v) {
        return !otherChosen[size_t(v)] && (mixed ? !otherBlocked[size_t(v)] : st[size_t(v)] != BalanceScenarios::Out);
    };
    // No chosen player may be excluded; the players still owed a place must fit.
    int owed = 0;
    for (int j = 1; j <= n; ++j) {
        if (chosen[size_t(j)]) {
            if (st[size_t(j)] == BalanceScenarios::Out)
                return false;
        } else if (st[size_t(j)] == BalanceScenarios::In) {
            // need_ is filled from index 1; owed ends as the count of players this scenario has in
            // who are not chosen yet.
            need_[size_t(++owed)] = uint8_t(j);
        }
    }
    if (owed > slots)
        return false;
    // Enough free players with a usable pair at or after the cursor.
    int free = 0;
    int64_t looked = 0;
    for (int j = 1; j <= n && free < slots; ++j) {
        if (chosen[size_t(j)] || st[size_t(j)] == BalanceScenarios::Out)
            continue;
        // Player j's entries run from start[j] to start[j+1]-1 in ascending pool position, so
        // scanning from the last one back stops at the first below the cursor.
        const int last = start[size_t(j) + 1] - 1;
        int e = last;
        for (; e >= start[size_t(j)] && entry[e] >= cursor; --e) {
            if (usable(partnerIn(pool[entry[e]], mixed, g, j))) {
                ++free;
                break;
            }
        }
        looked += last - e + 1;
    }
    work.lookWork += looked;
    if (free < slots)
        return false;
    if (owed == 0)
        return true;
    // Every owed player gets his own partner (augmenting paths).
    auto& partnerOf = partnerOf_[size_t(og)];
    auto& visited = visited_[size_t(og)];
    // 0 marks a partner no owed player holds; players are numbered from 1.
    for (int v = 1; v <= s.players(og); ++v)
        partnerOf[size_t(v)] = 0;
    struct Augment {
        const PairList<MaxMixedPairs>& pool;
        const int32_t* entry;
        const std::array<int32_t, MaxPlayers + 2>& start;
        std::array<int16_t, MaxPlayers + 1>& partnerOf;
        std::array<int32_t, MaxPlayers + 1>& visited;
        decltype(usable)& isUsable;
        int g, cursor, stamp;
        int64_t& looked; // the pairs looked at
        bool operator()(int u)
        {
            const int32_t* const end = entry + start[size_t(u) + 1];
            const int32_t* first = std::lower_bound(entry + start[size_t(u)], end, cursor);
            // A partner nobody has yet first, then the augmenting paths through taken partners.
            for (const int32_t* e = first; e != end; ++e) {
                const int v = partnerIn(pool[*e], Mixed, g, u);
                if (partnerOf[size_t(v)] == 0 && isUsable(v)) {
                    partnerOf[size_t(v)] = int16_t(u);
                    looked += e - first + 1;
                    return true;
                }
            }
            looked += end - first;
            for (const int32_t* e = first; e != end; ++e) {
                ++looked;
                const int v = partnerIn(pool[*e], Mixed, g, u);
                if (visited[size_t(v)] == stamp || !isUsable(v))
                    continue;
                visited[size_t(v)] = stamp;
                // Either v is free or the owed player holding v can move to another partner, in
                // which case v passes to u.
                if (partnerOf[size_t(v)] == 0 || (*this)(partnerOf[size_t(v)])) {
                    partnerOf[size_t(v)] = int16_t(u);
                    return true;
                }
            }
            return false;
        }
    };
    looked = 0;
    Augment augment{pool, entry, start, partnerOf, visited, usable, g, cursor, 0, looked};
    bool matched = true;
    // Example: owed players 3 and 5 whose only usable partner is 7. Player 3 takes 7; for 5 the
    // first pass finds no free partner, the second visits 7 and tries to move 3, who has nowhere
    // else, so the matching fails and the scenario cannot hold.
    for (int i = 1; i <= owed && matched; ++i) {
        // A fresh stamp per owed player keeps visited valid without clearing it.
        augment.stamp = ++stamp_;
        matched = augment(need_[size_t(i)]);
    }
    work.lookWork += looked;
    return matched;
}

} // namespace tandemx::engine::pruning
