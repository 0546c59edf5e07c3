// The member import: the 120-member list of a club from a Dutch Excel CSV and from an .xlsx workbook,
// the mapping and its corrections, the per-row judgement, applying it with the matches following
// their members, and the round trip through the member list's own export.
#include "state/ImportFixture.h"

#include "matches/MatchFile.h"
#include "matches/MatchMembers.h"
#include "messages/ScriptedMessages.h"
#include "printing/SheetExport.h"
#include "records/MemberFile.h"
#include "records/MemberOps.h"
#include "state/FileTestSupport.h"
#include "state/MemberImport.h"
#include "state/UnsavedChanges.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>

using namespace tandemx;
using namespace tandemx::testing;

namespace {

QString writeFile(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes)
{
    const QString path = dir.filePath(name);
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    return path;
}

TLedenObj member(int nr, const QString& first, const QString& last, const QByteArray& grp)
{
    TLedenObj r = makeMemberRecord(0, nr, grp, "X");
    r.setText(MemberField::Voornaam, first);
    r.setText(MemberField::Achternaam, last);
    return r;
}

QString expectedLast(const SourceMember& m)
{
    return m.tussenvoegsel.isEmpty() ? m.achternaam : m.tussenvoegsel + u' ' + m.achternaam;
}

const ImportRow* rowOf(const ImportPreview& p, int sourceRow)
{
    for (const ImportRow& r : p.rows)
        if (r.row == sourceRow)
            return &r;
    return nullptr;
}

QByteArray fileBytes(MemberList list)
{
    QByteArray out;
    QBuffer b(&out);
    b.open(QIODevice::WriteOnly);
    writeMemberFile(b, list);
    return out;
}

} // namespace

// The whole club, twice: as the Dutch Excel CSV and as the UTF-8 workbook, into a list that already
// holds a few of its members.
TEST(MemberImport, ClubListFromDutchExcelCsvAndFromXlsx)
{
    const std::vector<SourceMember> source = clubSource();
    QTemporaryDir dir;
    const QString csv = writeFile(dir, QStringLiteral("leden.csv"), clubCsvCp1252(source));
    const QString xlsx = dir.filePath(QStringLiteral("leden.xlsx"));
    ASSERT_EQ(printing::saveSheet(clubSheet(source), printing::SheetFormat::Xlsx, xlsx), QString());

    // Already there: member 201 with an old address (found by number), the second member by name under
    // another number, the fourth exactly as the source has it, and one who is not in the source.
    MemberList list;
    list.append(member(201, source[0].voornaam, expectedLast(source[0]), "h"));
    list.at(1).setText(MemberField::Straat, QStringLiteral("Oude weg 1"));
    list.append(member(999, source[1].voornaam, expectedLast(source[1]), "d"));
    TLedenObj same = member(204, source[3].voornaam, expectedLast(source[3]), "d");
    same.setText(MemberField::Straat, source[3].straat + u' ' + source[3].huisnummer);
    for (auto [f, v] : {std::pair{MemberField::Postcode, source[3].postcode},
                        {MemberField::Plaats, source[3].woonplaats},
                        {MemberField::Telefoon, source[3].telefoon},
                        {MemberField::EMail, source[3].email}})
        same.setText(f, v);
    list.append(same);
    list.append(member(7, QStringLiteral("Oud"), QStringLiteral("Lid"), "h"));
    KeyData key; // group codes "h" and "d"

    for (const QString& path : {csv, xlsx}) {
        SCOPED_TRACE(path.toStdString());
        const bool isCsv = path == csv;
        MemberImport import;
        ASSERT_TRUE(import.load(path)) << import.error().toStdString();
        EXPECT_EQ(import.headerRow(), 0);
        if (isCsv) {
            EXPECT_EQ(import.table().encoding, QStringLiteral("Windows-1252"));
            EXPECT_EQ(import.table().separator, QChar(u';'));
        }
        EXPECT_EQ(import.mapping(2), ImportField::Tussenvoegsel);
        EXPECT_EQ(import.mapping(4), ImportField::Geslacht);
        const ImportPreview p = import.preview(list, key);
        ASSERT_EQ(p.rows.size(), 120u);

        // The refusals and their reasons.
        auto reasons = [&](int index) {
            const ImportRow* r = rowOf(p, index + 2);
            EXPECT_NE(r, nullptr);
            EXPECT_EQ(r->status, RowStatus::Refused);
            return r->reasons.join(u'|');
        };
        EXPECT_TRUE(
            reasons(Special::TooLong).contains(QStringLiteral("Achternaam is te lang (49 tekens, hoogstens 40)")));
        EXPECT_TRUE(reasons(Special::Duplicate).contains(QStringLiteral("Clubnummer 229 staat ook in rij 30")));
        EXPECT_TRUE(reasons(Special::NoLastName).contains(QStringLiteral("Achternaam is leeg")));
        const ImportRow* foreign = rowOf(p, Special::Foreign + 2);
        if (isCsv) {
            // Excel already made "?" of it when it saved the file: nothing to see for the import.
            EXPECT_EQ(foreign->status, RowStatus::New);
            EXPECT_EQ(foreign->record.voornaam(), QStringLiteral("?ukasz"));
        } else {
            EXPECT_TRUE(
                reasons(Special::Foreign)
                    .contains(QStringLiteral("Voornaam: het teken 'Ł' past niet in het ledenbestand (Windows-1252)")));
        }
        const int refused = isCsv ? 3 : 4;
        EXPECT_EQ(p.counts.refused, refused);
        EXPECT_EQ(p.counts.updated, 2);
        EXPECT_EQ(p.counts.unchanged, 1);
        EXPECT_EQ(p.counts.added, 120 - refused - 3);

        // Found by number and by name; the one found by name takes the source's number.
        const ImportRow* first = rowOf(p, 2);
        EXPECT_EQ(first->status, RowStatus::Update);
        EXPECT_EQ(first->position, 1);
        EXPECT_TRUE(first->changed.contains(QStringLiteral("Straat")));
        const ImportRow* second = rowOf(p, 3);
        EXPECT_EQ(second->status, RowStatus::Update);
        EXPECT_EQ(second->position, 2);
        EXPECT_EQ(second->record.clubNr(), 202);
        EXPECT_EQ(rowOf(p, 5)->status, RowStatus::Unchanged);

        // Every plain member as the source has him: prefix before the last name, street and number
        // joined, gender as the club's group code.
        for (size_t i = 4; i < source.size(); ++i) {
            const SourceMember& m = source[i];
            const ImportRow* r = rowOf(p, int(i) + 2);
            if (r->status != RowStatus::New || int(i) == Special::Foreign || int(i) == Special::OutOfRange
                || int(i) == Special::UnknownGender)
                continue;
            SCOPED_TRACE(i);
            EXPECT_EQ(r->record.clubNr(), m.nr.toInt());
            EXPECT_EQ(r->record.voornaam(), m.voornaam);
            EXPECT_EQ(r->record.achternaam(), expectedLast(m));
            EXPECT_EQ(r->record.grp(), i % 2 == 0 ? QStringLiteral("h") : QStringLiteral("d"));
            EXPECT_EQ(r->record.actie(), QStringLiteral("-"));
            EXPECT_EQ(r->record.text(MemberField::Straat), m.straat + u' ' + m.huisnummer);
            EXPECT_EQ(r->record.text(MemberField::Postcode), m.postcode);
            EXPECT_EQ(r->record.text(MemberField::Plaats), m.woonplaats);
            EXPECT_EQ(r->record.text(MemberField::Telefoon), m.telefoon);
            EXPECT_EQ(r->record.text(MemberField::EMail), m.email);
        }
        // A number too large for the club number: the next one after the highest in use.
        const ImportRow* big = rowOf(p, Special::OutOfRange + 2);
        EXPECT_EQ(big->status, RowStatus::New);
        EXPECT_TRUE(big->numberAssigned);
        EXPECT_EQ(big->record.clubNr(), 1000);
        EXPECT_EQ(big->notes.value(0), QStringLiteral("Krijgt clubnummer 1000 (123456 past niet in een clubnummer)"));
        const ImportRow* unknown = rowOf(p, Special::UnknownGender + 2);
        EXPECT_EQ(unknown->status, RowStatus::New);
        EXPECT_TRUE(unknown->genderUnknown);
        EXPECT_EQ(unknown->record.grp(), QString());

        // Applied: the updates in place, the new members behind them, one club number each.
        MemberList applied = list;
        ASSERT_TRUE(applyMemberImport(applied, p));
        EXPECT_EQ(applied.count(), 4 + p.counts.added);
        EXPECT_EQ(applied.at(1).text(MemberField::Straat), source[0].straat + u' ' + source[0].huisnummer);
        EXPECT_EQ(applied.at(2).clubNr(), 202);
        EXPECT_EQ(applied.at(4).voornaam(), QStringLiteral("Oud"));
        EXPECT_EQ(applied.at(5).ix(), 5);
        ScriptedMessageSink sink;
        Messages messages(sink);
        EXPECT_TRUE(checkClubNumbers(applied, messages));
    }
}

// The corrections a dialog makes: the mapping, the header row, consent to shortening, the gender of
// a row and leaving a row out.
TEST(MemberImport, TheUsersCorrectionsChangeThePreview)
{
    Table t;
    t.rows = {{QStringLiteral("Ledenlijst TV De Bal")},
              {},
              {QStringLiteral("Nr"), QStringLiteral("Roepnaam"), QStringLiteral("Naam"), QStringLiteral("M/V"),
               QStringLiteral("Mobiel")},
              {QStringLiteral("5"), QStringLiteral("Anna"), QStringLiteral("Jansen-Oosterhuis-van Wijngaarden-Boer"),
               QStringLiteral("v"), QStringLiteral("0612345678")},
              {QStringLiteral("6"), QStringLiteral("Bob"), QStringLiteral("Dekker"), QStringLiteral("?"),
               QStringLiteral("0687654321")}};
    MemberImport import;
    ASSERT_TRUE(import.setTable(t)) << import.error().toStdString();
    EXPECT_EQ(import.headerRow(), 2); // the title and the empty line passed over
    EXPECT_EQ(import.columns().value(4), QStringLiteral("Mobiel"));
    EXPECT_EQ(import.mapping(4), ImportField::Telefoon);
    const MemberList list;
    const KeyData key;

    ImportPreview p = import.preview(list, key);
    ASSERT_EQ(p.rows.size(), 2u);
    EXPECT_EQ(p.rows[0].row, 4);
    EXPECT_EQ(p.rows[0].status, RowStatus::New); // 38 characters fit
    EXPECT_EQ(p.rows[1].status, RowStatus::New);
    EXPECT_TRUE(p.rows[1].genderUnknown);

    // The last name column taken for the remark: its 38 characters do not fit 32.
    import.setMapping(2, ImportField::Opmerking);
    EXPECT_FALSE(import.usable());
    EXPECT_TRUE(import.unusableReason().contains(QStringLiteral("achternaam")));
    EXPECT_TRUE(import.preview(list, key).rows.empty());
    import.setMapping(1, ImportField::Achternaam); // "Roepnaam" as last name, for the test's sake
    p = import.preview(list, key);
    EXPECT_EQ(p.rows[0].status, RowStatus::Refused);
    EXPECT_EQ(p.rows[0].reasons.value(0), QStringLiteral("Opmerking is te lang (38 tekens, hoogstens 32)"));
    import.setShortenConsent(true);
    p = import.preview(list, key);
    EXPECT_EQ(p.rows[0].status, RowStatus::New);
    EXPECT_EQ(p.rows[0].record.text(MemberField::Opmerking), QStringLiteral("Jansen-Oosterhuis-van Wijngaarde"));
    EXPECT_TRUE(p.rows[0].notes.join(u'|').contains(QStringLiteral("Opmerking ingekort tot 32 tekens")));

    // One field, one column: mapping the last name elsewhere takes it from column 1.
    import.setMapping(2, ImportField::Achternaam);
    EXPECT_EQ(import.mapping(1), ImportField::None);

    import.setGender(5, Gender::Men);
    import.setSkipped(4, true);
    p = import.preview(list, key);
    EXPECT_EQ(p.rows[0].status, RowStatus::Skipped);
    EXPECT_EQ(p.rows[1].record.grp(), QStringLiteral("h"));
    EXPECT_FALSE(p.rows[1].genderUnknown);
    EXPECT_EQ(p.counts.skipped, 1);
    EXPECT_EQ(p.counts.added, 1);

    // A file without a header row: nothing is mapped until the user maps it.
    import.setHeaderRow(-1);
    EXPECT_FALSE(import.usable());
    EXPECT_EQ(import.columns().value(0), QStringLiteral("Kolom 1"));
}

TEST(MemberImport, ApplyingKeepsTheMatchRecordsWithTheirMembers)
{
    MemberList list;
    for (int i = 1; i <= 4; ++i)
        list.append(member(10 + i, QStringLiteral("V%1").arg(i), QStringLiteral("A%1").arg(i), "h"));
    MatchData matches;
    matches.MatchList.push_back(TMatchCalcObj::fresh(1, 4, 4, u"01-05-2024"));
    for (int p = 1; p <= 4; ++p)
        matches.MatchList[0].calcs[size_t(p)].Games = int16_t(p * 10);
    adoptMembers(matches, list);

    // Member 13 renamed through his number, member 11 found by name with a new number, two new members.
    Table t;
    t.rows = {
        {QStringLiteral("Lidnr"), QStringLiteral("Voornaam"), QStringLiteral("Achternaam"), QStringLiteral("Geslacht")},
        {QStringLiteral("13"), QStringLiteral("V3"), QStringLiteral("Nieuwenaam"), QStringLiteral("H")},
        {QStringLiteral("50"), QStringLiteral("V1"), QStringLiteral("A1"), QStringLiteral("H")},
        {QString(), QStringLiteral("Nieuw"), QStringLiteral("Lid"), QStringLiteral("D")},
        {QStringLiteral("0"), QStringLiteral("Ook"), QStringLiteral("Nieuw"), QStringLiteral("Dame")}};
    MemberImport import;
    ASSERT_TRUE(import.setTable(t));
    const ImportPreview p = import.preview(list, KeyData{});
    EXPECT_EQ(p.counts.updated, 2);
    EXPECT_EQ(p.counts.added, 2);
    EXPECT_EQ(p.rows[2].record.clubNr(), 51); // after the highest number in use (50 from row 3)
    EXPECT_EQ(p.rows[3].record.clubNr(), 52);

    MemberList applied = list;
    ASSERT_TRUE(applyMemberImport(applied, p));
    followMembers(matches, applied);
    ASSERT_EQ(matches.MatchList[0].calcs.size(), 7u);
    for (int pos = 1; pos <= 4; ++pos)
        EXPECT_EQ(matches.MatchList[0].calcs[size_t(pos)].Games, pos * 10);
    EXPECT_EQ(matches.MatchList[0].calcs[5].Games, 0);
    EXPECT_EQ(applied.at(3).achternaam(), QStringLiteral("Nieuwenaam"));
    EXPECT_EQ(applied.at(1).clubNr(), 50);

    // Shuffled after the preview: the preview no longer fits and is refused.
    MemberList shuffled = list;
    shuffled.exchange(1, 2);
    const QByteArray shuffledBytes = fileBytes(shuffled);
    EXPECT_FALSE(applyMemberImport(shuffled, p));
    EXPECT_EQ(fileBytes(shuffled), shuffledBytes);

    // Read back from the match file after the club number changed, the records still find their
    // members (by position where no number claims them).
    stampClubNumbers(matches, list);
    QByteArray cal;
    QBuffer out(&cal);
    out.open(QIODevice::WriteOnly);
    int failedMatch = 0;
    ASSERT_EQ(writeMatchFile(out, matches.MatchList, 4, &failedMatch), 0);
    QBuffer in(&cal);
    in.open(QIODevice::ReadOnly);
    const MatchFileContents read = readMatchFile(in, applied.count(), &applied);
    ASSERT_EQ(read.matches.size(), 1u);
    for (int pos = 1; pos <= 4; ++pos)
        EXPECT_EQ(read.matches[0].calcs[size_t(pos)].Games, pos * 10) << pos;
}

// The member list exported (both column sets, CSV and xlsx) and imported again changes nothing.
TEST(MemberImport, ExportedListImportedAgainChangesNothing)
{
    QString error;
    auto club = readMemberFile(QStringLiteral(TANDEMX_EXAMPLES "/tennisclub.tdm"), 0, &error);
    ASSERT_TRUE(club) << error.toStdString();
    const QByteArray before = fileBytes(*club);
    QTemporaryDir dir;
    for (bool address : {false, true}) {
        const printing::Sheet sheet = printing::memberSheet(*club, address);
        for (auto format : {printing::SheetFormat::Csv, printing::SheetFormat::Xlsx}) {
            const QString path =
                dir.filePath(format == printing::SheetFormat::Csv ? QStringLiteral("l.csv") : QStringLiteral("l.xlsx"));
            ASSERT_EQ(printing::saveSheet(sheet, format, path), QString());
            MemberImport import;
            ASSERT_TRUE(import.load(path)) << import.error().toStdString();
            const ImportPreview p = import.preview(*club, KeyData{});
            EXPECT_EQ(p.counts.unchanged, club->count()) << address << int(format);
            EXPECT_FALSE(p.hasChanges());
            MemberList again = *club;
            ASSERT_TRUE(applyMemberImport(again, p));
            EXPECT_EQ(fileBytes(again), before);
        }
    }
}

TEST(MemberImport, AFullListTakesNoMore)
{
    MemberList list;
    for (int i = 1; i <= MaxMembers - 1; ++i)
        list.append(member(i, QStringLiteral("V%1").arg(i), QStringLiteral("A%1").arg(i), "h"));
    Table t;
    t.rows = {{QStringLiteral("Voornaam"), QStringLiteral("Achternaam")},
              {QStringLiteral("X"), QStringLiteral("Een")},
              {QStringLiteral("Y"), QStringLiteral("Twee")}};
    MemberImport import;
    ASSERT_TRUE(import.setTable(t));
    const ImportPreview p = import.preview(list, KeyData{});
    EXPECT_EQ(p.rows[0].status, RowStatus::New);
    EXPECT_EQ(p.rows[1].status, RowStatus::Refused);
    EXPECT_EQ(p.rows[1].reasons.value(0), QStringLiteral("De ledenlijst is vol (hoogstens 400 leden)"));
}

TEST(MemberImport, GenderWordsAndTheClubsOwnCodes)
{
    KeyData key;
    key.group1Code = "A";
    key.group2Code = "B";
    const std::pair<const char*, Gender> cases[] = {
        {"M", Gender::Men},     {"man", Gender::Men},         {"Heer", Gender::Men},     {"male", Gender::Men},
        {"a", Gender::Men},     {"V", Gender::Ladies},        {"Vrouw", Gender::Ladies}, {"D", Gender::Ladies},
        {"F", Gender::Ladies},  {"b", Gender::Ladies},        {"dames", Gender::Ladies}, {"", Gender::Unknown},
        {"x", Gender::Unknown}, {"onbekend", Gender::Unknown}};
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(genderFromText(QString::fromUtf8(text), key), expected) << text;
}

// On the open club: the matches follow, the change is unsaved until saved, and a stale preview
// changes nothing.
TEST(MemberImport, AppliedToTheOpenClub)
{
    ScriptedMessageSink sink;
    Messages messages(sink);
    Clock clock;
    NoDialogs files;
    AppState state(messages, clock, files);
    MemberList list;
    for (int i = 1; i <= 3; ++i)
        list.append(member(i, QStringLiteral("V%1").arg(i), QStringLiteral("A%1").arg(i), "h"));
    state.club.members = list;
    markMembersSaved(state);
    state.matches.MatchList.push_back(TMatchCalcObj::fresh(1, 3, 4, u"01-05-2024"));
    state.matches.MatchList[0].calcs[3].Games = 7;
    adoptMembers(state.matches, *state.club.members);

    Table t;
    t.rows = {{QStringLiteral("Voornaam"), QStringLiteral("Achternaam"), QStringLiteral("Plaats")},
              {QStringLiteral("Nieuw"), QStringLiteral("Lid"), QStringLiteral("Best")},
              {QStringLiteral("V3"), QStringLiteral("A3"), QStringLiteral("Oss")}};
    MemberImport import;
    ASSERT_TRUE(import.setTable(t));
    EXPECT_FALSE(membersUnsaved(state));

    // The grid sorted the list meanwhile: the preview is refused and nothing changes.
    sortMembers(*state.club.members, SortKind::Voornaam);
    state.club.members->exchange(1, 3);
    EXPECT_FALSE(applyMemberImport(state, import.preview(list, state.club.keyData())));
    EXPECT_EQ(state.club.members->count(), 3);

    const ImportPreview fresh = import.preview(*state.club.members, state.club.keyData());
    ASSERT_TRUE(applyMemberImport(state, fresh));
    EXPECT_TRUE(membersUnsaved(state));
    ASSERT_EQ(state.club.members->count(), 4);
    for (int pos = 1; pos <= 4; ++pos) {
        const TLedenObj& m = state.club.members->at(pos);
        EXPECT_EQ(state.matches.MatchList[0].calcs[size_t(pos)].Games, m.voornaam() == QStringLiteral("V3") ? 7 : 0);
    }
    EXPECT_EQ(state.club.members->at(4).voornaam(), QStringLiteral("Nieuw"));
}
