/*
 * Computes an evening's schedule: CalculateSchedule checks the run counts, then plans every
 * doubles round for men, then for ladies, then every mixed round, and optionally runs the
 * opponent-spreading pass. Each round follows the same path. The availability bytes are adjusted,
 * and the weight-sorted pair pool is split into eligible and paused pairs. A depth-first search
 * picks two pairs per court, and must-play and balance checks test the full choice. FormMatches
 * orders the pairs into matches and StoreRound writes them into ScheduleTable. Then the histories,
 * met sets and counters are updated, and the unchosen pairs are weighed and sorted as the next
 * round's pool. All state lives in s_, including the scratch the searches share (chosenPosition,
 * chosenCount, searchCursor, inChosen, pausedPairs), and all messages go through host_.
 */
#include "ScheduleEngine.h"

#include "../messages/MessageTable.h"
#include "FixedText.h"
#include "OpponentSpread.h"
#include "pruning/Workspace.h"

#include <algorithm>
#include <stdexcept>

namespace tandemx::engine {

// Court codes default to the court numbers 1..MaxCourts, with slot 0 left unused as in every
// 1-based table here; the category names carry spaces on both sides because progressLine and
// ShowFoutregel splice them between other words.
ScheduleState::ScheduleState()
{
    for (int k = 1; k <= MaxCourts; ++k)
        CourtCodes[size_t(k)] = k;
    Group1Code.assign("h");
    Group2Code.assign("d");
    CategoryName[0].assign(" Heren ");
    CategoryName[1].assign(" Dames ");
    CategoryName[2].assign(" Mixed ");
}

// ---------------------------------------------------------------------------------------------
// Messages, warning line, progress

void ScheduleEngine::ShowRoundMessage(int prefixNumber, int number, int round)
{
    // Message number 2 is the only one gated by the CourtWarnings option; every other number is
    // always shown.
    if (number == 2 && !(host_.keyDataOptions() & KeyOption::CourtWarnings))
        return;
    FixedText text;
    // Both the prefix and the message are looked up 21 places further on in the message table, so
    // message number 1 is text 22.
    if (prefixNumber != 0)
        text << messageText(prefixNumber + 21);
    // Round 0 gives the bare message, and rounds 1..20 add the round padded to two characters; any
    // other round value shows only the prefix, if there is one.
    if (round == 0) {
        text << messageText(number + 21);
    } else if (round >= 1 && round <= 20) {
        text << messageText(number + 21) << " in ronde :";
        text.padded(round, 2);
    }
    host_.showBericht(text.view(), Bericht::Error, Bericht::ButtonsOk);
    // The round (0 for none) is handed to the host as the last error state after every message.
    host_.setLastErrorState(round);
}

// Builds a warning line in one of three forms, picked by n: a bare text (0), a text with a round
// (1..10), or a text with category g and round (21..40); it shows nothing at all unless
// CourtWarnings is on.
void ScheduleEngine::ShowFoutregel(std::string_view a, int n, int g)
{
    if (!(host_.keyDataOptions() & KeyOption::CourtWarnings))
        return;
    FixedText text;
    if (n == 0)
        text << a;
    else if (n >= 1 && n <= 10)
        text << a << " Ronde : " << n;
    else if (n >= 21 && n <= 40)
        text << a << "," << s_.CategoryName[size_t(g)].view() << " Ronde : " << n;
    host_.showFoutregel(text.view());
    host_.setLastErrorState(n);
    // Every warning line waits through the host's delay before the calculation goes on, so a
    // series of warnings shows one at a time.
    host_.delay(500);
}

// The line lists every round so far, for example " Berekening Heren  in ronde : ,1,2,3" in round
// 3. Because it grows with the round, rounds after 7 pass the host the other pair of layout
// arguments.
void ScheduleEngine::progressLine(int category)
{
    if (!(host_.keyDataOptions() & KeyOption::ProgressMessages))
        return;
    FixedText text;
    text << " Berekening" << s_.CategoryName[size_t(category)].view() << " in ronde : ";
    for (int r = 1; r <= s_.CurrentRound; ++r)
        text << "," << r;
    if (s_.CurrentRound <= 7)
        host_.showProgressLine(text.view(), 45, 1);
    else
        host_.showProgressLine(text.view(), 65, 2);
    host_.delay(500);
}

pruning::Pruner* ScheduleEngine::fastPruner() const
{
    // Only the Fast engine uses the pruner kept in the state's search object; the Reference engine
    // gets nullptr, and every pruner call in the searches is guarded by that.
    return s_.Engine == EngineMode::Fast ? &s_.search->pruner : nullptr;
}

// Either of the two stop values ends the calculation.
bool ScheduleEngine::stopRequested() const { return s_.StopRequest == 27 || s_.StopRequest == 3; }

bool ScheduleEngine::userBreak() { return noteBreak(host_.breakTest()); }

// Turns a break the host reports into a stop. An existing stop value is left as it is, so the
// first stop recorded wins; the return value tells the search loop to leave at once.
bool ScheduleEngine::noteBreak(bool asked)
{
    if (!asked)
        return false;
    if (!stopRequested())
        s_.StopRequest = 27;
    return true;
}

void ScheduleEngine::reportFailure(int prefixNumber, int round)
{
    // The two flags that SearchDoublesRound and SearchMixedRound set take precedence and are shown
    // after the category prefix. Otherwise the prefix number itself is shown as the message, so a
    // failed men's round without a flag shows the men's prefix text.
    if (s_.TooFewPlayers)
        ShowRoundMessage(prefixNumber, RoundMessage::TooFewPlayers, round);
    else if (s_.TooManyMustPlay)
        ShowRoundMessage(prefixNumber, RoundMessage::TooManyMustPlay, round);
    else
        ShowRoundMessage(0, prefixNumber, round);
}

// ---------------------------------------------------------------------------------------------
// Availability and court checks

void ScheduleEngine::BuildRoundAvailability(int gender)
{
    // Every player starts in round 1, unless the Names mode gives them a later start from their
    // code through lateStartRounds.
    const int n = s_.players(gender);
    auto& firstRound = s_.lateStart.firstRound[size_t(gender)];
    firstRound.fill(1);
    if (s_.Settings.ScheduleMode == ScheduleMode::Names)
        for (int j = 1; j <= n; ++j)
            firstRound[size_t(j)] = uint8_t(lateStartRounds(s_.PlayerTable[size_t(gender)][size_t(j)].PlayerCode) + 1);
    // For each round this writes one byte per player and counts the players that codes 64 and up
    // exclude. In a mode other than Names every byte stays 24 and the count stays 0.
    for (int i = 1; i <= s_.TotalRounds; ++i) {
        AvailabilityRecord& rec = s_.RoundAvailability[size_t(gender)][size_t(i)];
        rec.count = 0;
        for (int j = 1; j <= n; ++j) {
            uint8_t& byte = rec.player[size_t(j)];
            byte = 24;
            if (s_.Settings.ScheduleMode != ScheduleMode::Names)
                continue;
            const int c = s_.PlayerTable[size_t(gender)][size_t(j)].PlayerCode;
            // Codes below 10 are used as the byte directly. For 10..63 the tens digit is the byte,
            // and in rounds up to the units digit the byte becomes units + 101. Code 37, for
            // example, gives 108 in rounds 1..7 and 3 from round 8 on.
            if (c < 10) {
                byte = uint8_t(c);
            } else if (c < 64) {
                byte = uint8_t(c / 10);
                if (c % 10 >= i)
                    byte = uint8_t(c % 10 + 101);
            } else {
                // Codes of 64 and up split into a round k and a suffix 0..2 by the bands 64, 114
                // and 164. Code 120, for example, gives k 6 and suffix 1: byte 102 in round 1, and
                // from round 7 on the player counts as unavailable with byte 0.
                int k, suffix;
                if (c < 114)
                    k = c - 64, suffix = 0;
                else if (c < 164)
                    k = c - 114, suffix = 1;
                else
                    k = c - 164, suffix = 2;
                if (k < i) {
                    ++rec.count;
                    byte = 0;
                }
                // The suffix check runs after the k check, so in a round where both apply the byte
                // ends as 102 while the player is still counted in rec.count.
                if (suffix >= i)
                    byte = 102;
            }
        }
    }
}

// Checks the run counts against the table bounds before any table is indexed by them. It returns a
// short reason text for the first check that fails, or nullptr when all pass; CheckCourts and
// CalculateSchedule both refuse on a non-null result.
const char* ScheduleEngine::RunInputsRefusal(const ScheduleState& s)
{
    const RunCounts& run = s.Run;
    if (run.NumMen < 0 || run.NumMen > MaxPlayers || run.NumLadies < 0 || run.NumLadies > MaxPlayers
        || run.NumMen + run.NumLadies > MaxPlayers)
        return "players outside 0..200";
    if (run.NumDoublesRounds < 0 || run.NumMixedRounds < 0 || run.NumDoublesRounds + run.NumMixedRounds > MaxRounds)
        return "rounds outside 0..24";
    if (run.NumCourts < 0 || run.NumCourts > MaxCourts)
        return "courts outside 0..32";
    // The totals must equal the sums of the counts, because loops over TotalPlayers and
    // TotalRounds index the same tables as the per-gender and per-kind loops.
    if (s.TotalPlayers != run.NumMen + run.NumLadies || s.TotalRounds != run.NumDoublesRounds + run.NumMixedRounds)
        return "totals that do not add up";
    // Men's and ladies' courts of one doubles round share one round record, so only their sum is
    // bounded.
    for (int r = 1; r <= run.NumDoublesRounds; ++r)
        if (s.CourtsPerRound.men[size_t(r)] + s.CourtsPerRound.ladies[size_t(r)] > MaxCourts)
            return "doubles courts of a round outside 0..32";
    for (int r = 1; r <= run.NumMixedRounds; ++r)
        if (s.CourtsPerRound.mixed[size_t(r)] > MaxCourts)
            return "mixed courts of a round outside 0..32";
    return nullptr;
}

// Returns false only on a refused input, with no message. Otherwise it builds both availability
// tables, warns about too few courts, lowers counts that are too high and returns true.
bool ScheduleEngine::CheckCourts()
{
    if (RunInputsRefusal(s_))
        return false;
    BuildRoundAvailability(Men);
    BuildRoundAvailability(Ladies);
    host_.setLastErrorState(0);
    const int D = s_.Run.NumDoublesRounds;
    for (int g = Men; g <= Ladies; ++g) {
        const int n = s_.players(g);
        auto& k = s_.courts(g);
        const auto& avail = s_.RoundAvailability[size_t(g)];
        for (int r = 1; r <= D; ++r) {
            // Two consecutive rounds together must offer a place to every player available in
            // them. With 20 players, none unavailable, and 2 courts in each round, for example, 4
            // * (2 + 2) = 16 < 20 gives the warning. The counts are left unchanged.
            if (r > 1
                && 4 * (k[size_t(r)] + k[size_t(r - 1)]) < n - avail[size_t(r)].count - avail[size_t(r - 1)].count)
                ShowFoutregel(messageText(26), r, g); // "Te weinig banen gekozen"
            if (n < 4 * k[size_t(r)]) {
                ShowFoutregel(messageText(27), r, g); // "Te veel banen gekozen  "
                // The count is lowered to the most courts the players fill, n / 4 rounded down: 14
                // players with 4 courts go down to 3.
                while (4 * k[size_t(r)] > n)
                    --k[size_t(r)];
                // NumCourts is recomputed from round 1's doubles courts whenever any round is
                // lowered.
                s_.Run.NumCourts = s_.CourtsPerRound.men[1] + s_.CourtsPerRound.ladies[1];
                host_.setLastErrorState(0);
            }
        }
    }
    const int M = s_.Run.NumMen, L = s_.Run.NumLadies;
    // On a tie in players the ladies are the smaller gender here.
    const int smaller = M < L ? Men : Ladies;
    const int n = s_.players(smaller);
    const auto& k = s_.courts(smaller);
    const auto& avail = s_.RoundAvailability[size_t(smaller)];
    auto& mixed = s_.CourtsPerRound.mixed;
    for (int r = 1; r <= s_.Run.NumMixedRounds; ++r) {
        const int R = D + r;
        const int uR = avail[size_t(R)].count;
        // For the first mixed round the previous round is the last doubles round; with no doubles
        // rounds, neither that count nor a two-round warning applies.
        const int uPrev = D > 0 ? avail[size_t(R - 1)].count : 0;
        if (r == 1 && D > 0) {
            // The round right after the doubles rounds adds its mixed places for the smaller
            // gender (two per court) to the four doubles places per court of the last doubles
            // round.
            if (2 * mixed[1] + 4 * k[size_t(D)] < n - uR - uPrev)
                ShowFoutregel(messageText(26), R, MixedDoubles);
        } else if (r >= 2) {
            if (2 * (mixed[size_t(r)] + mixed[size_t(r - 1)]) < n - uR - uPrev)
                ShowFoutregel(messageText(26), R, MixedDoubles);
        }
        // Two men and two ladies per court: the smaller gender also bounds the courts.
        const int smallerSize = std::min(M, L);
        // A round is over-courted when the total players cannot fill four places per court, or the
        // smaller gender cannot fill its two per court. With 5 men, 9 ladies and 3 courts, for
        // example, 6 > 5, so the count drops to 2.
        auto tooMany = [&] { return s_.TotalPlayers < 4 * mixed[size_t(r)] || 2 * mixed[size_t(r)] > smallerSize; };
        if (tooMany()) {
            ShowFoutregel(messageText(27), R, MixedDoubles);
            while (tooMany())
                --mixed[size_t(r)];
            host_.setLastErrorState(0);
        }
    }
    return true;
}

// ---------------------------------------------------------------------------------------------
// Driver

void ScheduleEngine::buildDoublesPool(int gender)
{
    // Builds every pair a < b in lexical order, n(n-1)/2 pairs: for 4 players that is (1,2),
    // (1,3), (1,4), (2,3), (2,4), (3,4). It also clears the gender's play counts, pauses and met
    // sets.
    const int n = s_.players(gender);
    auto& pool = s_.PairPool[size_t(gender)];
    pool.count = 0;
    for (int a = 1; a < n; ++a)
        for (int b = a + 1; b <= n; ++b)
            pool.append({uint8_t(a), uint8_t(b)});
    // Until a search builds it, the working pool is the fresh pool.
    auto& working = s_.WorkingPool[size_t(gender)];
    working.count = pool.count;
    // Both lists are 1-based, so the copy starts at index 1.
    std::copy_n(pool.pairs.begin() + 1, pool.count, working.pairs.begin() + 1);
    auto& c = s_.Counters[size_t(gender)];
    for (int j = 1; j <= n; ++j) {
        c.TimesPlayed[size_t(j)] = 0;
        c.PausedLastRound[size_t(j)] = 0;
        c.MetSet[size_t(j)].reset();
    }
}

bool ScheduleEngine::CalculateSchedule()
{
    // A refused input returns false with SolutionFound cleared and nothing else touched. Every
    // other path returns true, also after a stop or failed rounds, which are counted in
    // FailedRounds.
    if (RunInputsRefusal(s_)) {
        s_.SolutionFound = false;
        return false;
    }
    // Cleared before the first wait, so a Stop pressed while the working text shows is kept.
    s_.StopRequest = 0;
    s_.FailedRounds = 0;
    // The late-start mend state and the spreading state are reset for this run. The spreading pass
    // gets the first round it may touch and the history lengths as they stand before any round of
    // this run adds to them.
    s_.lateStart.mended = {};
    s_.spread.applied = false;
    s_.spread.firstRound = s_.replan.active ? s_.replan.firstRound : 1;
    s_.spread.historyStart = {s_.OpponentHistory[Men].count, s_.OpponentHistory[Ladies].count};
    s_.spread.mixedHistoryStart = s_.MixedOpponentHistory.count;
    host_.showWorkingText(1, " Ik ben aan het rekenen ....  wacht");
    host_.delay(100);
    // ScheduleBusy is cleared only at the end of a complete run; every stop returns with it still
    // set.
    s_.ScheduleBusy = true;
    buildDoublesPool(Men);
    // Every round's category ranges are cleared, so the ranges StoreRound writes are the only ones
    // left.
    for (auto& round : s_.ScheduleTable)
        round.range = {};
    host_.resetProgress(s_.TotalRounds);

    // The ladies' pool is built only after the men's phase, because the scratch fields the search
    // uses (searchPool, pausedPairs, chosenPosition, searchCursor) are shared between the genders.
    doublesPhase(Men);
    if (s_.StopRequest == 27 || s_.StopRequest == 3)
        return true;

    host_.showWorkingText(2, " Ik ben aan het rekenen ....  wacht");
    host_.delay(100);
    buildDoublesPool(Ladies);
    doublesPhase(Ladies);
    if (s_.StopRequest == 27 || s_.StopRequest == 3)
        return true;

    host_.showWorkingText(3, " Ik ben aan het rekenen ....  wacht");
    host_.delay(100);
    mixedPhase();
    if (s_.StopRequest == 27 || s_.StopRequest == 3)
        return true;
    // The spreading pass runs only after all three phases have finished. Its own break test feeds
    // noteBreak, so a break there stops like one during a search.
    if (s_.Settings.SpreadOpponents) {
        SpreadOpponents(s_, [this] { return noteBreak(host_.spreadBreakTest()); });
        if (stopRequested())
            return true;
    }
    s_.ScheduleBusy = false;
    return true;
}

void ScheduleEngine::doublesPhase(int gender)
{
    // In a re-plan the number of players taken from the replan state decides whether the phase
    // runs at all; the loops below still go over s_.players(gender).
    const int playing = s_.replan.active ? s_.replan.players[size_t(gender)] : s_.players(gender);
    if (playing <= 0 || s_.Run.NumDoublesRounds <= 0)
        return;
    const int prefix = gender == Men ? RoundMessage::MenPrefix : RoundMessage::LadiesPrefix;
    const int replanFrom = s_.replan.active ? s_.replan.firstRound : 1;
    // Rounds before the re-plan's first round are rebuilt by replay, so pools, counters and
    // histories reach the re-planned round as the played rounds left them.
    for (s_.CurrentRound = 1; s_.CurrentRound <= s_.Run.NumDoublesRounds; ++s_.CurrentRound) {
        const int round = s_.CurrentRound;
        const int courts = s_.courts(gender)[size_t(round)];
        if (round < replanFrom) {
            replayDoublesRound(gender, courts);
            continue;
        }
        // Arrivals join at the first re-planned round, using the previous round's courts;
        // re-planning from round 1 needs no join.
        if (round == replanFrom && round > 1)
            joinArrivals(gender, s_.courts(gender)[size_t(round - 1)]);
        try {
            progressLine(gender);
            SearchDoublesRound(gender, courts);
            // The late-start mend gets one try after a failed search, unless the user stopped.
            if (!s_.SolutionFound && !stopRequested())
                MendLateStartDoubles(gender, courts);
            // A search the user stopped is no failed round: nothing is reported.
            if (stopRequested())
                return;
            // A failed round is still stored, with whatever partial choice the search's finish
            // step left, so later rounds see its players as played.
            if (!s_.SolutionFound) {
                ++s_.FailedRounds;
                reportFailure(prefix, round);
                reportLateStarters(gender, round);
            }
            // The order matters. FormMatches must come first, because StoreRound, the history and
            // the counters all read matches as adjacent result pairs (2t-1, 2t). WeighPairs weighs
            // the WorkingPool, whose positions carry over one-to-one by the copy into PairPool,
            // which SortDoublesPool then sorts.
            FormMatches(gender);
            StoreRound(gender, round);
            if (s_.VariedPairs)
                UpdateDoublesHistory(gender);
            UpdateMetSets(gender);
            UpdateDoublesCounters(gender);
            WeighPairs(gender, courts);
            auto& working = s_.WorkingPool[size_t(gender)];
            auto& pool = s_.PairPool[size_t(gender)];
            // The next pool is the paused pairs plus the unchosen eligible pairs. A pair chosen
            // this round, or dropped without a forced pause, does not come back in later rounds of
            // this phase.
            pool.count = working.count;
            std::copy_n(working.pairs.begin() + 1, working.count, pool.pairs.begin() + 1);
            SortDoublesPool(gender);
        } catch (const std::exception&) {
            ++s_.FailedRounds;
            ShowRoundMessage(prefix, RoundMessage::SelectionFailed, round);
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Doubles search

void ScheduleEngine::prepareDoublesRound(int gender)
{
    // Rewrites the round's availability bytes in place in RoundAvailability, so later rounds read
    // the rewritten values. The round-4 test below, for example, sees round 2's byte as round 2
    // rewrote it.
    const int n = s_.players(gender);
    const int round = s_.CurrentRound;
    const int level = s_.PauseLevel;
    auto& c = s_.Counters[size_t(gender)];
    auto& table = s_.RoundAvailability[size_t(gender)];
    AvailabilityRecord& rec = table[size_t(round)];
    int count = 0;
    for (int j = 1; j <= n; ++j) {
        uint8_t a = rec.player[size_t(j)];
        // A player whose play count equals their byte gets 0 and is counted as unavailable. Byte 3
        // after three rounds played, for example, becomes 0.
        if (c.TimesPlayed[size_t(j)] == a)
            a = 0; // play limit reached
        const bool pausedLast = c.PausedLastRound[size_t(j)] != 0;
        // At pause levels above 3, byte 2 becomes 102 in round 2 when the player did not pause
        // last round, always in round 3, and in round 4 unless round 2 left 102. At levels 2 and 3
        // it becomes 102 in any round after the first when the player did not pause last.
        if (level > 3 && a == 2) {
            if ((round == 2 && !pausedLast) || round == 3 || (round == 4 && table[2].player[size_t(j)] != 102))
                a = 102;
        } else if (level > 1 && a == 2 && round > 1 && !pausedLast) {
            a = 102;
        }
        // At odd pause levels, byte 3 becomes 103 after round 1 for players who played last round.
        if ((level & 1) && a == 3 && round > 1 && !pausedLast)
            a = 103;
        rec.player[size_t(j)] = a;
        if (!isAvailable(a))
            ++count;
    }
    rec.count = count;

    // Pairs formed against each other in the history may not start as partners.
    if (s_.VariedPairs) {
        // With varied pairs, each history entry marks its two players as a blocked partnership,
        // only in the direction the entry was stored.
        for (auto& row : s_.historyPair)
            row.reset();
        const auto& history = s_.OpponentHistory[size_t(gender)];
        for (int e = 1; e <= history.count; ++e)
            s_.historyPair[history[e].first].set(history[e].second);
    }
    const auto& pool = s_.PairPool[size_t(gender)];
    s_.searchPool.count = 0;
    s_.pausedPairs.count = 0;
    s_.hasEligiblePair[size_t(gender)].reset();
    // Walks the weight-sorted pool once. Blocked pairs, and pairs with an unavailable player, go
    // to pausedPairs only when a player's byte is a forced pause; the others are left out of this
    // round. Eligible pairs keep their pool order, and their players are marked as having one.
    for (int k = 1; k <= pool.count; ++k) {
        const Pair p = pool[k];
        const uint8_t ap = rec.player[p.first], aq = rec.player[p.second];
        const bool inHistory = s_.VariedPairs && s_.historyPair[p.first].test(p.second);
        if (inHistory || !isAvailable(ap) || !isAvailable(aq)) {
            if (isForcedPause(ap) || isForcedPause(aq))
                s_.pausedPairs.append(p);
        } else {
            s_.searchPool.append(p);
            s_.hasEligiblePair[size_t(gender)].set(p.first);
            s_.hasEligiblePair[size_t(gender)].set(p.second);
        }
    }
}

// Players who paused last round and are available must play, unless no eligible pair is left for them.
void ScheduleEngine::buildMustPlayList(int gender, const AvailabilityRecord& availability)
{
    // Reads hasEligiblePair, so it must run after the round's preparation; the list is 1-based and
    // rebuilt from empty each call.
    const int n = s_.players(gender);
    auto& list = s_.MustPlayList[size_t(gender)];
    list.count = 0;
    const auto& c = s_.Counters[size_t(gender)];
    for (int j = 1; j <= n; ++j)
        if (c.PausedLastRound[size_t(j)] && isAvailable(availability.player[size_t(j)])
            && s_.hasEligiblePair[size_t(gender)].test(size_t(j)))
            list.player[size_t(++list.count)] = uint8_t(j);
}

bool ScheduleEngine::mustPlayCheck(int gender) const
{
    const auto& list = s_.MustPlayList[size_t(gender)];
    // An empty list passes; otherwise every listed player must be in the current choice.
    for (int i = 1; i <= list.count; ++i)
        if (!s_.inChosen[size_t(gender)][list.player[size_t(i)]])
            return false;
    return true;
}

// Projects every available player's play count after this round. It passes when the highest count
// is the lowest or one above it. Players with byte 2 or 3, or exempt ones, can raise the highest
// but never lower the lowest.
bool ScheduleEngine::balanceCheck(int gender, const AvailabilityRecord& availability, int minStart) const
{
    const int n = s_.players(gender);
    const auto& c = s_.Counters[size_t(gender)];
    const auto& exempt = s_.lateStart.exempt[size_t(gender)];
    // The lowest starts at minStart, which callers set to the round number, and the highest at 1.
    // In round 4, projected counts of 3, 3 and 4 pass, while 2 and 4 fail. With no player able to
    // lower it, round 3 against a highest of 2 fails.
    int max = 1, min = minStart;
    for (int j = 1; j <= n; ++j) {
        const uint8_t a = availability.player[size_t(j)];
        if (!isAvailable(a))
            continue;
        const int projected = c.TimesPlayed[size_t(j)] + (s_.inChosen[size_t(gender)][size_t(j)] ? 1 : 0);
        if (projected > max)
            max = projected;
        if (a != 2 && a != 3 && !exempt.test(size_t(j)) && projected < min)
            min = projected;
    }
    return max == min || max == min + 1;
}

// Enumerates choices of player-disjoint pairs in pool order, depth first. chosenPosition is a
// stack of increasing pool positions and searchCursor the next position to try. The first full
// choice that passes mustPlayCheck and balanceCheck ends the search.
void ScheduleEngine::SearchDoublesRound(int gender, int courts)
{
    s_.SolutionFound = false;
    s_.TooFewPlayers = false;
    s_.TooManyMustPlay = false;
    s_.searchCursor = 1;
    prepareDoublesRound(gender);
    auto& result = s_.RoundResult[size_t(gender)];
    result.count = 0;
    const int n = s_.players(gender);
    const AvailabilityRecord& rec = s_.RoundAvailability[size_t(gender)][size_t(s_.CurrentRound)];
    buildMustPlayList(gender, rec);
    // Too few available players ends the search before finish runs, so the result is empty and
    // WorkingPool keeps what it held before. For example, 13 players with 2 unavailable cannot
    // fill 3 courts, since 11 < 12.
    if (n - rec.count < 4 * courts) {
        s_.TooFewPlayers = true;
        return;
    }
    auto& inChosen = s_.inChosen[size_t(gender)];
    inChosen.fill(0);
    // Each court takes two pairs, so needed is twice the court count.
    const int needed = 2 * courts;
    int& cursor = s_.searchCursor;
    int& chosen = s_.chosenCount;
    chosen = 0;
    const auto& pool = s_.searchPool;
    auto finish = [&] {
        result.count = chosen;
        for (int k = 1; k <= chosen; ++k)
            result[k] = pool[s_.chosenPosition[size_t(k)]];
        buildWorkingPool(&s_.WorkingPool[size_t(gender)], nullptr, chosen);
    };
    // The fast engine skips subtrees without a valid complete choice. With more must-play players than
    // places the search ends at its first failed choice, which it copies out: that one is searched as is.
    pruning::Pruner* const pruner =
        needed > 0 && s_.MustPlayList[size_t(gender)].count <= 4 * courts ? fastPruner() : nullptr;
    if (pruner) {
        pruner->prepare(s_, pool, gender, gender, s_.CurrentRound, true);
        pruner->startSearch(true);
    }
    try {
        do {
            // A node that cannot be completed ends like an exhausted fill: the search backtracks.
            if (pruner && chosen < needed && !pruner->canComplete(cursor, needed - chosen))
                cursor = pool.count + 1;
            while (chosen < needed && cursor <= pool.count) {
                const Pair p = pool[cursor];
                if (pruner)
                    pruner->countCandidate();
                const bool take = !inChosen[p.first] && !inChosen[p.second] && !(pruner && pruner->excluded(p));
                if (take) {
                    s_.chosenPosition[size_t(++chosen)] = cursor;
                    inChosen[p.first] = inChosen[p.second] = 1;
                }
                ++cursor;
                // A break returns without finish, leaving an empty result and SolutionFound false.
                if (userBreak())
                    return;
                host_.stepProgress();
                // After a take, a node that cannot be completed is abandoned at once by moving the
                // cursor past the end.
                if (take && pruner && chosen < needed && !pruner->canComplete(cursor, needed - chosen))
                    cursor = pool.count + 1;
            }
            // Only a full choice is checked; a shorter one fails either way.
            bool valid = false;
            if (chosen >= 1 && chosen == needed)
                valid = mustPlayCheck(gender) && balanceCheck(gender, rec, s_.CurrentRound);
            if (chosen < needed || !valid) {
                // This compares the must-play count with the round's four places per court, the
                // same test that keeps the pruner off; such a search keeps its first failed
                // choice.
                if (s_.MustPlayList[size_t(gender)].count > 4 * courts) {
                    s_.TooManyMustPlay = true;
                    finish();
                    return;
                }
                // Backtracks by resuming just after the last chosen position and freeing its two
                // players. With chosen 0 the decrement to -1 ends the loop. For the pool (1,2),
                // (3,4), (1,3) and one court: {(1,2), (3,4)}, and if it fails, {(3,4)} alone, then
                // {(1,3)} alone, then the search ends.
                if (chosen >= 1) {
                    cursor = s_.chosenPosition[size_t(chosen)] + 1;
                    const Pair last = pool[s_.chosenPosition[size_t(chosen)]];
                    inChosen[last.first] = inChosen[last.second] = 0;
                }
                --chosen;
            }
        } while (cursor >= 0 && chosen >= 0 && chosen != needed);
    } catch (const std::exception&) {
    }
    // A round without courts never counts as solved, even though its empty choice is trivially
    // full.
    s_.SolutionFound = chosen == needed && needed > 0;
    finish();
}

// The new working pool: the paused pairs (with pause rules on), then the eligible pairs not chosen.
// The chosen positions ascend, so one walk over the eligible pairs skips them.
void ScheduleEngine::buildWorkingPool(PairList<MaxDoublesPairs>* doubles, PairList<MaxMixedPairs>* mixed, int chosen)
{
    // Doubles use searchPool, and the chosen positions index into it. Mixed uses MixedPairPool,
    // which prepareMixedRound has already filtered in place.
    const auto& eligible = mixed ? s_.MixedPairPool : s_.searchPool;
    auto append = [&](Pair p) {
        if (mixed)
            mixed->append(p);
        else
            doubles->append(p);
    };
    if (mixed)
        mixed->count = 0;
    else
        doubles->count = 0;
    // Paused pairs are carried to the next round only at pause levels above 0; otherwise they are
    // dropped from the pool.
    if (s_.PauseLevel > 0)
        for (int k = 1; k <= s_.pausedPairs.count; ++k)
            append(s_.pausedPairs[k]);
    int next = 1;
    for (int k = 1; k <= eligible.count; ++k) {
        if (next <= chosen && s_.chosenPosition[size_t(next)] == k) {
            ++next;
            continue;
        }
        append(eligible[k]);
    }
}

// ---------------------------------------------------------------------------------------------
// Matches, store, bookkeeping

void ScheduleEngine::FormMatches(int gender)
{
    // Reorders the chosen pairs so that positions 2t-1 and 2t face each other, preferring pairs
    // whose players have met least. Round 1, and a single pair, keep the search order.
    auto& result = s_.RoundResult[size_t(gender)];
    const int m = result.count;
    if (s_.CurrentRound == 1 || m < 2)
        return;
    const auto& met = s_.Counters[size_t(gender)].MetSet;
    std::array<std::array<uint8_t, MaxRoundPairs + 1>, MaxRoundPairs + 1> score{};
    for (int i = 1; i <= m; ++i) {
        // The score counts how many of one pair's players the other pair's players have already
        // met, from 0 to 4. The diagonal is 100, so a pair never faces itself.
        for (int j = 1; j <= m; ++j) {
            if (i == j) {
                score[size_t(i)][size_t(j)] = 100;
                continue;
            }
            const Pair pi = result[i], pj = result[j];
            const auto ab = met[pi.first] | met[pi.second];
            const auto cd = met[pj.first] | met[pj.second];
            score[size_t(i)][size_t(j)] =
                uint8_t(ab.test(pj.first) + ab.test(pj.second) + cd.test(pi.first) + cd.test(pi.second));
        }
    }
    std::array<bool, MaxRoundPairs + 1> isFree{};
    std::array<int, MaxRoundPairs + 1> options{};
    for (int i = 1; i <= m; ++i)
        isFree[size_t(i)] = true;
    PairList<MaxRoundPairs> order;
    auto countEqual = [&](int row, int value) {
        int count = 0;
        for (int j = 1; j <= m; ++j)
            if (isFree[size_t(j)] && score[size_t(row)][size_t(j)] == value)
                ++count;
        return count;
    };
    auto best = [&](int row) {
        int value = 100;
        for (int j = 1; j <= m; ++j)
            if (isFree[size_t(j)] && score[size_t(row)][size_t(j)] < value)
                value = score[size_t(row)][size_t(j)];
        return value;
    };
    // Greedy matching: each step takes the free pair with the fewest free partners at its best
    // score (the most constrained). It then matches that pair, among the partners at that score,
    // with the one that itself has the fewest such options. Ties go to the lower position.
    for (int step = 0; step < m / 2; ++step) {
        int first = 0;
        for (int k = 1; k <= m; ++k) {
            if (!isFree[size_t(k)])
                continue;
            options[size_t(k)] = countEqual(k, best(k));
            if (first == 0 || options[size_t(k)] < options[size_t(first)])
                first = k;
        }
        // At least two pairs are free at every step and every score is at most 4, so the best
        // score is below 100 and the opponent found is never the first pair itself.
        const int v = best(first);
        int opponent = 0, opponentCount = 0;
        for (int u = 1; u <= m; ++u) {
            if (!isFree[size_t(u)] || score[size_t(u)][size_t(first)] != v)
                continue;
            const int count = countEqual(u, v);
            if (opponent == 0 || count < opponentCount)
                opponent = u, opponentCount = count;
        }
        order.append(result[first]);
        order.append(result[opponent]);
        isFree[size_t(first)] = isFree[size_t(opponent)] = false;
    }
    // With an odd count the pair left over goes last.
    for (int k = 1; k <= m; ++k)
        if (isFree[size_t(k)])
            order.append(result[k]);
    // The result is rewritten in match order, which every later step of the round relies on.
    for (int k = 1; k <= m; ++k)
        result[k] = order[k];
}

// Places the result on courts after the other doubles gender's courts when that gender comes
// first; mixed pairs and the first gender start at court 1.
void ScheduleEngine::StoreRound(int category, int round)
{
    const auto& result = s_.RoundResult[size_t(category)];
    const int m = result.count;
    int o = 0;
    if (category == MenDoubles && s_.LadiesFirst)
        o = s_.CourtsPerRound.ladies[size_t(round)];
    else if (category == LadiesDoubles && !s_.LadiesFirst)
        o = s_.CourtsPerRound.men[size_t(round)];
    RoundRecord& rec = s_.ScheduleTable[size_t(round)];
    for (int k = 1; k <= m; ++k) {
        // Each court holds two slots: odd slots fill places 0 and 1, even slots places 2 and 3.
        // For example, with 3 men's courts first, the ladies' pairs 1 and 2 become slots 7 and 8
        // on court 4.
        const int slot = o * 2 + k;
        if (slot > MaxRoundPairs)
            throw std::out_of_range("more pairs than courts in the round record");
        const int court = (slot + 1) / 2;
        const size_t place = slot % 2 == 1 ? 0 : 2;
        rec.court[size_t(court)][place] = result[k].first;
        rec.court[size_t(court)][place + 1] = result[k].second;
    }
    // The range covers only full courts, so with an odd pair count the last half-filled court is
    // left outside it.
    rec.range[size_t(category)] = {o + 1, o + m / 2};
}

void ScheduleEngine::UpdateDoublesHistory(int gender)
{
    const auto& result = s_.RoundResult[size_t(gender)];
    auto& history = s_.OpponentHistory[size_t(gender)];
    // For each match A vs B, the diagonal opponents A.first–B.second and A.second–B.first are
    // stored. prepareDoublesRound later blocks those as partners: (1,2) vs (3,4), for example,
    // adds (1,4) and (2,3). The size check runs before each match, so matches already added stay
    // when it throws.
    for (int t = 1; t <= result.count / 2; ++t) {
        const Pair A = result[2 * t - 1], B = result[2 * t];
        if (history.count + 2 > MaxHistoryPairs)
            throw std::out_of_range("opponent history full");
        history.append({A.first, B.second});
        history.append({A.second, B.first});
    }
}

void ScheduleEngine::UpdateMetSets(int gender)
{
    const auto& result = s_.RoundResult[size_t(gender)];
    auto& met = s_.Counters[size_t(gender)].MetSet;
    // Each of the four players of a match marks the other three as met, partner included;
    // FormMatches scores later rounds from these sets.
    for (int t = 1; t <= result.count / 2; ++t) {
        const Pair A = result[2 * t - 1], B = result[2 * t];
        met[A.first].set(A.second).set(B.first).set(B.second);
        met[A.second].set(A.first).set(B.first).set(B.second);
        met[B.first].set(A.first).set(A.second).set(B.second);
        met[B.second].set(A.first).set(A.second).set(B.first);
    }
}

void ScheduleEngine::UpdateDoublesCounters(int gender)
{
    const auto& result = s_.RoundResult[size_t(gender)];
    auto& c = s_.Counters[size_t(gender)];
    const int round = s_.CurrentRound;
    const int n = s_.players(gender);
    // Every player starts as paused with no opponents for this round; the placed players are then
    // cleared and counted.
    for (int j = 1; j <= n; ++j) {
        c.PausedLastRound[size_t(j)] = 1;
        c.RoundOpponents[size_t(j)][size_t(round)] = {0, 0};
    }
    // Only pairs placed on a court have played.
    const int placed = result.count > 0 ? 2 * (result.count / 2) : 0;
    for (int k = 1; k <= placed; ++k) {
        for (uint8_t p : {result[k].first, result[k].second}) {
            c.PausedLastRound[p] = 0;
            ++c.TimesPlayed[p];
        }
    }
    for (int t = 1; t <= result.count / 2; ++t) {
        const Pair A = result[2 * t - 1], B = result[2 * t];
        c.RoundOpponents[A.first][size_t(round)] = {B.first, B.second};
        c.RoundOpponents[A.second][size_t(round)] = {B.first, B.second};
        c.RoundOpponents[B.first][size_t(round)] = {A.first, A.second};
        c.RoundOpponents[B.second][size_t(round)] = {A.first, A.second};
    }
}

namespace {

// Class index of a player: 0..3 for the classes 1, 2, 5, 6.
std::array<uint8_t, MaxPlayers + 1> classify(const GenderCounters& c, int n, int* pausedCount)
{
    // Bit 0 of the class means behind the highest play count, and bit 1 means paused last round.
    // With a highest count of 3, for example, a player who played 2 and paused gets 3.
    std::array<uint8_t, MaxPlayers + 1> cls{};
    int max = 0;
    for (int j = 1; j <= n; ++j)
        max = std::max<int>(max, c.TimesPlayed[size_t(j)]);
    int paused = 0;
    for (int j = 1; j <= n; ++j) {
        const bool isPaused = c.PausedLastRound[size_t(j)] != 0;
        paused += isPaused;
        cls[size_t(j)] = uint8_t((c.TimesPlayed[size_t(j)] == max ? 0 : 1) + (isPaused ? 2 : 0));
    }
    if (pausedCount)
        *pausedCount = paused;
    return cls;
}

template <int N>
void selectionSort(PairList<N>& pool, std::array<uint8_t, N + 1>& weight)
{
    // Sorts by weight, heaviest first, each step taking the first entry of the largest weight
    // among the rest. The scan stops early at 255, since a uint8_t weight cannot exceed it.
    for (int i = 1; i < pool.count; ++i) {
        int best = i;
        uint8_t bestWeight = weight[size_t(i)];
        for (int j = i + 1; j <= pool.count && bestWeight < 255; ++j) {
            if (weight[size_t(j)] > bestWeight) {
                best = j;
                bestWeight = weight[size_t(j)];
            }
        }
        std::swap(pool[i], pool[best]);
        std::swap(weight[size_t(i)], weight[size_t(best)]);
    }
}

// The same order as selectionSort, built one weight at a time in linear passes.
//
// Why it is the same: let w be the largest weight at positions i..end, and let a(1) < a(2) < ... < a(k)
// be the positions of the entries of weight w there. The selection sort's steps i, i+1, .., i+k-1 each
// pick the first entry of weight w at or after the step's position and swap it there. Claim: step
// i+t-1 (t = 1..k) swaps positions i+t-1 and a(t). By induction: the steps before only wrote positions
// i..i+t-2 (now holding the first t-1 entries of weight w) and a(1)..a(t-1) (now holding entries
// lighter than w, since a lighter entry is what stood at the step's position unless it was a no-op);
// a(t)..a(k) are untouched because a(s) >= i+s-1 > i+t-2 and a(s) differs from a(1)..a(t-1). So at step
// i+t-1 the entries of weight w at or after it are exactly those at a(t)..a(k), and the first is a(t)
// (a(t) >= i+t-1 since the positions are distinct). After these k steps positions i..i+k-1 hold all
// weight-w entries and the next steps see the same situation with the next lighter weight among
// positions i+k..end. Replaying exactly these swaps therefore gives the selection sort's result.
// Cost: one pass over the unsorted rest per distinct weight (at most ten weights in the tables).
template <int N>
void weightClassSort(PairList<N>& pool, std::array<uint8_t, N + 1>& weight,
                     std::array<int32_t, MaxMixedPairs + 1>& position)
{
    int i = 1;
    // Each pass moves every entry of the largest remaining weight to the front, in its current
    // order. The loop stops when one entry is left.
    while (i < pool.count) {
        uint8_t w = 0;
        for (int j = i; j <= pool.count; ++j)
            w = std::max(w, weight[size_t(j)]);
        int k = 0;
        for (int j = i; j <= pool.count; ++j)
            if (weight[size_t(j)] == w)
                position[size_t(++k)] = j;
        for (int t = 1; t <= k; ++t, ++i) {
            const int a = position[size_t(t)];
            std::swap(pool[i], pool[a]);
            std::swap(weight[size_t(i)], weight[size_t(a)]);
        }
    }
}

} // namespace

void ScheduleEngine::WeighPairs(int gender, int courts)
{
    int paused = 0;
    const auto cls = classify(s_.Counters[size_t(gender)], s_.players(gender), &paused);
    // When all paused players fit in the round's pairs (paused <= 2 * courts), a pair of a paused
    // player behind the count with a player behind the count weighs 255, and two such paused
    // players weigh 128. Otherwise the two weights swap.
    const uint8_t S = paused <= 2 * courts ? 255 : 128;
    const uint8_t X = paused <= 2 * courts ? 128 : 255;
    const uint8_t W[4][4] = {{2, 6, 12, 32}, {6, 9, 18, S}, {12, 18, 64, 96}, {32, S, 96, X}};
    const auto& working = s_.WorkingPool[size_t(gender)];
    auto& weight = s_.PairWeight[size_t(gender)];
    // Weights are indexed by WorkingPool position; doublesPhase copies WorkingPool into PairPool
    // position by position before sorting, so the weights stay aligned.
    for (int k = 1; k <= working.count; ++k)
        weight[size_t(k)] = W[cls[working[k].first]][cls[working[k].second]];
}

void ScheduleEngine::SortDoublesPool(int gender)
{
    // Both sorts give the same order: Reference uses the plain selection sort and Fast the
    // weight-class passes.
    if (s_.Engine == EngineMode::Reference)
        selectionSort(s_.PairPool[size_t(gender)], s_.PairWeight[size_t(gender)]);
    else
        weightClassSort(s_.PairPool[size_t(gender)], s_.PairWeight[size_t(gender)], s_.sortPosition);
}

void ScheduleEngine::WeighMixedPairs(const PairList<MaxMixedPairs>& pool)
{
    // A mixed pair's weight combines the man's class among the men with the lady's class among the
    // ladies. A pair of two paused players behind the count weighs 255 and goes first.
    const auto men = classify(s_.Counters[Men], s_.Run.NumMen, nullptr);
    const auto ladies = classify(s_.Counters[Ladies], s_.Run.NumLadies, nullptr);
    static constexpr uint8_t W[4][4] = {{2, 6, 12, 32}, {6, 9, 18, 48}, {12, 18, 64, 128}, {32, 48, 128, 255}};
    for (int k = 1; k <= pool.count; ++k)
        s_.MixedWeight[size_t(k)] = W[men[pool[k].first]][ladies[pool[k].second]];
}

void ScheduleEngine::SortMixedPool(PairList<MaxMixedPairs>& pool)
{
    if (s_.Engine == EngineMode::Reference)
        selectionSort(pool, s_.MixedWeight);
    else
        weightClassSort(pool, s_.MixedWeight, s_.sortPosition);
}

// ---------------------------------------------------------------------------------------------
// Mixed rounds

void ScheduleEngine::mixedPhase()
{
    // Plans every mixed round. The pool is built once from every man × lady pair and then carried
    // from round to round like the doubles pool. Rounds before the re-plan are replayed, and the
    // round numbers R continue after the doubles rounds.
    const int X = s_.Run.NumMixedRounds;
    if (X <= 0)
        return;
    const int D = s_.Run.NumDoublesRounds;
    // A re-plan from the first mixed round on: every player is there from its start.
    const int replanFrom = s_.replan.active ? s_.replan.firstRound : 1;
    // A re-plan that starts at or before the first mixed round joins the arrivals before the pool
    // is built, so every mixed round includes them.
    if (replanFrom <= D + 1 && s_.replan.active) {
        joinArrivals(Men, -1);
        joinArrivals(Ladies, -1);
    }
    auto& pool = s_.MixedPairPool;
    pool.count = 0;
    for (int m = 1; m <= s_.Run.NumMen; ++m)
        for (int l = 1; l <= s_.Run.NumLadies; ++l)
            pool.append({uint8_t(m), uint8_t(l)});
    auto& working = s_.MixedWorkingPool;
    working.count = pool.count;
    std::copy_n(pool.pairs.begin() + 1, pool.count, working.pairs.begin() + 1);
    // The starting pool is weighed and sorted once here; later rounds reweigh the working pool
    // instead.
    WeighMixedPairs(pool);
    SortMixedPool(pool);
    // The mend plan and the per-round work counts are cleared once for the phase, so each round's
    // entries come from this run only.
    s_.mend.plan.fill(0);
    const bool lateStarters = hasLateStarters();
    s_.mend.searchWork.fill(0);
    s_.mend.mendWork.fill(0);
    for (s_.CurrentRound = 1; s_.CurrentRound <= X; ++s_.CurrentRound) {
        const int R = D + s_.CurrentRound;
        const int courts = s_.CourtsPerRound.mixed[size_t(s_.CurrentRound)];
        if (R < replanFrom) {
            replayMixedRound(courts, R);
            continue;
        }
        // A re-plan that starts inside the mixed rounds joins the arrivals there and extends the
        // existing pool through joinMixedPool instead of rebuilding it.
        if (R == replanFrom && R > D + 1) {
            joinArrivals(Men, -1);
            joinArrivals(Ladies, -1);
            joinMixedPool();
        }
        try {
            progressLine(MixedDoubles);
            // prepareMixedRound filters MixedPairPool in place, so the late-start mend gets a copy
            // of the pool as it was before the search.
            if (lateStarters) {
                auto& before = s_.lateStart.mixedPool;
                before.count = pool.count;
                std::copy_n(pool.pairs.begin() + 1, pool.count, before.pairs.begin() + 1);
            }
            SearchMixedRound(courts, R);
            // The search's work count is kept per overall round, and the mend's count beside it.
            s_.mend.searchWork[size_t(R)] = mixedSearchWork();
            // With varied pairs a round the search ends without (or stops at its work limit) goes to
            // the mend.
            if (s_.VariedPairs && !stopRequested()) {
                MendMixedRound(courts, R);
                s_.mend.mendWork[size_t(R)] = mixedSearchWork();
            }
            if (lateStarters && !s_.SolutionFound && !stopRequested())
                MendLateStartMixed(courts, R);
            if (stopRequested())
                return;
            // A round with fewer pairs than places is reported as a failed selection. It is
            // counted once in FailedRounds, even when the general failure report follows as well.
            const bool courtsLeftEmpty = s_.RoundResult[MixedDoubles].count < 2 * courts;
            if (courtsLeftEmpty)
                ShowRoundMessage(RoundMessage::MixedPrefix, RoundMessage::SelectionFailed, R);
            if (!s_.SolutionFound) {
                reportFailure(RoundMessage::MixedPrefix, R);
                reportLateStarters(MixedDoubles, R);
            }
            if (courtsLeftEmpty || !s_.SolutionFound)
                ++s_.FailedRounds;
            StoreRound(MixedDoubles, R);
            if (s_.VariedPairs)
                UpdateMixedHistory();
            // The counters must be updated before the working pool is weighed, because the classes
            // come from them. The working pool is sorted before it becomes the next pool, the
            // reverse order of the doubles phase, with the same result.
            UpdateMixedCounters(R, courts);
            WeighMixedPairs(working);
            SortMixedPool(working);
            pool.count = working.count;
            std::copy_n(working.pairs.begin() + 1, working.count, pool.pairs.begin() + 1);
        } catch (const std::exception&) {
            ++s_.FailedRounds;
            ShowRoundMessage(RoundMessage::MixedPrefix, RoundMessage::SelectionFailed, s_.CurrentRound);
        }
    }
}

bool ScheduleEngine::HistoryConflict(Pair last, Pair candidate) const
{
    // last is the pair waiting on its court and candidate its would-be opponent. Any earlier
    // meeting across the two pairs is a conflict.
    const uint8_t Lm = last.first, Ll = last.second, Km = candidate.first, Kl = candidate.second;
    if (s_.Engine == EngineMode::Fast) {
        const auto& met = s_.MixedMet;
        return met.men[Lm][Km] || met.ladies[Ll][Kl] || met.across[Lm][Kl] || met.across[Km][Ll];
    }
    const auto& h = s_.MixedOpponentHistory;
    // The history holds four entries per match: A, B, then the two crossed pairs. Taking them two
    // at a time checks both the real match and its crossed form. For example, after (1,1) vs
    // (2,2), a court of (1,3) vs (2,4) conflicts because men 1 and 2 have met.
    for (int e = 1; e + 1 <= h.count; e += 2) {
        const Pair E1 = h[e], E2 = h[e + 1];
        if ((Lm == E1.first && Km == E2.first) || (Lm == E2.first && Km == E1.first)
            || (Ll == E2.second && Kl == E1.second) || (Ll == E1.second && Kl == E2.second)
            || (Lm == E1.first && Kl == E2.second) || (Ll == E1.second && Km == E2.first)
            || (Lm == E2.first && Kl == E1.second) || (Ll == E2.second && Km == E1.first))
            return true;
    }
    return false;
}

// The history-conflict rule per entry pair (E1, E2) reads: the two men E1, E2 in either order; the two
// ladies in either order; a man of one entry with the lady of the other. Tables of those three relations
// answer it without walking the history.
void ScheduleEngine::buildMixedMet()
{
    auto& met = s_.MixedMet;
    // All three tables are rebuilt from the full history each time; SearchMixedRound calls this
    // once per round before searching.
    for (int j = 0; j <= MaxPlayers; ++j) {
        met.men[size_t(j)].reset();
        met.ladies[size_t(j)].reset();
        met.across[size_t(j)].reset();
    }
    const auto& h = s_.MixedOpponentHistory;
    for (int e = 1; e + 1 <= h.count; e += 2) {
        const Pair E1 = h[e], E2 = h[e + 1];
        met.men[E1.first].set(E2.first);
        met.men[E2.first].set(E1.first);
        met.ladies[E1.second].set(E2.second);
        met.ladies[E2.second].set(E1.second);
        // The across table is indexed by the man, so HistoryConflict checks it twice, once from
        // each pair's man.
        met.across[E1.first].set(E2.second);
        met.across[E2.first].set(E1.second);
    }
}

// The round's availability copies, the pool filtered in place (ineligible pairs with a forced pause to
// the paused pairs) and the smaller gender's must-play list; false when too few players are available.
bool ScheduleEngine::prepareMixedRound(int courts, int overallRound)
{
    const int M = s_.Run.NumMen, L = s_.Run.NumLadies;
    // Prepare a copy of each gender's availability.
    std::array<int, 2> available{};
    for (int g = Men; g <= Ladies; ++g) {
        AvailabilityRecord& copy = s_.mixedAvailability[size_t(g)];
        // Works on copies, so unlike the doubles preparation the rounds' availability in
        // RoundAvailability stays unchanged.
        copy = s_.RoundAvailability[size_t(g)][size_t(overallRound)];
        const auto& c = s_.Counters[size_t(g)];
        int count = 0;
        for (int j = 1; j <= s_.players(g); ++j) {
            uint8_t& a = copy.player[size_t(j)];
            if (c.TimesPlayed[size_t(j)] == a)
                a = 0;
            if ((s_.PauseLevel & 1) && a == 3 && c.PausedLastRound[size_t(j)] == 0)
                a = 103;
            if (isAvailable(a))
                ++available[size_t(g)];
            else
                ++count;
        }
        copy.count = count;
    }
    const auto& menAvail = s_.mixedAvailability[Men];
    const auto& ladiesAvail = s_.mixedAvailability[Ladies];

    // Filter the pool in place.
    auto& pool = s_.MixedPairPool;
    s_.pausedPairs.count = 0;
    s_.hasEligiblePair[Men].reset();
    s_.hasEligiblePair[Ladies].reset();
    int kept = 0;
    // The pool is compacted in place: pairs with both players available keep their order. A pair
    // with a forced pause goes to pausedPairs, and any other pair is left out of the pool for
    // good.
    for (int k = 1; k <= pool.count; ++k) {
        const Pair p = pool[k];
        const uint8_t am = menAvail.player[p.first], al = ladiesAvail.player[p.second];
        if (isAvailable(am) && isAvailable(al)) {
            pool[++kept] = p;
            s_.hasEligiblePair[Men].set(p.first);
            s_.hasEligiblePair[Ladies].set(p.second);
        } else if (isForcedPause(am) || isForcedPause(al)) {
            s_.pausedPairs.append(p);
        }
    }
    pool.count = kept;
    // On a tie in players the men are the smaller gender here, the opposite of CheckCourts.
    const int smaller = M <= L ? Men : Ladies;
    buildMustPlayList(smaller, s_.mixedAvailability[size_t(smaller)]);

    // Needs four available players per court overall and two per court in each gender. With 3
    // courts and only 5 men available, for example, the round is refused.
    return M + L - menAvail.count - ladiesAvail.count >= 4 * courts && available[Men] >= 2 * courts
        && available[Ladies] >= 2 * courts;
}

// Searches like the doubles search, but consecutive chosen pairs form a court. An odd chosen count
// means a pair is waiting for its opponent, and the history conflict is checked only for that
// second pair. The search also stops when the work limit is reached, and its loop ends as soon as
// the choice falls back to empty.
void ScheduleEngine::SearchMixedRound(int courts, int overallRound)
{
    s_.SolutionFound = false;
    s_.TooFewPlayers = false;
    s_.TooManyMustPlay = false;
    // The work count starts fresh each search. Every candidate examined adds one through
    // mend.work, and withinWorkLimit decides when the search must stop.
    startMixedWork(false);
    int& chosen = s_.chosenCount;
    int& cursor = s_.searchCursor;
    chosen = 0;
    cursor = 1;
    auto& result = s_.RoundResult[MixedDoubles];
    result.count = 0;
    const int M = s_.Run.NumMen, L = s_.Run.NumLadies;

    if (!prepareMixedRound(courts, overallRound)) {
        s_.TooFewPlayers = true;
        return;
    }
    const auto& menAvail = s_.mixedAvailability[Men];
    const auto& ladiesAvail = s_.mixedAvailability[Ladies];
    auto& pool = s_.MixedPairPool;
    const int smaller = M <= L ? Men : Ladies;
    auto& menChosen = s_.inChosen[Men];
    auto& ladiesChosen = s_.inChosen[Ladies];
    menChosen.fill(0);
    ladiesChosen.fill(0);
    const int needed = 2 * courts;
    const bool groupVsGroup = s_.Settings.PlayOptions & PlayOption::GroupVsGroup;
    auto finish = [&] {
        result.count = chosen;
        for (int k = 1; k <= chosen; ++k)
            result[k] = pool[s_.chosenPosition[size_t(k)]];
        buildWorkingPool(nullptr, &s_.MixedWorkingPool, chosen);
    };
    // The fast engine skips subtrees without a valid complete choice, below the first chosen pair (which
    // is never replaced: it is always the first pool pair). With more must-play players than places a
    // search before the last mixed round ends at its first failed choice: that one is searched as is. In
    // the last mixed round the search goes on; every skipped subtree would have held a failure there, so
    // a skip sets TooManyMustPlay as that failure would have.
    const bool lastRound = s_.CurrentRound == s_.Run.NumMixedRounds;
    // Must-play players of the smaller gender are compared with its two places per court, not with
    // the four of the doubles search.
    const bool tooMany = s_.MustPlayList[size_t(smaller)].count > 2 * courts;
    pruning::Pruner* const pruner = needed > 0 && (!tooMany || lastRound) ? fastPruner() : nullptr;
    if (s_.Engine == EngineMode::Fast && s_.VariedPairs)
        buildMixedMet();
    if (pruner) {
        pruner->prepare(s_, pool, -1, groupVsGroup ? -1 : smaller, overallRound, !groupVsGroup);
        pruner->startDeadEnds();
        pruner->startSearch(true);
    }
    // The pair of the court being filled, when its second pair is still to come.
    auto openPair = [&] { return chosen % 2 == 1 ? pool[s_.chosenPosition[size_t(chosen)]] : Pair{}; };
    // A node that cannot lead to a valid choice.
    auto deadEnd = [&] {
        // A node is dead when the pruner cannot complete it from the cursor, or when the same
        // cursor with the same waiting pair was recorded as exhausted before.
        return !pruner->canComplete(cursor, needed - chosen) || pruner->knownDeadEnd(cursor, openPair());
    };
    // With varied pairs the search has a work limit; a search that reaches it has found nothing.
    bool reachedLimit = false;
    try {
        do {
            // Dead-end tests start only once a pair is chosen, because the first pair always comes
            // from pool position 1.
            if (pruner && chosen >= 1 && chosen < needed && deadEnd())
                cursor = pool.count + 1;
            while (chosen < needed && cursor <= pool.count) {
                if (!withinWorkLimit()) {
                    reachedLimit = true;
                    break;
                }
                ++s_.mend.work;
                const Pair p = pool[cursor];
                if (pruner)
                    pruner->countCandidate();
                bool compatible = !menChosen[p.first] && !ladiesChosen[p.second];
                // The pruner's exclusion never applies to the first pair. When it rejects a pair
                // while must-play players outnumber the places, the round is flagged as it would
                // be by the failure that subtree held.
                if (compatible && pruner && chosen >= 1 && pruner->excluded(p)) {
                    compatible = false;
                    if (tooMany)
                        s_.TooManyMustPlay = true;
                }
                if (compatible && s_.VariedPairs && chosen % 2 == 1)
                    compatible = !HistoryConflict(pool[s_.chosenPosition[size_t(chosen)]], p);
                if (compatible) {
                    s_.chosenPosition[size_t(++chosen)] = cursor;
                    menChosen[p.first] = ladiesChosen[p.second] = 1;
                    // The pruner's chosen set is toggled in step with the chosen flags, here and
                    // on backtracking.
                    if (pruner)
                        pruner->toggleChosen(p);
                }
                ++cursor;
                if (userBreak())
                    return;
                host_.stepProgress();
                if (compatible && pruner && chosen < needed && deadEnd())
                    cursor = pool.count + 1;
            }
            if (reachedLimit)
                break;
            bool valid = false;
            if (chosen >= 1 && chosen == needed)
                valid = groupVsGroup
                    || (mustPlayCheck(smaller) && balanceCheck(Men, menAvail, overallRound)
                        && balanceCheck(Ladies, ladiesAvail, overallRound));
            if (chosen < needed || !valid) {
                if (s_.MustPlayList[size_t(smaller)].count > 2 * courts) {
                    s_.TooManyMustPlay = true;
                    finish();
                    // Before the last mixed round a too-many failure keeps its partial choice and
                    // ends the search. In the last round the search goes on, and the flag stays
                    // set even if a valid choice is found later.
                    if (s_.CurrentRound != s_.Run.NumMixedRounds)
                        return;
                }
                if (chosen >= 1) {
                    cursor = s_.chosenPosition[size_t(chosen)] + 1;
                    const Pair last = pool[s_.chosenPosition[size_t(chosen)]];
                    // The node this pair made has been searched to its end.
                    if (pruner) {
                        // Only a node below a full choice is recorded as a dead end, keyed by the
                        // cursor after the pair and the pair now waiting; a full choice that
                        // failed the checks is not recorded.
                        if (chosen < needed)
                            pruner->recordDeadEnd(cursor, openPair());
                        pruner->toggleChosen(last);
                    }
                    menChosen[last.first] = ladiesChosen[last.second] = 0;
                }
                --chosen;
            }
            // The first chosen pair is never replaced: the search ends when it would be.
        } while (cursor >= 0 && chosen > 0 && chosen != needed);
    } catch (const std::exception&) {
    }
    // A search that hits the work limit gives up its whole choice. finish then puts every eligible
    // pair back into the working pool, and the round is marked with WorkLimit in the mend plan.
    if (reachedLimit) {
        while (chosen > 0) {
            const Pair p = pool[s_.chosenPosition[size_t(chosen--)]];
            menChosen[p.first] = ladiesChosen[p.second] = 0;
        }
        s_.mend.plan[size_t(overallRound)] |= RoundPlan::WorkLimit;
    }
    s_.SolutionFound = chosen == needed && needed > 0;
    finish();
}

void ScheduleEngine::UpdateMixedHistory()
{
    const auto& result = s_.RoundResult[MixedDoubles];
    auto& history = s_.MixedOpponentHistory;
    // Stores four entries per match: the two pairs, then the crossed pairs (A's man with B's lady,
    // B's man with A's lady). (1,2) vs (3,4), for example, adds (1,2), (3,4), (1,4), (3,2). The
    // size check runs before each match.
    for (int t = 1; t <= result.count / 2; ++t) {
        const Pair A = result[2 * t - 1], B = result[2 * t];
        if (history.count + 4 > MaxMixedHistoryEntries)
            throw std::out_of_range("mixed opponent history full");
        history.append(A);
        history.append(B);
        history.append({A.first, B.second});
        history.append({B.first, A.second});
    }
}

void ScheduleEngine::UpdateMixedCounters(int overallRound, int courts)
{
    const auto& result = s_.RoundResult[MixedDoubles];
    auto& men = s_.Counters[Men];
    auto& ladies = s_.Counters[Ladies];
    const size_t R = size_t(overallRound);
    for (int j = 1; j <= s_.Run.NumMen; ++j) {
        men.PausedLastRound[size_t(j)] = 1;
        men.RoundOpponents[size_t(j)][R] = {0, 0};
    }
    for (int j = 1; j <= s_.Run.NumLadies; ++j) {
        ladies.PausedLastRound[size_t(j)] = 1;
        ladies.RoundOpponents[size_t(j)][R] = {0, 0};
    }
    // As in the doubles, only whole matches count as played; a leftover pair's players stay marked
    // as paused.
    const int placed = result.count > 0 ? 2 * (result.count / 2) : 0;
    for (int k = 1; k <= placed; ++k) {
        men.PausedLastRound[result[k].first] = 0;
        ladies.PausedLastRound[result[k].second] = 0;
        ++men.TimesPlayed[result[k].first];
        ++ladies.TimesPlayed[result[k].second];
    }
    // Opponents are recorded only when every court is filled. Otherwise every player keeps the
    // zero opponents set above for this round.
    if (result.count != 2 * courts)
        return;
    const bool groupVsGroup = s_.Settings.PlayOptions & PlayOption::GroupVsGroup;
    for (int t = 1; t <= result.count / 2; ++t) {
        const Pair A = result[2 * t - 1], B = result[2 * t];
        // With GroupVsGroup each man records the court's two ladies, his own partner first, and
        // each lady the court's two men, the other pair's man first. Without it, each player
        // records the other pair.
        if (groupVsGroup) {
            men.RoundOpponents[A.first][R] = {A.second, B.second};
            men.RoundOpponents[B.first][R] = {B.second, A.second};
            ladies.RoundOpponents[A.second][R] = {B.first, A.first};
            ladies.RoundOpponents[B.second][R] = {A.first, B.first};
        } else {
            men.RoundOpponents[A.first][R] = {B.first, B.second};
            ladies.RoundOpponents[A.second][R] = {B.first, B.second};
            men.RoundOpponents[B.first][R] = {A.first, A.second};
            ladies.RoundOpponents[B.second][R] = {A.first, A.second};
        }
    }
}

} // namespace tandemx::engine
