// The member dialog driven with keys and clicks: the new and edit flows, field checks, "&Herstel" and
// the duplicate check.
#include "forms/TestSupport.h"
#include "forms/members/MemberDialog.h"
#include "forms/members/MemberView.h"
#include "records/MemberOps.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>

#include <functional>
#include <memory>

using namespace tandemx;

namespace {

// Five first/last name pairs that club() cycles through with index (i - 1) % 5. Member 3 gets
// "Anna"/"Aap" and member 8 gets "Anna"/"Aap" again, so only the numbered first names tell members
// apart.
const char* const Names[][2] = {
    {"Jan", "Jansen"}, {"Piet", "Puk"}, {"Anna", "Aap"}, {"Bea", "Beuk"}, {"Marjan", "Mol"}};

// Builds a club of `count` members numbered 1..count. Odd numbers get group "h" and even numbers
// get "d". Every member starts with status "X", which the tests later read back through actie().
MemberList club(int count)
{
    MemberList list;
    for (int i = 1; i <= count; ++i) {
        TLedenObj r = makeMemberRecord(i, i, i % 2 ? "h" : "d", "X");
        // The member number is appended to the first name, so names stay unique after the table
        // repeats. The tests rely on this: "Jan1", "Piet2", "Anna3" and "Marjan5".
        r.setRaw(MemberField::Voornaam, QByteArray(Names[(i - 1) % 5][0]) + QByteArray::number(i));
        r.setRaw(MemberField::Achternaam, Names[(i - 1) % 5][1]);
        // The edit tests read "Straat N" back through the Adres field and MemberField::Straat.
        r.setRaw(MemberField::Straat, "Straat " + QByteArray::number(i));
        list.append(r);
    }
    return list;
}

// Every field-error message the tests expect ends with this suffix.
const QString Hint = QStringLiteral("\n\r corrigeer (zonodig) invoer");
// These are field tags for dlg->edit(). Enter and Tab move focus from one tag to the next, and
// tabTakesOverMostFields checks exactly that with s.tag + 1, so the values must stay consecutive
// from Opmerking to EMail (6 to 11).
constexpr int ClubNo = 1, Voornaam = 2, Achternaam = 3, Groep = 4, Status = 5, Opmerking = 6, Adres = 7, Postcode = 8,
              EMail = 11;

} // namespace

// Each test calls open() to build a fresh state and grid. cleanup() checks the queued answers and
// then tears both down.
class TestMemberDialog : public QObject {
    Q_OBJECT

    std::unique_ptr<test::TestState> ts;
    // The view is built from ts->state, so it must be destroyed before ts. cleanup() resets the
    // two in that order.
    std::unique_ptr<MemberView> view;

    // The member list is 1-based in these tests: indexes run 1..count(), and at(21) is the last
    // member of a club of 21.
    MemberList& list() { return *ts->state.club.members; }
    // Returns the texts of every message shown through the sink, in the order they were shown.
    QStringList shown() { return ts->sink.texts(); }

    // Creates the state, the club of `count` members and a grid with row `row` current. It waits
    // until the window is exposed, so keys and clicks reach real widgets.
    void open(int count, int row)
    {
        ts = std::make_unique<test::TestState>();
        ts->state.club.members = club(count);
        view = std::make_unique<MemberView>(ts->state);
        view->resize(750, 430);
        view->layOut(750);
        view->fill(row);
        view->renumber();
        view->show();
        QVERIFY(QTest::qWaitForWindowExposed(view.get()));
    }

    // Runs `steps` on the dialog once it is shown modally; a dialog the steps leave open is closed so a
    // failing test cannot hang.
    void whenShown(std::function<void(MemberDialog*)> steps)
    {
        // A zero-delay timer only fires once an event loop runs. Here that loop is the modal
        // dialog's own, started by openNewMember() or openEditMember(). So whenShown() must be
        // called before the dialog is opened.
        QTimer::singleShot(0, this, [steps] {
            auto* dlg = qobject_cast<MemberDialog*>(QApplication::activeModalWidget());
            // A failing QVERIFY here returns only from this lambda. The modal dialog is not closed
            // by it.
            QVERIFY(dlg);
            steps(dlg);
            // Rejecting ends the modal loop, so the opening call returns. QFAIL then marks the
            // test as failed instead of leaving it waiting.
            if (dlg->isVisible()) {
                dlg->reject();
                QFAIL("the dialog was left open");
            }
        });
    }

    // Sends Return to whatever widget has focus. The dialog then moves focus on, as the tests
    // check after each call.
    static void enter(MemberDialog* dlg) { QTest::keyClick(dlg->focusWidget(), Qt::Key_Return); }
    // Ctrl+A selects the whole field so typed text replaces it. An empty text needs the Backspace,
    // because typing nothing would leave the old text selected.
    static void retype(QLineEdit* edit, const QString& text)
    {
        edit->setFocus();
        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
        if (text.isEmpty())
            QTest::keyClick(edit, Qt::Key_Backspace);
        else
            QTest::keyClicks(edit, text);
    }
    // Buttons are found by object name: "InvoegKnop", "Herstelknop" or "StopKnop".
    static void click(MemberDialog* dlg, const char* button)
    {
        QTest::mouseClick(dlg->findChild<QPushButton*>(QString::fromLatin1(button)), Qt::LeftButton);
    }

private slots:
    // Runs after every test function and data row. If an expect() answer was queued but no message
    // asked for it, the test fails.
    void cleanup()
    {
        if (ts)
            QVERIFY2(ts->sink.allAnswersUsed(), "a queued answer was not asked for");
        view.reset();
        ts.reset();
    }

    // Each row gives the typed status, the value the record must then hold, and the messages the
    // sink must have shown.
    void newMemberOnRow5_data()
    {
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QStringList>("messages");
        const QString bad = "ActieStatus  is geen geldig karakter" + Hint;
        // "&Voeg in" takes every field over again, so a refused status is reported twice.
        QTest::newRow("k is refused") << "k"
                                      << "-" << QStringList{bad, bad};
        // A lowercase "x" is accepted and stored in capitals.
        QTest::newRow("x is stored as X") << "x"
                                          << "X" << QStringList{};
        QTest::newRow("C2") << "C2"
                            << "C2" << QStringList{};
    }
    // One Result::Ok is queued for each expected message, so every message box the dialog raises
    // gets an answer.
    void newMemberOnRow5()
    {
        QFETCH(QString, status);
        QFETCH(QStringList, messages);
        open(20, 5);
        for (int i = 0; i < messages.size(); ++i)
            ts->sink.expect(Result::Ok);
        // The locals captured by reference are still alive here, because the steps run inside
        // openNewMember() below.
        whenShown([&](MemberDialog* dlg) {
            QCOMPARE(dlg->windowTitle(), QStringLiteral("Nieuw Lid toevoegen"));
            QCOMPARE(dlg->findChild<QLabel*>("Koplabel")->text(),
                     QStringLiteral(" Invoeren van de velden van een Clublid"));
            QCOMPARE(dlg->size(), QSize(630, 372));
            // The new member is placed after current row 5, so its index shows 6. The proposed
            // club number is 21, one past the 20 members.
            QCOMPARE(dlg->findChild<QLabel*>("ClubIndex")->text(), QStringLiteral("6"));
            QCOMPARE(dlg->edit(ClubNo)->text(), QStringLiteral("21"));
            QCOMPARE(dlg->edit(Groep)->text(), QStringLiteral("h"));
            QCOMPARE(dlg->edit(Status)->text(), QStringLiteral("-"));
            QCOMPARE(dlg->focusWidget(), dlg->edit(ClubNo));

            enter(dlg);
            QCOMPARE(dlg->focusWidget(), dlg->edit(Voornaam));
            QTest::keyClicks(dlg->edit(Voornaam), "Nina");
            enter(dlg);
            QTest::keyClicks(dlg->edit(Achternaam), "Nieuw");
            enter(dlg);
            QCOMPARE(dlg->focusWidget(), dlg->edit(Groep));
            retype(dlg->edit(Groep), "d");
            enter(dlg);
            retype(dlg->edit(Status), status);
            enter(dlg);
            QTEST(dlg->record().actie(), "stored");
            QCOMPARE(dlg->focusWidget(), dlg->edit(Opmerking)); // a refused status still moves on
            // Six presses of Enter, Opmerking through EMail, move focus onto the "&Voeg in"
            // button.
            for (int tag = Opmerking; tag <= EMail; ++tag)
                enter(dlg);
            auto* voegIn = dlg->findChild<QPushButton*>("InvoegKnop");
            QCOMPARE(dlg->focusWidget(), voegIn);
            QTest::keyClick(voegIn, Qt::Key_Return);
        });
        // openNewMember() returns true only when a member was added.
        QVERIFY(view->openNewMember());
        QCOMPARE(shown(), messages);
        QCOMPARE(list().count(), 21);
        // The new member lands at position 5 and the former member 5, "Marjan5", moves to 6. The
        // grid follows and the current row becomes 6.
        const TLedenObj& added = list().at(5);
        QCOMPARE(added.voornaam(), QStringLiteral("Nina"));
        QCOMPARE(added.achternaam(), QStringLiteral("Nieuw"));
        QCOMPARE(added.clubNr(), 21);
        QCOMPARE(added.grp(), QStringLiteral("d"));
        QTEST(added.actie(), "stored");
        QCOMPARE(list().at(6).voornaam(), QStringLiteral("Marjan5"));
        QCOMPARE(view->cellText(5, GridCol::Voornaam), QStringLiteral("Nina"));
        QCOMPARE(view->cellText(6, GridCol::Voornaam), QStringLiteral("Marjan5"));
        QCOMPARE(view->currentRow(), 6);
        // Column 0 is renumbered 1..21 after the insert.
        for (int i = 1; i <= 21; ++i)
            QCOMPARE(view->cellText(i, 0), QString::number(i));
    }

    // An empty field raises a message and keeps 21. "1a" is only beeped at, with no message.
    // Spaces around " 33 " are trimmed and 33 is stored.
    void clubNumberField_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("stored");
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<int>("beeps");
        QTest::newRow("empty") << "" << 21 << QStringList{"ClubNummer is geen geldig getal" + Hint} << 0;
        QTest::newRow("no number") << "1a" << 21 << QStringList{} << 1;
        QTest::newRow("number") << " 33 " << 33 << QStringList{} << 0;
    }
    void clubNumberField()
    {
        QFETCH(QString, typed);
        QFETCH(QStringList, messages);
        open(20, 5);
        for (int i = 0; i < messages.size(); ++i)
            ts->sink.expect(Result::Ok);
        whenShown([&](MemberDialog* dlg) {
            retype(dlg->edit(ClubNo), typed);
            enter(dlg);
            QTEST(int(dlg->record().clubNr()), "stored");
            QCOMPARE(dlg->focusWidget(), dlg->edit(Voornaam)); // the focus moves on in every case
            // None of the three club-number cases leaves an error state.
            QCOMPARE(ts->messages.lastErrorState, 0);
            click(dlg, "StopKnop");
        });
        // "StopKnop" closes without adding, so openNewMember() returns false and the list stays at
        // 20.
        QVERIFY(!view->openNewMember());
        QCOMPARE(shown(), messages);
        QTEST(ts->sink.beeps, "beeps");
        QCOMPARE(list().count(), 20);
        QCOMPARE(view->currentRow(), 6); // "S&chrap" refills on the row after
    }

    // group1Code is the configured code the group field is checked against. With code "m", the
    // prefilled "h" is refused, "M" is kept in capitals, " d " is trimmed to "d", and an empty
    // field passes.
    void groupField_data()
    {
        QTest::addColumn<QByteArray>("group1Code");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<bool>("refused");
        QTest::newRow("empty is accepted") << QByteArray("h") << ""
                                           << "" << false;
        QTest::newRow("unknown code") << QByteArray("h") << "q"
                                      << "h" << true;
        QTest::newRow("untouched h with code m") << QByteArray("m") << "h"
                                                 << "h" << true;
        QTest::newRow("code m in capitals") << QByteArray("m") << "M"
                                            << "M" << false;
        QTest::newRow("ladies") << QByteArray("m") << " d "
                                << "d" << false;
    }
    void groupField()
    {
        QFETCH(QByteArray, group1Code);
        QFETCH(QString, typed);
        QFETCH(bool, refused);
        open(20, 5);
        // The config is set after open(), because open() replaces ts, and before the dialog opens
        // so the check uses this code.
        ts->state.club.config = TConfigObj::withDefaults();
        ts->state.club.config->keyData.group1Code = group1Code;
        if (refused)
            ts->sink.expect(Result::Ok);
        whenShown([&](MemberDialog* dlg) {
            // The field is only retyped when the row's text differs from the prefilled one. The
            // "untouched" row therefore checks the offered value. Focus is set afterwards because
            // retype() may not have run.
            if (typed != dlg->edit(Groep)->text())
                retype(dlg->edit(Groep), typed);
            dlg->edit(Groep)->setFocus();
            enter(dlg);
            QTEST(dlg->record().grp(), "stored");
            // A refused group keeps focus on the field and leaves error state 2.
            QCOMPARE(dlg->focusWidget(), refused ? dlg->edit(Groep) : dlg->edit(Status));
            QCOMPARE(ts->messages.lastErrorState, refused ? 2 : 0);
            QTest::keyClick(dlg->focusWidget(), Qt::Key_Escape); // Escape is "S&chrap"
        });
        QVERIFY(!view->openNewMember());
        QCOMPARE(shown(), refused ? QStringList{"Groep  heeft verkeerd formaat" + Hint} : QStringList{});
        QCOMPARE(list().count(), 20);
        QCOMPARE(view->currentRow(), 6);
    }

    // An empty warning means the insert must succeed. Reusing club number 5 with empty names is
    // accepted.
    void duplicates_data()
    {
        QTest::addColumn<QString>("clubNr");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("last");
        QTest::addColumn<QString>("warning");
        QTest::newRow("club number of the current member") << "5"
                                                           << "Nina"
                                                           << "Nieuw"
                                                           << "ClubNummer: 5 bestaat al!";
        QTest::newRow("same names") << "30"
                                    << "Anna3"
                                    << "Aap"
                                    << "Voor-AchterNaam :Anna3 Aap is al gebruikt";
        QTest::newRow("no names, used number") << "5"
                                               << ""
                                               << ""
                                               << "";
    }
    void duplicates()
    {
        QFETCH(QString, clubNr);
        QFETCH(QString, first);
        QFETCH(QString, last);
        QFETCH(QString, warning);
        open(20, 5);
        // Only a warning needs a queued answer.
        if (!warning.isEmpty())
            ts->sink.expect(Result::Ok);
        whenShown([&](MemberDialog* dlg) {
            retype(dlg->edit(ClubNo), clubNr);
            QTest::keyClicks(dlg->edit(Voornaam), first);
            QTest::keyClicks(dlg->edit(Achternaam), last);
            click(dlg, "InvoegKnop");
        });
        // openNewMember() returns true exactly when no warning is expected.
        QCOMPARE(view->openNewMember(), warning.isEmpty());
        if (warning.isEmpty()) {
            QVERIFY(shown().isEmpty());
            QCOMPARE(list().count(), 21);
            QCOMPARE(list().at(5).clubNr(), clubNr.toInt());
            QCOMPARE(view->currentRow(), 6);
        } else {
            QCOMPARE(shown(), QStringList{warning});
            // The sink records each message's kind, and this one must be a warning.
            QCOMPARE(ts->sink.shown[0].kind, int(Warning));
            QCOMPARE(list().count(), 20);
            QCOMPARE(ts->messages.lastErrorState, 1);
            // Compare with row 6 in the accepted rows: a refused insert leaves the grid where it
            // was.
            QCOMPARE(view->currentRow(), 5); // not refilled
        }
    }

    // Opening on the last row, 20, appends the new member as 21 with index 21. Clicking the EMail
    // field directly skips every other field.
    void emailThenClickVoegIn()
    {
        open(20, 20);
        whenShown([&](MemberDialog* dlg) {
            QTest::mouseClick(dlg->edit(EMail), Qt::LeftButton);
            QTest::keyClicks(dlg->edit(EMail), "nina@club.nl");
            click(dlg, "InvoegKnop");
        });
        QVERIFY(view->openNewMember());
        QCOMPARE(list().count(), 21);
        QCOMPARE(list().at(21).text(MemberField::EMail), QStringLiteral("nina@club.nl"));
        QCOMPARE(int(list().at(21).ix()), 21);
        QCOMPARE(view->currentRow(), 21);
    }

    // Closing the window without a button neither adds nor refills, and leaves error state 1.
    void closedAnotherWay()
    {
        open(20, 5);
        whenShown([](MemberDialog* dlg) {
            QTest::keyClicks(dlg->edit(Voornaam), "Nina");
            enter(dlg);
            dlg->close();
        });
        QVERIFY(!view->openNewMember());
        QCOMPARE(list().count(), 20);
        QCOMPARE(ts->messages.lastErrorState, 1);
        QCOMPARE(view->currentRow(), 5);
    }

    void editThenSchrap_data()
    {
        QTest::addColumn<bool>("herstel");
        QTest::addColumn<QString>("kept");
        QTest::newRow("the change stays") << false << "Ans";
        QTest::newRow("Herstel brings the old name back") << true << "Anna3";
    }
    // Row 3 holds "Anna3". The new name reaches the list on Enter. "Herstelknop" puts the old name
    // back in both the field and the list and returns focus to the club number. "StopKnop" then
    // keeps whatever the list holds.
    void editThenSchrap()
    {
        QFETCH(bool, herstel);
        open(20, 3);
        whenShown([&](MemberDialog* dlg) {
            QCOMPARE(dlg->windowTitle(), QStringLiteral("Gegevens bewerken"));
            QCOMPARE(dlg->findChild<QLabel*>("Koplabel")->text(),
                     QStringLiteral(" Wijzigen van de velden van een Clublid : "));
            QCOMPARE(dlg->edit(Voornaam)->text(), QStringLiteral("Anna3"));
            QCOMPARE(dlg->edit(Adres)->text(), QStringLiteral("Straat 3"));
            retype(dlg->edit(Voornaam), "Ans");
            enter(dlg);
            QCOMPARE(list().at(3).voornaam(), QStringLiteral("Ans")); // changed in place
            if (herstel) {
                click(dlg, "Herstelknop");
                QCOMPARE(dlg->edit(Voornaam)->text(), QStringLiteral("Anna3"));
                QCOMPARE(dlg->focusWidget(), dlg->edit(ClubNo));
            }
            click(dlg, "StopKnop");
        });
        view->openEditMember();
        QTEST(list().at(3).voornaam(), "kept");
        QTEST(view->cellText(3, GridCol::Voornaam), "kept");
        QCOMPARE(list().count(), 20);
        QCOMPARE(view->currentRow(), 3);
    }

    // Tab moves focus to the next tag for every step, but only some fields are taken over. After
    // closing, Voornaam and Postcode hold the typed text, while status stays "X", Opmerking stays
    // empty and Straat stays "Straat 1".
    void tabTakesOverMostFields()
    {
        open(20, 1);
        whenShown([](MemberDialog* dlg) {
            // Pairs a field tag with the text typed into it.
            struct Step {
                int tag;
                const char* text;
            } steps[] = {
                {Voornaam, "Joop"}, {Status, "1"}, {Opmerking, "opm"}, {Adres, "Dorp 1"}, {Postcode, "1234 AB"},
            };
            for (const Step& s : steps) {
                retype(dlg->edit(s.tag), QString::fromLatin1(s.text));
                QTest::keyClick(dlg->edit(s.tag), Qt::Key_Tab);
                QCOMPARE(dlg->focusWidget(), dlg->edit(s.tag + 1));
            }
            click(dlg, "StopKnop");
        });
        view->openEditMember();
        const TLedenObj& m = list().at(1);
        QCOMPARE(m.voornaam(), QStringLiteral("Joop"));
        QCOMPARE(m.actie(), QStringLiteral("X"));
        QCOMPARE(m.text(MemberField::Opmerking), QString());
        QCOMPARE(m.text(MemberField::Straat), QStringLiteral("Straat 1"));
        QCOMPARE(m.text(MemberField::Postcode), QStringLiteral("1234 AB"));
    }

    // A club number already in use by member 2 is warned about, yet on edit the change is kept in
    // the list and the grid, and the row stays 4.
    void editDuplicateIsReportedButKept()
    {
        open(20, 4);
        ts->sink.expect(Result::Ok);
        whenShown([](MemberDialog* dlg) {
            retype(dlg->edit(ClubNo), "2");
            click(dlg, "InvoegKnop");
        });
        view->openEditMember();
        QCOMPARE(shown(), QStringList{"ClubNummer: 2 bestaat al!"});
        QCOMPARE(list().at(4).clubNr(), 2);
        QCOMPARE(view->cellText(4, GridCol::ClubNr), QStringLiteral("2"));
        QCOMPARE(view->currentRow(), 4);
    }

    // A click that arrives while the dialog runs (a mnemonic key clicks its button a moment later) does
    // not reorder or resize the list under the member being edited: the edit lands on that member.
    void lateListCommandsWaitForTheDialog()
    {
        // All five list commands below run while the dialog is open. The checks after
        // openEditMember() show none of them changed the list.
        open(20, 3);
        whenShown([this](MemberDialog* dlg) {
            retype(dlg->edit(Voornaam), "Ans");
            enter(dlg);
            view->shuffle();
            view->sortMembers(SortKind::Achternaam);
            view->deleteRecord();
            view->insertEmptyRecord();
            // A second openNewMember() while the dialog runs must not show anything or add a
            // member.
            view->openNewMember();
            retype(dlg->edit(Achternaam), "Aalders");
            click(dlg, "InvoegKnop");
        });
        view->openEditMember();
        QCOMPARE(shown(), QStringList{});
        QCOMPARE(list().count(), 20);
        QCOMPARE(list().at(1).voornaam(), QStringLiteral("Jan1"));
        QCOMPARE(list().at(3).voornaam(), QStringLiteral("Ans"));
        QCOMPARE(list().at(3).achternaam(), QStringLiteral("Aalders"));
        QCOMPARE(view->cellText(3, GridCol::Achternaam), QStringLiteral("Aalders"));
        // Once the dialog is closed the commands work again.
        view->shuffle();
        // A shuffle may leave one of the first two members in place, so only one of them has to
        // have moved.
        QVERIFY(list().at(1).voornaam() != QStringLiteral("Jan1")
                || list().at(2).voornaam() != QStringLiteral("Piet2"));
    }

    // A click on the closed dialog's buttons that arrives late (after "&Voeg in" by its mnemonic, the
    // list was sorted) changes nothing: the member it edited has moved.
    void lateClickOnTheClosedDialogChangesNothing()
    {
        // The dialog pointer is kept after it closed, so its buttons can be clicked once the list
        // has been sorted.
        open(20, 3);
        MemberDialog* shown = nullptr;
        whenShown([&shown](MemberDialog* dlg) {
            shown = dlg;
            retype(dlg->edit(Voornaam), "Ans");
            click(dlg, "InvoegKnop");
        });
        view->openEditMember();
        QVERIFY(shown);
        view->sortMembers(SortKind::Achternaam);
        // The snapshot is taken after sorting, so each member is compared at its sorted position.
        std::vector<TLedenObj> before;
        for (int i = 1; i <= list().count(); ++i)
            before.push_back(list().at(i));
        for (const char* button : {"InvoegKnop", "Herstelknop", "StopKnop"})
            shown->findChild<QPushButton*>(button)->click();
        QCOMPARE(list().count(), int(before.size()));
        for (int i = 1; i <= list().count(); ++i)
            QVERIFY2(list().at(i).data == before[size_t(i - 1)].data, qPrintable(QString::number(i)));
    }
};

// QTEST_MAIN creates the application and runs each private slot. The moc include is needed because
// the Q_OBJECT class lives in this .cpp.
QTEST_MAIN(TestMemberDialog)
#include "tst_memberdialog.moc"
