// "Leden importeren..." and "Leden exporteren..." in the main window, and the match window's export to
// CSV and .xlsx: the real windows driven with keys and clicks, the files read back with the readers.
#include "forms/TestSupport.h"
#include "forms/matches/MatchWindow.h"
#include "forms/members/MemberImportDialog.h"
#include "forms/members/MemberView.h"
#include "forms/shell/AppWiring.h"
#include "forms/shell/MainWindow.h"
#include "forms/shell/MatchWiring.h"
#include "matches/MatchFile.h"
#include "records/Cp1252.h"
#include "records/MemberFile.h"
#include "records/MemberOps.h"
#include "records/TableFile.h"
#include "state/FileCommands.h"
#include "state/MatchCommands.h"
#include "state/UnsavedChanges.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>

#include <functional>

using namespace tandemx;
using namespace tandemx::test;

namespace {

// One club member as writeClub stores it; grp is the group letter that the import preview later
// shows in its group column ("d" or "h").
struct Member {
    int clubNr;
    const char* voornaam;
    const char* achternaam;
    const char* grp;
    const char* plaats;
};

// The record index follows this order, 1 to 4, so list.at(1) is Anna and calcs[4] is Dora in the
// tests below.
const Member clubMembers[] = {
    {101, "Anna", "Jansen", "d", "Leiden"},
    {102, "Bert", "Smit", "h", "Delft"},
    {103, "Cor", "de Vries", "h", "Delft"},
    {104, "Dora", "Bakker", "d", "Gouda"},
};

// The club of four beside `file`, keeping games; with `matches`, that many matches in which member n
// won 10 * match + n games.
void writeClub(const QString& file, int matches = 0)
{
    // A window-less application state on scripted messages and files; it exists only to put the
    // club's files on disk for OpenClub to open.
    ScriptedMessageSink sink;
    Messages messages{sink};
    Clock clock;
    ScriptedFiles files;
    AppState state{messages, clock, files};
    setDefaults(state);
    // keepGames makes the matches store games per member, and maxMatches must allow the matches
    // created below.
    KeyData& k = state.club.config->keyData;
    k.clubSize = 4;
    k.keepGames = 1;
    k.maxMatches = 10;
    MemberList list;
    int ix = 0;
    for (const Member& m : clubMembers) {
        // Indices start at 1 (++ix), matching the 1-based MemberList access the tests use.
        TLedenObj r = makeMemberRecord(++ix, m.clubNr, m.grp, "X");
        r.setText(MemberField::Voornaam, QString::fromLatin1(m.voornaam));
        r.setText(MemberField::Achternaam, QString::fromLatin1(m.achternaam));
        r.setText(MemberField::Plaats, QString::fromLatin1(m.plaats));
        list.append(r);
    }
    state.club.members = list;
    state.club.memberFileName = file;
    // The member list goes to memberFileName and the config beside the same path; OpenClub's
    // openPath then finds both.
    QVERIFY(saveMemberList(state, false));
    QVERIFY(saveConfig(state, file));
    // Worked numbers: match 1 gives Anna (m = 1) 11 games and Dora (m = 4) 14; match 2 gives Anna
    // 21 and Dora 24, so Dora totals 38 and leads the standings.
    for (int n = 1; n <= matches; ++n) {
        QVERIFY(CreateMatch(state, state.matches, n));
        for (int m = 1; m <= 4; ++m)
            state.matches.match(n)->calcs[size_t(m)].Games = int16_t(10 * n + m);
    }
    // A match file is only written when matches exist, so a club without matches has none beside
    // it.
    if (matches > 0)
        QVERIFY(SaveMatchFile(state, state.matches));
}

// The export of the club's member administration, the Dutch Excel way: ";" and Windows-1252.
//  row 2: Anna, new town: an update;  row 3: Bert as he is: unchanged;
//  row 4: Carla, gender "X": new, gender to be given;  row 5: no last name: refused;
//  row 6: Eva without a number: new, the import gives one;  row 7: a first name of 30 characters:
//  refused until shortening is allowed.
QByteArray memberAdministration()
{
    // The spreadsheet numbering the preview uses: the header is row 1 and the data rows are 2 to
    // 7, as listed above; every line ends in CRLF.
    return toCp1252(QStringLiteral("Lidnummer;Voornaam;Tussenvoegsel;Achternaam;Geslacht;Woonplaats\r\n"
                                   "101;Anna;;Jansen;V;Zoetermeer\r\n"
                                   "102;Bert;;Smit;M;Delft\r\n"
                                   "200;Carla;van der;Berg;X;Leiden\r\n"
                                   "201;Dirk;;;M;Delft\r\n"
                                   ";Eva;;Visser;V;Delft\r\n"
                                   "202;Maximiliaan-Alexander-Johan;;Groot;M;Wassenaar\r\n"));
}

// Returns true only when the file opens and every byte is written; an empty array writes 0 of 0
// bytes and still counts as written, which the "empty file" case relies on.
bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    // The write is only tried when the open succeeded, because && stops at a false open.
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// Looks the menu action up by object name; the result is null when the main window has no action
// of that name.
QAction* item(MainWindow& w, const char* name) { return w.findChild<QAction*>(name); }

// The preview's cell of a source row (1-based, as the spreadsheet numbers it); empty when not shown.
QString previewCell(MemberImportDialog& d, int sourceRow, int column)
{
    // Rows are matched by the text of the row-number column rather than by table index, so the
    // header row and any reordering in the preview do not matter.
    QTableWidget* table = d.previewTable();
    for (int i = 0; i < table->rowCount(); ++i)
        if (table->item(i, MemberImportDialog::ColRow)->text() == QString::number(sourceRow))
            return table->item(i, column)->text();
    return {};
}

void clickPreviewRow(MemberImportDialog& d, int sourceRow)
{
    QTableWidget* table = d.previewTable();
    for (int i = 0; i < table->rowCount(); ++i)
        if (table->item(i, MemberImportDialog::ColRow)->text() == QString::number(sourceRow)) {
            // The click lands on the centre of the status cell in the viewport; this makes that
            // row current, and the dialog's buttons such as DamesBtn and OverslaanBtn then act on
            // it.
            const QRect cell = table->visualItemRect(table->item(i, MemberImportDialog::ColStatus));
            QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, cell.center());
            return;
        }
    // Reached only when no preview row carries the number; the test fails here instead of clicking
    // an unrelated row.
    QFAIL("row not in the preview");
}

// Finds a push button by object name anywhere below the widget; null when absent.
QPushButton* button(QWidget& w, const char* name) { return w.findChild<QPushButton*>(name); }
// The counts line has the form "N nieuw, N bijwerken, N ongewijzigd, N geweigerd, N overgeslagen",
// which the tests compare whole.
QString counts(MemberImportDialog& d) { return d.findChild<QLabel*>("TellingLabel")->text(); }

// Runs steps in the next import dialog once it is shown, then confirms it with "&Importeren" or leaves
// it with Escape (also when a step failed, so that the test never hangs on the dialog).
void driveImport(AppState& state, bool confirm, std::function<void(MemberImportDialog&)> steps, bool* shown)
{
    *shown = false;
    // The hook sits in the shared state, and the lambda captures it by reference so that it can
    // unregister itself.
    ModalHooks& hooks = state.modalHooks;
    hooks.onShow<MemberImportDialog>([&hooks, confirm, steps, shown](MemberImportDialog& dialog) {
        // Removed on first show, so only the next import dialog is driven; a later dialog in the
        // same test needs its own driveImport call.
        hooks.remove<MemberImportDialog>();
        // Deferred to the event loop with the dialog as context: the steps run once the modal loop
        // is running, and the timer is dropped if the dialog is destroyed first.
        QTimer::singleShot(0, &dialog, [&dialog, confirm, steps, shown] {
            *shown = true;
            // A failing QCOMPARE inside steps returns from steps only; the code after it still
            // closes the dialog.
            steps(dialog);
            // A step may already have closed the dialog, for example with SchrapImportBtn, and
            // then nothing is left to do.
            if (!dialog.isVisible())
                return;
            // With confirm, Importeren is clicked; if the button is disabled the dialog stays open
            // and the Escape below closes it.
            if (confirm)
                QTest::mouseClick(button(dialog, "ImporterenBtn"), Qt::LeftButton);
            if (dialog.isVisible())
                QTest::keyClick(&dialog, Qt::Key_Escape);
        });
    });
}

// Members are built in declaration order: the temporary dir first, then the test state, then the
// main window on that state. The window therefore always refers to a live state.
struct OpenClub {
    QTemporaryDir dir;
    TestState t;
    MainWindow w{t.state};
    QString file;

    // With matches > 0 the club also gets that many matches, carrying the games described at
    // writeClub.
    explicit OpenClub(int matches = 0)
    {
        file = dir.filePath("club.tdm");
        writeClub(file, matches);
        // The windows are wired before the club is opened, so the main window's actions are
        // connected when the tests trigger them.
        wireWindows(w);
        w.show();
        // ok records whether opening succeeded; every test checks it before touching members().
        ok = w.openPath(file);
    }
    bool ok = false;
    // Dereferences the club's member list; it is only valid after a successful openPath.
    MemberList& members() { return *t.state.club.members; }
};

} // namespace

class TestMemberImportDialog : public QObject {
    Q_OBJECT
private slots:
    // Runs once before all tests; settings are pointed at a temporary directory so the tests never
    // touch the user's own settings.
    void initTestCase() { QVERIFY(settingsDir.useFor()); }
    void previewFollowsTheUsersChoices();
    void schrapChangesNothing();
    void importAddsAndUpdatesInOneStep();
    void unreadableFileIsReportedAndChangesNothing_data();
    void unreadableFileIsReportedAndChangesNothing();
    void memberExportReadsBackAndImportsAsUnchanged_data();
    void memberExportReadsBackAndImportsAsUnchanged();
    void matchWindowExportsTheStandings_data();
    void matchWindowExportsTheStandings();

private:
    TemporarySettings settingsDir;
};

// Expected at first: 2 new (rows 4 and 6), 1 update (row 2), 1 unchanged (row 3) and 2 refused
// (rows 5 and 7), with header row 1.
void TestMemberImportDialog::previewFollowsTheUsersChoices()
{
    OpenClub c;
    QVERIFY(c.ok);
    const QString source = c.dir.filePath("leden.csv");
    QVERIFY(writeFile(source, memberAdministration()));
    QVERIFY(item(c.w, "LedenImporteren1")->isEnabled());

    bool shown = false;
    driveImport(
        c.t.state, false,
        [](MemberImportDialog& d) {
            QCOMPARE(d.findChild<QSpinBox*>("KopregelSpin")->value(), 1);
            QCOMPARE(previewCell(d, 2, MemberImportDialog::ColStatus), QString("bijwerken"));
            QVERIFY(previewCell(d, 2, MemberImportDialog::ColRemarks).contains("Plaats"));
            QCOMPARE(previewCell(d, 3, MemberImportDialog::ColStatus), QString("ongewijzigd"));
            QCOMPARE(previewCell(d, 4, MemberImportDialog::ColStatus), QString("nieuw lid"));
            // The Tussenvoegsel column "van der" joins the last name "Berg" into one Achternaam.
            QCOMPARE(previewCell(d, 4, MemberImportDialog::ColAchternaam), QString("van der Berg"));
            // Gender "X" maps to no group, shown as "?" until the user picks one.
            QCOMPARE(previewCell(d, 4, MemberImportDialog::ColGroep), QString("?"));
            QCOMPARE(previewCell(d, 5, MemberImportDialog::ColStatus), QString("geweigerd"));
            QCOMPARE(previewCell(d, 5, MemberImportDialog::ColRemarks), QString("Achternaam is leeg"));
            QCOMPARE(previewCell(d, 6, MemberImportDialog::ColStatus), QString("nieuw lid"));
            const QString evaNumber = previewCell(d, 6, MemberImportDialog::ColClubNr);
            QVERIFY(previewCell(d, 6, MemberImportDialog::ColRemarks).contains("Krijgt clubnummer " + evaNumber));
            QVERIFY(evaNumber.toInt() > 200); // after the highest number in use
            QCOMPARE(previewCell(d, 7, MemberImportDialog::ColStatus), QString("geweigerd"));
            QVERIFY(previewCell(d, 7, MemberImportDialog::ColRemarks).contains("te lang"));
            QCOMPARE(counts(d), QString("2 nieuw, 1 bijwerken, 1 ongewijzigd, 2 geweigerd, 0 overgeslagen"));

            // Shortening allowed: the long first name becomes a new member, and the remark shows how.
            QTest::mouseClick(d.findChild<QCheckBox*>("InkortenCheck"), Qt::LeftButton);
            QCOMPARE(previewCell(d, 7, MemberImportDialog::ColStatus), QString("nieuw lid"));
            QVERIFY(previewCell(d, 7, MemberImportDialog::ColRemarks).contains("ingekort tot 24 tekens"));

            // The town column not used: Anna's row no longer changes her.
            QComboBox* town = d.fieldChoice(5);
            QVERIFY(town);
            QCOMPARE(town->currentText(), importFieldName(ImportField::Plaats));
            town->setFocus();
            // Home selects the first entry of the list, which the next check expects to be "none".
            QTest::keyClick(town, Qt::Key_Home);
            QCOMPARE(town->currentText(), importFieldName(ImportField::None));
            QCOMPARE(previewCell(d, 2, MemberImportDialog::ColStatus), QString("ongewijzigd"));
            // Given its field again (Down through the list): Anna's new town is back.
            for (int i = 0;
                 i < int(importFields().size()) && town->currentText() != importFieldName(ImportField::Plaats); ++i)
                QTest::keyClick(town, Qt::Key_Down);
            QCOMPARE(town->currentText(), importFieldName(ImportField::Plaats));
            QCOMPARE(previewCell(d, 2, MemberImportDialog::ColStatus), QString("bijwerken"));
            // A field moves: the last-name field given to the town column leaves the last-name column empty.
            QComboBox* last = d.fieldChoice(3);
            QCOMPARE(last->currentText(), importFieldName(ImportField::Achternaam));
            // A field belongs to one column only: giving Achternaam to column 5 clears column 3's
            // choice, so Anna's last name then shows her town "Zoetermeer".
            for (int i = 0;
                 i < int(importFields().size()) && town->currentText() != importFieldName(ImportField::Achternaam); ++i)
                QTest::keyClick(town, Qt::Key_Up);
            QCOMPARE(town->currentText(), importFieldName(ImportField::Achternaam));
            QCOMPARE(last->currentText(), importFieldName(ImportField::None));
            QCOMPARE(previewCell(d, 2, MemberImportDialog::ColAchternaam), QString("Zoetermeer"));

            // Without a header row nothing is mapped: nothing can be imported, and the reason is shown.
            QSpinBox* header = d.findChild<QSpinBox*>("KopregelSpin");
            header->setFocus();
            // One step down from header row 1 reaches the spin box's special text "geen"; with no
            // header row every column reverts to "none".
            QTest::keyClick(header, Qt::Key_Down);
            QCOMPARE(header->text(), QString("geen"));
            QVERIFY(!button(d, "ImporterenBtn")->isEnabled());
            QVERIFY(!counts(d).isEmpty());
            QCOMPARE(d.fieldChoice(3)->currentText(), importFieldName(ImportField::None));
            // Back at header row 1 the automatic mapping from the header returns, and with it the
            // Importeren button.
            QTest::keyClick(header, Qt::Key_Up);
            QCOMPARE(d.fieldChoice(3)->currentText(), importFieldName(ImportField::Achternaam));
            QVERIFY(button(d, "ImporterenBtn")->isEnabled());
        },
        &shown);
    // The scripted file dialog answers with the source path; the answer must be queued before the
    // command asks for it.
    c.t.files.answers.push_back(source);
    // The trigger runs the modal dialog to its end, so by the time it returns the hook has already
    // driven and closed the dialog.
    item(c.w, "LedenImporteren1")->trigger();
    QVERIFY(shown);
    QCOMPARE(c.t.files.requests.back().caption, QString("Leden importeren"));
    QVERIFY(c.t.files.requests.back().filter.contains("*.xlsx"));
    // The dialog was left with Escape, so the list still holds the original four members.
    QCOMPARE(c.members().count(), 4);
}

void TestMemberImportDialog::schrapChangesNothing()
{
    OpenClub c;
    QVERIFY(c.ok);
    const QString source = c.dir.filePath("leden.csv");
    QVERIFY(writeFile(source, memberAdministration()));
    // A copy taken before the import, so the field-by-field comparison below checks real values
    // and not the live list.
    const MemberList before = c.members();

    bool shown = false;
    driveImport(
        c.t.state, false,
        [](MemberImportDialog& d) {
            // Carla's group is set first, so Schrap is shown to discard an edit and not merely an
            // untouched preview.
            clickPreviewRow(d, 4);
            QTest::mouseClick(button(d, "DamesBtn"), Qt::LeftButton);
            QCOMPARE(previewCell(d, 4, MemberImportDialog::ColGroep), QString("d"));
            QTest::mouseClick(button(d, "SchrapImportBtn"), Qt::LeftButton);
        },
        &shown);
    c.t.files.answers.push_back(source);
    item(c.w, "LedenImporteren1")->trigger();
    QVERIFY(shown);
    QVERIFY(!hasUnsavedChanges(c.t.state));
    QCOMPARE(c.members().count(), 4);
    // Field by field over the four members, 1-based as the list is indexed.
    for (int i = 1; i <= 4; ++i)
        for (MemberField f : {MemberField::Voornaam, MemberField::Achternaam, MemberField::Grp, MemberField::Plaats})
            QCOMPARE(c.members().at(i).text(f), before.at(i).text(f));
    QVERIFY(!c.w.isWindowModified());
    QCOMPARE(c.w.memberView()->grid()->rowCount(), 4);
}

void TestMemberImportDialog::importAddsAndUpdatesInOneStep()
{
    // Two matches, so the test can check that games stay with their members after the import.
    OpenClub c(2);
    QVERIFY(c.ok);
    QCOMPARE(c.t.state.matches.MatchCount(), 2);
    const QString source = c.dir.filePath("leden.csv");
    QVERIFY(writeFile(source, memberAdministration()));

    bool shown = false;
    driveImport(
        c.t.state, true,
        [](MemberImportDialog& d) {
            // Carla is a lady; Eva is left out.
            clickPreviewRow(d, 4);
            QTest::mouseClick(button(d, "DamesBtn"), Qt::LeftButton);
            QCOMPARE(previewCell(d, 4, MemberImportDialog::ColGroep), QString("d"));
            clickPreviewRow(d, 6);
            QTest::mouseClick(button(d, "OverslaanBtn"), Qt::LeftButton);
            QCOMPARE(previewCell(d, 6, MemberImportDialog::ColStatus), QString("overgeslagen"));
            // Skipping Eva moves her from new to skipped: 1 new and 1 skipped.
            QCOMPARE(counts(d), QString("1 nieuw, 1 bijwerken, 1 ongewijzigd, 2 geweigerd, 1 overgeslagen"));
        },
        &shown);
    c.t.files.answers.push_back(source);
    item(c.w, "LedenImporteren1")->trigger();
    QVERIFY(shown);

    MemberList& list = c.members();
    // 4 + Carla = 5. Anna is updated, Eva is skipped, and rows 5 and 7 are refused because
    // shortening stays off.
    QCOMPARE(list.count(), 5);
    QCOMPARE(list.at(1).text(MemberField::Plaats), QString("Zoetermeer"));
    QCOMPARE(list.at(1).voornaam(), QString("Anna"));
    // Carla keeps the number 200 from the file and is appended as index 5.
    QCOMPARE(list.at(5).clubNr(), int16_t(200));
    QCOMPARE(list.at(5).achternaam(), QString("van der Berg"));
    QCOMPARE(list.at(5).grp().trimmed(), QString("d"));
    QCOMPARE(list.at(5).actie(), QString("-"));
    // The grid, the counters and the title follow; the change is not saved yet.
    MemberView* view = c.w.memberView();
    QCOMPARE(view->grid()->rowCount(), 5);
    QCOMPARE(view->cellText(5, GridCol::Achternaam), QString("van der Berg"));
    QVERIFY(hasUnsavedChanges(c.t.state));
    QVERIFY(c.w.isWindowModified());
    // The games stay with their members; the new member has none.
    QCOMPARE(int(c.t.state.matches.match(2)->calcs[1].Games), 21);
    QCOMPARE(int(c.t.state.matches.match(2)->calcs[4].Games), 24);
    QCOMPARE(int(c.t.state.matches.match(2)->calcs[5].Games), 0);
    // The whole import runs without a single message shown.
    QVERIFY(c.t.sink.shown.empty());
}

void TestMemberImportDialog::unreadableFileIsReportedAndChangesNothing_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes");
    // The length 16 is given explicitly because the literal contains NUL bytes, at which the
    // char-pointer constructor would stop.
    QTest::newRow("truncated workbook") << "leden.xlsx" << QByteArray("PK\x03\x04\x14\x00\x00\x00garbage", 16);
    QTest::newRow("binary garbage") << "leden.csv" << QByteArray(4096, '\0');
    QTest::newRow("empty file") << "leden.csv" << QByteArray();
}

void TestMemberImportDialog::unreadableFileIsReportedAndChangesNothing()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    OpenClub c;
    QVERIFY(c.ok);
    const QString source = c.dir.filePath(name);
    QVERIFY(writeFile(source, bytes));
    bool shown = false;
    driveImport(
        c.t.state, true, [](MemberImportDialog&) {}, &shown);
    c.t.files.answers.push_back(source);
    // The scripted sink answers the read-error message that this case expects.
    c.t.sink.expect(Result::Ok);
    item(c.w, "LedenImporteren1")->trigger();
    QVERIFY(!shown);
    // The unused hook is removed here; it still holds a pointer to the local shown, which ends
    // with this test.
    c.t.state.modalHooks.remove<MemberImportDialog>();
    // The message names the file and continues after "\r"; the size check proves that some reason
    // text follows.
    QVERIFY(c.t.sink.texts().last().startsWith("Ledenlijst niet te lezen: " + name + "\r"));
    QVERIFY(c.t.sink.texts().last().size() > QString("Ledenlijst niet te lezen: \r").size() + name.size());
    QCOMPARE(c.members().count(), 4);
    QVERIFY(!hasUnsavedChanges(c.t.state));
}

void TestMemberImportDialog::memberExportReadsBackAndImportsAsUnchanged_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("addresses");
    QTest::newRow("csv") << "leden.csv" << false;
    QTest::newRow("xlsx") << "leden.xlsx" << false;
    // The address view adds the town column to the export.
    QTest::newRow("xlsx, address view") << "adressen.xlsx" << true;
}

void TestMemberImportDialog::memberExportReadsBackAndImportsAsUnchanged()
{
    QFETCH(QString, name);
    QFETCH(bool, addresses);
    OpenClub c;
    QVERIFY(c.ok);
    if (addresses)
        item(c.w, "ToonAdressen1")->trigger();
    QVERIFY(item(c.w, "LedenExporteren1")->isEnabled());
    const QString out = c.dir.filePath(name);
    c.t.files.answers.push_back(out);
    c.t.sink.expect(Result::Ok);
    item(c.w, "LedenExporteren1")->trigger();
    QCOMPARE(c.t.sink.texts().last(), QString("Bewaren ledenlijst gelukt"));
    const FileDialogs::Request& request = c.t.files.requests.back();
    // The suggested name joins the club file's base with "-leden" or "-adressen" and always ends
    // in .csv; the chosen answer may still be .xlsx.
    QCOMPARE(request.fileName, addresses ? QString("club-adressen.csv") : QString("club-leden.csv"));
    QCOMPARE(request.filter, QString("CSV-bestand (*.csv *.CSV);;Excel-werkmap (*.xlsx *.XLSX)"));

    const TableRead read = readTableFile(out);
    QVERIFY2(read.ok, qPrintable(read.error));
    QCOMPARE(read.table.format, name.endsWith("xlsx") ? TableFormat::Xlsx : TableFormat::Csv);
    // One header row plus the four members.
    QCOMPARE(int(read.table.rows.size()), 5);
    QCOMPARE(read.table.rows[0].value(0), QString("Lidnummer"));
    const QStringList& anna = read.table.rows[1];
    QCOMPARE(anna.value(0), QString("101"));
    QVERIFY(anna.contains("Anna") && anna.contains("Jansen"));
    // Anna's town "Leiden" is only exported in the address view.
    QCOMPARE(anna.contains("Leiden"), addresses);

    // Imported again: every row unchanged, nothing to confirm.
    bool shown = false;
    driveImport(
        c.t.state, false,
        [](MemberImportDialog& d) {
            // Reading the export back matches all four members, and with nothing to apply
            // Importeren stays disabled.
            QCOMPARE(counts(d), QString("0 nieuw, 0 bijwerken, 4 ongewijzigd, 0 geweigerd, 0 overgeslagen"));
            QVERIFY(!button(d, "ImporterenBtn")->isEnabled());
        },
        &shown);
    c.t.files.answers.push_back(out);
    item(c.w, "LedenImporteren1")->trigger();
    QVERIFY(shown);
    QVERIFY(!hasUnsavedChanges(c.t.state));
}

void TestMemberImportDialog::matchWindowExportsTheStandings_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("csv") << "stand.csv";
    QTest::newRow("xlsx") << "stand.xlsx";
    QTest::newRow("text") << "stand.txt";
}

void TestMemberImportDialog::matchWindowExportsTheStandings()
{
    QFETCH(QString, name);
    OpenClub c(2);
    QVERIFY(c.ok);
    // The games export needs matches, which OpenClub(2) provides.
    QVERIFY(item(c.w, "UitvoerGames1")->isEnabled());
    item(c.w, "UitvoerGames1")->trigger();
    MatchWindow& form = MatchWindows::of(c.w)->matchForm();
    QVERIFY(form.isVisible());

    const QString out = c.dir.filePath(name);
    c.t.files.answers.push_back(out);
    c.t.sink.expect(Result::Ok);
    // The save button asks the scripted file dialog for a name; the format follows the extension
    // of the answer.
    QTest::mouseClick(form.findChild<QPushButton*>("BewaarBtn"), Qt::LeftButton);
    QCOMPARE(c.t.sink.texts().last(), QString("Bewaren gamesresultaten gelukt"));
    QCOMPARE(c.t.files.requests.back().filter,
             QString("Tekstbestand (*.txt *.TXT);;CSV-bestand (*.csv *.CSV);;Excel-werkmap (*.xlsx *.XLSX)"));

    if (name.endsWith("txt")) {
        // The text export as before: the window's lines, with commas.
        QFile f(out);
        QVERIFY(f.open(QIODevice::ReadOnly));
        // Anna's line holds 11 games from match 1 and 21 from match 2.
        QVERIFY(f.readAll().contains("101,Anna,Jansen,d,X,11,21,"));
        return;
    }
    const TableRead read = readTableFile(out);
    QVERIFY2(read.ok, qPrintable(read.error));
    const Table& t = read.table;
    QCOMPARE(int(t.rows.size()), 5);
    QCOMPARE(t.rows[0].value(0), QString("Lidnummer"));
    QCOMPARE(t.rows[0].last(), QString("Plaats"));
    // In order of place: Dora (14 + 24 games) first.
    QCOMPARE(t.rows[1].value(0), QString("104"));
    QCOMPARE(t.rows[1].value(4), QString("14"));
    QCOMPARE(t.rows[1].value(5), QString("24"));
    QCOMPARE(t.rows[1].value(6), QString("38"));
    QCOMPARE(t.rows[1].value(7), QString("1"));
    QCOMPARE(t.rows[4].value(0), QString("101"));
    // The match window is closed without keeping anything, so it does not outlive the test.
    QTest::mouseClick(form.findChild<QPushButton*>("SchrapMatchBtn"), Qt::LeftButton);
}

QTEST_MAIN(TestMemberImportDialog)
#include "tst_memberimportdialog.moc"
