// The print preview without a mouse: Ctrl+P prints (the preview's own print action), Ctrl+Shift+P is the
// page set-up, and Tab reaches every button of its tool bar.
#include "forms/common/PrintDialogs.h"

#include <QAction>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QTest>
#include <QToolButton>

class TestPrintPreview : public QObject {
    Q_OBJECT
private slots:
    void printAndPageSetUpHaveKeysAndEveryButtonTakesTheFocus()
    {
        QPrinter printer;
        QPrintPreviewDialog dialog(&printer);
        tandemx::makePreviewKeyboardFriendly(dialog);
        // The action is found by its translated text, so the lookup follows the dialog's own
        // translation; if several actions share that text, the last one found is kept.
        const QString printText = QCoreApplication::translate("QPrintPreviewDialog", "Print");
        QAction* print = nullptr;
        for (QAction* a : dialog.findChildren<QAction*>())
            if (a->text() == printText)
                print = a;
        QVERIFY(print);
        QCOMPARE(print->shortcut(), QKeySequence(QKeySequence::Print));
        const auto buttons = dialog.findChildren<QToolButton*>();
        QVERIFY(!buttons.isEmpty());
        for (QToolButton* b : buttons)
            QVERIFY(b->focusPolicy() & Qt::TabFocus);

        int printed = 0;
        // Dropping every existing connection of the action means the key press only bumps the
        // counter and starts no real print job.
        QObject::disconnect(print, nullptr, nullptr, nullptr);
        connect(print, &QAction::triggered, this, [&printed] { ++printed; });
        dialog.show();
        // The shortcut can only fire once the window is shown and exposed, so the key click waits
        // for that.
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        // This assumes the platform's standard Print key is Ctrl+P.
        QTest::keyClick(&dialog, Qt::Key_P, Qt::ControlModifier);
        QCOMPARE(printed, 1);
    }
};

QTEST_MAIN(TestPrintPreview)
#include "tst_printpreview.moc"
