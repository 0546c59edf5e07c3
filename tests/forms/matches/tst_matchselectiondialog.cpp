// The match selection "Selectie van matches" driven through the main window's "&Match" commands.
#include "forms/TestSupport.h"
#include "forms/matches/MatchSelectionDialog.h"
#include "forms/schedule/ScheduleSetupWindow.h"
#include "forms/shell/MainWindow.h"
#include "forms/shell/MatchWiring.h"
#include "forms/shell/ScheduleWiring.h"
#include "state/MatchCommands.h"

#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include <functional>

using namespace tandemx;
using namespace tandemx::test;

namespace {

// The question the match commands ask before a chosen match is opened; the tests compare the
// message sink's recorded texts against it.
const QString kOpenQuestion = QStringLiteral("Match openen ?");

// A club of six members with `matches` matches of 5 rounds, the last one current, and the main
// window with its match commands on.
struct Season {
    TestState t;
    // Built after t because members initialise in declaration order; the window takes t.state, so
    // moving this above t would hand it an unbuilt state.
    MainWindow window{t.state};
    // Alias into the program state, so the tests read and change the match list and current match
    // directly.
    MatchData& data = t.state.matches;

    // With matches 0 no header is loaded and no current match is set; maxMatches defaults to 10,
    // above every count these tests create except where a test passes its own limit.
    explicit Season(int matches, int maxMatches = 10)
    {
        // Defaults go first so the key data, members and schedule set below overwrite them rather
        // than the reverse.
        setDefaults(t.state);
        KeyData& key = t.state.club.config->keyData;
        // maxMatchesAsksOnlyAtEquality passes 5 together with five matches, so the count equals
        // this limit.
        key.maxMatches = int16_t(maxMatches);
        key.keepGames = 1;
        // A rounds entry of 0 or of no number becomes this 4, as the roundsAndDateTakeOver rows
        // expect.
        key.doublesRounds = 4;
        t.state.club.members = MemberList{};
        // Six members with club numbers 1 to 6, matching the member count 6 that each CreateMatch
        // call below is given.
        for (int i = 1; i <= 6; ++i) {
            TLedenObj r;
            r.setClubNr(int16_t(i));
            t.state.club.members->append(r);
        }
        // Matches are made with 5 rounds too, so the rounds question only comes when a test types
        // fewer (4 in the zero and no-number rows) or raises this total (6 in
        // roundsQuestionNeeCancels).
        t.state.schedule->TotalRounds = 5;
        data.memberFile = QStringLiteral("club.tdm");
        for (int n = 1; n <= matches; ++n)
            CreateMatch(data, n, 6, 5, QStringLiteral("0%1-11-2026").arg(n));
        if (matches > 0) {
            // The last match's header is loaded as the current one, so every test starts on the
            // latest match unless it loads another itself.
            LoadHeader(data, matches);
            data.CurrentMatch.match = matches;
        }
        // The match actions looked up by name through item() are only usable after this wiring and
        // after the match group is switched on.
        wireMatches(window, t.state);
        window.show();
        window.setMatchGroup(true);
    }
    // Finds a main-window action by object name; a name that does not match gives null, and the
    // trigger() call then dereferences it.
    QAction* item(const char* name) { return window.findChild<QAction*>(name); }

    // Drives the selection dialogs from now on once they run; a dialog the steps leave open is
    // cancelled.
    void answerSelection(std::function<void(MatchSelectionDialog&)> steps)
    {
        // Registered on the state's modal hooks, so it runs for each selection dialog shown from
        // now on, not just the next one.
        t.state.modalHooks.onShow<MatchSelectionDialog>([steps](MatchSelectionDialog& dialog) {
            // The zero-time single shot runs the steps once the dialog's modal loop is running,
            // since the show call would otherwise block; with &dialog as context the queued call
            // is dropped if the dialog is destroyed first.
            QTimer::singleShot(0, &dialog, [&dialog, steps] {
                // Waiting for activation makes key clicks and focus checks land in the dialog; on
                // failure the test is marked failed but the code still falls through to reject, so
                // the modal loop ends.
                if (QTest::qWaitForWindowActive(&dialog))
                    steps(dialog);
                else
                    QTest::qFail("the selection dialog did not become active", __FILE__, __LINE__);
                // Steps that neither accept nor reject, such as the double-click steps, leave the
                // dialog open; rejecting turns that into a cancel, which those tests then check.
                if (dialog.isVisible())
                    dialog.reject();
            });
        });
    }
};

// Looks a dialog widget up by object name and type; a mismatch in either gives null.
template <typename T>
T* child(MatchSelectionDialog& d, const char* name)
{
    return d.findChild<T*>(QString::fromLatin1(name));
}

// Replaces a field's whole text by real key clicks, so the widget's own key handling runs as it
// would for a user.
void typeInto(QWidget* w, const QString& text)
{
    // For a combo box the keys go to its line edit; only the editable number box is passed here.
    if (auto* combo = qobject_cast<QComboBox*>(w))
        w = combo->lineEdit();
    // Selecting all first makes the typed text replace the old value, e.g. "5" in the rounds edit
    // becomes "6" rather than "56".
    static_cast<QLineEdit*>(w)->selectAll();
    QTest::keyClicks(w, text);
}

} // namespace

class TestMatchSel : public QObject {
    Q_OBJECT
private slots:
    void newMatchIsMadeWithTheTypedFields();
    void cancellingANewMatchRemovesIt();
    void maxMatchesAsksOnlyAtEquality();
    void roundsAndDateTakeOver_data();
    void roundsAndDateTakeOver();
    void enterInTheNumberBoxShowsThatMatch();
    void refusedNumbersCloseAsCancelled();
    void roundsQuestionNeeCancels();
    void deleteOnlyTheLastMatch();
    void gameInputChoosesAMatchWithoutAsking();
};

// A new match after two existing ones: the proposed number and initial fields, Enter moving focus
// from number box to rounds to date to OK, then the stored header.
void TestMatchSel::newMatchIsMadeWithTheTypedFields()
{
    Season c(2);
    QStringList shown;
    c.answerSelection([&](MatchSelectionDialog& d) {
        QCOMPARE(d.windowTitle(), QString("Selectie van matches"));
        QCOMPARE(d.kind(), MatchSelectionDialog::NewMatch);
        auto* box = child<QComboBox>(d, "MatchSelBox");
        // The proposed number is one past the existing matches, padded to three characters as "
        // 3"; a new-match dialog lists no existing numbers, hence count 0.
        QCOMPARE(box->currentText(), QString("  3"));
        QCOMPARE(box->count(), 0);
        QVERIFY(box->hasFocus());
        shown << child<QLineEdit>(d, "RondenEdit")->text()
              << child<QDateEdit>(d, "DatePicker")->date().toString("d-M-yyyy");
        QVERIFY(child<QRadioButton>(d, "Invoerkeuze0")->isChecked());
        QCOMPARE(child<QDateEdit>(d, "DatePicker")->maximumDate(), QDate(2026, 12, 31));
        QTest::keyClick(box, Qt::Key_Return);
        auto* rounds = child<QLineEdit>(d, "RondenEdit");
        QVERIFY(rounds->hasFocus());
        typeInto(rounds, "6");
        QTest::keyClick(rounds, Qt::Key_Return);
        auto* picker = child<QDateEdit>(d, "DatePicker");
        QVERIFY(picker->hasFocus());
        picker->setDate(QDate(2026, 3, 5));
        QTest::keyClick(picker, Qt::Key_Return);
        QVERIFY(child<QPushButton>(d, "OKMatchBtn")->hasFocus());
        QTest::mouseClick(child<QRadioButton>(d, "Invoerkeuze1"), Qt::LeftButton);
        QTest::mouseClick(child<QPushButton>(d, "OKMatchBtn"), Qt::LeftButton);
    });
    // Answers are queued in the order the questions are expected; this one answers "Match openen
    // ?".
    c.t.sink.expect(Result::Yes); // "Match openen ?"
    c.item("NieuweMatch1")->trigger();
    // The fields are collected inside the steps and checked only after trigger returns, once the
    // dialog has closed.
    QCOMPARE(shown, QStringList({"5", "10-12-2026"})); // TotalRounds and the program-start date
    QCOMPARE(c.t.sink.texts(), QStringList{kOpenQuestion});
    QCOMPARE(c.data.MatchCount(), 3);
    const MatchHeader& h = c.data.match(3)->header;
    QCOMPARE(int(h.MatchNr), 3);
    QCOMPARE(int(h.MatchRounds), 6);
    QCOMPARE(h.matchDate(), QString("05-03-2026"));
    QCOMPARE(int(h.InputMode), 1);
    QCOMPARE(c.data.CurrentMatch.match, 3);
    // The current header equals the stored one: the new match is both saved and current.
    QCOMPARE(c.data.CurrentMatch.header, h);
    QVERIFY(MatchWindows::of(c.window)->matchChosen());
    // The set-up window compares its rounds with the chosen match.
    QCOMPARE(scheduleForm(c.t.state, c.window).matchRounds(), 6);

    // Nee to "Match openen ?" keeps the new match, but no match is chosen.
    c.answerSelection(
        [](MatchSelectionDialog& d) { QTest::keyClick(child<QPushButton>(d, "OKMatchBtn"), Qt::Key_Space); });
    // Answering No still keeps the new match (count 4), but nothing is chosen and the set-up
    // window sees 0 rounds.
    c.t.sink.expect(Result::No);
    c.item("NieuweMatch1")->trigger();
    QCOMPARE(c.data.MatchCount(), 4);
    QVERIFY(!MatchWindows::of(c.window)->matchChosen());
    QCOMPARE(scheduleForm(c.t.state, c.window).matchRounds(), 0);
}

void TestMatchSel::cancellingANewMatchRemovesIt()
{
    Season c(3);
    // Seven rounds mark match 3's stored header, so the checks below can tell it from a freshly
    // made header.
    c.data.match(3)->header.MatchRounds = 7;
    // Match 2 is current; the new match 4 made and cancelled leaves match 3, the last, current.
    LoadHeader(c.data, 2);
    c.data.CurrentMatch.match = 2;
    // Escape, and a refused number typed into a new match: both leave no match behind.
    for (const QString& typed : {QString(), QString("9")}) {
        c.answerSelection([typed](MatchSelectionDialog& d) {
            if (typed.isEmpty()) {
                QTest::keyClick(&d, Qt::Key_Escape);
                return;
            }
            typeInto(child<QComboBox>(d, "MatchSelBox"), typed);
            QTest::mouseClick(child<QPushButton>(d, "OKMatchBtn"), Qt::LeftButton);
        });
        // Only the refused number raises a message that needs an answer; Escape asks nothing.
        if (!typed.isEmpty())
            c.t.sink.expect(Result::Ok);
        c.item("NieuweMatch1")->trigger();
        QCOMPARE(c.data.MatchCount(), 3);
        QCOMPARE(c.data.CurrentMatch.match, 3);
        QCOMPARE(c.data.CurrentMatch.header, c.data.match(3)->header);
        QCOMPARE(int(c.data.CurrentMatch.header.MatchRounds), 7);
        QVERIFY(!MatchWindows::of(c.window)->matchChosen());
    }
    QCOMPARE(c.t.sink.texts(), QStringList{"Match niet te openen \rgebruik \"Nieuwe Match\" "});
}

void TestMatchSel::maxMatchesAsksOnlyAtEquality()
{
    const QString question = "Aantal matches groter dan in Sleutelgegevens\rWilt u toch doorgaan";
    Season c(5, 5);
    bool shown = false;
    c.answerSelection([&](MatchSelectionDialog&) { shown = true; });
    // With five matches at a limit of 5 the question comes before any dialog; No stops there, so
    // no dialog shows and no match is added.
    c.t.sink.expect(Result::No);
    c.item("NieuweMatch1")->trigger();
    QVERIFY(!shown);
    QCOMPARE(c.data.MatchCount(), 5);

    // Ja makes match 6 (its number is beyond the key data, so it is accepted as typed only up to 5).
    c.answerSelection([&](MatchSelectionDialog& d) {
        shown = true;
        QCOMPARE(child<QComboBox>(d, "MatchSelBox")->currentText(), QString("  6"));
        d.reject();
    });
    c.t.sink.expect(Result::Yes);
    c.item("NieuweMatch1")->trigger();
    QVERIFY(shown);
    // The question was asked once per trigger, hence two identical texts.
    QCOMPARE(c.t.sink.texts(), QStringList({question, question}));

    // With 6 matches the question is not asked again.
    CreateMatch(c.data, 6, 6, 5, "01-12-2026");
    shown = false;
    c.answerSelection([&](MatchSelectionDialog& d) {
        shown = true;
        QCOMPARE(child<QComboBox>(d, "MatchSelBox")->currentText(), QString("  7"));
    });
    c.item("NieuweMatch1")->trigger();
    QVERIFY(shown);
    QCOMPARE(c.t.sink.texts().size(), 2);
    QCOMPARE(c.data.MatchCount(), 6);
}

void TestMatchSel::roundsAndDateTakeOver_data()
{
    QTest::addColumn<QString>("rounds");
    QTest::addColumn<QDate>("date");
    QTest::addColumn<int>("matchRounds");
    QTest::addColumn<QString>("matchDate");
    QTest::addColumn<int>("beeps");
    QTest::newRow("typed") << "7" << QDate(2026, 3, 5) << 7 << "05-03-2026" << 0;
    QTest::newRow("zero gives DoublesRounds") << "0" << QDate(2026, 11, 25) << 4 << "25-11-2026" << 0;
    QTest::newRow("no number beeps") << "x" << QDate(2026, 10, 1) << 4 << "01-10-2026" << 1;
    // 261 is 256 + 5, so keeping only its low byte stores 5 rounds.
    QTest::newRow("low byte") << "261" << QDate(2026, 1, 31) << 5 << "31-01-2026" << 0;
}

void TestMatchSel::roundsAndDateTakeOver()
{
    QFETCH(QString, rounds);
    QFETCH(QDate, date);
    QFETCH(int, matchRounds);
    QFETCH(QString, matchDate);
    QFETCH(int, beeps);
    Season c(2);
    c.answerSelection([&](MatchSelectionDialog& d) {
        auto* edit = child<QLineEdit>(d, "RondenEdit");
        // Focus is set first so the key clicks reach the rounds edit.
        edit->setFocus();
        typeInto(edit, rounds);
        QTest::keyClick(edit, Qt::Key_Return);
        QCOMPARE(edit->text(), QString::number(matchRounds));
        // Enter in the rounds edit already writes the current match header, before OK is pressed.
        QCOMPARE(int(c.data.CurrentMatch.header.MatchRounds), matchRounds);
        auto* picker = child<QDateEdit>(d, "DatePicker");
        picker->setDate(date);
        QTest::keyClick(picker, Qt::Key_Return);
        QCOMPARE(c.data.CurrentMatch.header.matchDate(), matchDate);
        QTest::keyClick(child<QPushButton>(d, "OKMatchBtn"), Qt::Key_Return);
    });
    // Rows storing fewer than the schedule's 5 rounds raise the rounds question first: the zero
    // and no-number rows store 4 and need two Yes answers, the others one.
    if (matchRounds < 5)
        c.t.sink.expect(Result::Yes); // schedule of 5 rounds, match of fewer
    c.t.sink.expect(Result::Yes); // "Match openen ?"
    c.item("OpenMatch1")->trigger();
    // Fails if any queued answer was not consumed, so a question that did not come is caught.
    QVERIFY(c.t.sink.allAnswersUsed());
    QCOMPARE(c.t.sink.beeps, beeps);
    // Opened on the latest match, which the dialog proposes: the typed fields went into match 2.
    QCOMPARE(c.data.CurrentMatch.match, 2);
    QCOMPARE(int(c.data.match(2)->header.MatchRounds), matchRounds);
    QCOMPARE(c.data.match(2)->header.matchDate(), matchDate);
    // Match 1 keeps its date: only the proposed match took the typed fields.
    QCOMPARE(c.data.match(1)->header.matchDate(), QString("01-11-2026"));
}

void TestMatchSel::enterInTheNumberBoxShowsThatMatch()
{
    Season c(4);
    // Giving match 3 eight rounds and input mode 1 makes loading it visibly change the fields
    // shown for match 4.
    c.data.match(3)->header.MatchRounds = 8;
    c.data.match(3)->header.InputMode = 1;
    c.answerSelection([&](MatchSelectionDialog& d) {
        auto* box = child<QComboBox>(d, "MatchSelBox");
        QCOMPARE(box->count(), 4);
        QCOMPARE(box->itemText(3), QString("  4"));
        // The latest match is proposed, the one a season goes on with.
        QCOMPARE(box->currentText(), QString("  4"));
        QCOMPARE(child<QDateEdit>(d, "DatePicker")->date(), QDate(2026, 11, 4));
        typeInto(box, "3");
        QTest::keyClick(box, Qt::Key_Return);
        QCOMPARE(child<QLineEdit>(d, "RondenEdit")->text(), QString("8"));
        QCOMPARE(child<QDateEdit>(d, "DatePicker")->date(), QDate(2026, 11, 3));
        QVERIFY(child<QRadioButton>(d, "Invoerkeuze1")->isChecked());
        QVERIFY(child<QLineEdit>(d, "RondenEdit")->hasFocus());
        QTest::mouseClick(child<QPushButton>(d, "OKMatchBtn"), Qt::LeftButton);
    });
    c.t.sink.expect(Result::Yes);
    c.item("OpenMatch1")->trigger();
    QCOMPARE(c.data.CurrentMatch.match, 3);
    QCOMPARE(int(c.data.CurrentMatch.header.MatchRounds), 8);
    QCOMPARE(int(c.data.CurrentMatch.header.InputMode), 1);
    QVERIFY(MatchWindows::of(c.window)->matchChosen());
    // A double click in the number box shows the typed match as Enter does.
    c.answerSelection([&](MatchSelectionDialog& d) {
        auto* box = child<QComboBox>(d, "MatchSelBox");
        typeInto(box, "2");
        QTest::mouseDClick(box->lineEdit(), Qt::LeftButton);
        QCOMPARE(child<QDateEdit>(d, "DatePicker")->date(), QDate(2026, 11, 2));
    });
    c.item("OpenMatch1")->trigger();
    QCOMPARE(c.data.CurrentMatch.match, 3); // cancelled: as it was, but no longer chosen
    QVERIFY(!MatchWindows::of(c.window)->matchChosen());
}

void TestMatchSel::refusedNumbersCloseAsCancelled()
{
    struct Case {
        QString typed;
        int maxMatches;
        QString message;
    };
    // "7" is beyond the four matches, "0" and "x" are both reported as match 0, and "4" exceeds a
    // limit of 3.
    const Case cases[] = {
        {"7", 10, "Match niet te openen \rgebruik \"Nieuwe Match\" "},
        {"0", 10, "Match = 0  is geen geldig getal\n\r corrigeer (zonodig) invoer"},
        {"x", 10, "Match = 0  is geen geldig getal\n\r corrigeer (zonodig) invoer"},
        {"4", 3, "MatchNr te hoog, zie sleutelgegevens lagere MatchIndex"},
    };
    for (const Case& k : cases) {
        Season c(4, k.maxMatches);
        // Snapshots taken before the dialog, so the checks show the typed rounds "9" reached
        // neither the current header nor the list.
        const CurrentMatchState before = c.data.CurrentMatch;
        const auto headers = c.data.MatchList;
        c.answerSelection([&](MatchSelectionDialog& d) {
            typeInto(child<QLineEdit>(d, "RondenEdit"), "9");
            typeInto(child<QComboBox>(d, "MatchSelBox"), k.typed);
            QTest::mouseClick(child<QPushButton>(d, "OKMatchBtn"), Qt::LeftButton);
            // The dialog closes itself after a refused number; the later reject is not needed.
            QVERIFY(!d.isVisible());
        });
        c.t.sink.expect(Result::Ok);
        c.item("OpenMatch1")->trigger();
        QCOMPARE(c.t.sink.texts(), QStringList{k.message});
        QVERIFY(c.t.sink.beeps >= 1);
        QCOMPARE(c.data.CurrentMatch.header, before.header);
        QCOMPARE(c.data.MatchList, headers);
        QVERIFY(!MatchWindows::of(c.window)->matchChosen());
    }
}

void TestMatchSel::roundsQuestionNeeCancels()
{
    // Match 1 of 2 is current; "&Open Match" edits match 2, the latest, which it proposes. Nee to the
    // rounds question cancels, but the edited header was stored before the question; match 1 stays
    // current.
    Season c(2);
    // Six schedule rounds against the 4 typed below raise the rounds question.
    c.t.state.schedule->TotalRounds = 6;
    LoadHeader(c.data, 1);
    c.data.CurrentMatch.match = 1;
    const MatchHeader first = c.data.match(1)->header;
    c.answerSelection([&](MatchSelectionDialog& d) {
        typeInto(child<QLineEdit>(d, "RondenEdit"), "4");
        child<QRadioButton>(d, "Invoerkeuze1")->click();
        QTest::mouseClick(child<QPushButton>(d, "OKMatchBtn"), Qt::LeftButton);
    });
    c.t.sink.expect(Result::No);
    c.item("OpenMatch1")->trigger();
    QCOMPARE(c.t.sink.texts(),
             QStringList{"Aantal Schema ronden is groter dan het aantal rondes van de Match\rWilt u toch doorgaan"});
    QCOMPARE(int(c.data.match(2)->header.MatchRounds), 4);
    QCOMPARE(int(c.data.match(2)->header.InputMode), 1);
    QCOMPARE(int(c.data.match(2)->header.MatchNr), 2);
    QCOMPARE(c.data.match(1)->header, first);
    QCOMPARE(c.data.CurrentMatch.match, 1);
    QCOMPARE(c.data.CurrentMatch.header, first);
    QVERIFY(!MatchWindows::of(c.window)->matchChosen());
}

void TestMatchSel::deleteOnlyTheLastMatch()
{
    Season c(3);
    // Match 2 of 3 is current, so deletion is refused: only the last match may be deleted.
    LoadHeader(c.data, 2);
    c.data.CurrentMatch.match = 2;
    c.t.sink.expect(Result::Ok);
    c.item("VerwijderMatch1")->trigger();
    QCOMPARE(c.t.sink.texts().last(), QString("Matches niet opvolgend\rgebruik laatste Match"));
    QCOMPARE(c.data.MatchCount(), 3);

    LoadHeader(c.data, 3);
    c.data.CurrentMatch.match = 3;
    c.t.sink.expect(Result::Ok);
    c.item("VerwijderMatch1")->trigger();
    QCOMPARE(c.t.sink.texts().last(), QString("Match verwijderd, Nr: 3"));
    QCOMPARE(c.data.MatchCount(), 2);
    QCOMPARE(c.data.CurrentMatch.match, 2);

    // Deleting the last ones empties the list; "&Open Match" then has nothing to open, "&Nieuwe
    // Match" starts again at 1.
    for (int n : {2, 1}) {
        c.t.sink.expect(Result::Ok);
        c.item("VerwijderMatch1")->trigger();
        QCOMPARE(c.t.sink.texts().last(), QString("Match verwijderd, Nr: %1").arg(n));
    }
    QCOMPARE(c.data.MatchCount(), 0);
    // With no matches left, "&Open Match" only shows a message and no selection dialog.
    c.t.sink.expect(Result::Ok);
    c.item("OpenMatch1")->trigger();
    QCOMPARE(c.t.sink.texts().last(), QString("Er is nog geen match geopend\rdoe dit eerst..."));
    c.answerSelection([](MatchSelectionDialog& d) {
        // Numbering starts again at 1 once the list is empty.
        QCOMPARE(child<QComboBox>(d, "MatchSelBox")->currentText(), QString("  1"));
        QTest::mouseClick(child<QPushButton>(d, "OKMatchBtn"), Qt::LeftButton);
    });
    c.t.sink.expect(Result::Yes);
    c.item("NieuweMatch1")->trigger();
    QCOMPARE(c.data.MatchCount(), 1);
    QCOMPARE(c.data.CurrentMatch.match, 1);
}

void TestMatchSel::gameInputChoosesAMatchWithoutAsking()
{
    Season c(2);
    int dialogs = 0;
    c.answerSelection([&](MatchSelectionDialog& d) {
        ++dialogs;
        // Game input opens the dialog in its own kind, and no "Match openen ?" follows.
        QCOMPARE(d.kind(), MatchSelectionDialog::FromGameInput);
        typeInto(child<QComboBox>(d, "MatchSelBox"), "2");
        QTest::keyClick(child<QComboBox>(d, "MatchSelBox"), Qt::Key_Return);
        QTest::mouseClick(child<QPushButton>(d, "OKMatchBtn"), Qt::LeftButton);
    });
    c.item("InvoerGames1")->trigger();
    QCOMPARE(dialogs, 1);
    QVERIFY(c.t.sink.texts().isEmpty()); // no "Match openen ?"
    QCOMPARE(c.data.CurrentMatch.match, 2);
    QVERIFY(MatchWindows::of(c.window)->matchChosen());
    // A chosen match is not chosen again.
    c.item("InvoerGames1")->trigger();
    QCOMPARE(dialogs, 1);
}

// The test class is declared in this .cpp with Q_OBJECT, so the generated moc file must be
// included here.
QTEST_MAIN(TestMatchSel)
#include "tst_matchselectiondialog.moc"
