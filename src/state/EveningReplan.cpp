/*
 * Builds and takes over a re-planned evening. replanEvening copies the current schedule, turns the
 * chosen arrivals from the member list into players numbered after the evening's own per gender,
 * marks the leavers, and, unless ReplanRefusal objects, lets ReplanSchedule plan the copy.
 * Meanwhile MessagesHost passes the calculation's messages to the state's messages and serves
 * window events. acceptReplan then puts the result in place of state.schedule, clears the
 * evening's match scores from the first re-planned round on and writes the evening. The round
 * helpers and arrivalCandidates read the evening's match and schedule so the window can offer the
 * choice.
 */
#include "state/EveningReplan.h"

#include "engine/ScheduleStart.h"
#include "matches/GameInput.h"
#include "records/Cp1252.h"

#include <QElapsedTimer>

#include <algorithm>
#include <functional>
#include <set>

namespace tandemx {

using namespace engine;

namespace {

// The engine's strings are CP1252 bytes; they are converted here before reaching the user.
QString text(std::string_view bytes) { return fromCp1252(QByteArrayView(bytes.data(), qsizetype(bytes.size()))); }

// Borrows the bytes without copying: the view is only valid while that QByteArray lives.
std::string_view view(const QByteArray& bytes) { return {bytes.constData(), size_t(bytes.size())}; }

// The calculation's messages go to the user as a fresh calculation's do. A re-plan is over in a moment,
// but the spreading pass may take a while on a large evening: the window's events are served meanwhile
// (every ServeInterval ms), so that it paints and is never taken for a hung program.
class MessagesHost : public ScheduleHost {
public:
    MessagesHost(AppState& state, std::function<void()> serveEvents)
        : state_(state), serveEvents_(std::move(serveEvents))
    {
        sinceServed_.start();
    }
    // Both break tests always answer false, so the calculation is never stopped from here; they
    // only give the window a chance to serve its events.
    bool breakTest() override { return serve(); }
    bool spreadBreakTest() override { return serve(); }
    int showBericht(std::string_view message, int kind, int buttons) override
    {
        return state_.messages.showBericht(text(message), kind, uint16_t(buttons), 0);
    }
    void beep() override { state_.messages.beep(); }
    int lastErrorState() const override { return state_.messages.lastErrorState; }
    void setLastErrorState(int value) override { state_.messages.lastErrorState = value; }
    uint16_t keyDataOptions() const override { return state_.club.keyData().options; }

private:
    static constexpr int ServeInterval = 15;
    bool serve()
    {
        // Events are served at most once per ServeInterval ms; without a serveEvents function
        // nothing is done.
        if (serveEvents_ && sinceServed_.elapsed() >= ServeInterval) {
            serveEvents_();
            sinceServed_.restart();
        }
        return false;
    }

    AppState& state_;
    std::function<void()> serveEvents_;
    QElapsedTimer sinceServed_;
};

const TMatchCalcObj* eveningMatch(const AppState& state)
{
    // No accepted evening, or no match with that number, gives nullptr, and the callers then see
    // no games at all.
    return state.evening.accepted ? state.matches.match(state.evening.matchNr) : nullptr;
}

} // namespace

int roundsWithGamesFrom(const AppState& state, int round)
{
    const TMatchCalcObj* match = eveningMatch(state);
    int count = 0;
    // Round 0 is never counted and the index is the round number: with scores of size 6 and round
    // 3, rounds 3, 4 and 5 are checked.
    for (int r = std::max(round, 1); match && r < int(match->scores.size()); ++r)
        if (!match->scores[size_t(r)].isZero())
            ++count;
    return count;
}

int firstRoundWithoutGames(const AppState& state)
{
    const TMatchCalcObj* match = eveningMatch(state);
    const int rounds = state.schedule->TotalRounds;
    // Only the last round with games counts, so gaps before it count as played: games in rounds 1
    // and 3 of 5 give 4, games in all 5 give 6, no match gives 1.
    int last = 0;
    for (int r = 1; match && r <= rounds && r < int(match->scores.size()); ++r)
        if (!match->scores[size_t(r)].isZero())
            last = r;
    return std::min(last + 1, rounds + 1);
}

QString playerName(const ScheduleState& schedule, int gender, int number)
{
    return displayName(schedule.PlayerTable[size_t(gender)][size_t(number)]);
}

std::vector<Candidate> arrivalCandidates(const AppState& state)
{
    std::vector<Candidate> list;
    if (!state.club.members)
        return list;
    const ScheduleState& s = *state.schedule;
    // The evening's players by club number, so that a member who already plays is never offered as
    // an arrival.
    std::set<int> inEvening;
    for (int g = Men; g <= Ladies; ++g)
        for (int p = 1; p <= s.players(g); ++p)
            inEvening.insert(s.PlayerTable[size_t(g)][size_t(p)].clubNr);
    const KeyData& key = state.club.keyData();
    const MemberList& members = *state.club.members;
    for (int i = 1; i <= members.count(); ++i) {
        const TLedenObj& r = members.at(i);
        if (inEvening.count(r.clubNr()))
            continue;
        // The record hands out copies of its bytes: kept here while they are looked at.
        const QByteArray grp = r.raw(MemberField::Grp);
        const QByteArray lastName = r.raw(MemberField::Achternaam);
        int gender = -1;
        // The gender comes from the group code; members in neither group, or with a blank last
        // name, are left out.
        if (sameCode(view(grp), view(key.group1Code)))
            gender = Men;
        else if (sameCode(view(grp), view(key.group2Code)))
            gender = Ladies;
        if (gender < 0 || trimAscii(view(lastName)).empty())
            continue;
        TNaamObj entry;
        entry.firstName.assign(view(r.raw(MemberField::Voornaam)));
        entry.lastName.assign(view(r.raw(MemberField::Achternaam)));
        list.push_back({i, gender, displayName(entry)});
    }
    return list;
}

ReplanResult replanEvening(AppState& state, const ReplanChoice& choice, const std::function<void()>& serveEvents)
{
    ReplanResult result;
    // All work is done on this copy; state.schedule stays as it was until acceptReplan.
    auto s = std::make_unique<ScheduleState>(*state.schedule);
    ReplanRequest q;
    q.firstRound = choice.firstRound;
    q.doublesRounds = choice.doublesRounds;
    q.mixedRounds = choice.mixedRounds;

    // The arrivals' entries, built as the set-up builds its players; a member who was marked absent
    // when the evening began plays from now on without a limit.
    const KeyData& key = state.club.keyData();
    struct Arrival {
        int clubNr;
        // First name, last name, group and action, in MemberView's order; they are kept here
        // because the views built below only borrow their bytes.
        std::array<QByteArray, 4> fields;
    };
    std::array<std::vector<Arrival>, 2> arriving;
    for (int position : choice.arriving) {
        if (!state.club.members || position < 1 || position > state.club.members->count())
            continue;
        const TLedenObj& r = state.club.members->at(position);
        const QByteArray grp = r.raw(MemberField::Grp);
        // Any group other than group1 is taken as ladies here.
        const int gender = sameCode(view(grp), view(key.group1Code)) ? Men : Ladies;
        QByteArray actie = r.raw(MemberField::Actie);
        // The first byte is compared as unsigned, so bytes above 127 count as above '0'.
        if (actie.isEmpty() || uint8_t(actie[0]) <= uint8_t('0'))
            actie = QByteArrayLiteral("X");
        arriving[size_t(gender)].push_back(
            {r.clubNr(), {r.raw(MemberField::Voornaam), r.raw(MemberField::Achternaam), grp, actie}});
    }
    MessagesHost host(state, serveEvents);
    // The arrivals are built in a state of their own so that BuildPlayerTable numbers them from 1.
    // They are then copied behind the evening's players: with 10 men and 2 arriving men, the
    // arrivals become men 11 and 12.
    auto arrivals = std::make_unique<ScheduleState>();
    for (int g = Men; g <= Ladies; ++g) {
        std::vector<MemberView> views;
        const QByteArray& code = g == Men ? key.group1Code : key.group2Code;
        for (const Arrival& a : arriving[size_t(g)])
            views.push_back({a.clubNr, view(a.fields[0]), view(a.fields[1]), view(a.fields[2]), view(a.fields[3])});
        const int n = BuildPlayerTable(*arrivals, host, g, views, view(code));
        const int first = s->players(g);
        // Too many players refuses the whole re-plan; the partly filled copy is simply dropped.
        if (first + n > MaxPlayers) {
            result.refusal = QStringLiteral("Te veel spelers");
            return result;
        }
        for (int j = 1; j <= n; ++j)
            s->PlayerTable[size_t(g)][size_t(first + j)] = arrivals->PlayerTable[size_t(g)][size_t(j)];
        q.arrivals[size_t(g)] = n;
    }
    for (int g = Men; g <= Ladies; ++g)
        for (int p : choice.leaving[size_t(g)])
            if (p >= 0 && p <= MaxPlayers)
                q.leavers[size_t(g)].set(size_t(p));

    if (const char* refusal = ReplanRefusal(*s, q)) {
        result.refusal = text(refusal);
        return result;
    }
    ReplanSchedule(*s, host, q);
    result.failedRounds = s->FailedRounds;
    result.schedule = std::move(s);
    return result;
}

void acceptReplan(AppState& state, std::unique_ptr<ScheduleState> schedule, int firstRound)
{
    if (!schedule)
        return;
    // The live schedule keeps its own Engine through the whole-state assignment that follows.
    schedule->Engine = state.schedule->Engine;
    *state.schedule = *schedule;
    if (TMatchCalcObj* match = state.evening.accepted ? state.matches.match(state.evening.matchNr) : nullptr) {
        bool cleared = false;
        // Every round from firstRound on is reset, including rounds that were already 0; cleared
        // only records whether any of them had games.
        for (int r = std::max(firstRound, 1); r < int(match->scores.size()); ++r) {
            cleared = cleared || !match->scores[size_t(r)].isZero();
            match->scores[size_t(r)] = TScoreObj{};
        }
        // The members' games of an earlier copy still hold the cleared rounds: the copy is to be made
        // again, and closing says so until it is.
        if (cleared)
            state.evening.gamesNotCopied = true;
    }
    // The result is not checked: saveEvening reports a failed write itself, and the evening stays
    // in memory.
    saveEvening(state);
}

} // namespace tandemx
