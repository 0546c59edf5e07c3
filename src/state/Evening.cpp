/*
 * Saves the evening's schedule state, play date and tied match as JSON in a ".avond" file beside
 * the member file, and reads that file back. Every value read is checked against the schedule
 * tables, and the first one that does not fit rejects the whole file. eveningToJson and
 * eveningFromJson are the two halves of one format, marked by FormatName and FormatVersion.
 * saveEvening and loadEvening connect them to AppState and the disk. acceptEvening, tieEvening and
 * dropEvening decide which match state.evening is tied to; the first two save the evening file
 * again after a change.
 */
#include "state/Evening.h"

#include "engine/ScheduleTables.h"
#include "matches/MatchScores.h"
#include "messages/Messages.h"
#include "records/Cp1252.h"
#include "records/SaveFile.h"
#include "state/AppState.h"
#include "state/ClubLock.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace tandemx {

using namespace engine;

namespace {

// The reader rejects any file whose "format" or "version" differs from these, so a change to the
// layout needs a new version number.
constexpr auto FormatName = "tandemx-avond";
constexpr int FormatVersion = 1;
// An evening file is a few hundred kilobytes at the tables' limits; anything far larger is no evening.
constexpr qint64 MaxEveningBytes = 16 * 1024 * 1024;

// Index g is the gender slot of the per-gender tables: 0 is written under "men", 1 under "ladies".
const char* const GenderKeys[2] = {"men", "ladies"};

template <int N>
QString text(const ShortString<N>& s)
{
    // Only the first s.length bytes count, so whatever lies past the length in the fixed buffer
    // never reaches the file.
    return fromCp1252(QByteArrayView(s.chars.data(), s.length));
}

template <size_t N>
QJsonArray numbers(const std::array<uint8_t, N>& values, int first, int last)
{
    // Both ends are inclusive: first 1 and last 3 give values[1], values[2], values[3]. Index 0 of
    // the 1-based tables is never written.
    QJsonArray a;
    for (int i = first; i <= last; ++i)
        a.append(int(values[size_t(i)]));
    return a;
}

QJsonArray pairs(const Pair* begin, int count)
{
    // Callers pass &pairs[1], so the list's slot 0 is skipped here as well.
    QJsonArray a;
    for (int i = 0; i < count; ++i)
        a.append(QJsonArray{int(begin[i].first), int(begin[i].second)});
    return a;
}

// Reading: every value is checked against the tables before it is stored; the first fault stops the read.
class Reader {
public:
    QString error;

    // Only the first fault is kept; later calls return false without overwriting its message.
    bool fail(const QString& what)
    {
        if (error.isEmpty())
            error = what;
        return false;
    }
    bool ok() const { return error.isEmpty(); }

    // After a fault, or on a bad value, the result is lo, so the caller can still store it in its
    // field without leaving the range.
    int number(const QJsonValue& v, int lo, int hi, const char* what)
    {
        if (!ok())
            return lo;
        const double d = v.toDouble(-1e18);
        // Rejects non-numbers (a string "3" too), fractions and values outside lo..hi. With lo 0
        // and hi 8: 3 gives 3, while 2.5, 9 and a missing value all fail. A missing value falls
        // back to -1e18 and so is below any lo here.
        if (!v.isDouble() || d != double(int64_t(d)) || d < lo || d > hi) {
            fail(QStringLiteral("ongeldige waarde bij ") + QString::fromLatin1(what));
            return lo;
        }
        return int(d);
    }
    QJsonArray array(const QJsonValue& v, int maxSize, const char* what)
    {
        if (!ok())
            return {};
        // Only an upper bound is checked; callers that need an exact length compare the size
        // themselves.
        if (!v.isArray() || v.toArray().size() > maxSize) {
            fail(QStringLiteral("ongeldige lijst bij ") + QString::fromLatin1(what));
            return {};
        }
        return v.toArray();
    }
    template <int N>
    void shortString(const QJsonValue& v, ShortString<N>& out, const char* what)
    {
        if (!ok())
            return;
        bool encoded = false;
        const QByteArray bytes = toCp1252(v.toString(), &encoded);
        // The text must be a JSON string, encodable in cp1252 and at most N bytes in that
        // encoding.
        if (!v.isString() || !encoded || bytes.size() > N) {
            fail(QStringLiteral("ongeldige tekst bij ") + QString::fromLatin1(what));
            return;
        }
        out.assign(std::string_view(bytes.constData(), size_t(bytes.size())));
    }
    // values[first..first + size - 1] from an array of exactly `size` numbers in lo..hi.
    template <size_t N>
    void numbers(const QJsonValue& v, std::array<uint8_t, N>& values, int first, int size, int lo, int hi,
                 const char* what)
    {
        // For example, first 1 and size n fill values[1..n] from an array of exactly n numbers;
        // with n 0 the array must be empty.
        const QJsonArray a = array(v, size, what);
        if (ok() && a.size() != size)
            fail(QStringLiteral("ongeldige lijst bij ") + QString::fromLatin1(what));
        for (int i = 0; ok() && i < size; ++i)
            values[size_t(first + i)] = uint8_t(number(a[i], lo, hi, what));
    }
    template <int N>
    void pairList(const QJsonValue& v, PairList<N>& list, int firstMax, int secondMax, const char* what)
    {
        const QJsonArray a = array(v, N, what);
        // The list is emptied first, so a file's list replaces what was there rather than adding
        // to it.
        list.count = 0;
        for (int i = 0; ok() && i < a.size(); ++i) {
            const QJsonArray p = array(a[i], 2, what);
            if (ok() && p.size() != 2)
                fail(QStringLiteral("ongeldig paar bij ") + QString::fromLatin1(what));
            // Each pair is [first, second], bounded by firstMax and secondMax; a pair is appended
            // only while nothing has failed.
            const int first = number(p[0], 0, firstMax, what);
            const int second = number(p[1], 0, secondMax, what);
            if (ok())
                list.append(Pair{uint8_t(first), uint8_t(second)});
        }
    }
};

} // namespace

QString eveningFileName(const QString& memberFileName)
{
    const QFileInfo info(memberFileName);
    // Only the last suffix is replaced: /clubs/leden.txt gives /clubs/leden.avond, and
    // leden.v2.txt gives leden.v2.avond.
    return info.dir().filePath(info.completeBaseName() + QStringLiteral(".avond"));
}

QByteArray eveningToJson(const ScheduleState& s, const QDate& playDate, int matchNr, bool gamesNotCopied)
{
    // Clamped so that the per-round loops below stay inside the tables whatever TotalRounds holds.
    const int rounds = std::clamp(int(s.TotalRounds), 0, MaxRounds);
    QJsonObject root;
    root[QStringLiteral("format")] = QString::fromLatin1(FormatName);
    root[QStringLiteral("version")] = FormatVersion;
    root[QStringLiteral("playDate")] = playDate.toString(Qt::ISODate);
    root[QStringLiteral("match")] = matchNr;
    root[QStringLiteral("gamesNotCopied")] = gamesNotCopied;

    const ScheduleSettings& in = s.Settings;
    root[QStringLiteral("settings")] = QJsonObject{
        {QStringLiteral("men"), int(in.NumMen)},
        {QStringLiteral("ladies"), int(in.NumLadies)},
        {QStringLiteral("doublesRounds"), int(in.NumDoublesRounds)},
        {QStringLiteral("mixedRounds"), int(in.NumMixedRounds)},
        {QStringLiteral("courts"), int(in.NumCourts)},
        {QStringLiteral("playOptions"), int(in.PlayOptions)},
        {QStringLiteral("pauseOptions"), int(in.PauseOptions)},
        {QStringLiteral("mode"), int(in.ScheduleMode)},
        {QStringLiteral("spread"), in.SpreadOpponents},
    };
    root[QStringLiteral("run")] = QJsonObject{
        {QStringLiteral("men"), int(s.Run.NumMen)},
        {QStringLiteral("ladies"), int(s.Run.NumLadies)},
        {QStringLiteral("doublesRounds"), int(s.Run.NumDoublesRounds)},
        {QStringLiteral("mixedRounds"), int(s.Run.NumMixedRounds)},
        {QStringLiteral("courts"), int(s.Run.NumCourts)},
        {QStringLiteral("totalPlayers"), int(s.TotalPlayers)},
        {QStringLiteral("totalRounds"), rounds},
        {QStringLiteral("pauseLevel"), int(s.PauseLevel)},
        {QStringLiteral("ladiesFirst"), s.LadiesFirst},
        {QStringLiteral("variedPairs"), s.VariedPairs},
    };
    root[QStringLiteral("groupCodes")] = QJsonArray{text(s.Group1Code), text(s.Group2Code)};
    root[QStringLiteral("categoryNames")] =
        QJsonArray{text(s.CategoryName[0]), text(s.CategoryName[1]), text(s.CategoryName[2])};

    QJsonObject players, availability, counters, history;
    for (int g = 0; g < 2; ++g) {
        // Players are 1-based: slots 1..n are written, in table order, and the reader fills them
        // back in the same order.
        const int n = std::clamp(s.players(g), 0, MaxPlayers);
        QJsonArray list;
        for (int p = 1; p <= n; ++p) {
            const TNaamObj& t = s.PlayerTable[size_t(g)][size_t(p)];
            list.append(QJsonObject{{QStringLiteral("member"), int(t.memberNumber)},
                                    {QStringLiteral("clubNr"), int(t.clubNr)},
                                    {QStringLiteral("firstName"), text(t.firstName)},
                                    {QStringLiteral("lastName"), text(t.lastName)},
                                    {QStringLiteral("code"), int(t.PlayerCode)}});
        }
        players[QLatin1String(GenderKeys[g])] = list;

        QJsonArray perRound;
        for (int r = 1; r <= rounds; ++r) {
            const AvailabilityRecord& a = s.RoundAvailability[size_t(g)][size_t(r)];
            perRound.append(QJsonObject{{QStringLiteral("unavailable"), int(a.count)},
                                        {QStringLiteral("players"), numbers(a.player, 1, n)}});
        }
        availability[QLatin1String(GenderKeys[g])] = perRound;

        const GenderCounters& c = s.Counters[size_t(g)];
        QJsonArray met, opponents;
        for (int p = 1; p <= n; ++p) {
            QJsonArray others;
            // The met set is written as the indexes of its set bits, e.g. bits 2 and 5 give [2,
            // 5].
            for (size_t q = 0; q < c.MetSet[size_t(p)].size(); ++q)
                if (c.MetSet[size_t(p)][q])
                    others.append(int(q));
            met.append(others);
            QJsonArray byRound;
            for (int r = 1; r <= rounds; ++r) {
                const auto& o = c.RoundOpponents[size_t(p)][size_t(r)];
                byRound.append(QJsonArray{int(o[0]), int(o[1])});
            }
            opponents.append(byRound);
        }
        counters[QLatin1String(GenderKeys[g])] = QJsonObject{
            {QStringLiteral("timesPlayed"), numbers(c.TimesPlayed, 1, n)},
            {QStringLiteral("pausedLastRound"), numbers(c.PausedLastRound, 1, n)},
            {QStringLiteral("met"), met},
            {QStringLiteral("roundOpponents"), opponents},
        };
        const auto& h = s.OpponentHistory[size_t(g)];
        // Pair history starts at slot 1 and holds h.count pairs.
        history[QLatin1String(GenderKeys[g])] = pairs(&h.pairs[1], h.count);
    }
    history[QStringLiteral("mixed")] = pairs(&s.MixedOpponentHistory.pairs[1], s.MixedOpponentHistory.count);
    root[QStringLiteral("players")] = players;
    root[QStringLiteral("availability")] = availability;
    root[QStringLiteral("counters")] = counters;
    root[QStringLiteral("history")] = history;

    // All MaxRounds entries are written, whatever the number of rounds played, and the reader
    // expects exactly that many.
    root[QStringLiteral("courtsPerRound")] =
        QJsonObject{{QStringLiteral("men"), numbers(s.CourtsPerRound.men, 1, MaxRounds)},
                    {QStringLiteral("ladies"), numbers(s.CourtsPerRound.ladies, 1, MaxRounds)},
                    {QStringLiteral("mixed"), numbers(s.CourtsPerRound.mixed, 1, MaxRounds)}};
    QJsonArray roundList;
    for (int r = 1; r <= rounds; ++r) {
        const RoundRecord& rr = s.ScheduleTable[size_t(r)];
        QJsonArray ranges, courts;
        for (const CourtRange& range : rr.range)
            ranges.append(QJsonArray{int(range.first), int(range.last)});
        int last = MaxCourts;
        // Trailing all-zero courts are left out. If courts 1..3 are filled and the rest are zero,
        // three courts are written; the reader accepts any count up to MaxCourts.
        while (last > 0 && rr.court[size_t(last)] == std::array<uint8_t, 4>{})
            --last;
        for (int k = 1; k <= last; ++k) {
            const auto& c = rr.court[size_t(k)];
            courts.append(QJsonArray{int(c[0]), int(c[1]), int(c[2]), int(c[3])});
        }
        roundList.append(QJsonObject{{QStringLiteral("ranges"), ranges}, {QStringLiteral("courts"), courts}});
    }
    root[QStringLiteral("rounds")] = roundList;
    QJsonArray codes;
    for (int k = 1; k <= MaxCourts; ++k)
        codes.append(int(s.CourtCodes[size_t(k)]));
    root[QStringLiteral("courtCodes")] = codes;
    // The indented layout changes nothing in what is read back.
    return QJsonDocument(root).toJson(QJsonDocument::Indented);
}

bool eveningFromJson(const QByteArray& bytes, ScheduleState& s, QDate& playDate, int& matchNr, bool& gamesNotCopied,
                     QString& error)
{
    QJsonParseError parse{};
    const QJsonDocument doc = QJsonDocument::fromJson(bytes, &parse);
    // Any syntax error, or a top level that is not an object, ends the read before any field of s
    // is touched.
    if (parse.error != QJsonParseError::NoError || !doc.isObject()) {
        error = QStringLiteral("geen leesbaar avondbestand");
        return false;
    }
    const QJsonObject root = doc.object();
    if (root.value(QStringLiteral("format")).toString() != QLatin1String(FormatName)) {
        error = QStringLiteral("geen avondbestand van TandemX");
        return false;
    }
    if (root.value(QStringLiteral("version")).toInt(-1) != FormatVersion) {
        error = QStringLiteral("onbekende versie van het avondbestand");
        return false;
    }
    // From here on s is written field by field as values pass, so on failure it is left partly
    // filled; loadEvening therefore reads into a separate ScheduleState.
    Reader r;
    playDate = QDate::fromString(root.value(QStringLiteral("playDate")).toString(), Qt::ISODate);
    if (!playDate.isValid())
        r.fail(QStringLiteral("ongeldige speeldatum"));
    matchNr = r.number(root.value(QStringLiteral("match")), 0, 32767, "match");
    // Not checked: a missing or non-boolean value reads as false. The same holds for spread,
    // ladiesFirst and variedPairs below.
    gamesNotCopied = root.value(QStringLiteral("gamesNotCopied")).toBool();

    const QJsonObject settings = root.value(QStringLiteral("settings")).toObject();
    ScheduleSettings& in = s.Settings;
    in.NumMen = r.number(settings.value(QStringLiteral("men")), 0, MaxPlayers, "settings");
    in.NumLadies = r.number(settings.value(QStringLiteral("ladies")), 0, MaxPlayers, "settings");
    in.NumDoublesRounds = r.number(settings.value(QStringLiteral("doublesRounds")), 0, MaxRounds, "settings");
    in.NumMixedRounds = r.number(settings.value(QStringLiteral("mixedRounds")), 0, MaxRounds, "settings");
    in.NumCourts = r.number(settings.value(QStringLiteral("courts")), 0, MaxCourts, "settings");
    in.PlayOptions = uint16_t(r.number(settings.value(QStringLiteral("playOptions")), 0, 65535, "settings"));
    in.PauseOptions = uint16_t(r.number(settings.value(QStringLiteral("pauseOptions")), 0, 65535, "settings"));
    in.ScheduleMode = ScheduleMode(r.number(settings.value(QStringLiteral("mode")), 0, 2, "settings"));
    in.SpreadOpponents = settings.value(QStringLiteral("spread")).toBool();

    const QJsonObject run = root.value(QStringLiteral("run")).toObject();
    s.Run.NumMen = r.number(run.value(QStringLiteral("men")), 0, MaxPlayers, "run");
    s.Run.NumLadies = r.number(run.value(QStringLiteral("ladies")), 0, MaxPlayers, "run");
    s.Run.NumDoublesRounds = r.number(run.value(QStringLiteral("doublesRounds")), 0, MaxRounds, "run");
    s.Run.NumMixedRounds = r.number(run.value(QStringLiteral("mixedRounds")), 0, MaxRounds, "run");
    s.Run.NumCourts = r.number(run.value(QStringLiteral("courts")), 0, MaxCourts, "run");
    s.TotalPlayers = r.number(run.value(QStringLiteral("totalPlayers")), 0, MaxPlayers, "run");
    s.TotalRounds = r.number(run.value(QStringLiteral("totalRounds")), 0, MaxRounds, "run");
    s.PauseLevel = uint8_t(r.number(run.value(QStringLiteral("pauseLevel")), 0, 255, "run"));
    s.LadiesFirst = run.value(QStringLiteral("ladiesFirst")).toBool();
    s.VariedPairs = run.value(QStringLiteral("variedPairs")).toBool();
    // The run's counts must agree with one another. With 8 men and 6 ladies, totalPlayers must be
    // 14; with 5 doubles and 3 mixed rounds, totalRounds must be 8.
    if (r.ok()
        && (s.Run.NumMen + s.Run.NumLadies > MaxPlayers || s.TotalPlayers != s.Run.NumMen + s.Run.NumLadies
            || s.Run.NumDoublesRounds + s.Run.NumMixedRounds != s.TotalRounds))
        r.fail(QStringLiteral("aantallen spelers of ronden kloppen niet"));
    // Every per-round list below must have exactly this many entries, so the counts are checked
    // above before any list is read.
    const int rounds = s.TotalRounds;

    const QJsonArray codes = r.array(root.value(QStringLiteral("groupCodes")), 2, "groupCodes");
    const QJsonArray names = r.array(root.value(QStringLiteral("categoryNames")), 3, "categoryNames");
    // Exact sizes are needed because codes[0], codes[1] and names[0..2] are read next.
    if (r.ok() && (codes.size() != 2 || names.size() != 3))
        r.fail(QStringLiteral("ongeldige groepscodes"));
    r.shortString(codes[0], s.Group1Code, "groupCodes");
    r.shortString(codes[1], s.Group2Code, "groupCodes");
    for (int i = 0; i < 3 && r.ok(); ++i)
        r.shortString(names[i], s.CategoryName[size_t(i)], "categoryNames");

    const QJsonObject players = root.value(QStringLiteral("players")).toObject();
    const QJsonObject availability = root.value(QStringLiteral("availability")).toObject();
    const QJsonObject counters = root.value(QStringLiteral("counters")).toObject();
    const QJsonObject history = root.value(QStringLiteral("history")).toObject();
    for (int g = 0; g < 2 && r.ok(); ++g) {
        const QLatin1String key(GenderKeys[g]);
        const int n = s.players(g);
        // The list must have exactly s.players(g) entries, one per player slot 1..n.
        const QJsonArray list = r.array(players.value(key), n, "players");
        if (r.ok() && list.size() != n)
            r.fail(QStringLiteral("spelerslijst past niet bij het aantal spelers"));
        for (int p = 1; p <= n && r.ok(); ++p) {
            const QJsonObject o = list[p - 1].toObject();
            TNaamObj& t = s.PlayerTable[size_t(g)][size_t(p)];
            t.memberNumber = uint8_t(r.number(o.value(QStringLiteral("member")), 0, 255, "players"));
            t.clubNr = int16_t(r.number(o.value(QStringLiteral("clubNr")), -32768, 32767, "players"));
            r.shortString(o.value(QStringLiteral("firstName")), t.firstName, "players");
            r.shortString(o.value(QStringLiteral("lastName")), t.lastName, "players");
            t.PlayerCode = uint8_t(r.number(o.value(QStringLiteral("code")), 0, 255, "players"));
        }

        const QJsonArray perRound = r.array(availability.value(key), rounds, "availability");
        if (r.ok() && perRound.size() != rounds)
            r.fail(QStringLiteral("beschikbaarheid past niet bij het aantal ronden"));
        for (int round = 1; round <= rounds && r.ok(); ++round) {
            const QJsonObject o = perRound[round - 1].toObject();
            AvailabilityRecord& a = s.RoundAvailability[size_t(g)][size_t(round)];
            // The number of unavailable players in a round can be no more than the players of that
            // gender.
            a.count = r.number(o.value(QStringLiteral("unavailable")), 0, n, "availability");
            r.numbers(o.value(QStringLiteral("players")), a.player, 1, n, 0, 255, "availability");
        }

        const QJsonObject c = counters.value(key).toObject();
        GenderCounters& gc = s.Counters[size_t(g)];
        r.numbers(c.value(QStringLiteral("timesPlayed")), gc.TimesPlayed, 1, n, 0, MaxRounds, "timesPlayed");
        r.numbers(c.value(QStringLiteral("pausedLastRound")), gc.PausedLastRound, 1, n, 0, 255, "pausedLastRound");
        const QJsonArray met = r.array(c.value(QStringLiteral("met")), n, "met");
        const QJsonArray opponents = r.array(c.value(QStringLiteral("roundOpponents")), n, "roundOpponents");
        if (r.ok() && (met.size() != n || opponents.size() != n))
            r.fail(QStringLiteral("tellers passen niet bij het aantal spelers"));
        for (int p = 1; p <= n && r.ok(); ++p) {
            // Each listed index sets its bit and must lie within the bit set's size.
            const QJsonArray others = r.array(met[p - 1], int(gc.MetSet[0].size()), "met");
            for (const QJsonValue& q : others)
                gc.MetSet[size_t(p)].set(size_t(r.number(q, 0, int(gc.MetSet[0].size()) - 1, "met")));
            const QJsonArray byRound = r.array(opponents[p - 1], rounds, "roundOpponents");
            if (r.ok() && byRound.size() != rounds)
                r.fail(QStringLiteral("tegenstanders passen niet bij het aantal ronden"));
            for (int round = 1; round <= rounds && r.ok(); ++round) {
                std::array<uint8_t, 2>& o = gc.RoundOpponents[size_t(p)][size_t(round)];
                const QJsonArray two = r.array(byRound[round - 1], 2, "roundOpponents");
                o[0] = uint8_t(r.number(two[0], 0, MaxPlayers, "roundOpponents"));
                o[1] = uint8_t(r.number(two[1], 0, MaxPlayers, "roundOpponents"));
            }
        }
        // Both members of a same-gender pair are bounded by that gender's player count.
        r.pairList(history.value(key), s.OpponentHistory[size_t(g)], n, n, "history");
    }
    // A mixed pair holds a man and a lady, so its first member is bounded by the men and its
    // second by the ladies.
    r.pairList(history.value(QStringLiteral("mixed")), s.MixedOpponentHistory, s.Run.NumMen, s.Run.NumLadies,
               "history");

    const QJsonObject courtsPerRound = root.value(QStringLiteral("courtsPerRound")).toObject();
    r.numbers(courtsPerRound.value(QStringLiteral("men")), s.CourtsPerRound.men, 1, MaxRounds, 0, MaxCourts, "courts");
    r.numbers(courtsPerRound.value(QStringLiteral("ladies")), s.CourtsPerRound.ladies, 1, MaxRounds, 0, MaxCourts,
              "courts");
    r.numbers(courtsPerRound.value(QStringLiteral("mixed")), s.CourtsPerRound.mixed, 1, MaxRounds, 0, MaxCourts,
              "courts");

    const QJsonArray roundList = r.array(root.value(QStringLiteral("rounds")), rounds, "rounds");
    if (r.ok() && roundList.size() != rounds)
        r.fail(QStringLiteral("schema past niet bij het aantal ronden"));
    for (int round = 1; round <= rounds && r.ok(); ++round) {
        const QJsonObject o = roundList[round - 1].toObject();
        RoundRecord& rr = s.ScheduleTable[size_t(round)];
        const QJsonArray ranges = r.array(o.value(QStringLiteral("ranges")), 3, "rounds");
        if (r.ok() && ranges.size() != 3)
            r.fail(QStringLiteral("ongeldige banen in het schema"));
        for (int c = 0; c < 3 && r.ok(); ++c) {
            const QJsonArray two = r.array(ranges[c], 2, "rounds");
            rr.range[size_t(c)].first = r.number(two[0], 0, MaxCourts, "rounds");
            rr.range[size_t(c)].last = r.number(two[1], 0, MaxCourts, "rounds");
        }
        // Fewer than MaxCourts courts are accepted, because the writer leaves trailing empty
        // courts out; courts past the list are not written here.
        const QJsonArray courts = r.array(o.value(QStringLiteral("courts")), MaxCourts, "rounds");
        for (int k = 1; k <= courts.size() && r.ok(); ++k) {
            const QJsonArray four = r.array(courts[k - 1], 4, "rounds");
            if (r.ok() && four.size() != 4)
                r.fail(QStringLiteral("ongeldige baan in het schema"));
            // Places 1 and 3 of a mixed court hold men, 2 and 4 ladies; the highest number either
            // group can have bounds them all.
            for (int place = 0; place < 4 && r.ok(); ++place)
                rr.court[size_t(k)][size_t(place)] = uint8_t(r.number(four[place], 0, MaxPlayers, "rounds"));
        }
    }

    const QJsonArray courtCodes = r.array(root.value(QStringLiteral("courtCodes")), MaxCourts, "courtCodes");
    // Unlike the courts, the court codes must number exactly MaxCourts, since the writer always
    // writes them all.
    if (r.ok() && courtCodes.size() != MaxCourts)
        r.fail(QStringLiteral("ongeldige baancodes"));
    for (int k = 1; k <= MaxCourts && r.ok(); ++k)
        s.CourtCodes[size_t(k)] = r.number(courtCodes[k - 1], 0, 9999, "courtCodes");

    if (!r.ok()) {
        error = r.error;
        return false;
    }
    return true;
}

bool saveEvening(AppState& state)
{
    // No evening is accepted, or the list has no file name: there is nothing to save and nowhere
    // to save it.
    if (!state.evening.accepted || state.club.memberFileName == NoFileName)
        return false;
    // A club opened read-only keeps its evening in memory only; the title says so.
    if (clubReadOnly(state))
        return true;
    const QString path = eveningFileName(state.club.memberFileName);
    // saveFileAtomically returns an error text, and an empty text means the file was written.
    const QString failed = saveFileAtomically(
        path, eveningToJson(*state.schedule, state.playDate, state.evening.matchNr, state.evening.gamesNotCopied));
    if (!failed.isEmpty()) {
        state.messages.showBericht(QStringLiteral("Avond bewaren NIET gelukt: ") + path + QStringLiteral("\r") + failed,
                                   Error, Btn::OK, 0);
        return false;
    }
    return true;
}

bool loadEvening(AppState& state)
{
    // Without a member file name, or without an evening file, there is nothing to load; this
    // returns false without any message.
    if (state.club.memberFileName == NoFileName)
        return false;
    const QString path = eveningFileName(state.club.memberFileName);
    QFile file(path);
    if (!file.exists())
        return false;
    QString error;
    // Read into a fresh ScheduleState, so a file that fails half-way leaves state.schedule
    // untouched.
    auto read = std::make_unique<ScheduleState>();
    QDate playDate;
    int matchNr = 0;
    bool gamesNotCopied = false;
    if (!file.open(QIODevice::ReadOnly)) {
        error = file.errorString();
    } else if (file.size() > MaxEveningBytes) {
        error = QStringLiteral("bestand te groot");
    } else {
        const QByteArray bytes = file.readAll();
        eveningFromJson(bytes, *read, playDate, matchNr, gamesNotCopied, error);
    }
    file.close();
    if (!error.isEmpty()) {
        // Set aside, so that the next accepted evening does not write over what may still be looked at.
        QString aside = path + QStringLiteral(".beschadigd");
        // Tries ".beschadigd", then ".beschadigd2" up to ".beschadigd99", and takes the first free
        // name. If the rename fails, the message says the file could not be set aside.
        for (int n = 2; QFile::exists(aside) && n < 100; ++n)
            aside = path + QStringLiteral(".beschadigd") + QString::number(n);
        const bool moved = QFile::rename(path, aside);
        state.messages.showBericht(QStringLiteral("Avond van vorige keer niet te lezen: ") + path
                                       + QStringLiteral("\r(") + error + QStringLiteral(")\r")
                                       + (moved ? QStringLiteral("Het bestand is apart gezet als ") + aside
                                                : QStringLiteral("Het bestand kon niet apart gezet worden.")),
                                   Warning, Btn::OK, 0);
        return false;
    }
    // Everything the file holds replaces the schedule whole; which engine calculates stays.
    read->Engine = state.schedule->Engine;
    *state.schedule = *read;
    state.playDate = playDate;
    state.evening = AcceptedEvening{true, matchNr, gamesNotCopied};
    return true;
}

namespace {

// A match made before the evening's schedule existed has no rounds yet: it takes the evening's, so that
// every round of the evening can be typed.
void fitMatchRounds(AppState& state, int n)
{
    TMatchCalcObj* match = state.matches.match(n);
    // Clamped to ScoreRoundEntries - 1 because score rounds are 1-based and slot 0 is never used.
    const int rounds = std::clamp(int(state.schedule->TotalRounds), 0, ScoreRoundEntries - 1);
    // Only a match that exists, has no rounds yet and meets an evening with rounds gets them;
    // rounds set earlier are kept.
    if (!match || match->header.MatchRounds != 0 || rounds == 0)
        return;
    match->header.MatchRounds = int16_t(rounds);
    // CurrentMatch holds its own header copy, which is brought into line when it is the same
    // match.
    if (state.matches.CurrentMatch.match == n)
        state.matches.CurrentMatch.header.MatchRounds = int16_t(rounds);
}

} // namespace

bool sameEvening(const AppState& state, const QDate& playDate)
{
    if (!state.evening.accepted || playDate != state.playDate)
        return false;
    // A match made after the evening's own one was chosen since: tonight is another evening.
    const int current = state.matches.current() ? state.matches.CurrentMatch.match : 0;
    // Evening tied to match 4 and current match 5: another evening. Current match 4, or no match
    // of its own (matchNr 0): the same evening when the date also matches.
    return !(state.evening.matchNr > 0 && current > state.evening.matchNr);
}

void acceptEvening(AppState& state, const QDate& playDate, bool clearGames)
{
    // Decided before anything changes, because the evening's match number and gamesNotCopied are
    // only kept on the same evening.
    const bool same = sameEvening(state, playDate);
    int matchNr = same ? state.evening.matchNr : 0;
    if (same && clearGames) {
        if (TMatchCalcObj* match = state.matches.match(matchNr)) {
            // Clearing the games only applies to the evening's own match, and only when it still
            // exists.
            for (TScoreObj& round : match->scores)
                round = TScoreObj{};
            // What an earlier "Kopie van Games" credited came from those games: it goes with them, and
            // the standings are counted again.
            for (TCalcObj& c : match->calcs)
                c.Games = c.Sets = 0;
            // The match is ranked again at once. When later matches exist, the last match is
            // ranked again as well.
            RankMatch(state.matches, matchNr, match->header.InputMode, state.club.memberCount());
            if (state.matches.MatchCount() > matchNr)
                RankMatch(state.matches, state.matches.MatchCount(), match->header.InputMode, state.club.memberCount());
        }
    }
    // Without a match of its own, the evening takes the match made for it: the last one, chosen, and
    // dated the play date.
    const TMatchCalcObj* current = state.matches.current();
    // For example, with 7 matches and match 7 chosen and dated the play date, the evening is tied
    // to match 7.
    if (matchNr == 0 && current && state.matches.CurrentMatch.match == state.matches.MatchCount()
        && current->header.matchDate() == matchDateText(playDate))
        matchNr = state.matches.CurrentMatch.match;
    // "Not copied" carries over only for the same evening with its games kept and the same match;
    // any other case starts at false.
    const bool notCopied = same && !clearGames && matchNr == state.evening.matchNr && state.evening.gamesNotCopied;
    state.playDate = playDate;
    state.evening = AcceptedEvening{true, matchNr, notCopied};
    fitMatchRounds(state, matchNr);
    // The result is not checked: saveEvening shows its own error, and does nothing for a read-only
    // club.
    saveEvening(state);
}

void tieEvening(AppState& state, int n)
{
    // Tying to the match already tied keeps gamesNotCopied and writes nothing.
    if (state.evening.matchNr == n)
        return;
    state.evening.matchNr = n;
    // A newly tied match has had nothing copied or skipped yet, so the flag starts at false.
    state.evening.gamesNotCopied = false;
    fitMatchRounds(state, n);
    saveEvening(state);
}

// Only the state in memory is cleared; the evening file on disk stays as it is.
void dropEvening(AppState& state) { state.evening = AcceptedEvening{}; }

int roundsWithGames(const AppState& state)
{
    // Without an accepted evening, or when its match number has no match, no round has games.
    const TMatchCalcObj* match = state.evening.accepted ? state.matches.match(state.evening.matchNr) : nullptr;
    if (!match)
        return 0;
    int count = 0;
    // Round slot 0 is skipped, so this counts rounds 1 onward whose scores are not all zero.
    for (int r = 1; r < int(match->scores.size()); ++r)
        if (!match->scores[size_t(r)].isZero())
            ++count;
    return count;
}

} // namespace tandemx
