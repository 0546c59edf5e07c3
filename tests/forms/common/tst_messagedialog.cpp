// The message dialog: captions, icons, buttons, default and cancel buttons, keys, layout.
#include "forms/TestSupport.h"
#include "forms/common/MessageDialog.h"
#include "forms/common/QtMessageSink.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QTimer>
#include <QtTest>

using namespace tandemx;

namespace {

// Runs the dialog modally and lets action act on it once it is up; returns the dialog's result.
int runModal(MessageDialog& dialog, const std::function<void()>& action)
{
    // The zero-delay timer fires only after exec() below has started the dialog's event loop, so
    // the action always meets a dialog that is already shown; with the dialog as context object,
    // the call is dropped if the dialog no longer exists.
    QTimer::singleShot(0, &dialog, action);
    // A dialog the action failed to close must not hang the test.
    QTimer::singleShot(5000, &dialog, [&dialog] { dialog.done(-1); });
    // exec() returns the value given to done(), so a dialog still open after five seconds ends
    // with -1, which fails any comparison against a real button result instead of hanging the
    // test.
    return dialog.exec();
}

// Key clicks go to the focus widget, usually a button; when nothing has focus they go to the
// dialog itself, so Enter and Escape still reach the dialog's own key handling.
QWidget* keyTarget(MessageDialog& dialog) { return dialog.focusWidget() ? dialog.focusWidget() : &dialog; }

} // namespace

// Qt Test class: each private slot is a test, and a slot ending in _data supplies the rows that
// QFETCH reads in the slot of the same name.
class TstBericht : public QObject {
    Q_OBJECT

private slots:
    // Runs once before every test; the "plain" row expects this display name as its caption.
    void initTestCase() { QApplication::setApplicationDisplayName(QStringLiteral("Tennis Programma TandemX")); }

    // Kinds 0 to 4 each map to a caption and a QStyle::StandardPixmap stored as an int; kind 4
    // shows no icon and falls back to the display name.
    void captionAndIconByKind_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<int>("icon"); // -1: none
        QTest::newRow("warning") << 0 << "Waarschuwing" << int(QStyle::SP_MessageBoxWarning);
        QTest::newRow("error") << 1 << "Fout" << int(QStyle::SP_MessageBoxCritical);
        QTest::newRow("information") << 2 << "Informatie" << int(QStyle::SP_MessageBoxInformation);
        QTest::newRow("question") << 3 << "Bevestig" << int(QStyle::SP_MessageBoxQuestion);
        QTest::newRow("plain") << 4 << "Tennis Programma TandemX" << -1;
    }

    // Without an icon the text starts at the left margin. With an icon, a 32 by 32 image sits at
    // the margins and the text moves right by the icon width plus one spacing, aligned with the
    // icon's top.
    void captionAndIconByKind()
    {
        QFETCH(int, kind);
        QFETCH(QString, caption);
        QFETCH(int, icon);
        MessageDialog dialog(QStringLiteral("Bestand bestaat niet : club.cfg"), kind, Btn::OK, 0);
        QCOMPARE(dialog.windowTitle(), caption);
        const auto* text = dialog.findChild<QLabel*>(QStringLiteral("Bericht"));
        QVERIFY(text);
        QCOMPARE(text->text(), QStringLiteral("Bestand bestaat niet : club.cfg"));
        const auto* image = dialog.findChild<QLabel*>(QStringLiteral("Image"));
        const auto& m = dialog.metrics();
        if (icon < 0) {
            QVERIFY(!image);
            QCOMPARE(text->x(), m.hMargin);
            return;
        }
        QVERIFY(image);
        QCOMPARE(image->geometry(), QRect(m.hMargin, m.vMargin, 32, 32));
        const QImage expected = dialog.style()->standardIcon(QStyle::StandardPixmap(icon)).pixmap(32, 32).toImage();
        QCOMPARE(image->pixmap().toImage(), expected);
        QCOMPARE(text->x(), m.hMargin + m.hSpacing + 32);
        QCOMPARE(text->y(), m.vMargin);
    }

    // 0x1FFF sets the 13 low bits, one for each button, and the row is expected to list them in
    // bit order. The names are object names; captions carry the & accelerators, and Breek's
    // caption reads "&Afbreken".
    void buttonsInBitOrder()
    {
        MessageDialog dialog(QStringLiteral("Alle knoppen"), Question, 0x1FFF, 0);
        const QStringList names{"Bij",     "Af",      "Ja",    "Nee",       "OK",       "Schrap", "Breek",
                                "Opnieuw", "Negeren", "Alles", "Alles Nee", "Alles Ja", "Help"};
        const QStringList captions{"&Bij",           "&Af",           "&Ja",      "&Nee",    "OK",
                                   "Schrap",         "&Afbreken",     "&Opnieuw", "&Negeer", "&Alle",
                                   "N&ee voor Alle", "J&a voor Alle", "&Help"};
        const auto& m = dialog.metrics();
        const auto& row = dialog.buttonRow();
        QCOMPARE(int(row.size()), 13);
        // The row holds 13 buttons and 12 gaps and is centred in the dialog. For example, width 75
        // and spacing 6 would give 13*75 + 12*6 = 1047. The row's top lies below the 32-pixel icon
        // block plus margin and spacing.
        const int rowWidth = 13 * m.buttonWidth + 12 * m.buttonSpacing;
        for (int i = 0; i < 13; ++i) {
            QCOMPARE(row[size_t(i)]->objectName(), names[i]);
            QCOMPARE(row[size_t(i)]->text(), captions[i]);
            QCOMPARE(row[size_t(i)]->geometry(),
                     QRect((dialog.width() - rowWidth) / 2 + i * (m.buttonWidth + m.buttonSpacing),
                           32 + m.vMargin + m.vSpacing, m.buttonWidth, m.buttonHeight));
        }
        // The button row is wider than the text: it sets the width.
        QCOMPARE(dialog.width(), rowWidth + 2 * m.hMargin);
        // The height counts only the 32-pixel icon as the top block, so the one-line text must fit
        // within it.
        QCOMPARE(dialog.height(), 32 + m.buttonHeight + m.vSpacing + 2 * m.vMargin);
        // When every button is present, OK is the default for Enter and Schrap is the cancel
        // button for Escape.
        QCOMPARE(dialog.defaultButton()->objectName(), QStringLiteral("OK"));
        QVERIFY(dialog.defaultButton()->isDefault());
        QCOMPARE(dialog.cancelButton()->objectName(), QStringLiteral("Schrap"));
    }

    // Each row pins which button Enter or Escape picks for one button set; the results use the
    // numbers that clickReturnsTheButtonsResult assigns to each button, e.g. 6 for Ja, 7 for Nee
    // and 2 for Schrap.
    void keys_data()
    {
        QTest::addColumn<int>("buttons");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("result");
        QTest::newRow("OK: Enter") << int(Btn::OK) << int(Qt::Key_Return) << 1;
        QTest::newRow("OK: Escape") << int(Btn::OK) << int(Qt::Key_Escape) << 1;
        QTest::newRow("Ja/Nee: Enter") << int(Btn::JaNee) << int(Qt::Key_Return) << 6;
        QTest::newRow("Ja/Nee: keypad Enter") << int(Btn::JaNee) << int(Qt::Key_Enter) << 6;
        QTest::newRow("Ja/Nee: Escape") << int(Btn::JaNee) << int(Qt::Key_Escape) << 7;
        QTest::newRow("Ja/Nee: n") << int(Btn::JaNee) << int(Qt::Key_N) << 7;
        QTest::newRow("Ja/Nee/Schrap: Escape") << int(Btn::JaNee | Btn::Schrap) << int(Qt::Key_Escape) << 2;
        QTest::newRow("OK/Schrap: Enter") << int(Btn::OK | Btn::Schrap) << int(Qt::Key_Return) << 1;
        QTest::newRow("OK/Schrap: Escape") << int(Btn::OK | Btn::Schrap) << int(Qt::Key_Escape) << 2;
        QTest::newRow("Af/Schrap: Enter") << int(Btn::Af | Btn::Schrap) << int(Qt::Key_Return) << 7;
        QTest::newRow("Afbreken/Opnieuw: Enter") << int(Btn::Breek | Btn::Opnieuw) << int(Qt::Key_Return) << 4;
        QTest::newRow("Afbreken/Opnieuw: Escape") << int(Btn::Breek | Btn::Opnieuw) << int(Qt::Key_Escape) << 1;
        QTest::newRow("OK/Help: Escape") << int(Btn::OK | Btn::Help) << int(Qt::Key_Escape) << 1;
    }

    // The key is sent inside the running modal loop, and the dialog's exec() result is compared
    // with the row.
    void keys()
    {
        QFETCH(int, buttons);
        QFETCH(int, key);
        QFETCH(int, result);
        MessageDialog dialog(QStringLiteral("Doorgaan?"), Question, uint16_t(buttons), 0);
        QCOMPARE(runModal(dialog, [&] { QTest::keyClick(keyTarget(dialog), Qt::Key(key)); }), result);
    }

    // 0x0FFF is every button except Help (bit 12), because Help does not close the dialog. Bij
    // shares 6 with Ja, and Af shares 7 with Nee.
    void clickReturnsTheButtonsResult()
    {
        const std::pair<const char*, int> expected[] = {
            {"Bij", 6},   {"Af", 7},      {"Ja", 6},      {"Nee", 7},   {"OK", 1},        {"Schrap", 2},
            {"Breek", 3}, {"Opnieuw", 4}, {"Negeren", 5}, {"Alles", 8}, {"Alles Nee", 9}, {"Alles Ja", 10},
        };
        for (const auto& [name, result] : expected) {
            MessageDialog dialog(QStringLiteral("Kies"), Question, 0x0FFF, 0);
            auto* button = dialog.findChild<QPushButton*>(QString::fromLatin1(name));
            QVERIFY(button);
            QCOMPARE(runModal(dialog, [button] { QTest::mouseClick(button, Qt::LeftButton); }), result);
        }
    }

    // Closing without a button yields 2, the Schrap result, even though this button set has no
    // Schrap.
    void closeBoxReturnsCancel()
    {
        MessageDialog dialog(QStringLiteral("Doorgaan?"), Question, Btn::JaNee, 0);
        QCOMPARE(runModal(dialog, [&] { dialog.close(); }), 2);
    }

    // Help passes the context given to the constructor (42) to onHelp and leaves exec() running;
    // the Escape that follows then ends the dialog with 1, as in the OK/Help row of keys.
    void helpOpensTheContextAndStaysOpen()
    {
        QList<int> contexts;
        MessageDialog dialog(QStringLiteral("Hulp nodig?"), Information, Btn::OK | Btn::Help, 42);
        dialog.onHelp = [&](int context) { contexts << context; };
        bool stillOpen = false;
        const int result = runModal(dialog, [&] {
            QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("Help")), Qt::LeftButton);
            stillOpen = dialog.isVisible();
            QTest::keyClick(keyTarget(dialog), Qt::Key_Escape);
        });
        QVERIFY(stillOpen);
        QCOMPARE(contexts, QList<int>{42});
        QCOMPARE(result, 1);
    }

    // A lone CR becomes LF, an LF CR or CR LF pair collapses into one LF, and two CRs give two
    // LFs.
    void lineBreaks_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("shown");
        QTest::newRow("CR") << "Sluit eerst alle vensters,\rdan Nieuw openen"
                            << "Sluit eerst alle vensters,\ndan Nieuw openen";
        QTest::newRow("LF CR") << "Aantal banen  is geen geldig getal\n\r corrigeer (zonodig) invoer"
                               << "Aantal banen  is geen geldig getal\n corrigeer (zonodig) invoer";
        QTest::newRow("CR LF") << "Te veel banen gekozen\r\n Aantal wordt aangepast... "
                               << "Te veel banen gekozen\n Aantal wordt aangepast... ";
        QTest::newRow("two breaks") << "a\r\rb"
                                    << "a\n\nb";
    }

    void lineBreaks()
    {
        QFETCH(QString, text);
        QFETCH(QString, shown);
        MessageDialog dialog(text, Error, Btn::OK, 0);
        const auto* label = dialog.findChild<QLabel*>(QStringLiteral("Bericht"));
        QCOMPARE(label->text(), shown);
        // Lines are the breaks plus one, so "a\n\nb" has 3. The label height must be within half a
        // line spacing of lines times the line spacing.
        const int lines = int(shown.count(u'\n')) + 1;
        // One text line per break.
        const int lineHeight = QFontMetrics(dialog.font()).lineSpacing();
        QVERIFY2(qAbs(label->height() - lines * lineHeight) < lineHeight / 2,
                 qPrintable(QString::number(label->height())));
    }

    // Sixty copies of a 30-character phrase make 1800 characters, far too long for one line: the
    // label must wrap at no more than half the screen width, within 30 character widths of that
    // limit, and grow taller than three character heights.
    void longTextWrapsAtHalfTheScreenAndIsCentred()
    {
        QString text;
        for (int i = 0; i < 60; ++i)
            text += QStringLiteral("Geen oplossing gemengd-tandem ");
        MessageDialog dialog(text, Error, Btn::OK, 0);
        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        const auto* label = dialog.findChild<QLabel*>(QStringLiteral("Bericht"));
        const auto& m = dialog.metrics();
        QVERIFY(label->width() <= screen.width() / 2);
        QVERIFY(label->width() > screen.width() / 2 - 30 * m.charWidth);
        QVERIFY(label->height() > 3 * m.charHeight);
        // The text sets the size: it ends one margin from the right, the buttons follow below it.
        QCOMPARE(label->geometry().right() + 1 + m.hMargin, dialog.width());
        const auto* ok = dialog.findChild<QPushButton*>(QStringLiteral("OK"));
        QCOMPARE(ok->y(), label->height() + m.vMargin + m.vSpacing);
        QCOMPARE(dialog.height(), ok->geometry().bottom() + 1 + m.vMargin);
        // The single OK button is centred under the text, and the whole dialog is centred on the
        // primary screen.
        QCOMPARE(ok->x(), (dialog.width() - m.buttonWidth) / 2);
        QCOMPARE(dialog.pos(),
                 QPoint(screen.width() / 2 - dialog.width() / 2, screen.height() / 2 - dialog.height() / 2));
    }

    // Through the desktop sink, ask() shows a Question ("Bevestig") dialog, and Escape turns it
    // into false. showMessageNo with number 3 puts the file name after "Bestand bestaat niet : "
    // under the Error caption.
    void desktopSinkShowsTheDialog()
    {
        QString caption, text;
        // The hook receives each MessageDialog as it is shown; here it records the caption and
        // text and queues an Escape so the modal loop ends.
        ModalHooks hooks;
        hooks.onShow<MessageDialog>([&](MessageDialog& dialog) {
            caption = dialog.windowTitle();
            text = dialog.findChild<QLabel*>(QStringLiteral("Bericht"))->text();
            QTimer::singleShot(0, &dialog, [&dialog] { QTest::keyClick(keyTarget(dialog), Qt::Key_Escape); });
        });
        QtMessageSink sink;
        sink.setModalHooks(hooks);
        Messages messages(sink);
        QVERIFY(!messages.ask(QStringLiteral("Bestand opslaan?")));
        QCOMPARE(caption, QStringLiteral("Bevestig"));
        QCOMPARE(text, QStringLiteral("Bestand opslaan?"));

        messages.showMessageNo(QStringLiteral("leden.tdm"), 3, 0, 0);
        QCOMPARE(caption, QStringLiteral("Fout"));
        QCOMPARE(text, QStringLiteral("Bestand bestaat niet : leden.tdm"));

        // The sink hands its help to every message: "&Help" opens the message's own context.
        QList<int> contexts;
        sink.setHelp([&](int context) { contexts << context; });
        // This hook clicks Help and then presses Escape inside the modal loop, so the help
        // callback fires before the dialog closes.
        hooks.onShow<MessageDialog>([](MessageDialog& dialog) {
            QTimer::singleShot(0, &dialog, [&dialog] {
                QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("Help")), Qt::LeftButton);
                QTest::keyClick(keyTarget(dialog), Qt::Key_Escape);
            });
        });
        // Escape on OK|Help returns 1, the same result the keys test expects for that set.
        QCOMPARE(messages.showBericht(QStringLiteral("Hulp nodig?"), Information, Btn::OK | Btn::Help, 42), 1);
        QCOMPARE(contexts, QList<int>{42});
    }

    // A message belongs to the window the user works in and stands over its middle; the main window
    // (the sink's own) only when no window of the program is active.
    void messageBelongsToTheWindowInUse()
    {
        // The main window and a separate top-level window owned by it overlap, so the two centres
        // tell them apart.
        QWidget main;
        main.setObjectName(QStringLiteral("Tandem12X"));
        main.setGeometry(20, 20, 500, 400); // both on the screen of the offscreen platform (800 x 800)
        QWidget overview(&main, Qt::Window);
        overview.setObjectName(QStringLiteral("TResultsForm"));
        overview.setGeometry(300, 150, 450, 380);
        main.show();
        overview.show();
        // The overview must be exposed before it can be activated in the cases below.
        QVERIFY(QTest::qWaitForWindowExposed(&overview));

        QtMessageSink sink;
        sink.setParent(&main);
        ModalHooks hooks;
        sink.setModalHooks(hooks);
        QWidget* owner = nullptr;
        QPoint centre;
        hooks.onShow<MessageDialog>([&](MessageDialog& dialog) {
            owner = dialog.parentWidget();
            centre = dialog.frameGeometry().center();
            QTimer::singleShot(0, &dialog, [&dialog] { QTest::keyClick(keyTarget(dialog), Qt::Key_Return); });
        });
        struct Case {
            QWidget* active;
            QWidget* expected;
        };
        // The active window owns the message; with no active window (nullptr), the sink's parent,
        // main, owns it.
        for (const Case& c : {Case{&overview, &overview}, Case{&main, &main}, Case{nullptr, &main}}) {
            if (c.active) {
                c.active->activateWindow();
                QVERIFY(QTest::qWaitForWindowActive(c.active));
            }
            // Sets the application's active window to the case's value, including none for the
            // nullptr case.
            QApplication::setActiveWindow(c.active);
            owner = nullptr;
            QCOMPARE(sink.showBericht(QStringLiteral("Wijziging niet gelukt"), Error, Btn::OK, 0), int(Result::Ok));
            QCOMPARE(owner, c.expected);
            const QPoint expected = c.expected->frameGeometry().center();
            // A tolerance of two pixels covers halving odd widths and heights.
            QVERIFY2(qAbs(centre.x() - expected.x()) <= 2
                         && qAbs(centre.y() - expected.y()) <= 2, // rounding of odd sizes
                     qPrintable(QStringLiteral("%1,%2 for %3,%4")
                                    .arg(centre.x())
                                    .arg(centre.y())
                                    .arg(expected.x())
                                    .arg(expected.y())));
        }

        // Over a window at the screen's edge the message stays wholly on the screen.
        const QRect screen = overview.screen()->availableGeometry();
        // Placed near the bottom-right of the available area, so a dialog centred on it would
        // extend past the screen unless it is moved back inside.
        overview.move(screen.right() - 100, screen.bottom() - 60);
        overview.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&overview));
        QApplication::setActiveWindow(&overview);
        QRect placed;
        hooks.onShow<MessageDialog>([&](MessageDialog& dialog) {
            placed = dialog.frameGeometry();
            QTimer::singleShot(0, &dialog, [&dialog] { QTest::keyClick(keyTarget(dialog), Qt::Key_Return); });
        });
        sink.showBericht(QStringLiteral("Wegschrijven van club.tdm niet gelukt"), Error, Btn::OK, 0);
        // The whole frame, not just its centre, must lie inside the available screen area.
        QVERIFY2(screen.contains(placed),
                 qPrintable(QStringLiteral("%1,%2 %3x%4")
                                .arg(placed.x())
                                .arg(placed.y())
                                .arg(placed.width())
                                .arg(placed.height())));
    }
};

// QTEST_MAIN supplies main(), which creates the application and runs every private slot in order;
// the moc include is needed because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TstBericht)
#include "tst_messagedialog.moc"
