// tandemx-cli schedule: the schedule set-up and calculation without windows.
//
//   tandemx-cli schedule [--members FILE.tdm | --men N --ladies N] [--doubles R] [--mixed R]
//                        [--courts C] [--men-courts a,b,..] [--ladies-courts a,b,..] [--mixed-courts a,b,..]
//                        [--ladies-first] [--varied-pairs] [--group-vs-group] [--pause3 N] [--pause2 N]
//                        [--spread] [--options N] [--format json|text] [--engine fast|reference]
//
// The line is read with QCommandLineParser (see CliSupport.h); the refusals are worded as scripts that
// call tandemx-cli know them.
//
// --spread: "Tegenstanders spreiden", the spreading pass after the calculation (overview and print take
// it too, with the other inputs of schedule).
#include "cli/Commands.h"
#include "overviews/Overview.h"
#include "records/SaveFile.h"
#include "state/Evening.h"

#include "engine/FixedText.h"
#include "engine/QuietHost.h"
#include "engine/Replan.h"
#include "engine/ScheduleEngine.h"
#include "engine/ScheduleStart.h"
#include "messages/MessageTable.h"
#include "records/Cp1252.h"
#include "records/MemberFile.h"
#include "state/ScheduleSetup.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tandemx::cli {
namespace {

using namespace tandemx::engine;

// Thrown while the line's values are read or combined. runCalculation and checkScheduleValues
// catch it and turn its text into a refusal.
struct UsageError {
    QString text;
};

// Trims the text and parses it as a decimal int. Text that is empty or not a number, and negative
// values, are refused with the option's name; no upper bound is set here. Example: " 7 " gives 7,
// "-1" is refused.
int parseNumber(const QString& option, const QString& text)
{
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    if (!ok)
        throw UsageError{option + QStringLiteral(": not a number: ") + text};
    if (value < 0)
        throw UsageError{option + QStringLiteral(": a negative number is not allowed: ") + text};
    return value;
}

// Splits on commas and parses each part with parseNumber, so an empty part fails as "not a
// number". Example: "3,4" gives {3, 4}, "3,,4" is refused.
std::vector<int> parseList(const QString& option, const QString& text)
{
    std::vector<int> values;
    for (const QString& part : text.split(u','))
        values.push_back(parseNumber(option, part));
    return values;
}

// The parsed line. The empty optionals mark values that were not given, so runCalculation can fall
// back to the key data or to its fixed defaults.
struct Options {
    QString members;
    std::optional<int> men, ladies, doubles, mixed, courts, options;
    std::optional<std::vector<int>> menCourts, ladiesCourts, mixedCourts;
    // The PlayOption bits of --ladies-first, --varied-pairs and --group-vs-group, ORed together.
    uint16_t playOptions = 0;
    bool spread = false;
    // Each is 0..3. runCalculation packs them into PauseOptions as pause3 | (pause2 << 2).
    int pause3 = 1, pause2 = 1;
    bool text = false;
    EngineMode engine = EngineMode::Fast;
    // A re-plan of an earlier schedule's output from round replanFrom on.
    std::optional<int> replanFrom;
    QString previous;
    std::optional<std::vector<int>> leaveMen, leaveLadies;
};

// Every value of the line is checked; of an option given more than once the last value counts.
Options optionsFrom(const QCommandLineParser& line, bool withFormat)
{
    Options o;
    const auto values = [&line](const char* name) { return line.values(QLatin1String(name)); };
    // Every value is parsed, so a bad earlier value is refused even when a later one is good. The
    // last good value is what stays in target.
    const auto number = [&](const char* name, std::optional<int>& target) {
        for (const QString& value : values(name))
            target = parseNumber(QStringLiteral("--") + QLatin1String(name), value);
    };
    const auto list = [&](const char* name, std::optional<std::vector<int>>& target) {
        for (const QString& value : values(name))
            target = parseList(QStringLiteral("--") + QLatin1String(name), value);
    };
    // Values above 3 are refused. Example: --pause3 2 --pause2 2 gives PauseOptions 2 | (2 << 2) =
    // 10.
    const auto pause = [&](const char* name, int& target) {
        const QString option = QStringLiteral("--") + QLatin1String(name);
        for (const QString& value : values(name)) {
            const int v = parseNumber(option, value);
            if (v > 3)
                throw UsageError{option + QStringLiteral(" must be 0..3")};
            target = v;
        }
    };
    // value() takes the last --members given; an empty string means numbered players.
    o.members = line.value(QStringLiteral("members"));
    number("men", o.men);
    number("ladies", o.ladies);
    number("doubles", o.doubles);
    number("mixed", o.mixed);
    number("courts", o.courts);
    number("options", o.options);
    list("men-courts", o.menCourts);
    list("ladies-courts", o.ladiesCourts);
    list("mixed-courts", o.mixedCourts);
    if (line.isSet(QStringLiteral("ladies-first")))
        o.playOptions |= PlayOption::LadiesFirst;
    if (line.isSet(QStringLiteral("varied-pairs")))
        o.playOptions |= PlayOption::VariedPairs;
    if (line.isSet(QStringLiteral("group-vs-group")))
        o.playOptions |= PlayOption::GroupVsGroup;
    o.spread = line.isSet(QStringLiteral("spread"));
    pause("pause3", o.pause3);
    pause("pause2", o.pause2);
    // The re-plan options and --format are only added to the line by scheduleOptions(true), so
    // they are only read in that case.
    if (withFormat) {
        number("replan-from", o.replanFrom);
        o.previous = line.value(QStringLiteral("previous"));
        list("leave-men", o.leaveMen);
        list("leave-ladies", o.leaveLadies);
        for (const QString& f : values("format")) {
            if (f != u"json" && f != u"text")
                throw UsageError{QStringLiteral("--format must be json or text")};
            o.text = f == u"text";
        }
    }
    // Any value other than fast or reference is refused; of several values, the last decides.
    for (const QString& e : values("engine")) {
        if (e != u"fast" && e != u"reference")
            throw UsageError{QStringLiteral("--engine must be fast or reference")};
        o.engine = e == u"reference" ? EngineMode::Reference : EngineMode::Fast;
    }
    return o;
}

// What only the whole line can tell.
void checkCombination(const Options& o)
{
    // Checks that only make sense on the whole Options. Unlike optionsFrom, this does not run
    // inside checkScheduleValues, so these refusals only come from runCalculation.
    if (!o.members.isEmpty() && (o.men || o.ladies))
        throw UsageError{QStringLiteral("--members cannot be combined with --men or --ladies")};
    // The options must fit the uint16_t they are cast to later.
    if (o.options && *o.options > 0xFFFF)
        throw UsageError{QStringLiteral("--options must be 0..65535")};
    // The re-plan inputs belong together. --previous and the leave lists without --replan-from are
    // refused, and so is --replan-from without --previous.
    if (!o.replanFrom && (!o.previous.isEmpty() || o.leaveMen || o.leaveLadies))
        throw UsageError{QStringLiteral("--previous, --leave-men and --leave-ladies go with --replan-from")};
    if (o.replanFrom && o.previous.isEmpty())
        throw UsageError{QStringLiteral("--replan-from needs --previous PREV.json")};
}

// The engine keeps its names and messages as CP1252 bytes; this decodes them to QString.
QString text(std::string_view bytes) { return fromCp1252(QByteArrayView(bytes.data(), qsizetype(bytes.size()))); }

// Turns a table into a JSON array over the indexes from..to, both included. With from 1 it skips
// slot 0 of the engine's 1-based tables; for example from 1 to D with D = 4 gives four values.
template <typename List>
QJsonArray jsonInts(const List& values, int from, int to)
{
    QJsonArray out;
    for (int i = from; i <= to; ++i)
        out.append(int(values[size_t(i)]));
    return out;
}

// Writes a court range as the array [first, last], which readPrevious reads back as a two-element
// array.
QJsonArray jsonRange(const CourtRange& r) { return QJsonArray{r.first, r.last}; }

QString trimmed(std::string_view bytes) { return text(bytes).trimmed(); }

// The players of the evening: their numbers, and with players with names the member each one is (club
// number, name) and the code he played under, so that a re-plan can take the evening up again.
QJsonObject jsonPlayers(const ScheduleState& s, ScheduleMode mode)
{
    QJsonObject players;
    for (int g = Men; g <= Ladies; ++g) {
        QJsonArray list;
        const int n = g == Men ? s.Settings.NumMen : s.Settings.NumLadies;
        // Never reads past MaxPlayers, even if the settings give a larger count.
        for (int j = 1; j <= n && j <= MaxPlayers; ++j) {
            const TNaamObj& p = s.PlayerTable[size_t(g)][size_t(j)];
            QJsonObject player{{QStringLiteral("number"), j}};
            // Only players with names get clubNr, name and code. readPrevious checks clubNr only
            // in Names mode too.
            if (mode == ScheduleMode::Names) {
                player[QStringLiteral("clubNr")] = p.clubNr;
                player[QStringLiteral("name")] = trimmed(p.firstName.view()) + u' ' + trimmed(p.lastName.view());
                // The player code is written into a FixedText by appendPlayerCode and decoded like
                // the names. A re-plan turns it back into a code with playerCodeFromActie.
                FixedText code;
                appendPlayerCode(code, p.PlayerCode);
                player[QStringLiteral("code")] = text(code.view());
            }
            list.append(player);
        }
        players[g == Men ? QStringLiteral("men") : QStringLiteral("ladies")] = list;
    }
    return players;
}

// The keys written here are the ones readPrevious reads back for --replan-from. Renaming or
// reshaping one of mode, men, ladies, doublesRounds, mixedRounds, courts, pauseLevel, playOptions,
// pauseOptions, courtsPerRound, rounds or players breaks re-planning from older output.
QByteArray writeJson(const ScheduleState& s, const QuietHost& host, ScheduleMode mode)
{
    const int D = s.Settings.NumDoublesRounds, X = s.Settings.NumMixedRounds;
    const int M = s.Settings.NumMen, L = s.Settings.NumLadies;
    QJsonObject out;
    out[QStringLiteral("mode")] = int(mode);
    out[QStringLiteral("men")] = M;
    out[QStringLiteral("ladies")] = L;
    out[QStringLiteral("doublesRounds")] = D;
    out[QStringLiteral("mixedRounds")] = X;
    out[QStringLiteral("courts")] = s.Run.NumCourts;
    out[QStringLiteral("pauseLevel")] = s.PauseLevel;
    out[QStringLiteral("playOptions")] = s.Settings.PlayOptions;
    out[QStringLiteral("pauseOptions")] = s.Settings.PauseOptions;
    // The men's and ladies' courts are listed per doubles round (D values), the mixed courts per
    // mixed round (X values).
    out[QStringLiteral("courtsPerRound")] =
        QJsonObject{{QStringLiteral("men"), jsonInts(s.CourtsPerRound.men, 1, D)},
                    {QStringLiteral("ladies"), jsonInts(s.CourtsPerRound.ladies, 1, D)},
                    {QStringLiteral("mixed"), jsonInts(s.CourtsPerRound.mixed, 1, X)}};
    QJsonArray rounds;
    // Rounds 1..D are the doubles rounds and D+1..D+X the mixed ones; the round number is written
    // explicitly with each.
    for (int r = 1; r <= D + X; ++r) {
        const RoundRecord& rec = s.ScheduleTable[size_t(r)];
        QJsonArray courts;
        // Each court from 1 to lastCourt() is written as its four places, indexes 0..3 of
        // rec.court.
        for (int k = 1; k <= rec.lastCourt(); ++k)
            courts.append(jsonInts(rec.court[size_t(k)], 0, 3));
        // range[0], [1] and [2] are the men's, ladies' and mixed court ranges of the round, in the
        // same order as the keys.
        rounds.append(QJsonObject{{QStringLiteral("round"), r},
                                  {QStringLiteral("men"), jsonRange(rec.range[0])},
                                  {QStringLiteral("ladies"), jsonRange(rec.range[1])},
                                  {QStringLiteral("mixed"), jsonRange(rec.range[2])},
                                  {QStringLiteral("courts"), courts}});
    }
    out[QStringLiteral("rounds")] = rounds;
    out[QStringLiteral("timesPlayed")] =
        QJsonObject{{QStringLiteral("men"), jsonInts(s.Counters[Men].TimesPlayed, 1, M)},
                    {QStringLiteral("ladies"), jsonInts(s.Counters[Ladies].TimesPlayed, 1, L)}};
    out[QStringLiteral("players")] = jsonPlayers(s, mode);
    auto strings = [](const std::vector<std::string>& list) {
        QJsonArray a;
        for (const std::string& line : list)
            a.append(text(line));
        return a;
    };
    out[QStringLiteral("messages")] = strings(host.messages);
    out[QStringLiteral("warnings")] = strings(host.warnings);
    return QJsonDocument(out).toJson(QJsonDocument::Indented);
}

// Shows carriage returns and line feeds as \r and \n, so each message takes exactly one line of
// the text output.
QString visible(std::string_view bytes)
{
    return text(bytes).replace(u'\r', QStringLiteral("\\r")).replace(u'\n', QStringLiteral("\\n"));
}

QByteArray writeText(const ScheduleState& s, const QuietHost& host, ScheduleMode mode)
{
    const int D = s.Settings.NumDoublesRounds, X = s.Settings.NumMixedRounds;
    const int M = s.Settings.NumMen, L = s.Settings.NumLadies;
    QString out;
    out += QStringLiteral("Schedule (%1): %2 men, %3 ladies, %4 doubles + %5 mixed rounds, %6 courts, pause level %7\n")
               .arg(mode == ScheduleMode::Names ? QStringLiteral("players with names")
                                                : QStringLiteral("numbered players"))
               .arg(M)
               .arg(L)
               .arg(D)
               .arg(X)
               .arg(s.Run.NumCourts)
               .arg(s.PauseLevel);
    // The label of each range index: 0 men, 1 ladies, 2 mixed, matching rec.range.
    static const char* const kCategory[3] = {"men", "ladies", "mixed"};
    for (int r = 1; r <= D + X; ++r) {
        const RoundRecord& rec = s.ScheduleTable[size_t(r)];
        out += QStringLiteral("\nRound %1 (%2)\n").arg(r, 2).arg(r <= D ? u"doubles" : u"mixed");
        for (int g = 0; g < 3; ++g) {
            // Walks the courts of each range, never above MaxCourts. Courts below 1 are skipped,
            // and a range whose first is above its last prints nothing.
            for (int k = rec.range[size_t(g)].first; k <= rec.range[size_t(g)].last && k <= MaxCourts; ++k) {
                if (k < 1)
                    continue;
                const auto& c = rec.court[size_t(k)];
                // The court number is right-aligned to width 2 and the category left-aligned to
                // width 6 (the negative width of arg), then the four places are right-aligned to
                // width 3 each.
                out += QStringLiteral("  court %1  %2  %3 %4  -  %5 %6\n")
                           .arg(k, 2)
                           .arg(QLatin1String(kCategory[g]), -6)
                           .arg(c[0], 3)
                           .arg(c[1], 3)
                           .arg(c[2], 3)
                           .arg(c[3], 3);
            }
        }
    }
    out += QStringLiteral("\nTimes played\n");
    for (int g = Men; g <= Ladies; ++g) {
        const int n = g == Men ? M : L;
        out += g == Men ? QStringLiteral("  men   :") : QStringLiteral("  ladies:");
        for (int j = 1; j <= n; ++j)
            out += QStringLiteral(" %1").arg(s.Counters[size_t(g)].TimesPlayed[size_t(j)]);
        out += u'\n';
    }
    out += QStringLiteral("\nMessages\n");
    for (const auto& m : host.messages)
        out += QStringLiteral("  ") + visible(m) + u'\n';
    out += QStringLiteral("\nWarnings\n");
    for (const auto& w : host.warnings)
        out += QStringLiteral("  ") + visible(w) + u'\n';
    return out.toUtf8();
}

// The error line of schedule, and of overview and print where they calculate.
int refuse(const QString& reason)
{
    QString line = reason;
    line.replace(u'\r', u' ').replace(u'\n', u' ');
    std::fprintf(stderr, "tandemx-cli schedule: %s\n", qPrintable(line));
    return 2;
}

// Value i goes to round i + 1, since the tables are 1-based. Rounds after the list keep what
// DefaultCourts gave them; for example "3,2" sets rounds 1 and 2 only. checkList has already
// bounded the length and each value.
void applyCourts(std::array<uint8_t, MaxRounds + 1>& target, const std::optional<std::vector<int>>& values)
{
    if (!values)
        return;
    for (size_t i = 0; i < values->size(); ++i)
        target[i + 1] = uint8_t((*values)[i]);
}

// A player as the previous JSON names him. clubNr is only read in Names mode and stays 0
// otherwise.
struct PreviousPlayer {
    int clubNr = 0;
    QString name;
    QString code;
};

// The evening of an earlier schedule's JSON, back in the engine's tables as the calculation left them
// (players, settings, courts per round, rounds); the players as the JSON names them.
QString readPrevious(const QString& path, ScheduleState& s, std::array<std::vector<PreviousPlayer>, 2>& players)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("cannot read the previous schedule %1").arg(path);
    QJsonParseError error;
    const QJsonObject prev = QJsonDocument::fromJson(file.readAll(), &error).object();
    const QString damaged = QStringLiteral("%1 is not the JSON of tandemx-cli schedule").arg(path);
    // The file must parse and carry these three keys. Every other key is checked as it is read,
    // and any failure gives the same "damaged" reason.
    if (error.error != QJsonParseError::NoError || !prev.contains(QStringLiteral("rounds"))
        || !prev.contains(QStringLiteral("playOptions")) || !prev.contains(QStringLiteral("players")))
        return damaged;
    // Accepts only a JSON number that is a whole number within lo..hi. A string "3", 2.5 or a
    // value out of range makes the whole file damaged.
    auto number = [&](const QJsonValue& v, int lo, int hi, int& target) {
        if (!v.isDouble() || v.toDouble() != double(v.toInt()) || v.toInt() < lo || v.toInt() > hi)
            return false;
        target = v.toInt();
        return true;
    };
    int mode = 0, men = 0, ladies = 0, D = 0, X = 0, courts = 0, level = 0, play = 0, pause = 0;
    // The bounds chain: ladies may be at most MaxPlayers - men, and mixed rounds at most MaxRounds
    // - D. So the totals of players and rounds stay within the tables.
    if (!number(prev[QStringLiteral("mode")], 1, 2, mode) || !number(prev[QStringLiteral("men")], 0, MaxPlayers, men)
        || !number(prev[QStringLiteral("ladies")], 0, MaxPlayers - men, ladies)
        || !number(prev[QStringLiteral("doublesRounds")], 0, MaxRounds, D)
        || !number(prev[QStringLiteral("mixedRounds")], 0, MaxRounds - D, X)
        || !number(prev[QStringLiteral("courts")], 0, MaxCourts, courts)
        || !number(prev[QStringLiteral("pauseLevel")], 0, 7, level)
        || !number(prev[QStringLiteral("playOptions")], 0, 7, play)
        || !number(prev[QStringLiteral("pauseOptions")], 0, 15, pause))
        return damaged;
    ScheduleSettings& in = s.Settings;
    in.NumMen = men;
    in.NumLadies = ladies;
    in.NumDoublesRounds = D;
    in.NumMixedRounds = X;
    in.NumCourts = courts;
    in.PlayOptions = uint16_t(play);
    in.PauseOptions = uint16_t(pause);
    in.ScheduleMode = ScheduleMode(mode);
    // Run gets the same counts as Settings, and the derived totals and flags are set too, as if
    // the evening had just been calculated.
    s.Run = {men, ladies, D, X, courts};
    s.TotalPlayers = men + ladies;
    s.TotalRounds = D + X;
    s.PauseLevel = uint8_t(level);
    // LadiesFirst and VariedPairs are taken from the play bits rather than from a field of their
    // own.
    s.LadiesFirst = play & PlayOption::LadiesFirst;
    s.VariedPairs = play & PlayOption::VariedPairs;
    const QJsonObject perRound = prev[QStringLiteral("courtsPerRound")].toObject();
    // Each per-round court list must have exactly as many values as its rounds, D for men and
    // ladies and X for mixed, each 0..MaxCourts.
    const struct {
        const char* key;
        std::array<uint8_t, MaxRounds + 1>* table;
        int rounds;
    } courtLists[] = {{"men", &s.CourtsPerRound.men, D},
                      {"ladies", &s.CourtsPerRound.ladies, D},
                      {"mixed", &s.CourtsPerRound.mixed, X}};
    for (const auto& list : courtLists) {
        const QJsonArray values = perRound[QLatin1String(list.key)].toArray();
        if (values.size() != list.rounds)
            return damaged;
        for (int r = 1; r <= list.rounds; ++r) {
            int v = 0;
            if (!number(values[r - 1], 0, MaxCourts, v))
                return damaged;
            (*list.table)[size_t(r)] = uint8_t(v);
        }
    }
    const QJsonArray rounds = prev[QStringLiteral("rounds")].toArray();
    // The rounds must be exactly D + X, in order, since round r is read from index r - 1.
    if (rounds.size() != D + X)
        return damaged;
    for (int r = 1; r <= D + X; ++r) {
        const QJsonObject round = rounds[r - 1].toObject();
        RoundRecord& rec = s.ScheduleTable[size_t(r)];
        const char* keys[3] = {"men", "ladies", "mixed"};
        for (int c = 0; c < 3; ++c) {
            const QJsonArray range = round[QLatin1String(keys[c])].toArray();
            int first = 0, last = 0;
            // first may be MaxCourts + 1 while last may be at most MaxCourts, which allows empty
            // ranges.
            if (range.size() != 2 || !number(range[0], 0, MaxCourts + 1, first)
                || !number(range[1], 0, MaxCourts, last))
                return damaged;
            rec.range[size_t(c)] = {first, last};
        }
        const QJsonArray list = round[QStringLiteral("courts")].toArray();
        // Up to MaxCourts courts, each with exactly four places. Places may be 0 here; the range
        // check below is stricter.
        if (list.size() > MaxCourts)
            return damaged;
        for (int k = 1; k <= list.size(); ++k) {
            const QJsonArray places = list[k - 1].toArray();
            if (places.size() != 4)
                return damaged;
            for (int p = 0; p < 4; ++p) {
                int v = 0;
                if (!number(places[p], 0, MaxPlayers, v))
                    return damaged;
                rec.court[size_t(k)][size_t(p)] = uint8_t(v);
            }
        }
        // Every player on a court of the round is one of the evening's players of his gender.
        for (int c = 0; c < 3; ++c)
            for (int k = std::max(1, rec.range[size_t(c)].first); k <= rec.range[size_t(c)].last; ++k) {
                // A court inside a range must be among the listed courts. Otherwise the round
                // refers to places the file does not give.
                if (k > list.size())
                    return damaged;
                for (int p = 0; p < 4; ++p) {
                    // In a mixed range the gender alternates by place (p % 2); in the men's and
                    // ladies' ranges it is the range's own.
                    const int g = c == MixedDoubles ? p % 2 : c;
                    const int v = rec.court[size_t(k)][size_t(p)];
                    // Every place on a court in use must hold a player number from 1 to the count
                    // of that gender.
                    if (v < 1 || v > (g == Men ? men : ladies))
                        return damaged;
                }
            }
    }
    const QJsonObject list = prev[QStringLiteral("players")].toObject();
    for (int g = Men; g <= Ladies; ++g) {
        const QJsonArray entries = list[g == Men ? QStringLiteral("men") : QStringLiteral("ladies")].toArray();
        // One entry per player of each gender. A missing or extra entry makes the file damaged.
        if (entries.size() != (g == Men ? men : ladies))
            return damaged;
        for (const QJsonValue& entry : entries) {
            const QJsonObject player = entry.toObject();
            PreviousPlayer p;
            if (mode == int(ScheduleMode::Names) && !number(player[QStringLiteral("clubNr")], -32768, 32767, p.clubNr))
                return damaged;
            p.name = player[QStringLiteral("name")].toString();
            p.code = player[QStringLiteral("code")].toString();
            players[size_t(g)].push_back(p);
        }
    }
    // The engine checks the rebuilt inputs last; any refusal is reported as a damaged file.
    if (ScheduleEngine::RunInputsRefusal(s))
        return damaged;
    return {};
}

// schedule --replan-from K --previous PREV.json: the evening of PREV.json re-planned from round K on.
int runReplan(const Options& o, const QuietHost& hostTemplate)
{
    // The whole evening is built here: readPrevious fills it, the request q is made against it,
    // and ReplanSchedule changes it.
    auto state = std::make_unique<ScheduleState>();
    ScheduleState& s = *state;
    s.Engine = o.engine;
    std::array<std::vector<PreviousPlayer>, 2> previous;
    if (const QString problem = readPrevious(o.previous, s, previous); !problem.isEmpty())
        return refuse(problem);
    const bool named = s.Settings.ScheduleMode == ScheduleMode::Names;
    // The kind of players must match the previous evening: names need --members, numbered players
    // need no --members.
    if (named != !o.members.isEmpty())
        return refuse(named ? QStringLiteral("the previous schedule has players with names: --members is needed")
                            : QStringLiteral("the previous schedule has numbered players: use --men and --ladies"));
    // The options given may only be ones the previous schedule already had. Example: previous 1,
    // given 2 is refused; giving none always passes.
    if (o.playOptions & ~s.Settings.PlayOptions)
        return refuse(QStringLiteral("the play options differ from those of the previous schedule"));
    QuietHost host = hostTemplate;
    ReplanRequest q;
    q.firstRound = *o.replanFrom;
    // -1 keeps the previous number of doubles rounds, mixed rounds or courts.
    q.doublesRounds = o.doubles.value_or(-1);
    q.mixedRounds = o.mixed.value_or(-1);
    q.courts = o.courts.value_or(-1);
    // The player counts of the previous evening. Numbers up to these stay, and arrivals are
    // numbered after them.
    const std::array<int, 2> before = {s.Run.NumMen, s.Run.NumLadies};
    if (named) {
        KeyData keyData;
        if (const auto config = readKeyDataFile(configFileName(o.members)))
            keyData = config->keyData;
        QString error;
        const auto members = readMemberFile(o.members, keyData.clubSize, &error);
        if (!members)
            return refuse(QStringLiteral("cannot read the member file %1: %2").arg(o.members, error));
        SetGroupCodes(s, keyData.group1Code.toStdString(), keyData.group2Code.toStdString());
        auto now = std::make_unique<ScheduleState>();
        QuietHost quiet;
        // Fills a separate state with the members present now. Its own messages go to a separate
        // quiet host and do not reach the output.
        setup::takePlayers(*now, quiet, *members, keyData);
        for (int g = Men; g <= Ladies; ++g) {
            const int present = std::min(g == Men ? now->Settings.NumMen : now->Settings.NumLadies, MaxPlayers);
            auto& table = s.PlayerTable[size_t(g)];
            table[0] = now->PlayerTable[size_t(g)][0];
            // The evening's players keep their numbers and the code they played under.
            for (int j = 1; j <= before[size_t(g)]; ++j) {
                const PreviousPlayer& p = previous[size_t(g)][size_t(j - 1)];
                TNaamObj& entry = table[size_t(j)];
                entry.clubNr = int16_t(p.clubNr);
                // memberNumber takes the low byte of the club number; for example club number 300
                // gives 44.
                entry.memberNumber = uint8_t(p.clubNr & 0xFF);
                entry.lastName.assign(p.name.toStdString());
                bool beep = false;
                const QByteArray code = p.code.toLatin1();
                entry.PlayerCode =
                    code.isEmpty() ? 'X' : playerCodeFromActie({code.constData(), size_t(code.size())}, &beep);
                bool stillActive = false;
                for (int k = 1; k <= present; ++k) {
                    if (now->PlayerTable[size_t(g)][size_t(k)].clubNr == p.clubNr) {
                        stillActive = true;
                        entry.firstName = now->PlayerTable[size_t(g)][size_t(k)].firstName;
                        entry.lastName = now->PlayerTable[size_t(g)][size_t(k)].lastName;
                    }
                }
                // A player of the evening who is no longer among the present members leaves from
                // the re-plan round on.
                if (!stillActive)
                    q.leavers[size_t(g)].set(size_t(j));
            }
            // Members active now and not in the evening arrive, in the member list's order.
            for (int k = 1; k <= present; ++k) {
                const TNaamObj& member = now->PlayerTable[size_t(g)][size_t(k)];
                bool known = false;
                for (const PreviousPlayer& p : previous[size_t(g)])
                    known = known || p.clubNr == member.clubNr;
                if (known)
                    continue;
                // Arrivals get the numbers after the previous count; with 20 men before, two new
                // members become 21 and 22.
                const int number = before[size_t(g)] + ++q.arrivals[size_t(g)];
                // The refusal text is the engine's message 40.
                if (number > MaxPlayers)
                    return refuse(QString::fromLatin1(messageText(40)));
                table[size_t(number)] = member;
            }
        }
    } else {
        SetGroupCodes(s, "h", "d");
        const int men = o.men.value_or(before[Men]), ladies = o.ladies.value_or(before[Ladies]);
        // Numbered players can only grow. Example: 20 men before and --men 22 gives two arrivals,
        // 21 and 22; fewer is refused, since leavers are named with the leave lists.
        if (men < before[Men] || ladies < before[Ladies])
            return refuse(QStringLiteral("--men and --ladies cannot be fewer than in the previous schedule "
                                         "(--leave-men and --leave-ladies name who leaves)"));
        q.arrivals = {men - before[Men], ladies - before[Ladies]};
    }
    const struct {
        const std::optional<std::vector<int>>& list;
        int gender;
        const char* option;
    } leaving[] = {{o.leaveMen, Men, "--leave-men"}, {o.leaveLadies, Ladies, "--leave-ladies"}};
    // Leavers named on the line join those found from the member file. A number outside
    // 1..previous count is refused; a number given twice only sets the same bit again.
    for (const auto& l : leaving) {
        if (!l.list)
            continue;
        for (int j : *l.list) {
            if (j < 1 || j > before[size_t(l.gender)])
                return refuse(
                    QStringLiteral("%1: no player %2 in the previous schedule").arg(QLatin1String(l.option)).arg(j));
            q.leavers[size_t(l.gender)].set(size_t(j));
        }
    }
    s.Settings.SpreadOpponents = o.spread;
    // On failure the last recorded message is the reason, or an empty reason when none was
    // recorded.
    if (!ReplanSchedule(s, host, q))
        return refuse(text(host.messages.empty() ? std::string() : host.messages.back()));
    // The re-planned evening is written in the same form as a plain schedule, so its JSON can be
    // re-planned again.
    const QByteArray out =
        o.text ? writeText(s, host, s.Settings.ScheduleMode) : writeJson(s, host, s.Settings.ScheduleMode);
    std::fwrite(out.constData(), 1, size_t(out.size()), stdout);
    return 0;
}

// The schedule of the inputs on a line read with scheduleOptions(), printed as JSON or text, or
// (an overviewKind) as the lines of that overview, or handed to `output`.
// Writes overview `kind` of the evening in `state`: its lines, or what `output` makes of it.
int printOverview(ScheduleState& state, overviews::OverviewKind kind, const KeyData& keyData,
                  const std::optional<TConfigObj>& config, const QDate& today, const OverviewOutput& output)
{
    overviews::FillHooks hooks;
    // Errors met while the overview is prepared go to stderr straight away, under the overview
    // prefix.
    hooks.error = [](const std::string& message) {
        std::fprintf(stderr, "tandemx-cli overview: %s\n", qPrintable(text(message)));
    };
    const auto prepared = overviews::prepareOverview(kind, state, hooks);
    // With an output handler (export or PDF), the handler decides the result. Otherwise the
    // prepared lines are printed as UTF-8, one per line.
    if (output)
        return output(OverviewResult{state, prepared, keyData, config, today});
    QByteArray out;
    for (const std::string& line : prepared.lines)
        out += overviews::lineText(line).toUtf8() + '\n';
    std::fwrite(out.constData(), 1, size_t(out.size()), stdout);
    return 0;
}

// The overview of an evening kept in a file (the program's "<name>.avond", or --save-evening's).
int overviewOfEvening(const QString& path, overviews::OverviewKind kind, const OverviewOutput& output)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return refuse(QStringLiteral("cannot read the evening %1: %2").arg(path, file.errorString()));
    auto state = std::make_unique<ScheduleState>();
    QDate playDate;
    int matchNr = 0;
    bool notCopied = false;
    QString error;
    // Reads at most 64 MiB of the file. The evening's own play date is the one the overview is
    // given.
    if (!eveningFromJson(file.read(64 * 1024 * 1024), *state, playDate, matchNr, notCopied, error))
        return refuse(QStringLiteral("%1 is no evening: %2").arg(path, error));
    // An evening file gives no key data or print settings, so the defaults are passed.
    return printOverview(*state, kind, KeyData{}, std::nullopt, playDate, output);
}

// Reads and checks the options, reads the member file if any, sets up the state, and calculates.
// It then hands the result to the overview, to --save-evening and to the JSON or text output.
int runCalculation(const QCommandLineParser& line, bool withFormat, overviews::OverviewKind overviewKind,
                   const Clock& clock, const OverviewOutput& output = nullptr)
{
    Options o;
    try {
        o = optionsFrom(line, withFormat);
        checkCombination(o);
    } catch (const UsageError& e) {
        return refuse(e.text);
    }
    // A re-plan takes its key options from --options, else from the member file's key data, else
    // 17, and then leaves this function.
    if (o.replanFrom) {
        std::optional<uint16_t> keyOptions = o.options ? std::optional<uint16_t>(uint16_t(*o.options)) : std::nullopt;
        if (!keyOptions && !o.members.isEmpty())
            if (const auto config = readKeyDataFile(configFileName(o.members)))
                keyOptions = config->keyData.options;
        return runReplan(o, QuietHost(keyOptions.value_or(17)));
    }
    const ScheduleMode mode = o.members.isEmpty() ? ScheduleMode::Numbered : ScheduleMode::Names;

    KeyData keyData;
    std::optional<TConfigObj> config;
    std::optional<MemberList> members;
    if (mode == ScheduleMode::Names) {
        config = readKeyDataFile(configFileName(o.members));
        if (config)
            keyData = config->keyData;
        QString error;
        members = readMemberFile(o.members, keyData.clubSize, &error);
        if (!members)
            return refuse(QStringLiteral("cannot read the member file %1: %2").arg(o.members, error));
    }
    // The same order of choices as for a re-plan: --options, then the key data with names, then
    // 17.
    const uint16_t keyOptions =
        o.options ? uint16_t(*o.options) : (mode == ScheduleMode::Names ? keyData.options : uint16_t(17));

    auto state = std::make_unique<ScheduleState>();
    state->Engine = o.engine;
    // Records every message and warning line; the question " Wilt U stoppen" is answered "&Nee".
    QuietHost host(keyOptions);
    ScheduleSettings& in = state->Settings;
    in.ScheduleMode = mode;
    const std::string group1 = keyData.group1Code.toStdString(), group2 = keyData.group2Code.toStdString();
    // Named players get the key data's group codes. Numbered players always get "h" and "d".
    SetGroupCodes(*state, mode == ScheduleMode::Names ? group1 : "h", mode == ScheduleMode::Names ? group2 : "d");

    if (mode == ScheduleMode::Names) {
        setup::takePlayers(*state, host, *members, keyData);
        in.NumDoublesRounds = o.doubles.value_or(keyData.doublesRounds);
        in.NumMixedRounds = o.mixed.value_or(keyData.mixedRounds);
        in.NumCourts = o.courts.value_or(keyData.courts);
    } else {
        // Defaults without a member file: 24 men, 24 ladies, 4 doubles rounds, 2 mixed rounds, 10
        // courts.
        in.NumMen = o.men.value_or(24);
        in.NumLadies = o.ladies.value_or(24);
        in.NumDoublesRounds = o.doubles.value_or(4);
        in.NumMixedRounds = o.mixed.value_or(2);
        in.NumCourts = o.courts.value_or(10);
    }

    // The limits of the tables, as the set-up window keeps them.
    if (const QString breach = setup::tableLimitBreach(in, state->CourtsPerRound); !breach.isEmpty())
        return refuse(breach);
    // A list may be shorter than its rounds but not longer, and no value may exceed MaxCourts.
    // Example: --men-courts 3,3,3,3,3 with 4 doubles rounds is refused.
    auto checkList = [&](const char* option, const std::optional<std::vector<int>>& values, int rounds) -> QString {
        if (!values)
            return {};
        if (int(values->size()) > rounds)
            return QStringLiteral("%1 has more values than rounds (%2)").arg(QLatin1String(option)).arg(rounds);
        for (int v : *values)
            if (v > MaxCourts)
                return QStringLiteral("%1: courts is more than %2 (%3)")
                    .arg(QLatin1String(option))
                    .arg(MaxCourts)
                    .arg(v);
        return {};
    };
    for (const QString& problem : {checkList("--men-courts", o.menCourts, in.NumDoublesRounds),
                                   checkList("--ladies-courts", o.ladiesCourts, in.NumDoublesRounds),
                                   checkList("--mixed-courts", o.mixedCourts, in.NumMixedRounds)})
        if (!problem.isEmpty())
            return refuse(problem);

    in.PlayOptions = o.playOptions;
    // DefaultCourts fills every round first, so the values given on the line only replace the
    // rounds they name. The limits are checked again after that, since the replaced values can
    // break them.
    DefaultCourts(*state, host);
    applyCourts(state->CourtsPerRound.men, o.menCourts);
    applyCourts(state->CourtsPerRound.ladies, o.ladiesCourts);
    applyCourts(state->CourtsPerRound.mixed, o.mixedCourts);
    if (const QString breach = setup::tableLimitBreach(in, state->CourtsPerRound); !breach.isEmpty())
        return refuse(breach);
    in.PauseOptions = uint16_t(o.pause3 | (o.pause2 << 2));
    in.SpreadOpponents = o.spread;

    StartSchedule(*state, host);

    // An overview is printed instead of the schedule, and --save-evening is not written in that
    // case.
    if (overviewKind != overviews::NoOverview)
        return printOverview(*state, overviewKind, keyData, config, clock.today(), output);
    if (withFormat && line.isSet(QStringLiteral("save-evening"))) {
        const QString path = line.value(QStringLiteral("save-evening"));
        // The evening is saved with today's date from the clock and 0 as the number passed after
        // it.
        const QString failed = saveFileAtomically(path, eveningToJson(*state, clock.today(), 0));
        if (!failed.isEmpty())
            return refuse(QStringLiteral("cannot write the evening %1: %2").arg(path, failed));
    }
    const QByteArray out = o.text ? writeText(*state, host, mode) : writeJson(*state, host, mode);
    std::fwrite(out.constData(), 1, size_t(out.size()), stdout);
    // A schedule with some rounds planned is a result (its messages say what failed); rounds asked for
    // and none planned is not.
    return state->TotalRounds > 0 && !setup::hasStoredRound(*state) ? 1 : 0;
}

} // namespace

// The syntax line of runSchedule's help.
const char* const ScheduleSyntax = "tandemx-cli schedule [--members FILE.tdm | --men N --ladies N] [options]";

// The same set of options serves schedule, overview and print. With withFormat false, --format,
// the re-plan options and --save-evening are left out, so they are unknown names on those lines.
QList<QCommandLineOption> scheduleOptions(bool withFormat)
{
    // With no value name the option is a switch; with one it takes a value.
    auto option = [](const char* name, const char* description, const char* value = nullptr) {
        return value ? QCommandLineOption(QLatin1String(name), QLatin1String(description), QLatin1String(value))
                     : QCommandLineOption(QLatin1String(name), QLatin1String(description));
    };
    QList<QCommandLineOption> options{
        option("members",
               "The members marked present in this member file play, with their names; rounds, courts and "
               "options come from its key data (the .cfg file beside it).",
               "FILE.tdm"),
        option("men", "Numbered men (without --members; default 24).", "N"),
        option("ladies", "Numbered ladies (without --members; default 24).", "N"),
        option("doubles", "Doubles rounds (default 4, or the key data's).", "R"),
        option("mixed", "Mixed rounds (default 2, or the key data's).", "R"),
        option("courts", "Courts, at most 32 (default 10, or the key data's).", "C"),
        option("men-courts", "The men's courts per doubles round (default: as the set-up window proposes).", "a,b,.."),
        option("ladies-courts", "The ladies' courts per doubles round (default: as proposed).", "a,b,.."),
        option("mixed-courts", "The courts per mixed round (default: as proposed).", "a,b,.."),
        option("ladies-first", "\"Dames op de 1e banen\": the ladies take the first courts."),
        option("varied-pairs", "\"Steeds ander begin paren\": other pairs to begin with."),
        option("group-vs-group", "\"Groep 1 tegen Groep 2\" in the mixed rounds."),
        option("spread",
               "\"Tegenstanders spreiden\": after the calculation, spread opponents and court-mates "
               "over the evening, keeping who plays in which round."),
        option("pause3", "\"Pauzes voor 3 X spelen\", 0..3 (default 1).", "N"),
        option("pause2", "\"Pauzes voor 2 X spelen\", 0..3 (default 1).", "N"),
        option("options", "The key data's options, 0..65535 (default 17, or the key data's).", "N"),
    };
    if (withFormat) {
        options << option("format", "Writes JSON (json, the default) or text.", "json|text");
        options << option("replan-from",
                          "Re-plans the evening of --previous from round K on: rounds 1..K-1 stay as they were "
                          "played. With --members, members active now and not in it arrive and its members "
                          "no longer active leave; with --men/--ladies a larger number adds arrivals. "
                          "--doubles/--mixed give the new totals, --courts the courts of the rounds to come.",
                          "K");
        options << option("previous", "The JSON of an earlier schedule (--format json) to re-plan.", "PREV.json");
        options << option("save-evening",
                          "Also writes the evening as the program keeps it (the file \"overview --evening\" "
                          "reads, like the <club>.avond beside a member file).",
                          "FILE");
        options << option("leave-men", "Men (by number) who leave from round K on.", "a,b,..");
        options << option("leave-ladies", "Ladies (by number) who leave from round K on.", "a,b,..");
    }
    options << option("engine", "The fast search (fast, the default) or the literal one (reference).",
                      "fast|reference");
    return options;
}

// Runs optionsFrom only for its refusals and discards the result: empty means every single value
// is acceptable. CommandLine::read takes it as its check, so bad values are reported before
// anything runs.
QString checkScheduleValues(const QCommandLineParser& line, bool withFormat)
{
    try {
        optionsFrom(line, withFormat);
    } catch (const UsageError& e) {
        return e.text;
    }
    return {};
}

// Every fault becomes a refusal with exit status 2. Kinds other than a missing or bad value are
// worded as an unknown argument.
int scheduleFault(const CommandLine::Fault& fault)
{
    switch (fault.kind) {
    case CommandLine::Fault::MissingValue: return refuse(fault.argument + QStringLiteral(" needs a value"));
    case CommandLine::Fault::BadValue: return refuse(fault.text);
    case CommandLine::Fault::UnknownArgument: break;
    }
    return refuse(QStringLiteral("unknown argument: ") + fault.argument);
}

int runSchedule(const QStringList& args, const Clock& clock)
{
    CommandLine line(QLatin1String(ScheduleSyntax),
                     QStringLiteral("Computes the schedule of a club evening, from the present members of a\n"
                                    "member file or from numbers of men and ladies, and writes it as JSON or text.\n"
                                    "Exit status: 0 when rounds were planned (rounds that could not be planned are\n"
                                    "named in the messages of the output), 1 when no round could be planned,\n"
                                    "2 for a refused line or input."));
    line.addOptions(scheduleOptions(true));
    // The values are checked while the line is read, so a bad value is a Fault here, worded by
    // scheduleFault.
    switch (line.read(args, [](const QCommandLineParser& parser) { return checkScheduleValues(parser, true); })) {
    case CommandLine::Result::Help: return showHelp(line.helpText());
    case CommandLine::Result::Fault: return scheduleFault(line.fault());
    case CommandLine::Result::Ok: break;
    }
    return runCalculation(line.parser(), true, overviews::NoOverview, clock);
}

// Accepts only an integer from PairSchedule to CrossTable. Text that is not a number or is out of
// range gives nullopt, and the caller refuses it.
std::optional<overviews::OverviewKind> overviewKindFrom(const QString& text)
{
    bool ok = false;
    const int kind = text.toInt(&ok);
    if (!ok || kind < overviews::PairSchedule || kind > overviews::CrossTable)
        return std::nullopt;
    return overviews::OverviewKind(kind);
}

int runOverviewOutput(const QCommandLineParser& line, overviews::OverviewKind kind, const Clock& clock,
                      const OverviewOutput& output)
{
    // Calculates as schedule does but without the schedule-only options, and hands the overview to
    // output.
    return runCalculation(line, false, kind, clock, output);
}

int runOverview(const QStringList& args, const Clock& clock)
{
    CommandLine line(QStringLiteral("tandemx-cli overview --kind 1..4 [--export] [the inputs of schedule]"),
                     QStringLiteral("Calculates as schedule does and prints the lines of an overview."));
    line.addOptions({
        QCommandLineOption(QStringLiteral("kind"),
                           QStringLiteral("1 pair schedule, 2 court schedule, 3 times played, "
                                          "4 cross table."),
                           QStringLiteral("1..4")),
        QCommandLineOption(QStringLiteral("export"), QStringLiteral("In the layout of the text export (\"&Export\").")),
        QCommandLineOption(QStringLiteral("evening"),
                           QStringLiteral("The overview of a kept evening (the <club>.avond beside a member file, or "
                                          "the file of schedule --save-evening) instead of a new calculation."),
                           QStringLiteral("FILE")),
    });
    line.addOptions(scheduleOptions(false));
    // A second --kind is refused as an unknown argument; the other values are checked as for
    // schedule.
    const auto result = line.read(args, [](const QCommandLineParser& parser) {
        if (parser.values(QStringLiteral("kind")).size() > 1)
            return QStringLiteral("unknown argument: --kind");
        return checkScheduleValues(parser, false);
    });
    if (result == CommandLine::Result::Help)
        return showHelp(line.helpText());
    const QCommandLineParser& parsed = line.parser();
    const std::optional<overviews::OverviewKind> kind =
        overviewKindFrom(parsed.values(QStringLiteral("kind")).value(0));
    // A missing or bad --kind is reported before any other fault of the line, with exit status 2.
    if (!kind) {
        std::fputs("tandemx-cli overview: --kind 1..4 is needed (1 pair schedule, 2 court schedule, "
                   "3 times played, 4 cross table)\n",
                   stderr);
        return 2;
    }
    // --format is not an option of overview, so it shows up among the unknown names and gets its
    // own refusal.
    if (parsed.unknownOptionNames().contains(QStringLiteral("format")))
        return refuse(QStringLiteral("overview prints its lines; --format does not apply"));
    if (result == CommandLine::Result::Fault) {
        CommandLine::Fault fault = line.fault();
        // --kind has its value: a second one at the end of the line is one too many.
        if (fault.kind == CommandLine::Fault::MissingValue && fault.argument == u"--kind")
            fault.kind = CommandLine::Fault::UnknownArgument;
        return scheduleFault(fault);
    }
    // With --evening the evening comes from the file and nothing is calculated. The schedule
    // inputs on the line are checked but not used.
    if (parsed.isSet(QStringLiteral("evening")))
        return overviewOfEvening(parsed.value(QStringLiteral("evening")), *kind,
                                 parsed.isSet(QStringLiteral("export")) ? OverviewOutput(writeOverviewExport)
                                                                        : nullptr);
    // The export goes through the same calculation and writes the text export to stdout instead of
    // the overview's lines.
    if (parsed.isSet(QStringLiteral("export")))
        return runOverviewOutput(parsed, *kind, clock, writeOverviewExport);
    return runCalculation(parsed, false, *kind, clock);
}

} // namespace tandemx::cli
