/*
 * A modal dialog lets the user pick a font family and a point size between a given smallest size
 * and LargestSize, and shows a sample of the result. The size box is editable; it lists the
 * standard sizes in that range and validates typed text. Each size change runs sizeEdited, which
 * enables "O&k" only for an accepted size and refreshes the sample, while a family change
 * refreshes only the sample. getFont builds the dialog, passes it to the hooks before exec, and
 * returns the chosen font, or nothing on cancel or an unaccepted size.
 */
#include "forms/settings/FontChoiceDialog.h"

#include "state/ModalHooks.h"

#include <QComboBox>
#include <QFontComboBox>
#include <QFontDatabase>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace tandemx {

// The smallest size is clamped to 1..LargestSize, so a caller's 0 becomes 1 and every later range
// check can rely on it.
FontChoiceDialog::FontChoiceDialog(const QFont& initial, const QString& title, int smallestSize, QWidget* parent)
    : QDialog(parent), smallestSize_(std::clamp(smallestSize, 1, LargestSize))
{
    setObjectName(QStringLiteral("FontChoiceDialog"));
    setWindowTitle(title);
    setModal(true);

    familyBox_ = new QFontComboBox(this);
    familyBox_->setObjectName(QStringLiteral("FontBox"));
    familyBox_->setCurrentFont(initial);

    sizeBox_ = new QComboBox(this);
    sizeBox_->setObjectName(QStringLiteral("SizeBox"));
    sizeBox_->setEditable(true);
    sizeBox_->setInsertPolicy(QComboBox::NoInsert);
    for (int size : QFontDatabase::standardSizes())
        if (size >= smallestSize_ && size <= LargestSize)
            sizeBox_->addItem(QString::number(size));
    // The validator still lets intermediate text such as "1" stand while typing, so sizeAccepted
    // checks the range again.
    sizeBox_->lineEdit()->setValidator(new QIntValidator(smallestSize_, LargestSize, sizeBox_));
    // pointSize() is -1 for a font set in pixels, so 10 is used; with a smallest size of 12 that
    // becomes 12.
    const int start = std::clamp(initial.pointSize() > 0 ? initial.pointSize() : 10, smallestSize_, LargestSize);
    const int listed = sizeBox_->findText(QString::number(start));
    if (listed >= 0)
        sizeBox_->setCurrentIndex(listed); // the list opens on the size in use
    else
        sizeBox_->setCurrentText(QString::number(start));

    sample_ = new QLabel(QStringLiteral("AaBbYyZz 0123"), this);
    sample_->setObjectName(QStringLiteral("SampleLab"));
    sample_->setAlignment(Qt::AlignCenter);
    sample_->setMinimumHeight(60);
    sample_->setFrameShape(QFrame::StyledPanel);

    auto* fontLabel = new QLabel(QStringLiteral("&Lettertype"), this);
    fontLabel->setBuddy(familyBox_);
    auto* sizeLabel = new QLabel(QStringLiteral("&Grootte (vanaf %1)").arg(smallestSize_), this);
    sizeLabel->setBuddy(sizeBox_);

    okBtn_ = new QPushButton(QStringLiteral("O&k"), this);
    okBtn_->setObjectName(QStringLiteral("OkBtn"));
    okBtn_->setDefault(true);
    auto* cancelBtn = new QPushButton(QStringLiteral("Schrap"), this);
    cancelBtn->setObjectName(QStringLiteral("CancelBtn"));
    cancelBtn->setAutoDefault(false);

    auto* fields = new QGridLayout;
    fields->addWidget(fontLabel, 0, 0);
    fields->addWidget(familyBox_, 0, 1);
    fields->addWidget(sizeLabel, 1, 0);
    fields->addWidget(sizeBox_, 1, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(okBtn_);
    buttons->addWidget(cancelBtn);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addWidget(sample_);
    layout->addLayout(buttons);

    connect(familyBox_, &QFontComboBox::currentFontChanged, this, [this] { updateSample(); });
    connect(sizeBox_, &QComboBox::currentTextChanged, this, [this] { sizeEdited(); });
    connect(okBtn_, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancelBtn, &QPushButton::clicked, this, &QDialog::reject);
    // The start size was set before the connections, so this call sets the first "O&k" state and
    // sample by hand.
    sizeEdited();
}

bool FontChoiceDialog::sizeAccepted() const
{
    bool ok = false;
    const int size = sizeBox_->currentText().trimmed().toInt(&ok);
    return ok && size >= smallestSize_ && size <= LargestSize;
}

QFont FontChoiceDialog::chosenFont() const
{
    QFont font = familyBox_->currentFont();
    // Without an accepted size the font keeps the size that came with the family box's font.
    if (sizeAccepted())
        font.setPointSize(sizeBox_->currentText().trimmed().toInt());
    return font;
}

void FontChoiceDialog::sizeEdited()
{
    // A size below the smallest one cannot be taken: "O&k" waits for one that can.
    okBtn_->setEnabled(sizeAccepted());
    updateSample();
}

void FontChoiceDialog::updateSample()
{
    QFont font = chosenFont();
    // The sample falls back to the smallest size while the typed size is not accepted.
    if (!sizeAccepted())
        font.setPointSize(smallestSize_);
    sample_->setFont(font);
}

std::optional<QFont> FontChoiceDialog::getFont(const QFont& initial, const QString& title, int smallestSize,
                                               QWidget* parent, const ModalHooks& hooks)
{
    FontChoiceDialog dialog(initial, title, smallestSize, parent);
    hooks.aboutToShow(dialog);
    // The size is checked again at close, so an out-of-range text never yields a font.
    if (dialog.exec() != QDialog::Accepted || !dialog.sizeAccepted())
        return std::nullopt;
    return dialog.chosenFont();
}

} // namespace tandemx
