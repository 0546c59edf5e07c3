/*
 * Lets the user step through the court positions and type a code for each one, writing each
 * accepted code into the schedule's CourtCodes at the position's index. prepare resets the dialog
 * to position 1. The Baan buttons call step, which stores the shown code before it moves, and Ok
 * calls accept, which stores the code before it closes. A code that does not parse keeps the
 * dialog where it is. OpenCourtCoding prepares the dialog, centres it over the nearest shown
 * window and runs it modally, turning any std::exception into an error message.
 */
#include "forms/schedule/CourtCodingDialog.h"

#include "forms/common/Clicks.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include <algorithm>
#include <exception>

namespace tandemx {

CourtCodingDialog::CourtCodingDialog(AppState& state, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint), state_(state)
{
    setObjectName(QStringLiteral("TBanenDlg"));
    setWindowTitle(QStringLiteral("Coderen van banen"));

    baanLabel_ = new QLabel(QStringLiteral("Baan 1..5"), this);
    baanLabel_->setObjectName(QStringLiteral("BaanLabel"));
    baanCodeLabel_ = new QLabel(QStringLiteral("Baancode 1...5"), this);
    baanCodeLabel_->setObjectName(QStringLiteral("BaanCodelabel"));

    // Room for five digits plus 16 pixels for frame and margins; both edits share this width.
    const int editWidth = fontMetrics().horizontalAdvance(QStringLiteral("00000")) + 16;
    baanEdit_ = new QLineEdit(QStringLiteral("1"), this);
    baanEdit_->setObjectName(QStringLiteral("BaanEdit"));
    baanEdit_->setFixedWidth(editWidth);
    // The position is chosen with the buttons; the number shown is never read back as a position.
    baanEdit_->setReadOnly(true);
    baanEdit_->setFocusPolicy(Qt::NoFocus);
    // The read-only position field takes the window colour as its base, so it does not look like a
    // field that can be typed in.
    QPalette shown = baanEdit_->palette();
    shown.setColor(QPalette::Base, shown.color(QPalette::Window));
    baanEdit_->setPalette(shown);
    baanEdit_->setAlignment(Qt::AlignRight);
    baanCodeEdit_ = new QLineEdit(QStringLiteral("2"), this);
    baanCodeEdit_->setObjectName(QStringLiteral("BaanCodeEdit"));
    baanCodeEdit_->setFixedWidth(editWidth);
    baanCodeEdit_->setAlignment(Qt::AlignRight);
    baanLabel_->setBuddy(baanEdit_);
    baanCodeLabel_->setBuddy(baanCodeEdit_);

    nextBtn_ = new QPushButton(QStringLiteral("Baan +"), this);
    nextBtn_->setObjectName(QStringLiteral("NextBnBtn"));
    nextBtn_->setProperty("tag", 1);
    prevBtn_ = new QPushButton(QStringLiteral("Baan - "), this);
    prevBtn_->setObjectName(QStringLiteral("PrevBnBtn"));
    prevBtn_->setProperty("tag", -1);
    okBtn_ = new QPushButton(QStringLiteral("O&k"), this);
    okBtn_->setObjectName(QStringLiteral("BaanOkBtn"));
    okBtn_->setDefault(true);
    // With auto-default off, the Baan buttons never take Enter when they have focus, so Enter
    // always goes to Ok and its store-and-close.
    for (QPushButton* b : {nextBtn_, prevBtn_})
        b->setAutoDefault(false);
    onClick(nextBtn_, this, [this] { step(1); });
    onClick(prevBtn_, this, [this] { step(-1); });
    onClick(okBtn_, this, &CourtCodingDialog::accept);

    auto* fields = new QGridLayout;
    fields->setHorizontalSpacing(16);
    fields->setVerticalSpacing(6);
    fields->addWidget(baanLabel_, 0, 0);
    fields->addWidget(baanCodeLabel_, 0, 1);
    fields->addWidget(baanEdit_, 1, 0);
    fields->addWidget(baanCodeEdit_, 1, 1);
    fields->addWidget(prevBtn_, 2, 0);
    fields->addWidget(nextBtn_, 2, 1);
    fields->setColumnStretch(2, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(okBtn_);

    auto* top = new QVBoxLayout(this);
    top->setContentsMargins(16, 16, 16, 12);
    top->addLayout(fields);
    top->addSpacing(12);
    top->addStretch();
    top->addLayout(buttons);

    // The position field takes no focus, so tabbing runs from the code field to Baan +, Baan - and
    // then Ok.
    setTabOrder(baanCodeEdit_, nextBtn_);
    setTabOrder(nextBtn_, prevBtn_);
    setTabOrder(prevBtn_, okBtn_);
}

// At least 1, so stepping always has a position to wrap to, even when the club has no courts set.
int CourtCodingDialog::courts() const { return std::max<int>(1, state_.club.keyData().courts); }

void CourtCodingDialog::prepare(int shownCourts)
{
    // The labels show shownCourts, while step wraps at the club's court count from courts().
    baanLabel_->setText(QStringLiteral("Baan: 1..") + QString::number(shownCourts));
    baanCodeLabel_->setText(QStringLiteral("Baan Codering: 1..") + QString::number(shownCourts));
    currentCourt_ = 1;
    // Position 1 starts with code 1 shown, not the code stored for it; pressing Ok right away
    // stores 1 for position 1.
    baanEdit_->setText(QStringLiteral("1"));
    baanCodeEdit_->setText(QStringLiteral("1"));
    baanCodeEdit_->setFocus();
    baanCodeEdit_->selectAll();
}

bool CourtCodingDialog::storeCode()
{
    bool ok = false;
    // Spaces around the number are allowed; empty or non-numeric text fails toInt.
    const int code = baanCodeEdit_->text().trimmed().toInt(&ok);
    if (!ok) {
        state_.messages.beep();
        baanCodeEdit_->setFocus();
        baanCodeEdit_->selectAll();
        return false;
    }
    auto& codes = state_.schedule->CourtCodes;
    // CourtCodes is indexed by position from 1, so index 0 is never written; a position at or past
    // the vector's end is skipped but still counts as stored.
    if (currentCourt_ >= 1 && currentCourt_ < int(codes.size()))
        codes[size_t(currentCourt_)] = code;
    return true;
}

void CourtCodingDialog::step(int d)
{
    // An unparseable code keeps the current position, so the bad text can be corrected first.
    if (!storeCode())
        return;
    const int k = courts();
    // Wraps both ways: with 4 courts, Baan + from 4 gives 5 and goes to 1, and Baan - from 1 gives
    // 0 and goes to 4.
    currentCourt_ += d;
    if (currentCourt_ > k)
        currentCourt_ = 1;
    if (currentCourt_ <= 0)
        currentCourt_ = k;
    baanEdit_->setText(QString::number(currentCourt_));
    const auto& codes = state_.schedule->CourtCodes;
    // Shows the code already stored for the new position, or 0 when the vector has no slot for it.
    baanCodeEdit_->setText(QString::number(currentCourt_ < int(codes.size()) ? codes[size_t(currentCourt_)] : 0));
    baanCodeEdit_->setFocus();
    baanCodeEdit_->selectAll();
}

void CourtCodingDialog::accept()
{
    // A code that does not parse leaves the dialog open with the field selected.
    if (!storeCode())
        return;
    QDialog::accept();
}

namespace {

// The window the dialog belongs over: the nearest shown window up its parents (the set-up window is
// still hidden while it prepares an opening), else the active window.
QWidget* shownOwner(const QWidget& dialog)
{
    for (QWidget* w = dialog.parentWidget(); w; w = w->parentWidget())
        if (w->window()->isVisible())
            return w->window();
    // May be null when no window is active; centreOverOwner then uses the primary screen.
    return QApplication::activeWindow();
}

// Centres the dialog over its owner, kept on the owner's screen.
void centreOverOwner(QWidget& dialog)
{
    QWidget* owner = shownOwner(dialog);
    QScreen* screen = owner ? owner->screen() : QGuiApplication::primaryScreen();
    const QRect area = screen ? screen->availableGeometry() : QRect();
    const QRect over = owner ? owner->frameGeometry() : area;
    // With no owner and no screen there is nothing to centre on, so the dialog keeps its place.
    if (!over.isValid())
        return;
    // adjustSize first, so centring uses the laid-out size.
    dialog.adjustSize();
    // Before its first showing the dialog has no frame yet: count the owner's frame for it.
    QSize size = dialog.frameGeometry().size();
    if (owner && size == dialog.size())
        size += owner->frameGeometry().size() - owner->size();
    QRect placed(QPoint(0, 0), size);
    placed.moveCenter(over.center());
    if (area.isValid()) {
        // Clamps into the available area: with an area 1920 wide starting at 0 and a dialog 300
        // wide centred at left 1700, left becomes min(1700, 1620) = 1620; a dialog wider than the
        // area is pinned to the area's left edge.
        placed.moveLeft(std::max(area.left(), std::min(placed.left(), area.right() + 1 - placed.width())));
        placed.moveTop(std::max(area.top(), std::min(placed.top(), area.bottom() + 1 - placed.height())));
    }
    dialog.move(placed.topLeft());
}

} // namespace

void OpenCourtCoding(AppState& state, CourtCodingDialog& dialog, int shownCourts)
{
    try {
        dialog.prepare(shownCourts);
        centreOverOwner(dialog);
        state.modalHooks.aboutToShow(dialog);
        dialog.exec();
    } catch (const std::exception&) {
        state.messages.showBericht(QStringLiteral("Coderen van de banen mislukt"), Error, Btn::OK, 0);
    }
}

} // namespace tandemx
