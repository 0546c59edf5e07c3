// The member grid driven with keys and the mouse: copy-back checks, counters, insert, delete, sorts,
// tally mode, search, row moving and the hints.
#include "forms/TestSupport.h"
#include "forms/members/MemberView.h"
#include "records/MemberOps.h"

#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTimer>

#include <memory>

using namespace tandemx;

namespace {

// One sample member as raw text: first and last name, group code and Actie code, written into a
// record by club().
struct M {
    const char* first;
    const char* last;
    const char* grp;
    const char* actie;
};

// Three active men (1, 7, 9) and three active ladies (3, 5, 10).
const M Club10[] = {
    {"Jan", "Jansen", "h", "X"}, {"Piet", "Puk", "h", "-"},     {"Anna", "Aap", "d", "X"}, {"Bea", "Beuk", "d", "-"},
    {"Marjan", "Mol", "d", "X"}, {"JANNEKE", "Smit", "d", "-"}, {"Kees", "Kok", "h", "X"}, {"Jan", "Zwart", "h", "-"},
    {"Dirk", "Dop", "h", "X"},   {"Els", "Ek", "d", "X"},
};

// Builds count members by cycling through Club10, where member i takes entry (i - 1) % 10. Member
// 11 therefore repeats "Jan Jansen" and member 12 repeats "Piet Puk". makeMemberRecord gets i for
// both of its numeric arguments, and the checks later read clubNr() as i (member 4 has club number
// 4).
MemberList club(int count)
{
    MemberList list;
    for (int i = 1; i <= count; ++i) {
        const M& m = Club10[(i - 1) % 10];
        TLedenObj r = makeMemberRecord(i, i, m.grp, m.actie);
        r.setRaw(MemberField::Voornaam, m.first);
        r.setRaw(MemberField::Achternaam, m.last);
        // The street carries each member's starting number, so a record can be tied back to where
        // it began after sorts, shuffles and row moves. The shuffle check compares it with ix and
        // the drag check compares it with clubNr.
        r.setText(MemberField::Straat, QStringLiteral("Straat %1").arg(i));
        list.append(r);
    }
    return list;
}

// Suffix appended to input-check messages. Expected texts are built as message + Hint so they
// match the text the sink recorded exactly.
const QString Hint = QStringLiteral("\n\r corrigeer (zonodig) invoer");

} // namespace

// Each test slot calls open() to build a fresh TestState and MemberView, and cleanup() drops both
// after every slot and data row. Message boxes go through ts->sink, which records each shown text
// and hands out the answers queued by expect(). So an expect() must come before the key or call
// that shows the box.
class TestMemberGrid : public QObject {
    Q_OBJECT

    std::unique_ptr<test::TestState> ts;
    // Built from ts->state in open(). cleanup resets it before ts, the reverse of the order in
    // which they were made.
    std::unique_ptr<MemberView> view;
    // Taken from the view in open() and belongs to it. It must not be used after view is reset or
    // replaced.
    QTableWidget* grid = nullptr;

    // Members are 1-based through at(i), matching the member rows counted from 1 in cellText and
    // goTo.
    MemberList& list() { return *ts->state.club.members; }
    Messages& messages() { return ts->messages; }
    QStringList shown() { return ts->sink.texts(); }
    // Looks a label up by object name and dereferences the result unchecked, so the name must
    // exist in the view.
    QString label(const char* name) { return view->findChild<QLabel*>(QString::fromLatin1(name))->text(); }

    // Order matters here. The members are in place before the view is built, and layOut(750)
    // matches the resize. fill(1) and renumber() load the rows and number Ix 1..count. The window
    // must be active before focusGrid() so that key clicks reach the grid. A second open() in one
    // slot replaces the previous state and view.
    void open(int count)
    {
        ts = std::make_unique<test::TestState>();
        ts->state.club.members = club(count);
        view = std::make_unique<MemberView>(ts->state);
        view->resize(750, 430);
        view->layOut(750);
        view->fill(1);
        view->renumber();
        view->show();
        view->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(view.get()));
        grid = view->grid();
        view->focusGrid();
    }

    // Keys go to whichever widget holds focus: an open cell editor if there is one, otherwise the
    // grid.
    QWidget* focus() { return view->window()->focusWidget(); }
    // Sends one key click per character, converted with toLatin1. Focus is looked up again for
    // each key because a key may open the cell editor and move focus into it.
    void type(const QString& text)
    {
        for (QChar c : text)
            QTest::keyClick(focus(), c.toLatin1());
    }
    void press(Qt::Key key, Qt::KeyboardModifiers mods = {}) { QTest::keyClick(focus(), key, mods); }
    // row is the 1-based member number, turned into the 0-based grid row. column is a grid column
    // index such as a GridCol value.
    void goTo(int row, int column)
    {
        grid->setCurrentCell(row - 1, column);
        grid->setFocus();
    }
    // F2 opens the editor, Ctrl+A selects its text and Backspace empties it. The editor is left
    // open, so nothing is taken over until the caller leaves the cell or row.
    void clearCell(int row, int column)
    {
        goTo(row, column);
        press(Qt::Key_F2);
        press(Qt::Key_A, Qt::ControlModifier);
        press(Qt::Key_Backspace);
    }
    // Reads the member list rather than the grid, so it shows only what has been taken over from
    // the grid.
    QStringList firstNames()
    {
        QStringList names;
        for (int i = 1; i <= list().count(); ++i)
            names << list().at(i).voornaam();
        return names;
    }
    // Reads grid column 0 through cellText, whose row 0 holds the header titles, hence rows
    // 1..rowCount.
    QStringList ixColumn()
    {
        QStringList ix;
        for (int r = 1; r <= grid->rowCount(); ++r)
            ix << view->cellText(r, 0);
        return ix;
    }

private slots:
    // Runs after every test slot and data row. A leftover queued answer means an expected message
    // box never appeared.
    void cleanup()
    {
        if (ts)
            QVERIFY2(ts->sink.allAnswersUsed(), "a queued answer was not asked for");
        view.reset();
        ts.reset();
    }

    // At 750 x 430 the grid is 580 wide, centred at (750 - 580) / 2 = 85. Its height is 430 - 4 -
    // 12 - 60 = 354, which leaves room for the 12-pixel gap and the 60-pixel counter panel below
    // it. Club10 has three active members in each group, hence the counts 3 and 3.
    void layoutAndColumns()
    {
        open(10);
        QCOMPARE(grid->objectName(), QStringLiteral("LedenGrid"));
        QCOMPARE(grid->geometry(), QRect(85, 4, 580, 354)); // the height of a 430-pixel view above the counters
        QCOMPARE(grid->columnCount(), 7);
        QStringList titles;
        QList<int> widths;
        for (int c = 0; c < grid->columnCount(); ++c) {
            titles << view->cellText(0, c);
            widths << grid->columnWidth(c);
        }
        QCOMPARE(titles.join(u','), QStringLiteral("Ix,ClubNr,Voornaam,Achternaam,Grp,Actie,Opmerking"));
        QCOMPARE(widths, (QList<int>{30, 55, 115, 150, 40, 40, 115}));
        QCOMPARE(grid->rowCount(), 10);
        // After open() the current cell is member 1 in the first-name column (2).
        QCOMPARE(view->currentRow(), 1);
        QCOMPARE(view->currentColumn(), 2);
        QCOMPARE(label("AantalHrntxt"), QStringLiteral("Heren"));
        QCOMPARE(label("AantalDmstxt"), QStringLiteral("Dames"));
        QCOMPARE(label("AantalHrnLab"), QStringLiteral("3"));
        QCOMPARE(label("AantalDmsLab"), QStringLiteral("3"));
        // The panel starts at 4 + 354 + 12 = 370, 12 pixels below the grid. At 60 high it reaches
        // the view's bottom edge.
        QCOMPARE(view->findChild<QWidget*>("GridPanel")->geometry(), QRect(85, 4 + 354 + 12, 576, 60));
        QVERIFY(!view->findChild<QWidget*>("Zoekpanel")->isVisible());
        QVERIFY(!view->findChild<QWidget*>("Movelabel")->isVisible());
    }

    // The grid takes the room of its window: as wide as its columns (the window's width at most), as
    // high as the window leaves above the counters, which stay in view below it. Its starting size is
    // the smallest: the view never gets smaller than grid and counters.
    void gridTakesTheRoomOfItsWindow_data()
    {
        // Worked cases: at 1280 x 900 the 580-wide grid sits at (1280 - 580) / 2 = 350 and is 900
        // - 4 - 12 - 60 = 824 high; with addresses it is 780 wide at 250. A width of 580 + 400 =
        // 980 does not fit in 750, so the grid takes 750 - 2 * 4 = 742 from x = 4. At 300 x 200
        // the grid keeps its 580 x 340 minimum at x = 4.
        QTest::addColumn<QSize>("window");
        QTest::addColumn<bool>("addresses");
        QTest::addColumn<int>("widenColumn"); // pixels added to "Opmerking" or "Telefoon" by the user
        QTest::addColumn<QRect>("expected");
        QTest::newRow("starting size") << QSize(750, 430) << false << 0 << QRect(85, 4, 580, 354);
        QTest::newRow("maximised") << QSize(1280, 900) << false << 0 << QRect(350, 4, 580, 824);
        QTest::newRow("maximised, addresses") << QSize(1280, 900) << true << 0 << QRect(250, 4, 780, 824);
        // A null QRect sends the test into the measured branch, where the width of a user-widened
        // column is checked within a range.
        QTest::newRow("a column dragged wider") << QSize(1280, 900) << false << 100 << QRect(); // see below
        QTest::newRow("wider than the window") << QSize(750, 430) << false << 400 << QRect(4, 4, 742, 354);
        QTest::newRow("smaller than the start") << QSize(300, 200) << false << 0 << QRect(4, 4, 580, 340);
    }
    void gridTakesTheRoomOfItsWindow()
    {
        QFETCH(QSize, window);
        QFETCH(bool, addresses);
        QFETCH(int, widenColumn);
        QFETCH(QRect, expected);
        open(30);
        if (addresses)
            view->toggleAddressView();
        view->resize(window);
        view->layOut(view->width());
        if (widenColumn)
            grid->setColumnWidth(grid->columnCount() - 1, grid->columnWidth(grid->columnCount() - 1) + widenColumn);
        if (expected.isNull()) {
            // Wider by the column's extra width, still centred, every column in view without scrolling.
            const QRect g = grid->geometry();
            // Allows up to ten pixels less than 580 plus the added width, and never more.
            QVERIFY2(g.width() > 580 + widenColumn - 10 && g.width() <= 580 + widenColumn,
                     qPrintable(QString::number(g.width())));
            QCOMPARE(g.left(), (window.width() - g.width()) / 2);
            // A zero maximum means no horizontal scrolling is needed, so every column is in view.
            QCOMPARE(grid->horizontalScrollBar()->maximum(), 0);
            expected = g;
        }
        QCOMPARE(grid->geometry(), expected);
        // 588 = 580 + 2 * 4 and 416 = 4 + 340 + 12 + 60: the view stays at least the minimum grid
        // plus margins, gap and counters, even after a resize to 300 x 200.
        QVERIFY(view->size().width() >= 588 && view->size().height() >= 4 + 340 + 12 + 60);
        const QRect panel = view->findChild<QWidget*>("GridPanel")->geometry();
        // QRect::bottom() is top + height - 1, so bottom() + 1 is the first pixel below the grid.
        // The panel starts 12 pixels below that.
        QCOMPARE(panel.top(), expected.bottom() + 1 + 12);
        QVERIFY(view->rect().contains(panel));
        QVERIFY(view->findChild<QLabel*>("AantalHrntxt")->isVisible());
        QVERIFY(view->findChild<QLabel*>("AantalDmsLab")->isVisible());
    }

    // Club10 starts with 3 men and 3 ladies active. Piet (h, "-") set to X makes 4 men, and Anna
    // (d, X) set to "-" leaves 2 ladies. "K" on Bea is refused with a message, yet it is stored as
    // X and counted, giving 4 ladies. "c2" on Jan Zwart is upper-cased to C2 and counted, giving 4
    // men. "0" on Jan Jansen is refused, X stays and the counts are unchanged.
    void actieTypedAndEntered_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("heren");
        QTest::addColumn<QString>("dames");
        QTest::addColumn<QStringList>("messages");
        QTest::newRow("x marks a man present") << 2 << "x"
                                               << "X"
                                               << "4"
                                               << "3" << QStringList{};
        QTest::newRow("- takes a lady off") << 3 << "-"
                                            << "-"
                                            << "3"
                                            << "2" << QStringList{};
        QTest::newRow("K becomes X") << 4 << "K"
                                     << "X"
                                     << "3"
                                     << "4" << QStringList{"ActieStatus  is geen geldig karakter" + Hint};
        QTest::newRow("C2 is taken as typed") << 8 << "c2"
                                              << "C2"
                                              << "4"
                                              << "3" << QStringList{};
        QTest::newRow("0 is no valid code") << 1 << "0"
                                            << "X"
                                            << "3"
                                            << "3" << QStringList{"ActieStatus  is geen geldig karakter" + Hint};
    }
    void actieTypedAndEntered()
    {
        QFETCH(int, row);
        QFETCH(QString, typed);
        open(10);
        goTo(row, GridCol::Actie);
        type(typed);
        // The counters change only once Return takes the cell over, not while the editor holds the
        // text.
        QCOMPARE(label("AantalHrnLab"), QStringLiteral("3")); // nothing taken over while typing
        QFETCH(QStringList, messages);
        // One Ok answer is queued per expected message, before Return shows it.
        for (int i = 0; i < messages.size(); ++i)
            ts->sink.expect(Result::Ok);
        press(Qt::Key_Return);
        QTEST(list().at(row).actie(), "stored");
        QTEST(view->cellText(row, GridCol::Actie), "stored");
        QTEST(label("AantalHrnLab"), "heren");
        QTEST(label("AantalDmsLab"), "dames");
        QCOMPARE(shown(), messages);
        QVERIFY(!view->cellEditorOpen()); // Enter closed the editor
    }

    // An empty group is taken over as empty for Piet, whose Actie is "-". For Jan, who is active,
    // it becomes a single space and a format message is shown.
    void emptyGroup_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QStringList>("messages");
        QTest::newRow("member not playing") << 2 << "" << QStringList{};
        QTest::newRow("member playing") << 1 << " " << QStringList{"Groep  heeft verkeerd formaat" + Hint};
    }
    void emptyGroup()
    {
        QFETCH(int, row);
        QFETCH(QStringList, messages);
        open(10);
        clearCell(row, GridCol::Grp);
        if (!messages.isEmpty())
            ts->sink.expect(Result::Ok);
        // After the message is answered, the cursor still moves down one row in the same column.
        press(Qt::Key_Down); // leaving the row takes it over
        QTEST(list().at(row).grp(), "stored");
        QTEST(view->cellText(row, GridCol::Grp), "stored");
        QCOMPARE(shown(), messages);
        QCOMPARE(view->currentRow(), row + 1);
        QCOMPARE(view->currentColumn(), int(GridCol::Grp));
    }

    // "4x" is refused when Up leaves the cell. A message names the text, the club number stays 4
    // and the cursor still moves up to row 3.
    void clubNumberNoNumber()
    {
        open(10);
        goTo(4, GridCol::ClubNr);
        type("4x");
        ts->sink.expect(Result::Ok);
        press(Qt::Key_Up);
        QCOMPARE(shown(), QStringList{"'4x' is geen geldig getal"});
        QCOMPARE(list().at(4).clubNr(), 4);
        QCOMPARE(view->currentRow(), 3);
    }

    // Return has three effects here. With the editor open it only closes it. On a closed editor in
    // the last column it takes the row over and wraps to ClubNr with the editor opened. On a
    // closed editor elsewhere it steps one column right.
    void enterWalksTheColumns()
    {
        open(10);
        goTo(2, GridCol::Opmerking);
        type("nieuw");
        press(Qt::Key_Return); // closes the editor; not on Actie: nothing taken over yet
        QCOMPARE(list().at(2).text(MemberField::Opmerking), QString());
        press(Qt::Key_Return); // closed editor on Opmerking: take over, back to the club number
        QCOMPARE(list().at(2).text(MemberField::Opmerking), QStringLiteral("nieuw"));
        QCOMPARE(view->currentColumn(), int(GridCol::ClubNr));
        QVERIFY(view->cellEditorOpen()); // and the grid opened its editor
        press(Qt::Key_Escape);
        // Escape closed the editor, so this Return only steps from ClubNr to Voornaam.
        press(Qt::Key_Return);
        QCOMPARE(view->currentColumn(), int(GridCol::Voornaam));
    }

    // Within the list, the empty record goes in at the current row and pushes that member down.
    // From row 3 the new record becomes member 3, and the cursor follows the old member to row 4.
    // From the last row it is appended as member 11, and min(10 + 1, 11) = 11 puts the cursor on
    // it.
    void insertEmptyRecord_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("newAt");
        QTest::newRow("row 3 of 10") << 3 << 3;
        QTest::newRow("last row") << 10 << 11;
    }
    void insertEmptyRecord()
    {
        QFETCH(int, row);
        QFETCH(int, newAt);
        open(10);
        const QStringList before = firstNames();
        goTo(row, GridCol::Voornaam);
        view->insertEmptyRecord();
        QCOMPARE(list().count(), 11);
        QCOMPARE(grid->rowCount(), 11);
        const TLedenObj& added = list().at(newAt);
        // With ten members, the new record gets club number 11, group h and Actie X, so the men's
        // counter goes from 3 to 4.
        QCOMPARE(added.clubNr(), 11);
        QCOMPARE(added.grp(), QStringLiteral("h"));
        QCOMPARE(added.actie(), QStringLiteral("X"));
        QCOMPARE(added.voornaam(), QString());
        QStringList expected = before;
        expected.insert(newAt - 1, QString());
        QCOMPARE(firstNames(), expected);
        QCOMPARE(view->currentRow(), std::min(row + 1, 11));
        QStringList numbers;
        // Insertion renumbers Ix 1..11, both in the records and in the grid's Ix column.
        for (int i = 1; i <= 11; ++i) {
            numbers << QString::number(i);
            QCOMPARE(int(list().at(i).ix()), i);
        }
        QCOMPARE(ixColumn(), numbers);
        QCOMPARE(label("AantalHrnLab"), QStringLiteral("4"));
    }

    // 400 members is the limit, so both ways of adding a member are refused. Each refusal shows
    // the same message once (one queued Ok each) and beeps once, and no error state is left
    // behind.
    void fourHundredMembersRefused()
    {
        open(400);
        goTo(7, GridCol::Voornaam);
        const QString text = "Aantal leden groter dan 400 niet toegestaan" + Hint;
        ts->sink.expect(Result::Ok);
        view->insertEmptyRecord();
        ts->sink.expect(Result::Ok);
        QVERIFY(!view->openNewMember()); // no dialog: the test would hang on one
        QCOMPARE(shown(), (QStringList{text, text}));
        QCOMPARE(ts->sink.beeps, 2);
        QCOMPARE(messages().lastErrorState, 0);
        QCOMPARE(list().count(), 400);
        QCOMPARE(grid->rowCount(), 400);
    }

    // Yes removes Piet from row 2, while No leaves all ten names.
    void deleteAsks_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<QStringList>("names");
        QTest::newRow("Ja") << Result::Yes
                            << QStringList{"Jan", "Anna", "Bea", "Marjan", "JANNEKE", "Kees", "Jan", "Dirk", "Els"};
        QTest::newRow("Nee") << Result::No << QStringList{"Jan",     "Piet", "Anna", "Bea",  "Marjan",
                                                          "JANNEKE", "Kees", "Jan",  "Dirk", "Els"};
    }
    void deleteAsks()
    {
        QFETCH(int, answer);
        open(10);
        goTo(6, GridCol::Opmerking);
        type("getypt"); // not taken over yet: the delete takes every row over first
        goTo(2, GridCol::Achternaam);
        // The answer is queued before F8 asks the question.
        ts->sink.expect(answer);
        press(Qt::Key_F8);
        QCOMPARE(shown(), QStringList{"Weet u zeker dat u dit Record wilt verwijderen"});
        QCOMPARE(ts->sink.shown[0].kind, int(Question));
        QCOMPARE(ts->sink.shown[0].buttons, Btn::JaNee);
        QTEST(firstNames(), "names");
        QCOMPARE(grid->rowCount(), list().count());
        // The remark typed on row 6 is taken over before the delete. A Yes moves that member up to
        // 5.
        const int remarkRow = answer == Result::Yes ? 5 : 6;
        QCOMPARE(list().at(remarkRow).text(MemberField::Opmerking), QStringLiteral("getypt"));
        QCOMPARE(view->currentRow(), 2);
        // Row 2 now shows the list's second member: Anna after Yes, Piet after No. After Yes, her
        // street "Straat 3" shows that the following record moved up whole.
        QCOMPARE(view->cellText(2, GridCol::Voornaam), firstNames().at(1));
        QCOMPARE(list().at(2).text(MemberField::Straat),
                 QStringLiteral("Straat %1").arg(answer == Result::Yes ? 3 : 2));
        // Ix is renumbered after the delete, so its last value equals the member count.
        QCOMPARE(ixColumn().last(), QString::number(list().count()));
    }

    // F4 puts the ladies (d) before the men (h) and sorts each group by last name. Ix is
    // renumbered 1..10 and the cursor goes to row 1. Member 6 is now Dop, whose street "Straat 9"
    // shows that the record moved whole.
    void f4SortsByLastName()
    {
        open(10);
        goTo(5, GridCol::Grp);
        press(Qt::Key_F4);
        QStringList last;
        for (int r = 1; r <= 10; ++r)
            last << view->cellText(r, GridCol::Achternaam);
        QCOMPARE(last, (QStringList{"Aap", "Beuk", "Ek", "Mol", "Smit", "Dop", "Jansen", "Kok", "Puk", "Zwart"}));
        QCOMPARE(ixColumn(), (QStringList{"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"}));
        QCOMPARE(list().at(6).text(MemberField::Straat), QStringLiteral("Straat 9"));
        QCOMPARE(view->currentRow(), 1);

        // With club numbers 1..10, sorting on ClubNr puts Anna (number 3) back on row 3. Only
        // ClubNr, Voornaam and Achternaam can be sorted; on Actie an information message is shown
        // instead.
        goTo(3, GridCol::ClubNr);
        view->sortByCurrentColumn();
        QCOMPARE(view->cellText(3, GridCol::Voornaam), QStringLiteral("Anna"));
        goTo(3, GridCol::Actie);
        ts->sink.expect(Result::Ok);
        view->sortByCurrentColumn();
        QCOMPARE(shown(), QStringList{"Kies kolom: ClubNr,Voornaam of Achternaam"});
        QCOMPARE(ts->sink.shown[0].kind, int(Information));
    }

    // F5 reorders the ladies first, then the men, and leaves Ix alone. Each row's Ix cell still
    // equals its record's ix, and the street still carries the starting number. So the Ix column
    // is no longer 1..10 until a renumber.
    void shuffleKeepsIxUntilRenumbered()
    {
        open(10);
        press(Qt::Key_F5);
        QStringList groups;
        for (int r = 1; r <= 10; ++r) {
            groups << view->cellText(r, GridCol::Grp);
            QCOMPARE(view->cellText(r, 0), QString::number(list().at(r).ix()));
            QCOMPARE(list().at(r).text(MemberField::Straat), QStringLiteral("Straat %1").arg(list().at(r).ix()));
        }
        QCOMPARE(groups, (QStringList{"d", "d", "d", "d", "d", "h", "h", "h", "h", "h"}));
        QVERIFY(ixColumn() != (QStringList{"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"}));

        // With only Jan and Piet, both men, the order after F5 stays Jan, Piet.
        open(2);
        press(Qt::Key_F5);
        QCOMPARE(firstNames(), (QStringList{"Jan", "Piet"}));
    }

    // The four members are Jan (h, X), Piet (h, -), Anna (d, X) and Bea (d, -), so one man is
    // active at the start. Tally mode jumps to member 1's Actie cell. Each Tab takes the typed
    // code over and moves one row down in the Actie column, stopping at the last row.
    void tallyModeWalksTheActieColumn()
    {
        open(4);
        QSignalSpy turf(view.get(), &MemberView::turfModeChanged);
        view->toggleTurfMode();
        QCOMPARE(turf.size(), 1);
        QCOMPARE(turf.at(0).at(0).toBool(), true);
        QCOMPARE(view->currentRow(), 1);
        QCOMPARE(view->currentColumn(), int(GridCol::Actie));
        QVERIFY(grid->hasFocus());

        // "-" on Jan takes the only active man off, giving 0.
        type("-");
        press(Qt::Key_Tab);
        QCOMPARE(list().at(1).actie(), QStringLiteral("-"));
        QCOMPARE(label("AantalHrnLab"), QStringLiteral("0"));
        QCOMPARE(view->currentRow(), 2);
        QCOMPARE(view->currentColumn(), int(GridCol::Actie));

        // "x" on Piet makes him active, giving 1.
        type("x");
        press(Qt::Key_Tab);
        QCOMPARE(label("AantalHrnLab"), QStringLiteral("1"));
        // In tally mode, Left and Right do not leave the Actie column.
        press(Qt::Key_Left);
        press(Qt::Key_Right);
        QCOMPARE(view->currentColumn(), int(GridCol::Actie));
        press(Qt::Key_Tab);
        press(Qt::Key_Tab);
        press(Qt::Key_Tab); // not past the last row
        QCOMPARE(view->currentRow(), 4);
        QCOMPARE(view->currentColumn(), int(GridCol::Actie));

        // Model row 1 is member 2. Clicking its last-name cell selects member 2, but the column
        // stays Actie.
        const QRect cell = grid->visualRect(grid->model()->index(1, GridCol::Achternaam));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
        QCOMPARE(view->currentRow(), 2);
        QCOMPARE(view->currentColumn(), int(GridCol::Actie));

        // Refilling keeps the Actie column while tally mode is on. Switching it off emits false
        // and returns to Voornaam, after which Right moves normally.
        view->fill(3);
        QCOMPARE(view->currentColumn(), int(GridCol::Actie));
        view->toggleTurfMode();
        QCOMPARE(turf.at(1).at(0).toBool(), false);
        QCOMPARE(view->currentColumn(), int(GridCol::Voornaam));
        press(Qt::Key_Right);
        QCOMPARE(view->currentColumn(), int(GridCol::Achternaam));
    }

    // Switching the address view on also switches tally mode off. The spies start after tally mode
    // was turned on, so the one turf signal is the switch-off.
    void addressViewSwitchesTallyModeOff()
    {
        open(10);
        view->toggleTurfMode();
        QSignalSpy turf(view.get(), &MemberView::turfModeChanged);
        QSignalSpy address(view.get(), &MemberView::addressViewChanged);
        goTo(2, GridCol::Voornaam);
        type("Paul"); // typing not taken over is lost
        view->toggleAddressView();
        QCOMPARE(turf.size(), 1);
        QCOMPARE(address.size(), 1);
        QVERIFY(address.at(0).at(0).toBool());
        QVERIFY(!view->turfMode());
        // The address columns start at grid column 4 with "Straat", 150 wide, for eight columns in
        // all.
        QCOMPARE(view->cellText(0, 4), QStringLiteral("Straat"));
        QCOMPARE(grid->columnCount(), 8);
        QCOMPARE(grid->columnWidth(4), 150);
        QCOMPARE(grid->geometry(), QRect(4, 4, 742, 354)); // the address columns take the window's width
        view->layOut(1000); // a wider window: room for all of them
        // (1000 - 780) / 2 = 110.
        QCOMPARE(grid->geometry(), QRect(110, 4, 780, 354));
        // Piet is still shown because "Paul" was never taken over and the toggle dropped it.
        QCOMPARE(view->cellText(2, GridCol::Voornaam), QStringLiteral("Piet"));
        QCOMPARE(view->cellText(2, GridCol::Straat), QStringLiteral("Straat 2"));

        // A street edit taken over with Down leaves the member's group and Actie as they were.
        goTo(3, GridCol::Straat);
        type("Dorpsweg 7");
        press(Qt::Key_Down);
        QCOMPARE(list().at(3).text(MemberField::Straat), QStringLiteral("Dorpsweg 7"));
        QCOMPARE(list().at(3).grp(), QStringLiteral("d"));
        QCOMPARE(list().at(3).actie(), QStringLiteral("X"));
    }

    // Nothing is searched until a field is chosen with a radio button, and choosing one clears the
    // edit and focuses it. Each key then searches again, regardless of case: "jan" lands on Jan
    // (row 1) and "jann" on JANNEKE (row 6). The cursor goes to the searched column.
    void searchFirstNames()
    {
        open(10);
        goTo(9, GridCol::Voornaam);
        view->showSearch();
        auto* panel = view->findChild<QWidget*>("Zoekpanel");
        auto* edit = view->findChild<QLineEdit*>("ZoekEdit");
        QVERIFY(panel->isVisible());
        QTest::keyClicks(edit, "jan"); // no choice made: nothing is searched
        QCOMPARE(view->currentRow(), 9);

        QTest::mouseClick(view->findChild<QRadioButton*>("ZoekVoornaam"), Qt::LeftButton);
        QVERIFY(edit->hasFocus());
        QCOMPARE(edit->text(), QString());
        QTest::keyClicks(edit, "jan");
        QCOMPARE(view->currentRow(), 1);
        QCOMPARE(view->currentColumn(), int(GridCol::Voornaam));
        QTest::keyClicks(edit, "n");
        QCOMPARE(view->currentRow(), 6); // JANNEKE
        // Return hides the panel and gives focus back to the grid; Tab also hides it.
        QTest::keyClick(edit, Qt::Key_Return);
        QVERIFY(!panel->isVisible());
        QVERIFY(grid->hasFocus());

        view->showSearch();
        // Choosing the last-name field puts later matches in the Achternaam column, and "KO" finds
        // Kok on row 7.
        QTest::mouseClick(view->findChild<QRadioButton*>("ZoekAchternaam"), Qt::LeftButton);
        QTest::keyClicks(edit, "KO");
        QCOMPARE(view->currentRow(), 7);
        QCOMPARE(view->currentColumn(), int(GridCol::Achternaam));
        QTest::keyClick(edit, Qt::Key_Tab);
        QVERIFY(!panel->isVisible());
    }

    // The drag uses the vertical header. It presses inside section 1 (member 2), moves 12 pixels
    // to start the drag, and releases inside section 3 (member 4).
    void rowDragKeepsRecordsWhole()
    {
        open(10);
        QHeaderView* rows = grid->verticalHeader();
        const QPoint from(rows->width() / 2, rows->sectionViewportPosition(1) + 10);
        const QPoint to(rows->width() / 2, rows->sectionViewportPosition(3) + 15);
        QTest::mousePress(rows->viewport(), Qt::LeftButton, {}, from);
        QTest::mouseMove(rows->viewport(), QPoint(from.x(), from.y() + 12));
        QTest::mouseMove(rows->viewport(), to);
        QTest::mouseRelease(rows->viewport(), Qt::LeftButton, {}, to);

        auto* moveLabel = view->findChild<QLabel*>("Movelabel");
        // The label counts from 1, so grid section 1 is row 2.
        QCOMPARE(moveLabel->text(), QStringLiteral("Rij van: 2 naar: 4"));
        QVERIFY(moveLabel->isVisible());
        // Piet is lifted out and put at position 4, so Anna and Bea each move up one.
        QCOMPARE(firstNames(),
                 (QStringList{"Jan", "Anna", "Bea", "Piet", "Marjan", "JANNEKE", "Kees", "Jan", "Dirk", "Els"}));
        QCOMPARE(view->cellText(4, GridCol::Voornaam), QStringLiteral("Piet"));
        // The Ix cell moves with the record and still reads 2 until a renumber.
        QCOMPARE(view->cellText(4, 0), QStringLiteral("2"));
        // The header's visual order equals its logical order again, so the rows themselves were
        // moved rather than left as a moved header section.
        QCOMPARE(rows->visualIndex(3), 3);

        // copyBackAll also takes the Ix column over. Every record's ix therefore still equals its
        // club number, and its street its starting number, the moved record included.
        view->copyBackAll();
        for (int r = 1; r <= 10; ++r) {
            const TLedenObj& m = list().at(r);
            QCOMPARE(m.text(MemberField::Straat), QStringLiteral("Straat %1").arg(m.clubNr()));
            QCOMPARE(int(m.ix()), m.clubNr());
        }
        QCOMPARE(list().at(4).voornaam(), QStringLiteral("Piet"));

        // The single-shot HulpTimer hides the move label after 2000 ms. QTRY_VERIFY polls until
        // then, within its default five-second limit, and afterwards the timer is no longer
        // running.
        auto* timer = view->findChild<QTimer*>("HulpTimer");
        QVERIFY(timer->isActive());
        QVERIFY(timer->isSingleShot());
        QCOMPARE(timer->interval(), 2000);
        QTRY_VERIFY(!moveLabel->isVisible());
        QVERIFY(!timer->isActive());
    }

    // F3 emits the save-with-report request and closes the editor, keeping the typed "Ans" in the
    // cell. F7 emits the new-member request.
    void functionKeys()
    {
        open(10);
        QSignalSpy save(view.get(), &MemberView::saveWithReportRequested);
        QSignalSpy newMember(view.get(), &MemberView::newMemberRequested);
        goTo(3, GridCol::Voornaam);
        type("Ans");
        press(Qt::Key_F3);
        QCOMPARE(save.size(), 1);
        QVERIFY(!view->cellEditorOpen());
        QCOMPARE(view->cellText(3, GridCol::Voornaam), QStringLiteral("Ans")); // the editor's text stays
        press(Qt::Key_F7);
        QCOMPARE(newMember.size(), 1);
    }

    // Column widths 30, 55, 115, 150, 40, 40 and 115 put the edges at x = 30, 85, 200, 350, 390,
    // 430 and 545. Each named x falls inside its column, and 550 lies right of the last one, where
    // the Ix hint is expected.
    void mouseHints_data()
    {
        QTest::addColumn<int>("x");
        QTest::addColumn<QString>("hint");
        QTest::newRow("Ix") << 10 << "Index";
        QTest::newRow("club number") << 40 << "Club-nummer";
        QTest::newRow("first name") << 150 << "Voornaam speler";
        QTest::newRow("last name") << 300 << "Achternaam  speler";
        QTest::newRow("group") << 360 << "Groep (dames/heren)";
        QTest::newRow("Actie") << 400 << "Actief";
        QTest::newRow("remark") << 500 << "Opmerking";
        QTest::newRow("between columns") << 86 << "Index";
        QTest::newRow("right of the columns") << 550 << "Index";
    }
    void mouseHints()
    {
        QFETCH(int, x);
        open(10);
        // Moving first to x = 250, over Achternaam, sets a different hint beforehand, so each row
        // shows the hint set by its own move.
        QTest::mouseMove(grid->viewport(), QPoint(250, 30));
        QTest::mouseMove(grid->viewport(), QPoint(x, 30));
        QTEST(grid->statusTip(), "hint");
    }

    // A press on a member's cell checks the row's Ix: 1..MemberCount passes, the last row included.
    void ixCheckedOnPress_data()
    {
        QTest::addColumn<int>("row"); // grid row pressed (0 is member 1)
        QTest::addColumn<QString>("ix"); // typed into its Ix cell; empty: as renumbered
        QTest::addColumn<QString>("message");
        // Ix values 11, 0 and -1 are outside 1..10, and each gives one information message naming
        // the value. The first and last rows pass as renumbered. 10 on grid row 4 also passes,
        // since only the range is checked and not the row.
        QTest::newRow("above the members") << 4 << "11"
                                           << "Record index 11 foutief";
        QTest::newRow("Ix 0") << 4 << "0"
                              << "Record index 0 foutief";
        QTest::newRow("negative") << 4 << "-1"
                                  << "Record index -1 foutief";
        QTest::newRow("the last row") << 9 << ""
                                      << "";
        QTest::newRow("the first row") << 0 << ""
                                       << "";
        QTest::newRow("Ix of the last member on another row") << 4 << "10"
                                                              << "";
    }
    void ixCheckedOnPress()
    {
        QFETCH(int, row);
        QFETCH(QString, ix);
        QFETCH(QString, message);
        open(10);
        // setText on the item changes the Ix cell directly, without going through an editor.
        if (!ix.isEmpty())
            grid->item(row, 0)->setText(ix);
        if (!message.isEmpty())
            ts->sink.expect(Result::Ok);
        // The click goes to the first-name cell of the chosen grid row.
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                          grid->visualRect(grid->model()->index(row, GridCol::Voornaam)).center());
        QCOMPARE(shown(), message.isEmpty() ? QStringList() : QStringList{message});
        if (!message.isEmpty())
            QCOMPARE(ts->sink.shown[0].kind, int(Information));
        // Another member's row with its own Ix says nothing.
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                          grid->visualRect(grid->model()->index(row == 3 ? 2 : 3, GridCol::Voornaam)).center());
        // The second click, on a row with its own valid Ix, adds no message to the one shown
        // before.
        QCOMPARE(shown().size(), message.isEmpty() ? 0 : 1);
    }

    // Member 2 gets "b5", member 7 "C9" and member 9 "A31", written raw past the checks, and
    // fill(1) puts them in the grid. copyBackAll upper-cases "b5" to "B5" and turns "A31" into
    // "A21", with one format message naming member 9 and two beeps.
    void copyBackAllNormalisesActie()
    {
        open(10);
        list().at(2).setRaw(MemberField::Actie, "b5");
        list().at(7).setRaw(MemberField::Actie, "C9");
        list().at(9).setRaw(MemberField::Actie, "A31");
        view->fill(1);
        ts->sink.expect(Result::Ok);
        view->copyBackAll();
        QCOMPARE(shown(), QStringList{"ActieStatus: 9 heeft verkeerd formaat" + Hint});
        QCOMPARE(ts->sink.beeps, 2);
        QCOMPARE(list().at(2).actie(), QStringLiteral("B5"));
        QCOMPARE(list().at(9).actie(), QStringLiteral("A21"));
        QCOMPARE(view->cellText(9, GridCol::Actie), QStringLiteral("A21"));
        // Member 1's one-character "X" leaves the following bytes of its Actie field as spaces in
        // the raw record; positions actie + 2 and actie + 3 are checked.
        const int actie = TLedenObj::field(MemberField::Actie).offset;
        QCOMPARE(char(list().at(1).data[size_t(actie + 2)]), ' ');
        QCOMPARE(char(list().at(1).data[size_t(actie + 3)]), ' ');
    }
};

QTEST_MAIN(TestMemberGrid)
#include "tst_membergrid.moc"
