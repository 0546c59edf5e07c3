#pragma once
// "Herplannen vanaf ronde": the rest of the accepted evening planned again. The organiser chooses the
// first round to plan again (the first round without typed games is proposed), who arrives (members not
// in the evening), who leaves from that round on, and the number of rounds; the played rounds stay as
// they are. Nothing changes until the organiser takes the new plan over.
#include "state/EveningReplan.h"

#include <QDialog>

class QLabel;
class QListWidget;
class QPushButton;
class QSpinBox;

namespace tandemx {

class ReplanDialog : public QDialog {
    Q_OBJECT
public:
    explicit ReplanDialog(AppState& state, QWidget* parent = nullptr);

    // Fills the fields from the accepted evening. False (reported) when there is none to re-plan.
    bool prepare();
    // The choice the fields make now.
    ReplanChoice choice() const;

public slots:
    void reject() override;

private:
    // "&Herplannen": asks about typed games that would go, plans, and asks to take the plan over.
    void replan();
    void showCounts();

    AppState& state_;
    bool running_ = false;
    std::vector<Candidate> candidates_;
    QSpinBox* vanafEdit_ = nullptr;
    QSpinBox* tandemEdit_ = nullptr;
    QSpinBox* mixEdit_ = nullptr;
    QListWidget* erbijList_ = nullptr;
    QListWidget* wegList_ = nullptr;
    QLabel* countsLabel_ = nullptr;
    QPushButton* herplanBtn_ = nullptr;
    QPushButton* sluitBtn_ = nullptr;
};

} // namespace tandemx
