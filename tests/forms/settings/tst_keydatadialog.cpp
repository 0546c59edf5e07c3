// The key-data dialog driven through its real widgets: typing, Enter, the games box, OK and cancel.
#include "forms/TestSupport.h"
#include "forms/settings/KeyDataDialog.h"

#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

using namespace tandemx;
using tandemx::test::TestState;

namespace {

// Expected report for 30 typed in the rounds field (Edit3); both the Enter check and the OK check
// produce exactly this text, so two data tables share it.
const QString TooLarge30 = QStringLiteral("Aantal te groot 30 bestaat niet\n\r corrigeer (zonodig) invoer");
// Expected only when OK closes the dialog after the games box was switched on;
// switchingGamesOnAsksForARestart also checks that it is an Information box with an OK button.
const QString Restart = QStringLiteral("Voor het activeren van Matches\rHet programma opnieuw starten");

// A club with a member list and default key data, saved beside a member file in a temporary folder.
struct TestClub {
    // Holds both the member file name and the .cfg beside it, so each TestClub starts with no
    // key-data file, and configPath() tells whether OK wrote one.
    QTemporaryDir dir;
    TestState ts;
    // Binds to ts.state; ts is declared before this reference, so the object it refers to is
    // already constructed when the reference is initialised.
    AppState& state = ts.state;

    TestClub()
    {
        // A member list must exist: with members reset, ShowConfig shows only a warning and no
        // dialog (see noMemberListNoDialog).
        state.club.members.emplace();
        state.club.memberFileName = dir.filePath(QStringLiteral("club.tdm"));
        // Fills the default key data that the tests read through config->keyData; the defaults
        // give 24 members, 4 doubles rounds and 2 mixed rounds, as the field texts in
        // showsTheKeyData show.
        setDefaults(state);
    }
    QString configPath() const { return dir.filePath(QStringLiteral("club.cfg")); }
    QByteArray configFile() const
    {
        QFile f(configPath());
        // An absent or unreadable file yields an empty array.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
};

// The dialog shown without a modal loop, so the test types into it step by step.
struct OpenDialog {
    KeyDataDialog dialog;

    explicit OpenDialog(AppState& state) : dialog(state)
    {
        // Loads the key data into the edits and boxes before showing; every field text checked in
        // the tests comes from this call.
        dialog.fillControls();
        dialog.show();
        // The dialog must be the active window for QTest key clicks to reach its focused widget; a
        // timeout records a failure through qFail, but the constructor still returns.
        QApplication::setActiveWindow(&dialog);
        if (!QTest::qWaitForWindowActive(&dialog))
            QTest::qFail("key-data dialog not active", __FILE__, __LINE__);
    }
    // Edits are found by the object name "Edit" plus the tag, 1 to 8; an unknown name gives
    // nullptr, which showsTheKeyData checks with QVERIFY before use.
    QLineEdit* edit(int tag) { return dialog.findChild<QLineEdit*>(QStringLiteral("Edit%1").arg(tag)); }
    QCheckBox* box(const char* name) { return dialog.findChild<QCheckBox*>(QString::fromLatin1(name)); }
    QPushButton* button(const char* name) { return dialog.findChild<QPushButton*>(QString::fromLatin1(name)); }

    // Replaces the field's text by typing, then presses Enter in it.
    void enter(int tag, const QString& text)
    {
        QLineEdit* e = edit(tag);
        e->setFocus();
        // Ctrl+A selects the whole text so that the typed characters replace it rather than being
        // appended.
        QTest::keyClick(e, Qt::Key_A, Qt::ControlModifier);
        // keyClicks with an empty string types nothing, so Delete on the selection is what clears
        // the field, as in the "empty code" row.
        if (text.isEmpty())
            QTest::keyClick(e, Qt::Key_Delete);
        else
            QTest::keyClicks(e, text);
        // Return triggers the dialog's check of this field and, when the value is accepted, moves
        // the focus on.
        QTest::keyClick(e, Qt::Key_Return);
    }
    // Clicks a check box on its indicator, where a user clicks.
    void click(QCheckBox* box) { QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2)); }
    // A dialog without a focus widget gives an empty name, so the comparisons fail instead of
    // dereferencing null.
    QString focusName() const { return dialog.focusWidget() ? dialog.focusWidget()->objectName() : QString(); }
};

// Reads a little-endian 16-bit value; casting each char to uint8_t first keeps a byte such as 0xFF
// from sign-extending. Example: bytes 0x11 0x00 give 17, the default options value.
int16_t i16At(const QByteArray& b, int offset) { return int16_t(uint8_t(b[offset]) | (uint8_t(b[offset + 1]) << 8)); }
int32_t i32At(const QByteArray& b, int offset)
{
    // Same little-endian order over four bytes: 0x18 0x00 0x00 0x00 give 24, the member count
    // stored at offset 37.
    return int32_t(uint32_t(uint8_t(b[offset])) | (uint32_t(uint8_t(b[offset + 1])) << 8)
                   | (uint32_t(uint8_t(b[offset + 2])) << 16) | (uint32_t(uint8_t(b[offset + 3])) << 24));
}

} // namespace

class TstConfigDial : public QObject {
    Q_OBJECT

private slots:
    void showsTheKeyData()
    {
        TestClub club;
        KeyData& kd = club.state.club.config->keyData;
        kd.clubName = "TC De Lob";
        kd.courts = 6;
        // Sets the combined options value 21 (bits 16, 4 and 1), which the three check boxes
        // checked below reflect.
        kd.options = 17 | 4;
        OpenDialog d(club.state);
        QCOMPARE(d.dialog.windowTitle(), QStringLiteral("Sleutel gegevens"));
        QCOMPARE(d.dialog.size(), QSize(530, 440));
        // Edits 2 to 4 keep the defaults, edit 5 shows the 6 set above, and edit 8 is empty
        // because games are not kept.
        const QStringList texts{"TC De Lob", "24", "4", "2", "6", "h", "d", ""};
        const QStringList hints{"Naam van de vereniging",        "Grootte van de club",      "Totaal aantal tandem",
                                "Totaal aantal gemengde tandem", "Aantal beschikbare banen", "Groepaanduiding (Heren)",
                                "Groepaanduiding (Dames)",       "Aantal matches voor tee"};
        for (int tag = 1; tag <= 8; ++tag) {
            QVERIFY(d.edit(tag));
            QCOMPARE(d.edit(tag)->text(), texts[tag - 1]);
            QCOMPARE(d.edit(tag)->toolTip(), hints[tag - 1]);
        }
        // Games are not kept: no matches field.
        QVERIFY(!d.box("GamesBox")->isChecked());
        QVERIFY(!d.edit(8)->isEnabled());
        QVERIFY(!d.dialog.findChild<QLabel*>(QStringLiteral("Label8"))->isEnabled());
        QCOMPARE(d.box("GamesBox")->text(), QStringLiteral("Aantal games of sets bijhouden"));
        QVERIFY(d.box("VeelWeinigBox")->isChecked());
        QVERIFY(!d.box("HelpmessBox")->isChecked());
        QVERIFY(d.box("BaancodeBox")->isChecked());
        QCOMPARE(d.button("OkBtn")->text(), QStringLiteral("O&k"));
        QCOMPARE(d.button("SchrapBtn")->text(), QStringLiteral("Schrap"));
        QCOMPARE(d.focusName(), QStringLiteral("Edit1"));
    }

    void enterMovesThroughTheFields_data()
    {
        QTest::addColumn<bool>("games");
        QTest::addColumn<QStringList>("order");
        // With games kept, the Enter chain passes through Edit8; without them, Edit7 hands the
        // focus straight to GamesBox.
        QTest::newRow("games kept") << true << QStringList{"Edit2", "Edit3", "Edit4", "Edit5",
                                                           "Edit6", "Edit7", "Edit8", "GamesBox"};
        QTest::newRow("no games") << false
                                  << QStringList{"Edit2", "Edit3", "Edit4", "Edit5", "Edit6", "Edit7", "GamesBox"};
    }

    void enterMovesThroughTheFields()
    {
        QFETCH(bool, games);
        QFETCH(QStringList, order);
        TestClub club;
        club.state.club.config->keyData.keepGames = games ? 1 : 0;
        OpenDialog d(club.state);
        for (const QString& next : order) {
            // Each Return goes to whatever holds the focus at that moment, so the loop follows the
            // dialog's own chain rather than fixed widgets.
            QTest::keyClick(d.dialog.focusWidget(), Qt::Key_Return);
            QCOMPARE(d.focusName(), next);
        }
        // Enter on a check box leaves the dialog open.
        QTest::keyClick(d.dialog.focusWidget(), Qt::Key_Return);
        QVERIFY(d.dialog.isVisible());
    }

    void enterChecksTheField_data()
    {
        QTest::addColumn<int>("tag");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message"); // empty: accepted
        QTest::addColumn<int>("lastErrorState");
        // Each row gives the field tag, the typed text, the expected message (empty means
        // accepted) and the lastErrorState the dialog leaves; accepted rows expect 0.
        QTest::newRow("30 rounds") << 3 << "30" << TooLarge30 << 13;
        QTest::newRow("24 rounds") << 3 << "24"
                                   << "" << 0;
        QTest::newRow("3 members") << 2 << "3"
                                   << "Aantal Leden = 0 : 3" << 2;
        QTest::newRow("0 courts") << 5 << "0"
                                  << "Aantal banen  is geen geldig getal\n\r corrigeer (zonodig) invoer" << 5;
        QTest::newRow("digit first") << 6 << "1h"
                                     << "Aanduiding foutief 1h heeft verkeerd formaat\n\r corrigeer (zonodig) invoer"
                                     << 2;
        QTest::newRow("empty code") << 7 << ""
                                    << "Aanduiding foutief  heeft verkeerd formaat\n\r corrigeer (zonodig) invoer" << 2;
        QTest::newRow("heren") << 6 << "heren"
                               << "" << 0;
    }

    void enterChecksTheField()
    {
        QFETCH(int, tag);
        QFETCH(QString, text);
        QFETCH(QString, message);
        QFETCH(int, lastErrorState);
        TestClub club;
        OpenDialog d(club.state);
        // A shown message box takes one queued answer, so an answer is queued only for rows that
        // expect a refusal.
        if (!message.isEmpty())
            club.ts.sink.expect(Result::Ok);
        d.enter(tag, text);
        QCOMPARE(club.ts.sink.texts(), message.isEmpty() ? QStringList() : QStringList{message});
        QCOMPARE(club.state.messages.lastErrorState, lastErrorState);
        // A refusal beeps exactly once; an accepted value beeps not at all. Accepted rows use tags
        // 3 and 6, whose focus then moves to Edit4 and Edit7.
        QCOMPARE(club.ts.sink.beeps, message.isEmpty() ? 0 : 1);
        // A refused field keeps the focus; an accepted one hands it on.
        QCOMPARE(d.focusName(),
                 message.isEmpty() ? QStringLiteral("Edit%1").arg(tag + 1) : QStringLiteral("Edit%1").arg(tag));
    }

    // A refused count or group code keeps "O&k" from closing and from writing the .cfg: the first
    // failing field is reported once more and gets the focus; a valid value then closes and saves.
    void okRefusesWhileAFieldFailsItsCheck_data()
    {
        QTest::addColumn<int>("tag");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("valid");
        QTest::newRow("30 rounds") << 3 << "30" << TooLarge30 << "20";
        QTest::newRow("99 courts") << 5 << "99"
                                   << "Aantal te groot 99 bestaat niet\n\r corrigeer (zonodig) invoer"
                                   << "12";
        QTest::newRow("0 courts") << 5 << "0"
                                  << "Aantal banen  is geen geldig getal\n\r corrigeer (zonodig) invoer"
                                  << "1";
        QTest::newRow("group code 2d") << 7 << "2d"
                                       << "Aanduiding foutief 2d heeft verkeerd formaat\n\r corrigeer (zonodig) invoer"
                                       << "Dam";
    }
    void okRefusesWhileAFieldFailsItsCheck()
    {
        QFETCH(int, tag);
        QFETCH(QString, typed);
        QFETCH(QString, message);
        QFETCH(QString, valid);
        TestClub club;
        OpenDialog d(club.state);
        // Snapshot of the key data, compared field by field after the refused OK.
        const KeyData before = club.state.club.config->keyData;
        // This answer is for the refusal on Enter; a second one is queued for the repeat that OK
        // produces.
        club.ts.sink.expect(Result::Ok);
        d.enter(tag, typed);
        QCOMPARE(club.ts.sink.texts(), QStringList{message});
        // The refused text stays in its field; OK from another field reports it once more, writes nothing.
        d.edit(1)->setFocus();
        club.ts.sink.expect(Result::Ok);
        QTest::mouseClick(d.button("OkBtn"), Qt::LeftButton);
        // The sink's texts accumulate, so the second identical entry is the one reported by OK.
        QCOMPARE(club.ts.sink.texts(), (QStringList{message, message}));
        QVERIFY(d.dialog.isVisible());
        QCOMPARE(d.focusName(), QStringLiteral("Edit%1").arg(tag));
        QCOMPARE(club.state.club.config->keyData.doublesRounds, before.doublesRounds);
        QCOMPARE(club.state.club.config->keyData.courts, before.courts);
        QCOMPARE(club.state.club.config->keyData.group2Code, before.group2Code);
        // A refused OK writes no .cfg at all, not merely an unchanged one.
        QVERIFY(!QFile::exists(club.configPath()));

        // setText without Enter: OK checks the field text itself, accepts the valid value and
        // saves.
        d.edit(tag)->setText(valid);
        QTest::mouseClick(d.button("OkBtn"), Qt::LeftButton);
        QCOMPARE(d.dialog.result(), int(QDialog::Accepted));
        // Still two messages, since a successful OK shows nothing further.
        QCOMPARE(club.ts.sink.shown.size(), size_t(2));
        const QByteArray file = club.configFile();
        // Reads the value back from the file: tag 3 as 32 bits at offset 41, tag 5 as 16 bits at
        // 49, tag 7 as a length byte at 57 followed by the text. For "Dam", byte 57 is 3 and bytes
        // 58 to 60 hold the letters.
        const QString stored = tag == 3 ? QString::number(i32At(file, 41))
            : tag == 5                  ? QString::number(i16At(file, 49))
                                        : QString::fromLatin1(file.mid(58, uint8_t(file[57])));
        QCOMPARE(stored, valid);
    }

    void mixedRoundsAreBoundedByTheDoublesRounds()
    {
        TestClub club;
        OpenDialog d(club.state);
        // With 20 doubles rounds taken, the mixed field then refuses 5 and accepts 4.
        d.enter(3, QStringLiteral("20"));
        QCOMPARE(d.focusName(), QStringLiteral("Edit4"));
        club.ts.sink.expect(Result::Ok);
        d.enter(4, QStringLiteral("5"));
        QCOMPARE(club.ts.sink.texts(),
                 QStringList{QStringLiteral("Aantal te groot 5 bestaat niet\n\r corrigeer (zonodig) invoer")});
        QCOMPARE(d.focusName(), QStringLiteral("Edit4"));
        d.enter(4, QStringLiteral("4"));
        // The only message is the refusal of 5; accepting 4 shows none.
        QCOMPARE(club.ts.sink.shown.size(), size_t(1));
        QCOMPARE(d.focusName(), QStringLiteral("Edit5"));
        // keyData() returns the values taken with Enter so far, before any OK.
        QCOMPARE(d.dialog.keyData().mixedRounds, 4);
    }

    void groupCodesAndClubNameAsTyped()
    {
        TestClub club;
        OpenDialog d(club.state);
        // Group codes are cut to three characters: "heren" is kept as "her" and "Dames" as "Dam".
        d.enter(6, QStringLiteral("heren"));
        d.enter(7, QStringLiteral("Dames"));
        // A refused code keeps the code taken before.
        club.ts.sink.expect(Result::Ok);
        // The refused "2d" leaves "Dam" in place.
        d.enter(7, QStringLiteral("2d"));

        QLineEdit* name = d.edit(1);
        name->setFocus();
        QTest::keyClicks(name, QStringLiteral("Caf"));
        // é has no Qt key code, so it is sent as event text; the key data then holds it as the
        // single byte 0xE9.
        QTest::sendKeyEvent(QTest::Click, name, Qt::Key_unknown, QStringLiteral("é"), Qt::NoModifier);
        // A character the key-data file cannot hold is not taken.
        QTest::sendKeyEvent(QTest::Click, name, Qt::Key_unknown, QStringLiteral("Ω"), Qt::NoModifier);
        QCOMPARE(name->text(), QStringLiteral("Café"));
        // Enter takes the club name into the key data that the comparisons below read.
        QTest::keyClick(name, Qt::Key_Return);

        QCOMPARE(d.dialog.keyData().group1Code, QByteArray("her"));
        QCOMPARE(d.dialog.keyData().group2Code, QByteArray("Dam"));
        QCOMPARE(d.dialog.keyData().clubName, QByteArray("Caf\xE9"));
        // One message in all: the refusal of "2d".
        QCOMPARE(club.ts.sink.shown.size(), size_t(1));
    }

    void gamesBoxSwitchesTheMatchesField()
    {
        TestClub club;
        // Stored before the dialog opens; the matches field shows it only while the games box is
        // checked.
        club.state.club.config->keyData.maxMatches = 12;
        OpenDialog d(club.state);
        QCheckBox* games = d.box("GamesBox");
        auto* label = d.dialog.findChild<QLabel*>(QStringLiteral("Label8"));
        // Checking the box enables Edit8 and its label and fills the field from the stored 12.
        d.click(games);
        QVERIFY(games->isChecked());
        QVERIFY(d.edit(8)->isEnabled());
        QVERIFY(label->isEnabled());
        QCOMPARE(d.edit(8)->text(), QStringLiteral("12"));

        games->setFocus();
        // Space toggles the focused box back off, which disables the field again and clears its
        // text.
        QTest::keyClick(games, Qt::Key_Space);
        QVERIFY(!games->isChecked());
        QVERIFY(!d.edit(8)->isEnabled());
        QVERIFY(!label->isEnabled());
        QVERIFY(d.edit(8)->text().isEmpty());

        // Left unchecked, OK stores no matches and needs no restart.
        QTest::mouseClick(d.button("OkBtn"), Qt::LeftButton);
        const QByteArray file = club.configFile();
        // Offset 51 holds the maximum matches and offset 61 the games flag; both are 0 here.
        QCOMPARE(i16At(file, 51), int16_t(0));
        QCOMPARE(i16At(file, 61), int16_t(0));
    }

    void switchingGamesOnAsksForARestart()
    {
        TestClub club;
        OpenDialog d(club.state);
        d.click(d.box("GamesBox"));
        // Enter in Edit8 accepts 10 and passes the focus to GamesBox, the next stop in the chain.
        d.enter(8, QStringLiteral("10"));
        QCOMPARE(d.focusName(), QStringLiteral("GamesBox"));
        // The answer for the restart notice that OK shows.
        club.ts.sink.expect(Result::Ok);
        QTest::mouseClick(d.button("OkBtn"), Qt::LeftButton);
        QCOMPARE(club.ts.sink.texts(), QStringList{Restart});
        QCOMPARE(club.ts.sink.shown[0].kind, int(Information));
        QCOMPARE(club.ts.sink.shown[0].buttons, Btn::OK);
        const QByteArray file = club.configFile();
        // The 10 from the matches field is stored at 51, and the games flag at 61 is now 1.
        QCOMPARE(i16At(file, 51), int16_t(10));
        QCOMPARE(i16At(file, 61), int16_t(1));
    }

    void newConfigurationWrittenAtOnce()
    {
        TestClub club;
        club.state.club.config.reset();
        bool cancelled = false;
        // The hook runs as the dialog is shown; singleShot(0) defers the click until the dialog's
        // modal loop processes events, so the click lands on a running dialog.
        club.state.modalHooks.onShow<KeyDataDialog>([](KeyDataDialog& dialog) {
            QTimer::singleShot(0, &dialog, [&dialog] {
                QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("OkBtn")), Qt::LeftButton);
            });
        });
        // ShowConfig returns true on OK and leaves the cancel callback uncalled.
        QVERIFY(ShowConfig(club.state, true, nullptr, [&] { cancelled = true; }));
        QVERIFY(club.state.club.configAccepted);
        QVERIFY(!cancelled);

        const QByteArray file = club.configFile();
        // 268 bytes: 65 bytes of key data, then the print settings compared below, so
        // PrintSettings::Size is 203.
        QCOMPARE(file.size(), 268);
        QCOMPARE(file.left(5), QByteArray(5, '\0')); // reserved, empty club name
        QCOMPARE(i32At(file, 37), 24);
        QCOMPARE(i32At(file, 41), 4);
        QCOMPARE(i32At(file, 45), 2);
        QCOMPARE(i16At(file, 49), int16_t(9));
        // MaxMatches: 1 in the defaults, but OK takes the empty matches field of a club without games as 0.
        QCOMPARE(i16At(file, 51), int16_t(0));
        // Each group code is a length byte followed by its characters: 1, then "h"; likewise 1,
        // then "d".
        QCOMPARE(file.mid(53, 2),
                 QByteArray("\x01"
                            "h"));
        QCOMPARE(file.mid(57, 2),
                 QByteArray("\x01"
                            "d"));
        QCOMPARE(i16At(file, 61), int16_t(0));
        QCOMPARE(i16At(file, 63), int16_t(17));
        // The tail must equal print-settings defaults built from the club's window font name and
        // size.
        QByteArray printDefaults(PrintSettings::Size, '\0');
        PrintSettings::defaults(club.state.club.windowFontName, int16_t(club.state.club.windowFontSize))
            .toBytes(reinterpret_cast<uint8_t*>(printDefaults.data()));
        QCOMPARE(file.mid(65), printDefaults);
    }

    void leavingWithoutOk_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("Escape") << "escape";
        QTest::newRow("Schrap") << "schrap";
        QTest::newRow("close box") << "close";
    }

    void leavingWithoutOk()
    {
        QFETCH(QString, how);
        TestClub club;
        // Set beforehand so the test can see that leaving without OK clears it.
        club.state.club.configAccepted = true;
        int cancelled = 0;
        club.state.modalHooks.onShow<KeyDataDialog>([how](KeyDataDialog& dialog) {
            // The timer takes the dialog as its context, so the queued steps are dropped if the
            // dialog is destroyed first.
            QTimer::singleShot(0, &dialog, [&dialog, how] {
                // A value taken with Enter is not kept when the dialog is left without OK.
                auto* rounds = dialog.findChild<QLineEdit*>(QStringLiteral("Edit3"));
                rounds->setText(QStringLiteral("7"));
                // Return takes 7 into the dialog's key data, so the check below shows that a taken
                // value is dropped, not only the typed text.
                QTest::keyClick(rounds, Qt::Key_Return);
                if (how == QLatin1String("escape"))
                    QTest::keyClick(dialog.focusWidget(), Qt::Key_Escape);
                else if (how == QLatin1String("schrap"))
                    QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("SchrapBtn")), Qt::LeftButton);
                else
                    dialog.close();
            });
        });
        // Each of the three ways ends with ShowConfig returning false and the cancel callback
        // called exactly once.
        QVERIFY(!ShowConfig(club.state, false, nullptr, [&] { ++cancelled; }));
        QCOMPARE(cancelled, 1);
        QVERIFY(!club.state.club.configAccepted);
        // 4 is the default from setDefaults; the taken 7 is gone.
        QCOMPARE(club.state.club.config->keyData.doublesRounds, 4);
        QVERIFY(!QFile::exists(club.configPath()));
    }

    void noMemberListNoDialog()
    {
        TestClub club;
        // Without a member list, ShowConfig shows a warning and returns false without showing the
        // dialog, so the hook's flag stays false.
        club.state.club.members.reset();
        bool shown = false;
        club.state.modalHooks.onShow<KeyDataDialog>([&](KeyDataDialog&) { shown = true; });
        club.ts.sink.expect(Result::Ok);
        QVERIFY(!ShowConfig(club.state, false, nullptr));
        QVERIFY(!shown);
        QCOMPARE(club.ts.sink.texts(), QStringList{QStringLiteral("Geen Ledenbestand geladen")});
        QCOMPARE(club.ts.sink.shown[0].kind, int(Warning));
        QCOMPARE(club.ts.sink.shown[0].buttons, Btn::OK);
    }
};

// QTEST_MAIN builds the QApplication that the widgets need and runs every private slot, each _data
// slot supplying the rows of its test.
QTEST_MAIN(TstConfigDial)
#include "tst_keydatadialog.moc"
