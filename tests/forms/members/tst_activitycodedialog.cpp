// The small Actie-code editor: it starts from what a code means, writes the code for "speelt vanaf
// ronde", "tot en met ronde" and "hoogstens .. ronden", refuses OK while no code holds the wish, and from
// the member grid's Actie column it writes the code into the member.
#include "forms/TestSupport.h"
#include "forms/members/ActivityCodeDialog.h"
#include "forms/members/MemberView.h"
#include "records/MemberOps.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTimer>

using namespace tandemx;

namespace {

void toggle(QWidget& d, const char* box)
{
    auto* b = d.findChild<QCheckBox*>(box);
    b->setFocus();
    QTest::keyClick(b, Qt::Key_Space);
}

void setValue(QWidget& d, const char* spin, int value)
{
    auto* s = d.findChild<QSpinBox*>(spin);
    s->setFocus();
    s->selectAll();
    QTest::keyClicks(s, QString::number(value));
}

} // namespace

class TestActivityCodeDialog : public QObject {
    Q_OBJECT
private slots:
    void writesTheCodeOfTheWishAndRefusesWhatNoCodeHolds();
    void theGridsActieColumnTakesTheChosenCode();
};

void TestActivityCodeDialog::writesTheCodeOfTheWishAndRefusesWhatNoCodeHolds()
{
    ActivityCodeDialog d;
    d.setCode("42");
    d.show();
    QVERIFY(d.findChild<QCheckBox*>("VanafBox")->isChecked());
    QCOMPARE(d.findChild<QSpinBox*>("VanafEdit")->value(), 3);
    QCOMPARE(d.findChild<QSpinBox*>("HoogstensEdit")->value(), 4);
    QVERIFY(d.findChild<QLabel*>("CodeLabel")->text().contains("hoogstens 4 ronden, speelt vanaf ronde 3"));
    auto* ok = d.findChild<QPushButton*>("OkBtn");
    QVERIFY(ok->isEnabled());

    toggle(d, "HoogstensBox"); // from round 3 without a limit: no code can say it
    QVERIFY(!ok->isEnabled());
    QVERIFY(d.findChild<QLabel*>("CodeLabel")->text().contains("Herplannen vanaf ronde"));
    QVERIFY(d.code().isEmpty());

    toggle(d, "TotBox");
    setValue(d, "TotEdit", 4);
    QVERIFY(ok->isEnabled());
    QCOMPARE(d.code(), QString("D2"));
    QTest::mouseClick(ok, Qt::LeftButton);
    QCOMPARE(d.result(), int(QDialog::Accepted));
}

void TestActivityCodeDialog::theGridsActieColumnTakesTheChosenCode()
{
    test::TestState ts;
    MemberList list;
    for (int i = 1; i <= 3; ++i)
        list.append(makeMemberRecord(i, 10 + i, "h", "X"));
    ts.state.club.members = list;
    MemberView view(ts.state);
    view.resize(750, 430);
    view.layOut(750);
    view.fill(1);
    view.renumber();
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    ts.state.modalHooks.onShow<ActivityCodeDialog>([](ActivityCodeDialog& d) {
        QTimer::singleShot(0, &d, [&d] {
            toggle(d, "HoogstensBox");
            setValue(d, "HoogstensEdit", 3);
            QTest::mouseClick(d.findChild<QPushButton*>("OkBtn"), Qt::LeftButton);
        });
    });
    view.chooseActieCode(2);
    QCOMPARE(ts.state.club.members->at(2).actie(), QString("3"));
    QCOMPARE(ts.state.club.members->at(1).actie(), QString("X"));
}

QTEST_MAIN(TestActivityCodeDialog)
#include "tst_activitycodedialog.moc"
