#pragma once
// "Actiecode kiezen": the organiser says who is there when ("speelt vanaf ronde ..", "tot en met ronde
// ..", "hoogstens .. ronden") and the dialog writes the Actie code that means it, or says why no code
// can (on the evening itself "Herplannen vanaf ronde..." can).
#include "state/ActivityCode.h"

#include <QDialog>

#include <optional>

class QCheckBox;
class QLabel;
class QPushButton;
class QSpinBox;

namespace tandemx {

struct AppState;

class ActivityCodeDialog : public QDialog {
    Q_OBJECT
public:
    explicit ActivityCodeDialog(QWidget* parent = nullptr);

    // Starts from what `code` means.
    void setCode(const QString& code);
    // The code the fields make ("" while no code holds them).
    QString code() const { return result_.code; }

private:
    void update();

    ActivityCode result_;
    QCheckBox* vanafBox_ = nullptr;
    QCheckBox* totBox_ = nullptr;
    QCheckBox* hoogstensBox_ = nullptr;
    QSpinBox* vanafEdit_ = nullptr;
    QSpinBox* totEdit_ = nullptr;
    QSpinBox* hoogstensEdit_ = nullptr;
    QLabel* codeLabel_ = nullptr;
    QPushButton* okBtn_ = nullptr;
};

// Runs the dialog starting from `code`; the chosen code, or nothing when cancelled.
std::optional<QString> chooseActivityCode(AppState& state, QWidget* parent, const QString& code);

} // namespace tandemx
