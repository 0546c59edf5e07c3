/*
 * Translates between an organiser's round wish and the short Actie code, and puts a code into
 * Dutch words. codeForWish cleans up the wish, drops a round limit the from–until span already
 * implies, and then picks a form. With an end round it is a letter, optionally followed by 1 or 2.
 * From round 1 it is "X" or one digit. For a late start it is the two-digit value most*10 + rounds
 * skipped. describeActivityCode and wishForCode read the same forms back, and any refusal carries
 * a Dutch reason plus the replanning hint.
 */
#include "state/ActivityCode.h"

#include <algorithm>

namespace tandemx {

namespace {

// Two digits are kept as their value in one byte of the player table; above 64 the code is refused.
constexpr int MaxDigitCode = 64;
// The letters A..I: only the first 1..9 rounds.
constexpr int MaxLetterRounds = 9;

// Appended to every refusal in codeForWish, since each refused wish can still be handled on the
// evening itself.
const QString HerplannenHint = QStringLiteral(" Op de avond zelf kan dat wel met \"Herplannen vanaf ronde...\".");

} // namespace

ActivityCode codeForWish(const ActivityWish& w)
{
    // A fromRound below 1 counts as 1, and negative untilRound or mostRounds count as 0, meaning
    // no end round and no limit.
    const int from = std::max(w.fromRound, 1);
    const int until = std::max(w.untilRound, 0);
    int most = std::max(w.mostRounds, 0);
    if (until > 0 && until < from)
        return {{}, QStringLiteral("\"tot en met ronde\" ligt voor \"vanaf ronde\".")};
    // A limit that the rounds between from and until cannot reach says nothing more.
    if (until > 0 && most >= until - from + 1)
        most = 0;
    // With an end round the letter stands for rounds 1..9: until 4 from 3 gives 'A'+3 = "D" plus
    // the digit 2 for the two rounds skipped, "D2".
    if (until > 0) {
        if (until > MaxLetterRounds)
            return {{}, QStringLiteral("Een code kan alleen zeggen: tot en met ronde 1 t/m 9.") + HerplannenHint};
        if (most > 0)
            return {{},
                    QStringLiteral("\"tot en met ronde\" en \"hoogstens .. ronden\" samen passen niet in een code.")
                        + HerplannenHint};
        // The digit after a letter may only be 1 or 2, the same two that describeActivityCode and
        // wishForCode accept, so at most rounds 1 and 2 are skipped.
        if (from > 3)
            return {{},
                    QStringLiteral("Met \"tot en met ronde\" kan een code alleen ronde 1 of 2 laten overslaan.")
                        + HerplannenHint};
        QString code(QChar(u'A' + until - 1));
        if (from > 1)
            code += QString::number(from - 1);
        return {code, {}};
    }
    // From here there is no end round, and a one-digit limit cannot exceed 9.
    if (most > 9)
        return {{}, QStringLiteral("Een code kan hoogstens 9 ronden als grens hebben.") + HerplannenHint};
    // From the start: no limit gives "X", and a limit of 3 gives "3".
    if (from == 1)
        return {most == 0 ? QStringLiteral("X") : QString::number(most), {}};
    // Late start: two digits, at most so many rounds, out for the rounds before.
    if (most == 0)
        return {{},
                QStringLiteral("Later beginnen gaat in een code alleen samen met \"hoogstens .. ronden\".")
                    + HerplannenHint};
    // Tens digit is the limit and units digit the rounds skipped: most 3 from round 3 gives 32,
    // and most 6 from round 5 gives 64, the highest allowed; most 6 from round 6 gives 65 and is
    // refused.
    const int value = most * 10 + (from - 1);
    // A skip above 9 would spill into the tens digit, so it is refused even when the value stays
    // low.
    if (from - 1 > 9 || value > MaxDigitCode)
        return {
            {},
            QStringLiteral("Zo laat beginnen met zoveel ronden past niet in een code (hoogstens %1).").arg(MaxDigitCode)
                + HerplannenHint};
    return {QString::number(value), {}};
}

QString describeActivityCode(const QString& typed)
{
    const QString c = typed.trimmed().toUpper();
    // An empty code, "-" or "0" all mean the member is absent.
    if (c.isEmpty() || c == QLatin1String("-") || c == QLatin1String("0"))
        return QStringLiteral("doet niet mee");
    if (c == QLatin1String("X"))
        return QStringLiteral("doet mee, zonder beperking");
    const QChar first = c.at(0);
    if (first.isDigit()) {
        bool ok = false;
        const int value = c.toInt(&ok);
        // toInt fails on mixed text such as "3A", which describes as no code.
        if (!ok || value > MaxDigitCode)
            return {};
        if (c.size() == 1)
            return QStringLiteral("doet mee, hoogstens %1 ronde%2")
                .arg(value)
                .arg(value == 1 ? QString() : QStringLiteral("n"));
        // "32" splits into a limit of 3 and 2 rounds skipped, so the member plays from round 3.
        const int most = value / 10, out = value % 10;
        QString text =
            QStringLiteral("doet mee, hoogstens %1 ronde%2").arg(most).arg(most == 1 ? QString() : QStringLiteral("n"));
        if (out > 0)
            text += QStringLiteral(", speelt vanaf ronde %1").arg(out + 1);
        return text;
    }
    // Letter codes are one letter, or one letter plus one digit.
    if (first >= u'A' && first <= u'I' && c.size() <= 2) {
        const int until = first.unicode() - u'A' + 1;
        int from = 1;
        if (c.size() == 2) {
            if (c.at(1) != u'1' && c.at(1) != u'2')
                return {};
            from = c.at(1).digitValue() + 1;
        }
        // Only "A1", "A2" and "B2" reach this case; "A2" gives until 1 and from 3, so the member
        // plays no round at all.
        if (from > until)
            return QStringLiteral("speelt niet (vanaf ronde %1, maar alleen tot en met ronde %2)").arg(from).arg(until);
        if (from == until)
            return QStringLiteral("speelt alleen ronde %1").arg(from);
        return QStringLiteral("speelt ronde %1 t/m %2").arg(from).arg(until);
    }
    return {};
}

ActivityWish wishForCode(const QString& typed)
{
    const QString c = typed.trimmed().toUpper();
    ActivityWish w;
    // An empty code gives the plain wish: from round 1, no end, no limit.
    if (c.isEmpty())
        return w;
    const QChar first = c.at(0);
    if (first.isDigit()) {
        bool ok = false;
        const int value = c.toInt(&ok);
        // "0", non-numeric text and values above 64 all leave the plain wish.
        if (!ok || value <= 0 || value > MaxDigitCode)
            return w;
        if (c.size() == 1) {
            w.mostRounds = value;
        } else {
            w.mostRounds = value / 10;
            // "32" gives mostRounds 3 and fromRound 3, the inverse of the value built in
            // codeForWish.
            w.fromRound = value % 10 + 1;
        }
    } else if (first >= u'A' && first <= u'I') {
        w.untilRound = first.unicode() - u'A' + 1;
        // A letter followed by anything other than 1 or 2 keeps fromRound at 1.
        if (c.size() == 2 && (c.at(1) == u'1' || c.at(1) == u'2'))
            w.fromRound = c.at(1).digitValue() + 1;
    }
    return w;
}

} // namespace tandemx
