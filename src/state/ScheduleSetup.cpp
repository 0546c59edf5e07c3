/*
 * Takes the schedule engine's inputs from the key data, the member list and typed text, and checks
 * them against the tables' limits. Each typed count is checked alone, against limits cut from the
 * key data and against the stored values of the other counts, and gives an error number and a
 * Dutch message. The assembled settings and courts per round are then checked together, giving the
 * first breach in English. Members reach the engine as views over copied field bytes, and the
 * engine's result is read back to see whether any round got courts.
 */
#include "state/ScheduleSetup.h"

#include "messages/MessageTable.h"

#include <QRegularExpression>
#include <QStringList>

#include <algorithm>

namespace tandemx::setup {

using namespace engine;

namespace {

// A non-owning view of the bytes: it is valid only while that QByteArray lives unchanged, which is
// why MemberPlayers keeps its own copies in fields_.
std::string_view view(const QByteArray& bytes) { return {bytes.constData(), size_t(bytes.size())}; }

} // namespace

void applyModeDefaults(ScheduleSettings& in, CourtsPerRoundTable& courts, const KeyData& keyData)
{
    in.NumMen = in.NumLadies = 0;
    // Mixed rounds are cut to what the doubles leave, so the two together stay within MaxRounds:
    // with MaxRounds 24, 20 doubles and 10 mixed become 20 and 4.
    in.NumDoublesRounds = std::clamp<int>(keyData.doublesRounds, 0, MaxRounds);
    in.NumMixedRounds = std::clamp<int>(keyData.mixedRounds, 0, MaxRounds - in.NumDoublesRounds);
    in.NumCourts = std::clamp<int>(keyData.courts, 0, MaxCourts);
    // Only the visible grid rows 1..GridRows lose their mixed courts; the table is indexed from 1,
    // and later rows keep their values.
    for (int r = 1; r <= GridRows; ++r)
        courts.mixed[size_t(r)] = 0;
    in.PlayOptions = PlayOption::VariedPairs;
    in.PauseOptions = 0;
}

MemberPlayers::MemberPlayers(const MemberList& members)
{
    // Reserving both vectors for the member count keeps fields_ from reallocating once views into
    // its elements exist.
    fields_.reserve(size_t(members.count()));
    views_.reserve(size_t(members.count()));
    // The member list is indexed from 1 to count().
    for (int i = 1; i <= members.count(); ++i) {
        const TLedenObj& r = members.at(i);
        fields_.push_back({r.raw(MemberField::Voornaam), r.raw(MemberField::Achternaam), r.raw(MemberField::Grp),
                           r.raw(MemberField::Actie)});
        const auto& f = fields_.back();
        // The views point into f, the copy just stored in fields_, not into r, so they do not
        // depend on the member record after this iteration.
        views_.push_back({r.clubNr(), view(f[0]), view(f[1]), view(f[2]), view(f[3])});
    }
}

void takePlayers(ScheduleState& schedule, ScheduleHost& host, const MemberList& members, const KeyData& keyData)
{
    // players is local, so the views handed to BuildPlayerTable are valid only for these two
    // calls; group1Code goes with Men and group2Code with Ladies.
    const MemberPlayers players(members);
    ScheduleSettings& in = schedule.Settings;
    in.NumMen = BuildPlayerTable(schedule, host, Men, players.views(), view(keyData.group1Code));
    in.NumLadies = BuildPlayerTable(schedule, host, Ladies, players.views(), view(keyData.group2Code));
    // A mixed round needs both groups, so no mixed rounds are kept when either count is 0.
    if (in.NumMen == 0 || in.NumLadies == 0)
        in.NumMixedRounds = 0;
}

std::optional<QDate> parsePlayDate(const QString& typed, const QDate& today)
{
    QString text = typed.trimmed();
    static const QRegularExpression separators(QStringLiteral("[-./]"));
    // Separators are added only when none were typed, inserting at 4 before 2 so the first insert
    // does not shift the second: in March "7" becomes "7-3", "0703" becomes "07-03", "070324"
    // becomes "07-03-24" and "07032024" becomes "07-03-2024"; other lengths, such as 3 or 5 digits
    // or an empty field, stay one part and are refused below.
    if (!text.contains(separators)) {
        switch (text.size()) {
        case 1:
        case 2: text += QLatin1Char('-') + QString::number(today.month()); break;
        case 4: text.insert(2, QLatin1Char('-')); break;
        case 6:
        case 8:
            text.insert(4, QLatin1Char('-'));
            text.insert(2, QLatin1Char('-'));
            break;
        default: break;
        }
    }
    const QStringList parts = text.split(separators);
    static const QRegularExpression digits(QStringLiteral("^[0-9]{1,4}$"));
    // Two or three parts of 1..4 digits each are needed; an empty part, as in "1--2", fails the
    // pattern, and day and month may have at most two digits.
    bool allDigits = parts.size() == 2 || parts.size() == 3;
    for (const QString& p : parts)
        allDigits = allDigits && digits.match(p).hasMatch();
    if (!allDigits || parts[0].size() > 2 || parts[1].size() > 2)
        return std::nullopt;
    int year = today.year();
    if (parts.size() == 3) {
        year = parts[2].toInt();
        // A one- or two-digit year is read as 2000 plus it ("24" is 2024, "5" is 2005), three
        // digits are refused and four are taken as typed.
        if (parts[2].size() <= 2)
            year += 2000;
        else if (parts[2].size() == 3)
            return std::nullopt;
    }
    // QDate rejects days and months out of range, such as 31-2 or 0-5, so those give nothing too.
    const QDate date(year, parts[1].toInt(), parts[0].toInt());
    if (!date.isValid())
        return std::nullopt;
    return date;
}

// No leading zeros and a four-digit year: 7 March 2024 is "7-3-2024", which parsePlayDate reads
// back to the same date.
QString playDateText(const QDate& date) { return date.toString(QStringLiteral("d-M-yyyy")); }

CountLimits countLimits(const KeyData& keyData, int memberCount)
{
    // Each key-data limit is cut on its own to the table's; the member count is passed on uncut,
    // and checkCount applies the sums.
    return {memberCount, std::min<int>(keyData.doublesRounds, MaxRounds), std::min<int>(keyData.mixedRounds, MaxRounds),
            std::min<int>(keyData.courts, MaxCourts)};
}

QString fieldName(int tag)
{
    switch (tag) {
    case Heren: return QStringLiteral(" heren ");
    case Dames: return QStringLiteral(" dames ");
    case Tandem: return QStringLiteral(" tandem ");
    case Mix: return QStringLiteral(" Mixtandem ");
    case Banen: return QStringLiteral(" banen ");
    default: break;
    }
    // Grid tags run in three blocks of GridRows: the block picks men, ladies or mixed and the
    // remainder the row, e.g. tag 24 is 13 past FirstGrid, block 2 and row 2, "Mixed paar ronde
    // 2".
    const int row = (tag - FirstGrid) % GridRows + 1;
    switch ((tag - FirstGrid) / GridRows) {
    case 0: return QStringLiteral("heren ronde %1 ").arg(row);
    case 1: return QStringLiteral("dames ronde %1 ").arg(row);
    default:
        return QStringLiteral("Mixed paar ronde %1").arg(row)
            + (row == 1 || row == 4 ? QStringLiteral(" ") : QString());
    }
}

CountCheck checkCount(int tag, const QString& text, const ScheduleSettings& stored, const CountLimits& limits)
{
    CountCheck check;
    bool ok = false;
    // Through a wider type, so a huge number is too large rather than no number.
    const qlonglong wide = text.trimmed().toLongLong(&ok);
    if (!ok) {
        check.notNumber = true;
        return check;
    }
    // Clamping keeps the int conversion in range while a huge number still exceeds every limit:
    // "99999999999" becomes 1000000 and is reported too large, whereas "4x" or an empty field is
    // no number.
    const int value = int(std::clamp<qlonglong>(wide, -1000000, 1000000));
    check.value = value;
    const bool grid = tag >= FirstGrid && tag <= LastGrid;
    int error = 0;
    // The first matching rule wins. Men and ladies are checked with the stored count of the other
    // group: with 40 members and 25 ladies stored, 20 men give error 12. Rounds likewise add the
    // other kind's stored count, a negative one counting as 0. Other tags pass any value that is
    // not negative.
    if (value < 0)
        error = tag;
    else if (tag == Heren && (value > limits.memberCount || value > MaxPlayers))
        error = 11;
    else if ((tag == Heren && value + stored.NumLadies > limits.memberCount)
             || (tag == Dames && (stored.NumMen + value > limits.memberCount || value > MaxPlayers)))
        error = 12;
    else if (tag == Tandem && (value > limits.doublesRounds || value + std::max(0, stored.NumMixedRounds) > MaxRounds))
        error = 13;
    else if (tag == Mix && (value > limits.mixedRounds || value + std::max(0, stored.NumDoublesRounds) > MaxRounds))
        error = 14;
    else if ((tag == Banen || grid) && value > limits.courts)
        error = 20;
    if (error == 0)
        return check;
    const bool tooLarge = error >= 10;
    check.error = error;
    // The message shows the text as typed, not the clamped value; errors from 10 up read "te
    // groot", lower ones "foutief".
    check.message = QStringLiteral("Aantal ") + fieldName(tag)
        + (tooLarge ? QStringLiteral("te groot: ") : QStringLiteral("foutief: ")) + text
        + QString::fromUtf8(stateText(tooLarge ? 10 : 1)) + QStringLiteral("\n\r") + QString::fromUtf8(hintText(5));
    return check;
}

QString tableLimitBreach(const ScheduleSettings& in, const CourtsPerRoundTable& courts)
{
    // The checks run in this order and the first breach is returned; negative counts and the round
    // total are checked before the loops, so these index only rows 1..MaxRounds.
    if (in.NumMen < 0 || in.NumLadies < 0 || in.NumDoublesRounds < 0 || in.NumMixedRounds < 0 || in.NumCourts < 0)
        return QStringLiteral("a negative number of players, rounds or courts");
    if (in.NumMen > MaxPlayers || in.NumLadies > MaxPlayers || in.NumMen + in.NumLadies > MaxPlayers)
        return QStringLiteral("men + ladies is more than %1 (%2)").arg(MaxPlayers).arg(in.NumMen + in.NumLadies);
    if (in.NumCourts > MaxCourts)
        return QStringLiteral("courts is more than %1 (%2)").arg(MaxCourts).arg(in.NumCourts);
    if (in.NumDoublesRounds + in.NumMixedRounds > MaxRounds)
        return QStringLiteral("doubles + mixed rounds is more than %1 (%2)")
            .arg(MaxRounds)
            .arg(in.NumDoublesRounds + in.NumMixedRounds);
    // Courts per round are checked only for the rounds in use; for a doubles round the men's and
    // ladies' courts are added before the comparison.
    for (int r = 1; r <= in.NumDoublesRounds; ++r) {
        const int both = courts.men[size_t(r)] + courts.ladies[size_t(r)];
        if (both > MaxCourts)
            return QStringLiteral("round %1: men's + ladies' courts is more than %2 (%3)")
                .arg(r)
                .arg(MaxCourts)
                .arg(both);
    }
    for (int r = 1; r <= in.NumMixedRounds; ++r)
        if (courts.mixed[size_t(r)] > MaxCourts)
            return QStringLiteral("mixed round %1: courts is more than %2 (%3)")
                .arg(r)
                .arg(MaxCourts)
                .arg(courts.mixed[size_t(r)]);
    return {};
}

bool hasStoredRound(const ScheduleState& schedule)
{
    // TotalRounds is capped at MaxRounds for the indexing; a round counts once any of its ranges
    // has a last court above 0.
    for (int r = 1; r <= std::min(int(schedule.TotalRounds), MaxRounds); ++r)
        for (const CourtRange& range : schedule.ScheduleTable[size_t(r)].range)
            if (range.last > 0)
                return true;
    return false;
}

} // namespace tandemx::setup
