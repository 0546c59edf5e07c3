// "Herplannen vanaf ronde...": the dialog through its real fields and keys on an evening calculated in the
// set-up window, with two rounds played and typed: a member arrives, one leaves, a mixed round is added;
// the played rounds stay, the plan is taken over only after the question, and a refusal changes nothing.
#include "engine/ScheduleTables.h"
#include "forms/TestSupport.h"
#include "forms/schedule/ReplanDialog.h"
#include "forms/schedule/ScheduleSetupWindow.h"
#include "forms/shell/AppWiring.h"
#include "forms/shell/MainWindow.h"
#include "forms/shell/ScheduleWiring.h"
#include "matches/MatchScores.h"
#include "records/MemberOps.h"

#include <QAction>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>

using namespace tandemx;
using namespace tandemx::test;
using engine::Ladies;
using engine::Men;

namespace {

// 10 men and 10 ladies present, two men and a lady not; 3 doubles and 2 mixed rounds on 5 courts,
// calculated through the set-up window and accepted, with games typed for rounds 1 and 2.
struct PlayedEvening {
    // TestState owns the state and the message sink, which hands out the queued answers to
    // questions in the order they are asked.
    TestState t;
    AppState& state = t.state;
    MainWindow window{state};

    // Traced through the loop, members 1 to 10 are present men, 11 and 12 absent men, 13 to 22
    // present ladies and 23 an absent lady. Club numbers are 100 + i, so member 11 has 111.
    PlayedEvening()
    {
        MemberList list;
        for (int i = 1; i <= 23; ++i) {
            const bool man = i <= 12;
            const bool present = (man && i <= 10) || (!man && i <= 22);
            TLedenObj r = makeMemberRecord(i, 100 + i, man ? "h" : "d", present ? "X" : "-");
            r.setText(MemberField::Voornaam, QStringLiteral("Voor%1").arg(i));
            r.setText(MemberField::Achternaam, QStringLiteral("Naam%1").arg(i));
            list.append(r);
        }
        state.club.members = list;
        setDefaults(state);
        KeyData& k = state.club.config->keyData;
        k.doublesRounds = 3;
        k.mixedRounds = 2;
        k.courts = 5;
        k.keepGames = 1;
        k.options = 16;
        wireWindows(window);
        // Once the modal loop runs (singleShot 0), the hook presses &Meer, then Start, then Enter
        // on SluitBtn, so the evening is calculated and accepted as an organiser would do it. The
        // hook is removed right after, so later openings of the window are not driven.
        state.modalHooks.onShow<ScheduleSetupWindow>([](ScheduleSetupWindow& f) {
            QTimer::singleShot(0, &f, [&f] {
                QTest::mouseClick(f.findChild<QPushButton*>("MoreBtn"), Qt::LeftButton);
                QTest::mouseClick(f.findChild<QPushButton*>("StartSchemaBtn"), Qt::LeftButton);
                QTest::keyClick(f.findChild<QPushButton*>("SluitBtn"), Qt::Key_Return);
            });
        });
        OpenScheduleSetup(state, window, engine::ScheduleMode::Names);
        state.modalHooks.remove<ScheduleSetupWindow>();
        // Match 1 gets a typed game at the same cell in round 1 (6) and round 2 (4). The round 2
        // value is the one both tests check survives.
        state.matches.MatchList.push_back(TMatchCalcObj::fresh(1, list.count(), 5, matchDateText(state.playDate)));
        state.evening.matchNr = 1;
        state.matches.MatchList[0].scores[1].at(1, 1) = 6;
        state.matches.MatchList[0].scores[2].at(1, 1) = 4;
    }
    QAction* item(const char* name) { return window.findChild<QAction*>(name); }
};

// Focus, the current row and a Space key tick the row through the keyboard, as a user would.
void check(QListWidget* list, int row)
{
    list->setFocus();
    list->setCurrentRow(row);
    QTest::keyClick(list, Qt::Key_Space);
}

// For each kind from men's doubles to mixed, walks the courts of that round's range. A range whose
// first court is 0 is skipped as not played. placeGender keeps a man's number from matching a
// lady's place on a mixed court.
bool plays(const engine::ScheduleState& s, int round, int gender, int player)
{
    const engine::RoundRecord& r = s.ScheduleTable[size_t(round)];
    for (int kind = engine::MenDoubles; kind <= engine::MixedDoubles; ++kind) {
        const engine::CourtRange range = r.range[size_t(kind)];
        for (int k = range.first; range.first > 0 && k <= range.last; ++k)
            for (int p = 1; p <= 4; ++p)
                if (r.court[size_t(k)][size_t(p - 1)] == player && placeGender(kind, p) == gender)
                    return true;
    }
    return false;
}

} // namespace

class TestReplanDialog : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QApplication::setEffectEnabled(Qt::UI_AnimateCombo, false); }
    void arrivalLeaverAndAnExtraRoundKeepThePlayedRounds();
    void notTakingThePlanOverOrARefusalChangesNothing();
};

void TestReplanDialog::arrivalLeaverAndAnExtraRoundKeepThePlayedRounds()
{
    PlayedEvening e;
    QVERIFY(e.state.evening.accepted);
    QVERIFY(e.item("Herplannen1")->isEnabled());
    // Copied before the dialog runs, so the played rounds can be compared afterwards.
    const auto played = e.state.schedule->ScheduleTable;
    QString shownCounts;
    int proposed = 0, candidates = 0;
    e.state.modalHooks.onShow<ReplanDialog>([&](ReplanDialog& d) {
        QTimer::singleShot(0, &d, [&] {
            // Read before anything is changed: with two rounds played, the proposal is round 3.
            proposed = d.findChild<QSpinBox*>("VanafRondeEdit")->value();
            auto* erbij = d.findChild<QListWidget*>("ErbijList");
            // The candidates are the three absent members (men 11 and 12, lady 23), so row 0 is
            // man 11.
            candidates = erbij->count();
            check(erbij, 0); // the first man who was not there
            check(d.findChild<QListWidget*>("WegList"), 1); // man 2 goes home
            auto* mix = d.findChild<QSpinBox*>("MixTandemEdit");
            mix->setFocus();
            // Up raises the mixed rounds from 2 to 3, giving 3 doubles + 3 mixed = 6 rounds,
            // replanned from 3 to 6, as the counts label must show.
            QTest::keyClick(mix, Qt::Key_Up);
            shownCounts = d.findChild<QLabel*>("CountsLabel")->text();
            // The answer is queued before the click because the question is asked inside it.
            e.t.sink.expect(Result::Yes); // "Nieuwe indeling overnemen ?"
            QTest::mouseClick(d.findChild<QPushButton*>("HerplanBtn"), Qt::LeftButton);
        });
    });
    e.item("Herplannen1")->trigger();
    QCOMPARE(proposed, 3);
    QCOMPARE(candidates, 3);
    QVERIFY2(shownCounts.contains("Ronde 3 t/m 6"), qPrintable(shownCounts));
    QVERIFY2(e.t.sink.texts().last().endsWith("Nieuwe indeling overnemen ?"), qPrintable(e.t.sink.texts().join('|')));
    const engine::ScheduleState& s = *e.state.schedule;
    QCOMPARE(s.TotalRounds, 6);
    // The 10 present men plus the arrival make 11. The leaver keeps his place in the table and
    // only plays no later round.
    QCOMPARE(s.Run.NumMen, 11);
    QCOMPARE(int(s.PlayerTable[Men][11].clubNr), 111);
    for (int r = 1; r <= 2; ++r)
        QVERIFY(s.ScheduleTable[size_t(r)] == played[size_t(r)]);
    bool arrived = false;
    for (int r = 3; r <= 6; ++r) {
        QVERIFY(!plays(s, r, Men, 2));
        arrived = arrived || plays(s, r, Men, 11);
    }
    QVERIFY(arrived);
    // Round 2's typed game stays because replanning starts after it.
    QCOMPARE(e.state.matches.MatchList[0].scores[2].at(1, 1), int16_t(4));
    QVERIFY(e.item("Parenschema1")->isEnabled());
}

void TestReplanDialog::notTakingThePlanOverOrARefusalChangesNothing()
{
    PlayedEvening e;
    const auto before = e.state.schedule->ScheduleTable;
    e.state.modalHooks.onShow<ReplanDialog>([&](ReplanDialog& d) {
        QTimer::singleShot(0, &d, [&] {
            check(d.findChild<QListWidget*>("WegList"), 0);
            // Round 2 has games: they would go.
            auto* vanaf = d.findChild<QSpinBox*>("VanafRondeEdit");
            vanaf->setFocus();
            // Lowering the start round to 2 reaches a round with games, so a games question comes
            // before the plan question.
            QTest::keyClick(vanaf, Qt::Key_Down);
            e.t.sink.expect(Result::Yes); // the games of round 2 may go
            e.t.sink.expect(Result::No); // but the plan is not taken over
            QTest::mouseClick(d.findChild<QPushButton*>("HerplanBtn"), Qt::LeftButton);
            // Fewer doubles rounds than were played: refused.
            auto* tandem = d.findChild<QSpinBox*>("TandemEdit");
            tandem->setFocus();
            tandem->selectAll();
            // Zero doubles rounds is fewer than the two played: after the games question the plan
            // is refused.
            QTest::keyClicks(tandem, "0");
            e.t.sink.expect(Result::Yes); // the games of round 2 may go
            e.t.sink.expect(Result::Ok);
            QTest::mouseClick(d.findChild<QPushButton*>("HerplanBtn"), Qt::LeftButton);
            QTest::mouseClick(d.findChild<QPushButton*>("SluitBtn"), Qt::LeftButton);
        });
    });
    e.item("Herplannen1")->trigger();
    const QStringList texts = e.t.sink.texts();
    // Four messages: the games question, the plan question (answered No), the games question
    // again, and the refusal.
    QCOMPARE(texts.size(), 4);
    QVERIFY(texts[0].startsWith("Voor ronde 2 en later zijn al games ingevoerd (1 ronde)"));
    QVERIFY(texts[1].endsWith("Nieuwe indeling overnemen ?"));
    QCOMPARE(texts[3], QString("Minder ronden dan er gespeeld zijn"));
    // Neither the No nor the refusal touched the schedule or the typed games.
    QVERIFY(e.state.schedule->ScheduleTable == before);
    QCOMPARE(e.state.matches.MatchList[0].scores[2].at(1, 1), int16_t(4));
}

QTEST_MAIN(TestReplanDialog)
#include "tst_replandialog.moc"
