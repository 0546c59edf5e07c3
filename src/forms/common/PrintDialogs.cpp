/*
 * Runs Qt's print preview and print dialog over the window the user works in. The preview gets its
 * remembered place, and its page requests go to the caller's painter. Its print action is rerouted
 * to close the preview and report the choice. Keyboard shortcuts are added before it runs modally.
 */
#include "forms/common/PrintDialogs.h"

#include "forms/common/WindowMemory.h"

#include <QAction>
#include <QCoreApplication>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QToolButton>

namespace tandemx {

void makePreviewKeyboardFriendly(QPrintPreviewDialog& dialog)
{
    // The preview's actions carry Qt's translated texts, so they are found with the same
    // translation lookup; actions with any other text are skipped by the continue.
    const QString printText = QCoreApplication::translate("QPrintPreviewDialog", "Print");
    const QString setupText = QCoreApplication::translate("QPrintPreviewDialog", "Page setup");
    for (QAction* action : dialog.findChildren<QAction*>()) {
        if (action->text() == printText)
            action->setShortcut(QKeySequence::Print);
        else if (action->text() == setupText)
            action->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_P));
        else
            continue;
        action->setShortcutContext(Qt::WindowShortcut);
        // The shortcut is added to the tooltip only when it is not there yet, so a second call
        // leaves the tooltip unchanged.
        if (!action->toolTip().contains(action->shortcut().toString(QKeySequence::NativeText)))
            action->setToolTip(action->toolTip() + QStringLiteral(" (")
                               + action->shortcut().toString(QKeySequence::NativeText) + QLatin1Char(')'));
    }
    for (QToolButton* button : dialog.findChildren<QToolButton*>())
        button->setFocusPolicy(Qt::TabFocus);
}

bool QtPrintDialogs::preview(QPrinter& printer, const QString& title, const std::function<void(QPrinter&)>& paint)
{
    // Shown over the active modal dialog or active window, or with no parent when the program has
    // no active window.
    QPrintPreviewDialog dialog(&printer, workingWindow(nullptr));
    dialog.setObjectName(QStringLiteral("Afdrukvoorbeeld"));
    dialog.setWindowTitle(title);
    dialog.resize(800, 700);
    // The object name set above is the key under which the preview's place is stored and restored.
    rememberPlace(dialog, state_);
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog, [&paint](QPrinter* p) { paint(*p); });

    // The preview's print button goes on with this printout: the system's print dialog for a printer
    // or the file name for a PDF file come after the preview, from the caller. (Left to itself the
    // preview would print on its own.)
    bool chosen = false;
    const QString printText = QCoreApplication::translate("QPrintPreviewDialog", "Print");
    for (QAction* action : dialog.findChildren<QAction*>()) {
        if (action->text() != printText)
            continue;
        QObject::disconnect(action, SIGNAL(triggered(bool)), &dialog, SLOT(_q_print()));
        // chosen is captured by reference, which holds because exec below runs the dialog to its
        // end before this function returns.
        QObject::connect(action, &QAction::triggered, &dialog, [&dialog, &chosen] {
            chosen = true;
            dialog.accept();
        });
    }
    makePreviewKeyboardFriendly(dialog);
    dialog.exec();
    // Closing the preview any other way leaves chosen false.
    return chosen;
}

bool QtPrintDialogs::printDialog(QPrinter& printer)
{
    QPrintDialog dialog(&printer, workingWindow(nullptr));
    dialog.setObjectName(QStringLiteral("PrintDialog"));
    return dialog.exec() == QDialog::Accepted;
}

} // namespace tandemx
