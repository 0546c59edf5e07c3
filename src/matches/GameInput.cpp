/*
 * Reads one court of one round from the schedule tables. courtKind derives the court's kind from
 * the round's men's and ladies' court ranges. courtPlayers uses that kind, through placeGender, to
 * pick the player table each of the four places is named from. storeCourtGames writes a pair's
 * games into all four places of a score round. Rounds and courts outside the tables' bounds give
 * empty results, and nothing is stored for them.
 */
#include "matches/GameInput.h"

#include "matches/MatchScores.h"
#include "records/Cp1252.h"

namespace tandemx {

int courtKind(const engine::ScheduleState& schedule, int round, int court)
{
    // No table is read for an out-of-range round.
    if (round < 1 || round > engine::MaxRounds)
        return engine::MixedDoubles;
    const engine::RoundRecord& r = schedule.ScheduleTable[size_t(round)];
    const engine::CourtRange men = r.range[engine::MenDoubles];
    const engine::CourtRange ladies = r.range[engine::LadiesDoubles];
    // A range whose first court is 0 means the round has no courts of that kind.
    if (round > schedule.Run.NumDoublesRounds || (men.first == 0 && ladies.first == 0))
        return engine::MixedDoubles;
    if (men.first == 0)
        return engine::LadiesDoubles;
    if (ladies.first == 0)
        return engine::MenDoubles;
    // With both kinds present, the ladies' courts lie before the men's range when LadiesFirst is
    // set, and after it otherwise. Example: men 1..2, ladies 3..4, LadiesFirst off: court 3 > 2,
    // so ladies.
    const bool ladiesCourt = schedule.LadiesFirst ? court < men.first : court > men.last;
    return ladiesCourt ? engine::LadiesDoubles : engine::MenDoubles;
}

QString displayName(const engine::TNaamObj& player)
{
    const std::string_view first = player.firstName.view();
    const std::string_view last = player.lastName.view();
    const QString lastName = fromCp1252(QByteArrayView(last.data(), qsizetype(last.size()))).trimmed();
    // Only the first byte becomes the initial; an empty first name yields ". Name".
    const QString initial = first.empty() ? QString() : fromCp1252(QByteArrayView(first.data(), 1));
    return initial + QStringLiteral(". ") + lastName;
}

CourtPlayers courtPlayers(const engine::ScheduleState& schedule, int round, int court)
{
    CourtPlayers c;
    c.kind = courtKind(schedule, round, court);
    // The kind is filled in even when the court number is out of range.
    if (round < 1 || round > engine::MaxRounds || court < 1 || court > engine::MaxCourts)
        return c;
    // Only the courts of the round's ranges are played on; what the table holds elsewhere (a round a
    // calculation could not plan) belongs to nobody.
    for (const engine::CourtRange& range : schedule.ScheduleTable[size_t(round)].range)
        c.inUse = c.inUse || (range.first > 0 && court >= range.first && court <= range.last);
    if (!c.inUse)
        return c;
    const auto& places = schedule.ScheduleTable[size_t(round)].court[size_t(court)];
    for (int p = 1; p <= 4; ++p) {
        const int player = places[size_t(p - 1)];
        c.players[size_t(p - 1)] = player;
        // Numbers outside 1..MaxPlayers are still stored, but their name stays empty.
        if (player >= 1 && player <= engine::MaxPlayers)
            c.names[size_t(p - 1)] = displayName(schedule.PlayerTable[size_t(placeGender(c.kind, p))][size_t(player)]);
    }
    return c;
}

void storeCourtGames(TScoreObj& round, int court, int kind, uint16_t playOptions, int g1, int g2)
{
    // A court number out of range stores nothing.
    if (court < 1 || court > MaxScoreCourts)
        return;
    // Example with g1 = 6 and g2 = 4: men against ladies gives places 1 and 3 six and places 2 and
    // 4 four; otherwise places 1 and 2 get six and places 3 and 4 get four.
    const bool menAgainstLadies = kind == engine::MixedDoubles && playOptions > 3;
    const int16_t a = int16_t(g1), b = int16_t(g2);
    round.at(court, 1) = a;
    round.at(court, 2) = menAgainstLadies ? b : a;
    round.at(court, 3) = menAgainstLadies ? a : b;
    round.at(court, 4) = b;
}

} // namespace tandemx
