/*
 * Builds the "Actiecode kiezen" dialog, in which three checkboxes, each enabling its own spin box,
 * say from which round, until which round and at most how many rounds a member plays. Every toggle
 * or value change runs update, which turns the checked values into an ActivityWish, asks
 * codeForWish for the code and shows either that code with its description or the problem text. OK
 * is enabled only while a code exists. setCode goes the other way and sets boxes and spins from
 * wishForCode. chooseActivityCode runs the dialog modally and hands back the code only on
 * acceptance.
 */
#include "forms/members/ActivityCodeDialog.h"

#include "forms/common/Clicks.h"
#include "state/AppState.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace tandemx {

ActivityCodeDialog::ActivityCodeDialog(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("ActivityCodeDialog"));
    setWindowTitle(QStringLiteral("Actiecode kiezen"));
    // Each row's spin box starts disabled and follows its checkbox, and both the toggle and the
    // value change recompute the code, so the label and OK always match the fields.
    auto row = [this](const char* boxName, const QString& caption, const char* editName, int min, int max) {
        auto* box = new QCheckBox(caption, this);
        box->setObjectName(QString::fromLatin1(boxName));
        auto* edit = new QSpinBox(this);
        edit->setObjectName(QString::fromLatin1(editName));
        edit->setRange(min, max);
        edit->setEnabled(false);
        connect(box, &QCheckBox::toggled, edit, &QWidget::setEnabled);
        connect(box, &QCheckBox::toggled, this, &ActivityCodeDialog::update);
        connect(edit, &QSpinBox::valueChanged, this, &ActivityCodeDialog::update);
        return std::pair{box, edit};
    };
    // The "from" spin starts at 2 because round 1 is the neutral value update uses when the box is
    // unchecked; "until" and "at most" use 0 as neutral, so their spins start at 1.
    std::tie(vanafBox_, vanafEdit_) = row("VanafBox", QStringLiteral("Speelt &vanaf ronde"), "VanafEdit", 2, 24);
    std::tie(totBox_, totEdit_) = row("TotBox", QStringLiteral("&Tot en met ronde"), "TotEdit", 1, 24);
    std::tie(hoogstensBox_, hoogstensEdit_) =
        row("HoogstensBox", QStringLiteral("&Hoogstens .. ronden"), "HoogstensEdit", 1, 24);

    codeLabel_ = new QLabel(this);
    codeLabel_->setObjectName(QStringLiteral("CodeLabel"));
    codeLabel_->setWordWrap(true);
    codeLabel_->setMinimumWidth(320);
    codeLabel_->setMinimumHeight(fontMetrics().height() * 4);
    codeLabel_->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    okBtn_ = new QPushButton(QStringLiteral("&OK"), this);
    okBtn_->setObjectName(QStringLiteral("OkBtn"));
    okBtn_->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("&Annuleren"), this);
    cancel->setObjectName(QStringLiteral("AnnulerenBtn"));
    cancel->setAutoDefault(false);
    onClick(okBtn_, this, &QDialog::accept);
    onClick(cancel, this, &QDialog::reject);

    auto* grid = new QGridLayout;
    grid->addWidget(vanafBox_, 0, 0);
    grid->addWidget(vanafEdit_, 0, 1);
    grid->addWidget(totBox_, 1, 0);
    grid->addWidget(totEdit_, 1, 1);
    grid->addWidget(hoogstensBox_, 2, 0);
    grid->addWidget(hoogstensEdit_, 2, 1);
    grid->setColumnStretch(2, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(okBtn_);
    buttons->addWidget(cancel);
    auto* top = new QVBoxLayout(this);
    top->addLayout(grid);
    top->addWidget(codeLabel_);
    top->addLayout(buttons);
    // Gives the label and OK their state for the all-unchecked start, before any setCode.
    update();
}

void ActivityCodeDialog::setCode(const QString& code)
{
    const ActivityWish w = wishForCode(code);
    // A box is checked only when the wish carries a restriction, yet its spin still gets an
    // in-range value. For example, fromRound 1 leaves the box unchecked with the spin at 2. The
    // intermediate setChecked and setValue calls already fire update through the connections.
    vanafBox_->setChecked(w.fromRound > 1);
    vanafEdit_->setValue(std::max(w.fromRound, 2));
    totBox_->setChecked(w.untilRound > 0);
    totEdit_->setValue(std::max(w.untilRound, 1));
    hoogstensBox_->setChecked(w.mostRounds > 0);
    hoogstensEdit_->setValue(std::max(w.mostRounds, 1));
    update();
}

void ActivityCodeDialog::update()
{
    ActivityWish w;
    // Unchecked rows give the neutral values setCode reads back. For example, "from" checked at 3,
    // "until" unchecked and "at most" checked at 4 give the wish {3, 0, 4}.
    w.fromRound = vanafBox_->isChecked() ? vanafEdit_->value() : 1;
    w.untilRound = totBox_->isChecked() ? totEdit_->value() : 0;
    w.mostRounds = hoogstensBox_->isChecked() ? hoogstensEdit_->value() : 0;
    result_ = codeForWish(w);
    codeLabel_->setText(result_.code.isEmpty()
                            ? result_.problem
                            : QStringLiteral("Code: %1  (%2)").arg(result_.code, describeActivityCode(result_.code)));
    okBtn_->setEnabled(!result_.code.isEmpty());
}

std::optional<QString> chooseActivityCode(AppState& state, QWidget* parent, const QString& code)
{
    ActivityCodeDialog dialog(parent);
    dialog.setCode(code);
    state.modalHooks.aboutToShow(dialog);
    // A cancel or an empty code both give nullopt, so the caller only ever sees a real code.
    if (dialog.exec() != QDialog::Accepted || dialog.code().isEmpty())
        return std::nullopt;
    return dialog.code();
}

} // namespace tandemx
