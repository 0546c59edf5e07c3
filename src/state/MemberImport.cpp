/*
 * Turns a table read from a file into a judged preview of a member import, and applies that
 * preview to a member list. MemberImport holds the table, the header row it found, the
 * column-to-field mapping and the user's corrections (genders, skipped rows, consent to shorten).
 * setTable finds and maps the header, and the setters change the state that preview() reads.
 * preview() matches each data row to an existing member, first by club number and then by name,
 * checks it, builds the record it would become, and finally numbers the new members that lack a
 * number. applyMemberImport writes the Update and New rows only while the list's ids still match
 * those the preview was made against.
 */
#include "state/MemberImport.h"

#include "matches/MatchMembers.h"
#include "records/Cp1252.h"
#include "records/MemberOps.h"
#include "state/AppState.h"

#include <QHash>

#include <algorithm>
#include <optional>
#include <set>

namespace tandemx {

namespace {

// Only the top rows up to this count are searched for a header. A header lower down is not found,
// and the file reads as header-less unless setHeaderRow picks that row.
constexpr int HeaderSearchRows = 10;
// Serves both to reject source numbers that do not fit and as the ceiling at which number
// assignment wraps round to 1.
constexpr int MaxClubNr = 32767; // the record's signed 16 bits; 0 and below are no club number

// A header or a cell reduced to what tells it apart: lower case, without blanks and punctuation.
QString squeezed(const QString& text)
{
    // Example: "E-mail adres" becomes "emailadres" and "Lid nr." becomes "lidnr", both keys of
    // headerNames.
    QString out;
    for (QChar c : text.toLower())
        if (c.isLetterOrNumber())
            out += c;
    return out;
}

// Built once, on first use, by the lambda. The keys are compared with squeezed text, so each must
// be lower-case letters and digits only, or it can never match. QHash::insert overwrites, so a
// word listed under two fields would keep only the later one.
const QHash<QString, ImportField>& headerNames()
{
    static const QHash<QString, ImportField> names = [] {
        QHash<QString, ImportField> h;
        auto add = [&](ImportField f, std::initializer_list<const char*> words) {
            for (const char* w : words)
                h.insert(QString::fromLatin1(w), f);
        };
        add(ImportField::ClubNr,
            {"lidnummer", "lidnr", "lidno", "nr", "no", "nummer", "clubnr", "clubnummer", "ledennummer", "membernumber",
             "membernr", "memberno", "memberid", "number"});
        add(ImportField::Voornaam, {"voornaam", "roepnaam", "firstname", "givenname", "first", "forename"});
        add(ImportField::Tussenvoegsel,
            {"tussenvoegsel", "tussenvoegsels", "tussenv", "voorvoegsel", "voorvoegsels", "infix", "prefix",
             "nameprefix"});
        // "naam" and "name" land here, so a lone "Naam" column is taken as the last name.
        add(ImportField::Achternaam,
            {"achternaam", "naam", "familienaam", "lastname", "surname", "familyname", "last", "name"});
        add(ImportField::Geslacht,
            {"geslacht", "gender", "sex", "mv", "hd", "manvrouw", "herendames", "heerdame", "groep", "grp", "group"});
        add(ImportField::Straat, {"straat", "straatnaam", "adres", "address", "street", "streetaddress"});
        add(ImportField::Huisnummer, {"huisnummer", "huisnr", "housenumber", "houseno", "housenr"});
        add(ImportField::Postcode, {"postcode", "zip", "zipcode", "postalcode", "postcodeplaats"});
        add(ImportField::Plaats, {"woonplaats", "plaats", "city", "town", "place", "stad"});
        add(ImportField::Telefoon,
            {"telefoon", "telefoonnummer", "telefoonnr", "tel", "telnr", "phone", "telephone", "phonenumber", "mobiel",
             "mobile", "gsm"});
        add(ImportField::EMail, {"email", "emailadres", "emailaddress", "mail", "mailadres"});
        add(ImportField::Actie, {"actie", "activiteit"});
        add(ImportField::Opmerking, {"opmerking", "opmerkingen", "remark", "remarks", "note", "notes", "memo"});
        return h;
    }();
    return names;
}

// The record field a text field fills; None for the fields put together or read as numbers.
std::optional<MemberField> recordField(ImportField f)
{
    switch (f) {
    case ImportField::Voornaam: return MemberField::Voornaam;
    case ImportField::Achternaam: return MemberField::Achternaam;
    case ImportField::Straat: return MemberField::Straat;
    case ImportField::Postcode: return MemberField::Postcode;
    case ImportField::Plaats: return MemberField::Plaats;
    case ImportField::Telefoon: return MemberField::Telefoon;
    case ImportField::EMail: return MemberField::EMail;
    case ImportField::Actie: return MemberField::Actie;
    case ImportField::Opmerking: return MemberField::Opmerking;
    default: return std::nullopt;
    }
}

// These names appear in reasons, notes and the changed list; Grp is shown as "Groep". A value not
// listed gives an empty string.
QString memberFieldName(MemberField f)
{
    switch (f) {
    case MemberField::Voornaam: return QStringLiteral("Voornaam");
    case MemberField::Achternaam: return QStringLiteral("Achternaam");
    case MemberField::Grp: return QStringLiteral("Groep");
    case MemberField::Actie: return QStringLiteral("Actie");
    case MemberField::Straat: return QStringLiteral("Straat");
    case MemberField::Postcode: return QStringLiteral("Postcode");
    case MemberField::Plaats: return QStringLiteral("Plaats");
    case MemberField::Telefoon: return QStringLiteral("Telefoon");
    case MemberField::EMail: return QStringLiteral("E-mail");
    case MemberField::Opmerking: return QStringLiteral("Opmerking");
    }
    return {};
}

// The blank is added only when both parts are non-empty: ("van", "Dam") gives "van Dam", and ("",
// "Dam") gives "Dam".
QString joined(const QString& a, const QString& b)
{
    if (a.isEmpty())
        return b;
    if (b.isEmpty())
        return a;
    return a + u' ' + b;
}

// Names compared as a person reads them: blanks at the ends and case do not count.
QString nameKey(const QString& first, const QString& last)
{
    // The U+001F separator keeps "ab"+"c" apart from "a"+"bc".
    return first.trimmed().toCaseFolded() + u'\x1F' + last.trimmed().toCaseFolded();
}

// Walks the text one code point at a time: a high surrogate with a following unit is tested as a
// pair, so a character outside the basic plane is reported whole. Returns the first piece isCp1252
// rejects, or empty when every piece passes.
QString firstForeignChar(const QString& text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const qsizetype n = text[i].isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        if (!isCp1252(QStringView(text).mid(i, n)))
            return text.mid(i, n);
        // Steps past the low surrogate of a pair just tested.
        i += n - 1;
    }
    return {};
}

QString quoted(const QString& text) { return u'\'' + text + u'\''; }

} // namespace

// preview() sizes its column lookup from this list and indexes that lookup by the enum's value, so
// every enumerator must appear here.
const std::vector<ImportField>& importFields()
{
    static const std::vector<ImportField> all = {
        ImportField::None,       ImportField::ClubNr,   ImportField::Voornaam, ImportField::Tussenvoegsel,
        ImportField::Achternaam, ImportField::Geslacht, ImportField::Straat,   ImportField::Huisnummer,
        ImportField::Postcode,   ImportField::Plaats,   ImportField::Telefoon, ImportField::EMail,
        ImportField::Actie,      ImportField::Opmerking};
    return all;
}

QString importFieldName(ImportField field)
{
    switch (field) {
    case ImportField::None: return QStringLiteral("(niet gebruiken)");
    case ImportField::ClubNr: return QStringLiteral("Clubnummer");
    case ImportField::Voornaam: return QStringLiteral("Voornaam");
    case ImportField::Tussenvoegsel: return QStringLiteral("Tussenvoegsel");
    case ImportField::Achternaam: return QStringLiteral("Achternaam");
    case ImportField::Geslacht: return QStringLiteral("Geslacht");
    case ImportField::Straat: return QStringLiteral("Straat");
    case ImportField::Huisnummer: return QStringLiteral("Huisnummer");
    case ImportField::Postcode: return QStringLiteral("Postcode");
    case ImportField::Plaats: return QStringLiteral("Plaats");
    case ImportField::Telefoon: return QStringLiteral("Telefoon");
    case ImportField::EMail: return QStringLiteral("E-mail");
    case ImportField::Actie: return QStringLiteral("Actie");
    case ImportField::Opmerking: return QStringLiteral("Opmerking");
    }
    return {};
}

// An empty or unrecognised header squeezes to a key the table lacks and gives None.
ImportField fieldForHeader(const QString& header) { return headerNames().value(squeezed(header), ImportField::None); }

Gender genderFromText(const QString& text, const KeyData& keyData)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return Gender::Unknown;
    // The club's own codes first: they are what the member file holds.
    const QString upper = asciiUpperText(t);
    // A cell equal to keyData.group1() (trimmed, ASCII upper case) is Men, and likewise group 2 is
    // Ladies, before the word lists are consulted. An empty code is not compared at all.
    if (!keyData.group1Code.trimmed().isEmpty() && upper == asciiUpperText(keyData.group1().trimmed()))
        return Gender::Men;
    if (!keyData.group2Code.trimmed().isEmpty() && upper == asciiUpperText(keyData.group2().trimmed()))
        return Gender::Ladies;
    static const QSet<QString> men = {QStringLiteral("m"),      QStringLiteral("man"),  QStringLiteral("mannen"),
                                      QStringLiteral("h"),      QStringLiteral("heer"), QStringLiteral("heren"),
                                      QStringLiteral("male"),   QStringLiteral("mr"),   QStringLiteral("dhr"),
                                      QStringLiteral("jongen"), QStringLiteral("men"),  QStringLiteral("mannelijk")};
    static const QSet<QString> ladies = {
        QStringLiteral("v"),          QStringLiteral("vrouw"), QStringLiteral("vrouwen"), QStringLiteral("d"),
        QStringLiteral("dame"),       QStringLiteral("dames"), QStringLiteral("f"),       QStringLiteral("female"),
        QStringLiteral("mevr"),       QStringLiteral("mw"),    QStringLiteral("meisje"),  QStringLiteral("women"),
        QStringLiteral("vrouwelijk"), QStringLiteral("w")};
    // The word lists are matched on the squeezed text, so "M." and "Dhr." count as "m" and "dhr".
    const QString key = squeezed(t);
    if (men.contains(key))
        return Gender::Men;
    if (ladies.contains(key))
        return Gender::Ladies;
    return Gender::Unknown;
}

QString rowStatusName(RowStatus status)
{
    switch (status) {
    case RowStatus::New: return QStringLiteral("nieuw");
    case RowStatus::Update: return QStringLiteral("bijwerken");
    case RowStatus::Unchanged: return QStringLiteral("ongewijzigd");
    case RowStatus::Refused: return QStringLiteral("geweigerd");
    case RowStatus::Skipped: return QStringLiteral("overgeslagen");
    }
    return {};
}

bool MemberImport::load(const QString& path)
{
    TableRead read = readTableFile(path);
    // Resetting table, mapping and header row leaves an empty table, which unusableReason reports.
    // genders_ and skipped_ keep their entries here.
    if (!read.ok) {
        table_ = Table();
        mapping_.clear();
        headerRow_ = -1;
        error_ = read.error;
        return false;
    }
    return setTable(std::move(read.table));
}

bool MemberImport::setTable(Table table)
{
    table_ = std::move(table);
    // Corrections are keyed by row number of the previous table, so they are cleared along with
    // it.
    genders_.clear();
    skipped_.clear();
    error_.clear();
    // The header row: the first of the top rows in which two columns name different fields (a title
    // line or an empty line above it is passed over).
    headerRow_ = -1;
    // The loop stops at the first qualifying row. Example: row 0 "Ledenlijst" and row 1 "Nr; Naam;
    // Voornaam" give header row 1, because row 1 names three distinct fields.
    for (int r = 0; r < std::min<int>(HeaderSearchRows, int(table_.rows.size())) && headerRow_ < 0; ++r) {
        std::set<ImportField> named;
        for (const QString& cell : table_.rows[size_t(r)])
            if (const ImportField f = fieldForHeader(cell); f != ImportField::None)
                named.insert(f);
        if (named.size() >= 2)
            headerRow_ = r;
    }
    // Mapping runs even with no header found. It then leaves every column None, which
    // unusableReason reports as a missing last name.
    mapHeaders();
    if (!usable()) {
        error_ = unusableReason();
        return false;
    }
    return true;
}

void MemberImport::setHeaderRow(int row)
{
    // An out-of-range row means "no header". Remapping discards any mapping the user set by hand.
    headerRow_ = row >= 0 && row < int(table_.rows.size()) ? row : -1;
    mapHeaders();
}

void MemberImport::mapHeaders()
{
    // There is one entry per table column, so columns beyond the header row's cells stay None.
    mapping_.assign(size_t(table_.columnCount()), ImportField::None);
    if (headerRow_ < 0)
        return;
    const QStringList& headers = table_.rows[size_t(headerRow_)];
    // The leftmost column naming a field keeps it.
    std::set<ImportField> taken;
    for (qsizetype c = 0; c < headers.size(); ++c) {
        ImportField f = fieldForHeader(headers[c]);
        // "Naam" beside "Voornaam" is the last name; a second column of a field is left out.
        if (f != ImportField::None && taken.insert(f).second)
            mapping_[size_t(c)] = f;
    }
}

QStringList MemberImport::columns() const
{
    QStringList out;
    for (int c = 0; c < columnCount(); ++c) {
        // Columns with a blank header, or when there is no header row, are named by their 1-based
        // number.
        const QString header = headerRow_ >= 0 ? table_.cell(headerRow_, c).trimmed() : QString();
        out << (header.isEmpty() ? QStringLiteral("Kolom %1").arg(c + 1) : header);
    }
    return out;
}

ImportField MemberImport::mapping(int column) const
{
    return column >= 0 && column < int(mapping_.size()) ? mapping_[size_t(column)] : ImportField::None;
}

void MemberImport::setMapping(int column, ImportField field)
{
    if (column < 0 || column >= int(mapping_.size()))
        return;
    // Clearing the field from every other column keeps the one-column-per-field rule that
    // preview()'s columnOf relies on. None may sit in any number of columns.
    if (field != ImportField::None)
        for (ImportField& f : mapping_)
            if (f == field)
                f = ImportField::None;
    mapping_[size_t(column)] = field;
}

bool MemberImport::usable() const { return unusableReason().isEmpty(); }

QString MemberImport::unusableReason() const
{
    if (table_.rows.empty())
        return QStringLiteral("Het bestand bevat geen leden.");
    // Only Achternaam is required, because a row with an empty last name is refused in preview().
    if (std::find(mapping_.begin(), mapping_.end(), ImportField::Achternaam) == mapping_.end())
        return QStringLiteral("Geen kolom met de achternaam gevonden. Verwacht wordt een kopregel met bijvoorbeeld "
                              "Lidnummer, Voornaam, Tussenvoegsel, Achternaam, Geslacht.");
    return {};
}

void MemberImport::setGender(int row, Gender gender)
{
    // Setting Unknown drops the correction, so preview() reads the gender cell again.
    if (gender == Gender::Unknown)
        genders_.erase(row);
    else
        genders_[row] = gender;
}

void MemberImport::setSkipped(int row, bool skipped)
{
    // Only true is stored, so a key's presence in skipped_ means the row is skipped.
    if (skipped)
        skipped_[row] = true;
    else
        skipped_.erase(row);
}

ImportPreview MemberImport::preview(const MemberList& list, const KeyData& keyData) const
{
    ImportPreview out;
    // The ids are recorded even for an unusable mapping, so the preview still ties to this list.
    out.listIds = list.ids();
    if (!usable())
        return out;

    // columnOf gives each field's column, or -1 when the field is unmapped; it is indexed by the
    // enum value.
    std::vector<int> columnOf(importFields().size(), -1);
    for (size_t c = 0; c < mapping_.size(); ++c)
        if (mapping_[c] != ImportField::None)
            columnOf[size_t(mapping_[c])] = int(c);

    QHash<int, int> byNumber; // club number -> position
    QHash<QString, int> byName; // first position of a name
    // Walking from the last position down makes the lowest position's insert come last and win.
    // byNumber and byName therefore hold the first member with a given number or name.
    for (int p = list.count(); p >= 1; --p) {
        const TLedenObj& m = list.at(p);
        byNumber.insert(m.clubNr(), p);
        byName.insert(nameKey(m.voornaam(), m.achternaam()), p);
    }

    QHash<int, int> numberRow; // a source club number -> the row that had it first
    QHash<int, int> claimedBy; // a member's position -> the row that updates it
    std::vector<size_t> needNumber; // rows of new members without a usable club number
    std::vector<QString> numberText; // their number cells, for the note
    // Starts with every number in the list and grows with the numbers taken by rows, so the
    // assignment after the loop skips all of them.
    std::set<int> usedNumbers;
    for (int p = 1; p <= list.count(); ++p)
        usedNumbers.insert(list.at(p).clubNr());
    int newMembers = 0;

    // Data starts below the header; with no header (-1), row 0 is data too.
    for (int r = headerRow_ + 1; r < int(table_.rows.size()); ++r) {
        const QStringList& cells = table_.rows[size_t(r)];
        // Rows whose cells are all blank are left out of the preview entirely.
        if (std::all_of(cells.begin(), cells.end(), [](const QString& c) { return c.trimmed().isEmpty(); }))
            continue;
        // Gives nullopt for an unmapped field, and trimmed text, possibly empty, for a mapped one.
        // So a mapped empty cell still overwrites that field on update.
        auto value = [&](ImportField f) -> std::optional<QString> {
            const int c = columnOf[size_t(f)];
            if (c < 0)
                return std::nullopt;
            return cells.value(c).trimmed();
        };
        ImportRow row;
        // This 1-based number is also the key that setGender and setSkipped use.
        row.row = r + 1;
        // A skipped row keeps only its names for display. It is not checked, not matched to a
        // member and not counted against the list's capacity.
        if (skipped_.count(row.row)) {
            row.status = RowStatus::Skipped;
            row.record.setText(MemberField::Voornaam, value(ImportField::Voornaam).value_or(QString()));
            row.record.setText(MemberField::Achternaam, value(ImportField::Achternaam).value_or(QString()));
            ++out.counts.skipped;
            out.rows.push_back(std::move(row));
            continue;
        }

        // What the source says, field by field.
        std::map<MemberField, QString> texts;
        // Only fields with a mapped column enter texts, so an unmapped field leaves an updated
        // member's value as it was.
        for (ImportField f : importFields())
            if (const auto field = recordField(f); field && value(f))
                texts[*field] = *value(f);
        // The infix goes before the last name: "van der" and "Berg" give "van der Berg".
        if (value(ImportField::Tussenvoegsel))
            texts[MemberField::Achternaam] = joined(*value(ImportField::Tussenvoegsel), texts[MemberField::Achternaam]);
        // The house number goes after the street: "Dorpsstraat" and "12a" give "Dorpsstraat 12a".
        if (value(ImportField::Huisnummer))
            texts[MemberField::Straat] = joined(texts[MemberField::Straat], *value(ImportField::Huisnummer));
        if (texts.count(MemberField::Actie))
            texts[MemberField::Actie] = asciiUpperText(texts[MemberField::Actie]);

        const QString first = texts.count(MemberField::Voornaam) ? texts[MemberField::Voornaam] : QString();
        // usable() guarantees that Achternaam is mapped, so this entry exists.
        const QString last = texts[MemberField::Achternaam];
        if (last.isEmpty())
            row.reasons << QStringLiteral("Achternaam is leeg");
        // Each text is checked for characters the Windows-1252 record cannot hold, and for its
        // length, counted in UTF-16 units, against the record field's capacity.
        for (const auto& [field, text] : texts) {
            if (const QString bad = firstForeignChar(text); !bad.isEmpty())
                row.reasons << memberFieldName(field) + QStringLiteral(": het teken ") + quoted(bad)
                        + QStringLiteral(" past niet in het ledenbestand (Windows-1252)");
            const int capacity = TLedenObj::field(field).capacity;
            if (text.size() > capacity) {
                // With consent the overlong field only adds a note showing its first capacity
                // characters; without consent it refuses the row.
                if (shortenConsent_)
                    row.notes << memberFieldName(field) + QStringLiteral(" ingekort tot %1 tekens: ").arg(capacity)
                            + quoted(text.left(capacity));
                else
                    row.reasons << memberFieldName(field)
                            + QStringLiteral(" is te lang (%1 tekens, hoogstens %2)").arg(text.size()).arg(capacity);
            }
        }
        // An empty Actie passes this check. On update it leaves the member's code, and a new
        // member gets "-".
        if (texts.count(MemberField::Actie) && !texts[MemberField::Actie].isEmpty()
            && !isValidActie(texts[MemberField::Actie]))
            row.reasons << QStringLiteral("Actie-code ") + quoted(texts[MemberField::Actie])
                    + QStringLiteral(" is ongeldig");

        // The club number, and the member the row belongs to.
        const QString numberCell = value(ImportField::ClubNr).value_or(QString());
        bool isNumber = false;
        // The range test rejects 0, negatives and values above MaxClubNr. For example, "40000"
        // parses but does not fit, and text such as "12a" does not parse at all.
        const qlonglong number = numberCell.toLongLong(&isNumber);
        const bool numberFits = isNumber && number >= 1 && number <= MaxClubNr;
        // Only the first row with a number records it. A later row with that number is refused,
        // and the reason names the first row.
        if (numberFits) {
            if (const auto seen = numberRow.constFind(int(number)); seen != numberRow.constEnd())
                row.reasons << QStringLiteral("Clubnummer %1 staat ook in rij %2").arg(number).arg(seen.value());
            else
                numberRow.insert(int(number), row.row);
        }
        // The name is tried only when the number is missing, does not fit, or is not in the list;
        // position 0 means a new member.
        int position = 0;
        if (numberFits)
            position = byNumber.value(int(number), 0);
        if (position == 0)
            position = byName.value(nameKey(first, last), 0);
        // Only a row with no reasons so far claims the member, so a refused row does not block a
        // later row for the same member. A second claim is refused.
        if (position != 0) {
            if (const auto claim = claimedBy.constFind(position); claim != claimedBy.constEnd())
                row.reasons << QStringLiteral("Dit lid wordt al bijgewerkt door rij %1").arg(claim.value());
            else if (row.reasons.isEmpty())
                claimedBy.insert(position, row.row);
        }

        // The gender: the correction of the user, else the cell.
        const QString genderCell = value(ImportField::Geslacht).value_or(QString());
        const auto corrected = genders_.find(row.row);
        row.gender = corrected != genders_.end() ? corrected->second : genderFromText(genderCell, keyData);
        // Unknown gives an empty code: an update keeps its group and a new member gets none.
        const QByteArray code = row.gender == Gender::Men ? keyData.group1Code
            : row.gender == Gender::Ladies                ? keyData.group2Code
                                                          : QByteArray();

        TLedenObj& rec = row.record;
        if (position != 0) {
            // An update starts from a copy of the existing record, so unmapped fields keep their
            // values.
            rec = list.at(position);
            row.position = position;
            // A fitting number replaces the member's own, even when the member was found by name.
            if (numberFits)
                rec.setClubNr(int16_t(number));
            else if (!numberCell.isEmpty())
                row.notes
                    << QStringLiteral("Clubnummer %1 past niet; het lid houdt %2").arg(numberCell).arg(rec.clubNr());
            // The comparison ignores ASCII case and blanks, so the group is rewritten only when it
            // really differs.
            if (!code.isEmpty() && asciiUpper(rec.raw(MemberField::Grp).trimmed()) != asciiUpper(code.trimmed()))
                rec.setRaw(MemberField::Grp, code);
            if (row.gender == Gender::Unknown && !genderCell.isEmpty()) {
                row.genderUnknown = true;
                row.notes << QStringLiteral("Geslacht ") + quoted(genderCell)
                        + QStringLiteral(" onbekend; de groep blijft");
            }
            for (const auto& [field, text] : texts)
                if (!(field == MemberField::Actie && text.isEmpty()))
                    rec.setText(field, text);
        } else {
            QByteArray actie = "-";
            if (texts.count(MemberField::Actie) && !texts[MemberField::Actie].isEmpty())
                actie = toCp1252(texts[MemberField::Actie]);
            if (code.isEmpty()) {
                row.genderUnknown = true;
                row.notes << (genderCell.isEmpty() ? QStringLiteral("Geslacht onbekend; het lid krijgt geen groep")
                                                   : QStringLiteral("Geslacht ") + quoted(genderCell)
                                      + QStringLiteral(" onbekend; het lid krijgt geen groep"));
                // A member without a group does not play until he has one.
                if (actie != "-" && compareBytes(actie, "0") > 0) {
                    actie = "-";
                    row.notes << QStringLiteral("Actie wordt '-' (geen groep)");
                }
            }
            // A number that does not fit is passed as 0 and is replaced by the assignment after
            // the loop. applyMemberImport sets the index when it appends the record.
            rec = makeMemberRecord(0, numberFits ? int(number) : 0, code, actie);
            // Actie was already given to makeMemberRecord, so it is left out here.
            for (const auto& [field, text] : texts)
                if (field != MemberField::Actie)
                    rec.setText(field, text);
        }

        // A refused row stops here, before the change list is built and before its number is
        // marked used.
        if (!row.reasons.isEmpty()) {
            row.status = RowStatus::Refused;
            ++out.counts.refused;
            out.rows.push_back(std::move(row));
            continue;
        }
        if (position != 0) {
            const TLedenObj& old = list.at(position);
            // Changes are found by comparing the stored raw values field by field, old against
            // new.
            if (old.clubNr() != rec.clubNr())
                row.changed << QStringLiteral("Clubnummer");
            for (MemberField f : {MemberField::Voornaam, MemberField::Achternaam, MemberField::Grp, MemberField::Actie,
                                  MemberField::Straat, MemberField::Postcode, MemberField::Plaats,
                                  MemberField::Telefoon, MemberField::EMail, MemberField::Opmerking})
                if (old.raw(f) != rec.raw(f))
                    row.changed << memberFieldName(f);
            row.status = row.changed.isEmpty() ? RowStatus::Unchanged : RowStatus::Update;
            ++(row.changed.isEmpty() ? out.counts.unchanged : out.counts.updated);
            // The old number stays in usedNumbers too, so neither number is handed to a new
            // member.
            if (rec.clubNr() != old.clubNr())
                usedNumbers.insert(rec.clubNr());
        } else if (list.count() + newMembers >= MaxMembers) {
            row.status = RowStatus::Refused;
            row.reasons << QStringLiteral("De ledenlijst is vol (hoogstens %1 leden)").arg(MaxMembers);
            ++out.counts.refused;
        } else {
            row.status = RowStatus::New;
            ++newMembers;
            ++out.counts.added;
            if (numberFits) {
                usedNumbers.insert(int(number));
            } else {
                // The row's index is kept because numbers are handed out only after every row's
                // own number is known.
                needNumber.push_back(out.rows.size());
                numberText.push_back(numberCell);
            }
        }
        out.rows.push_back(std::move(row));
    }

    // New members without a usable number get the numbers after the highest one in use, so that no
    // number of a member who left (whose match records may still carry it) is given again; only when
    // the top is reached the lowest free numbers are taken.
    int next = usedNumbers.empty() ? 1 : std::max(*usedNumbers.rbegin() + 1, 1);
    for (size_t k = 0; k < needNumber.size(); ++k) {
        // Past MaxClubNr the search restarts at 1 and takes the lowest number not in usedNumbers.
        if (next > MaxClubNr) {
            next = 1;
            while (usedNumbers.count(next))
                ++next;
        }
        ImportRow& row = out.rows[needNumber[k]];
        row.record.setClubNr(int16_t(next));
        row.numberAssigned = true;
        usedNumbers.insert(next);
        // Prepending puts the number note ahead of any other note for the row.
        row.notes.prepend(
            numberText[k].isEmpty()
                ? QStringLiteral("Krijgt clubnummer %1").arg(next)
                : QStringLiteral("Krijgt clubnummer %1 (%2 past niet in een clubnummer)").arg(next).arg(numberText[k]));
        ++next;
        // Skips numbers already taken by rows that brought their own.
        while (next <= MaxClubNr && usedNumbers.count(next))
            ++next;
    }
    return out;
}

bool applyMemberImport(MemberList& list, const ImportPreview& preview)
{
    // Different ids mean the list changed after the preview, so nothing is written.
    if (preview.listIds != list.ids())
        return false;
    int added = 0;
    for (const ImportRow& row : preview.rows)
        added += row.status == RowStatus::New ? 1 : 0;
    // The capacity check covers the whole preview before any write, so a refusal leaves the list
    // untouched.
    if (list.count() + added > MaxMembers)
        return false;
    for (const ImportRow& row : preview.rows) {
        if (row.status == RowStatus::Update) {
            // The record replaces the member at its position. Unchanged, Refused and Skipped rows
            // are passed over.
            list.at(row.position) = row.record;
        } else if (row.status == RowStatus::New) {
            TLedenObj r = row.record;
            // Each new member's index is one past the current count, set just before appending.
            r.setIx(uint16_t(list.count() + 1));
            list.append(r);
        }
    }
    return true;
}

bool applyMemberImport(AppState& state, const ImportPreview& preview)
{
    // Without an open member list there is nothing to import into.
    if (!state.club.members)
        return false;
    MemberList& list = *state.club.members;
    // The matches are put to the members as they are now first, so that what follows is read as
    // additions to this list.
    followMembers(state.matches, list);
    if (!applyMemberImport(list, preview))
        return false;
    // After the change, the matches are fitted again to the grown list.
    followMembers(state.matches, list);
    return true;
}

} // namespace tandemx
