// Qt's own dialogs speak Dutch: the program's file dialogs with Qt's Dutch translations installed.
#include "forms/common/QtFileDialogs.h"
#include "forms/shell/Translations.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>

using namespace tandemx;

namespace {

// Calls look(dialog) on the next file dialog that opens, then closes it with its cancel button.
void answerFileDialog(std::function<void(QFileDialog&)> look)
{
    // The timer is parented to the application so it outlives this function. It is started before
    // the blocking dialog call and then polls every 10 ms from inside the dialog's own event loop.
    auto* poll = new QTimer(qApp);
    poll->setInterval(10);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, look] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        // Ticks that come before the dialog is shown do nothing, and the next tick tries again.
        if (!dialog || !dialog->isVisible())
            return;
        // Scheduling deletion and stopping before anything else makes this handler act on one
        // dialog only, even if look or the click spins the event loop.
        poll->deleteLater();
        poll->stop();
        look(*dialog);
        auto* box = dialog->findChild<QDialogButtonBox*>();
        QVERIFY(box);
        // Cancel makes the dialog return no file, and the test checks for that.
        QTest::mouseClick(box->button(QDialogButtonBox::Cancel), Qt::LeftButton);
    });
    poll->start();
}

QString buttonText(QFileDialog& dialog, QDialogButtonBox::StandardButton which)
{
    auto* box = dialog.findChild<QDialogButtonBox*>();
    // A missing button box or a missing button gives an empty text, so the comparison fails
    // instead of crashing.
    return box && box->button(which) ? box->button(which)->text() : QString();
}

} // namespace

class TestTranslations : public QObject {
    Q_OBJECT
private slots:
    void missingTranslationsAreReportedAndChangeNothing();
    void fileDialogsSpeakDutch_data();
    void fileDialogsSpeakDutch();
};

void TestTranslations::missingTranslationsAreReportedAndChangeNothing()
{
    QTemporaryDir empty;
    // An empty folder holds no Dutch file, so installing must fail and leave the English text in
    // place. QTest runs slots in declaration order, so this runs before the Dutch test installs
    // the translations for the whole application.
    QVERIFY(!installDutchQtTranslations(*qApp, empty.path()));
    QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QString("Cancel"));
}

void TestTranslations::fileDialogsSpeakDutch_data()
{
    QTest::addColumn<bool>("save");
    QTest::addColumn<QString>("accept");
    // The ampersand marks the mnemonic letter, which Qt keeps in the button text.
    QTest::newRow("open") << false << "&Openen";
    QTest::newRow("save") << true << "Op&slaan";
}

void TestTranslations::fileDialogsSpeakDutch()
{
    QFETCH(bool, save);
    QFETCH(QString, accept);
    // The translations must be installed (qt6-translations-l10n): without them this fails.
    static const bool installed = installDutchQtTranslations(*qApp);
    // The installation above is static, so both data rows share one attempt; a failure names the
    // folder that was searched.
    QVERIFY2(installed, qPrintable("qtbase_nl.qm not found in " + qtTranslationsPath()));

    QTemporaryDir dir;
    QtFileDialogs files;
    FileDialogs::Request request{"Open", "*.tdm", "Tandem bestand (*.tdm)", "tdm", dir.path()};
    QString cancel, acceptText;
    bool seen = false;
    answerFileDialog([&](QFileDialog& dialog) {
        seen = true;
        cancel = buttonText(dialog, QDialogButtonBox::Cancel);
        acceptText = buttonText(dialog, save ? QDialogButtonBox::Save : QDialogButtonBox::Open);
    });
    // This blocks until the poll started above clicks Cancel, so chosen must be empty.
    const auto chosen = save ? files.saveFile(request) : files.openFile(request);
    QVERIFY(seen);
    QVERIFY(!chosen);
    QCOMPARE(cancel, QString("Annuleren"));
    QCOMPARE(acceptText, accept);
}

QTEST_MAIN(TestTranslations)
#include "tst_translations.moc"
