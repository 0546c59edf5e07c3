/*
 * Moves the key-data dialog's control texts and check boxes into the KeyData record that
 * KeyDataFields refers to, and reports bad input through the shared Messages object. takeField
 * dispatches on the tag to the number, group-code and option helpers, and takeAll runs every tag
 * once without range checks. Numbers are always stored, even after a failed check, while a refused
 * group code leaves the record untouched. from goes the other way and fills the controls from a
 * record.
 */
#include "records/KeyDataFields.h"

#include "records/Cp1252.h"

namespace tandemx {
namespace {

constexpr int ClubNameCapacity = 32;
constexpr int GroupCodeCapacity = 3;
constexpr int StateDoesNotExist = 1; // " bestaat niet"
constexpr int StateWrongFormat = 2; // " heeft verkeerd formaat"
constexpr int StateNoNumber = 5; // " is geen geldig getal"
constexpr int HintCorrect = 8; // shows " corrigeer (zonodig) invoer"
constexpr int MessageNoMembers = 1; // "Aantal Leden = 0 : "

// The subject of the "is no valid number" message per tag.
QString negativeSubject(int tag)
{
    switch (tag) {
    case KeyTag::DoublesRounds: return QStringLiteral("Geen tandem ");
    case KeyTag::MixedRounds: return QStringLiteral("Geen mixtandem ");
    case KeyTag::Courts: return QStringLiteral("Aantal banen ");
    case KeyTag::MaxMatches: return QStringLiteral("Aantal matches ");
    default: return {};
    }
}

bool isAsciiLetter(QChar c) { return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z'); }

} // namespace

KeyDataControls KeyDataControls::from(const KeyData& data)
{
    KeyDataControls c;
    c.edit(KeyTag::ClubName) = fromCp1252(data.clubName);
    c.edit(KeyTag::ClubSize) = QString::number(data.clubSize);
    c.edit(KeyTag::DoublesRounds) = QString::number(data.doublesRounds);
    c.edit(KeyTag::MixedRounds) = QString::number(data.mixedRounds);
    c.edit(KeyTag::Courts) = QString::number(data.courts);
    c.edit(KeyTag::Group1) = fromCp1252(data.group1Code);
    c.edit(KeyTag::Group2) = fromCp1252(data.group2Code);
    // Only keepGames equal to 1 counts as games kept; Edit8 then shows maxMatches, otherwise it
    // stays empty.
    c.games = data.keepGames == 1;
    if (c.games)
        c.edit(KeyTag::MaxMatches) = QString::number(data.maxMatches);
    c.veelWeinig = data.options & KeyOption::CourtWarnings;
    c.helpmess = data.options & KeyOption::Progress;
    c.baancode = data.options & KeyOption::CourtCoding;
    return c;
}

int16_t keyDataNumber(const QString& text, bool* isNumber)
{
    const QString t = text.trimmed();
    bool ok = true;
    int value = 0;
    if (!t.isEmpty())
        value = t.toInt(&ok, 10);
    if (isNumber)
        *isNumber = ok;
    // The int is cut to its low 16 bits and read back signed: 70000 becomes 4464 and 40000 becomes
    // -25536. A text that is not a number, including one too large for int, yields 0.
    return ok ? int16_t(uint16_t(uint32_t(value))) : 0;
}

void KeyDataFields::takeField(int tag, const KeyDataControls& controls, bool check)
{
    switch (tag) {
    // The name is cut to 32 characters before encoding; characters without a Windows-1252 byte are
    // stored as '?'.
    case KeyTag::ClubName: data_.clubName = toCp1252(controls.edit(tag).left(ClubNameCapacity)); break;
    case KeyTag::ClubSize:
    case KeyTag::DoublesRounds:
    case KeyTag::MixedRounds:
    case KeyTag::Courts:
    case KeyTag::MaxMatches: takeNumber(tag, controls.edit(tag), check); break;
    case KeyTag::Group1:
    case KeyTag::Group2: takeGroupCode(tag, controls.edit(tag)); break;
    case KeyTag::Games: {
        const int16_t keep = controls.games ? 1 : 0;
        // Only the change from 0 to 1 sets the flag. Switching games off or storing 1 again leaves
        // it as it was, and nothing here clears it.
        if (data_.keepGames == 0 && keep == 1)
            restartNeeded = true;
        data_.keepGames = keep;
        break;
    }
    case KeyTag::VeelWeinig: setOption(KeyOption::CourtWarnings, controls.veelWeinig); break;
    case KeyTag::Helpmess: setOption(KeyOption::Progress, controls.helpmess); break;
    case KeyTag::Baancode: setOption(KeyOption::CourtCoding, controls.baancode); break;
    default: break;
    }
}

void KeyDataFields::takeAll(const KeyDataControls& controls)
{
    for (int tag = KeyTag::First; tag <= KeyTag::Last; ++tag)
        takeField(tag, controls, false);
}

void KeyDataFields::takeNumber(int tag, const QString& text, bool check)
{
    bool isNumber = true;
    const int16_t value = keyDataNumber(text, &isNumber);
    // A non-number beeps even without check, and 0 is stored in its place.
    if (!isNumber)
        messages_.beep();
    // checkNumber gets the converted 16-bit value, so a typed 70000 is judged as 4464.
    if (check)
        checkNumber(tag, value, text.trimmed());
    switch (tag) {
    case KeyTag::ClubSize: data_.clubSize = value; break;
    case KeyTag::DoublesRounds: data_.doublesRounds = value; break;
    case KeyTag::MixedRounds: data_.mixedRounds = value; break;
    case KeyTag::Courts: data_.courts = value; break;
    case KeyTag::MaxMatches: data_.maxMatches = value; break;
    default: break;
    }
}

void KeyDataFields::checkNumber(int tag, int value, const QString& text)
{
    enum class Failure { None, NoMembers, NoNumber, TooLarge };
    Failure failure = Failure::None;
    int state = 0;
    // A negative value is reported with the tag itself as the state; for ClubSize the message
    // cites the typed text.
    if (value < 0) {
        failure = tag == KeyTag::ClubSize ? Failure::NoMembers : Failure::NoNumber;
        state = tag;
    } else {
        switch (tag) {
        case KeyTag::ClubSize:
            if (value < 4)
                failure = Failure::NoMembers, state = 2;
            if (value > 400)
                failure = Failure::TooLarge, state = 12;
            break;
        case KeyTag::DoublesRounds:
            if (value > 24)
                failure = Failure::TooLarge, state = 13;
            break;
        case KeyTag::MixedRounds:
            // The bound uses doublesRounds as already stored in the record: with 20 doubles
            // rounds, 5 mixed rounds exceed 24 - 20 = 4.
            if (value > 24 - data_.doublesRounds)
                failure = Failure::TooLarge, state = 14;
            break;
        case KeyTag::Courts:
            // Zero courts is reported as no valid number, the same message a negative count gets.
            if (value == 0)
                failure = Failure::NoNumber, state = 5;
            if (value > 32)
                failure = Failure::TooLarge, state = 15;
            break;
        case KeyTag::MaxMatches:
            if (value > 40)
                failure = Failure::TooLarge, state = 16;
            break;
        default: break;
        }
    }
    if (failure == Failure::None)
        return;

    messages_.beep();
    switch (failure) {
    case Failure::NoMembers: messages_.showMessageNo(text, MessageNoMembers, state, HintCorrect); break;
    case Failure::NoNumber: messages_.showMessageNo(negativeSubject(tag), 0, StateNoNumber, HintCorrect); break;
    case Failure::TooLarge:
        messages_.showMessageNo(QStringLiteral("Aantal te groot ") + text, 0, StateDoesNotExist, HintCorrect);
        break;
    case Failure::None: break;
    }
    // lastErrorState is only written on a failure; a passing check leaves the previous state in
    // place.
    messages_.lastErrorState = state;
}

void KeyDataFields::takeGroupCode(int tag, const QString& text)
{
    const QString t = text.trimmed();
    // An empty code is refused like one that does not start with a letter: the member grid could not
    // tell the groups apart by it.
    if (t.isEmpty() || !isAsciiLetter(t.front())) {
        messages_.beep();
        messages_.showMessageNo(QStringLiteral("Aanduiding foutief ") + t, 0, StateWrongFormat, HintCorrect);
        return;
    }
    // Only the first three characters are kept, so "heren" is stored as "her".
    const QByteArray code = toCp1252(t.left(GroupCodeCapacity));
    if (tag == KeyTag::Group1)
        data_.group1Code = code;
    else
        data_.group2Code = code;
}

void KeyDataFields::setOption(uint16_t bit, bool on)
{
    // Sets or clears just this bit: with options 17, clearing CourtWarnings (1) gives 16.
    data_.options = on ? uint16_t(data_.options | bit) : uint16_t(data_.options & ~bit);
}

} // namespace tandemx
