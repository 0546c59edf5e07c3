#pragma once
// The accepted evening: the schedule the organiser took with "&OK", with its own player table, courts,
// hand swaps, play date and the match its games go to. It is kept in a file of its own beside the club's
// files ("<name>.avond", versioned JSON), written when it is accepted and after every change, and read
// back when the club is opened again, so that a restart (or a flat battery) does not lose the evening.
#include <QByteArray>
#include <QDate>
#include <QString>

namespace tandemx {

namespace engine {
struct ScheduleState;
}
struct AppState;

// What ties the evening in state.schedule to the rest of the program.
struct AcceptedEvening {
    bool accepted = false; // state.schedule holds an accepted schedule
    int matchNr = 0; // the match the evening's games are typed into (0: not chosen yet)
    // Games were typed for the evening since they were last copied into its match ("Kopie van Games").
    bool gamesNotCopied = false;
};

// The evening file beside a member file: its name with the extension ".avond".
QString eveningFileName(const QString& memberFileName);

// The evening as the file holds it. Names are written as text, everything else as numbers.
QByteArray eveningToJson(const engine::ScheduleState& schedule, const QDate& playDate, int matchNr,
                         bool gamesNotCopied = false);

// Reads an evening file's text into `schedule` (a fresh state; its work tables are left alone), the play
// date and the match. False, with the reason in `error`, when the text is no evening of this program or
// does not hold together (numbers beyond the tables, players that do not exist); `schedule` may then be
// half filled and must be thrown away.
bool eveningFromJson(const QByteArray& text, engine::ScheduleState& schedule, QDate& playDate, int& matchNr,
                     bool& gamesNotCopied, QString& error);

// Writes the accepted evening beside the open member file (nothing while the list has no file name or
// no evening is accepted). A failed write is reported; the evening stays in memory. True when written.
bool saveEvening(AppState& state);

// Reads the evening beside the open member file, when there is one: on success it becomes the accepted
// evening (schedule, play date, match). A damaged or foreign file is reported, set aside as
// "<name>.avond.beschadigd" and nothing changes. True when an evening was taken.
bool loadEvening(AppState& state);

// Whether a result for playDate plans the accepted evening again: the same play date, and no newer
// match than the evening's own chosen since (a new match made means a new evening).
bool sameEvening(const AppState& state, const QDate& playDate);

// A new result was accepted in the set-up window for playDate. The same evening planned again stays
// with its match, whose court scores are cleared when clearGames (the user agreed at Start; they would
// stand at places where other people play now). Another evening takes the match made for it (the last
// match, chosen, dated playDate) or none yet. The evening is then written beside the club.
void acceptEvening(AppState& state, const QDate& playDate, bool clearGames);

// Ties the evening to match n (and writes it).
void tieEvening(AppState& state, int n);

// Forgets the accepted evening in memory (another club opened or made); the file stays where it is.
void dropEvening(AppState& state);

// Rounds of the evening's match with typed games (court scores other than 0); 0 without a match.
int roundsWithGames(const AppState& state);

} // namespace tandemx
