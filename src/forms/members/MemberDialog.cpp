/*
 * Runs the modal dialog that adds or edits a club member through eleven line edits described by
 * fieldSpecs, with member data on the left, address data on the right and an Actie code chooser
 * beside the status field. prepareNew builds a fresh record in own_, and prepareEdit points
 * editing_ at an existing member. Both then call start, which fills the edits from working() and
 * keeps a copy in restore_ for Herstel. storeField writes one edit back into the record: Return in
 * a field does this and moves focus only when no error was raised, and Tab does it for most
 * fields. "Voeg in" stores every field and accepts; Schrap rejects; outcome_ records which button
 * ended it.
 */
#include "forms/members/MemberDialog.h"

#include "forms/members/ActivityCodeDialog.h"

#include "forms/common/Clicks.h"
#include "forms/common/Cp1252Validator.h"
#include "records/MemberOps.h"
#include "state/AppState.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace tandemx {

namespace {

// One entry per edit, indexed by tag - 1. Tag 1, the club number, is read and written through
// clubNr/setClubNr, so its field entry is unused. A capacity of 0 sets no maximum length.
struct FieldSpec {
    const char* label;
    const char* editName;
    const char* hint;
    MemberField field; // for tags 2..11
    int capacity;
};

// In tag order 1..11.
const FieldSpec fieldSpecs[MemberDialog::FieldCount] = {
    {"ClubNo", "ClubNoEdit", "Geef het ClubNummer (max 3cijfers)", MemberField::Voornaam, 0},
    {"Voornaam", "VoorNaamEdit", "Geef de voornaam (met tussenvoegsel)", MemberField::Voornaam, 24},
    {"Achternaam", "AchterNaamEdit", "Geef de achternaam", MemberField::Achternaam, 40},
    {"Groep", "GroepEdit", "Geef de groep (d,h, D,H)", MemberField::Grp, 3},
    {"Status", "ActieEdit", "Geef de actiecode (X, C2)", MemberField::Actie, 3},
    {"Opmerking", "OpmerkEdit", "", MemberField::Opmerking, 32},
    {"Adres", "AdresEdit", "Geeft straat = huisnummer", MemberField::Straat, 40},
    {"Postcode", "PostCodeEdit", "Geef de Postcode", MemberField::Postcode, 8},
    {"Plaats", "PlaatsEdit", "Geef de woonplaats", MemberField::Plaats, 24},
    {"Telefoon", "TelefoonEdit", "Geef het telecoonnummer", MemberField::Telefoon, 12},
    {"E-Mail", "EMailEdit", "Gef het e-mailsdres", MemberField::EMail, 32},
};

// Tags are 1-based; a tag's spec is fieldSpecs[tag - 1] and its edit is edits_[tag - 1].
constexpr int TagClubNo = 1, TagGroep = 4, TagStatus = 5, TagOpmerking = 6, TagAdres = 7;

} // namespace

MemberDialog::MemberDialog(AppState& state, QWidget* parent) : QDialog(parent), state_(state)
{
    setObjectName(QStringLiteral("TNewLidDlg"));
    setProperty("helpContext", 228);
    setModal(true);
    setFixedSize(630, 372);

    auto* main = new QVBoxLayout(this);
    main->setContentsMargins(12, 10, 12, 10);
    main->setSpacing(8);

    kopLabel_ = new QLabel(this);
    kopLabel_->setObjectName(QStringLiteral("Koplabel"));
    kopLabel_->setFixedHeight(20);
    kopLabel_->setAutoFillBackground(true);
    QPalette olive = kopLabel_->palette();
    olive.setColor(QPalette::Window, QColor(128, 128, 0));
    olive.setColor(QPalette::WindowText, Qt::white);
    kopLabel_->setPalette(olive);
    QFont bold = kopLabel_->font();
    bold.setBold(true);
    kopLabel_->setFont(bold);
    main->addWidget(kopLabel_);

    auto* fields = new QGridLayout;
    fields->setHorizontalSpacing(8);
    fields->setVerticalSpacing(6);
    fields->setColumnMinimumWidth(2, 16);
    fields->setColumnStretch(1, 1);
    fields->setColumnStretch(4, 1);

    auto* indexLabel = new QLabel(QStringLiteral("Index"), this);
    clubIndex_ = new QLabel(this);
    clubIndex_->setObjectName(QStringLiteral("ClubIndex"));
    clubIndex_->setFrameShape(QFrame::StyledPanel);
    clubIndex_->setFrameShadow(QFrame::Sunken);
    clubIndex_->setMinimumWidth(48);
    fields->addWidget(indexLabel, 0, 0);
    fields->addWidget(clubIndex_, 0, 1, Qt::AlignLeft);

    auto* picture = new QLabel(this);
    picture->setObjectName(QStringLiteral("Image1"));
    picture->setPixmap(style()->standardIcon(QStyle::SP_FileDialogInfoView).pixmap(32, 32));
    fields->addWidget(picture, 0, 4, Qt::AlignRight);

    for (int tag = 1; tag <= FieldCount; ++tag) {
        const FieldSpec& spec = fieldSpecs[tag - 1];
        auto* label = new QLabel(QString::fromLatin1(spec.label), this);
        auto* edit = new QLineEdit(this);
        edit->setObjectName(QString::fromLatin1(spec.editName));
        // The "tag" property is how eventFilter finds which field a key press belongs to.
        edit->setProperty("tag", tag);
        edit->setProperty("helpContext", tag == TagGroep ? 28 : 228);
        const QString hint = QString::fromLatin1(spec.hint);
        edit->setToolTip(hint);
        edit->setStatusTip(hint);
        edit->setValidator(new Cp1252Validator(edit));
        if (spec.capacity > 0)
            edit->setMaxLength(spec.capacity);
        edit->installEventFilter(this);
        label->setBuddy(edit);
        edits_[size_t(tag - 1)] = edit;
        // Member data on the left, address data on the right.
        const bool left = tag <= TagOpmerking;
        // Tags 1..6 go to rows 1..6 in columns 0/1, and tags 7..11 go to rows 1..5 in columns 3/4,
        // leaving row 0 for the index and picture. For example, Plaats (tag 9) lands in row 3,
        // columns 3 and 4.
        const int row = left ? tag : tag - TagOpmerking;
        fields->addWidget(label, row, left ? 0 : 3);
        if (tag == TagStatus) {
            // The code's meaning beside it, and a small editor that writes the code from the rounds.
            auto* box = new QHBoxLayout;
            box->setSpacing(4);
            box->addWidget(edit);
            actieCodeBtn_ = new QToolButton(this);
            actieCodeBtn_->setObjectName(QStringLiteral("ActieCodeBtn"));
            actieCodeBtn_->setText(QStringLiteral("..."));
            actieCodeBtn_->setToolTip(
                QStringLiteral("Actiecode kiezen: speelt vanaf ronde, tot en met ronde, hoogstens .. ronden"));
            box->addWidget(actieCodeBtn_);
            actieHint_ = new QLabel(this);
            actieHint_->setObjectName(QStringLiteral("ActieHintLabel"));
            box->addWidget(actieHint_, 1);
            fields->addLayout(box, row, 1);
            // Keeps the description current whether the code was typed or came from the chooser.
            connect(edit, &QLineEdit::textChanged, this,
                    [this](const QString& code) { actieHint_->setText(describeActivityCode(code)); });
            onClick(actieCodeBtn_, this, [this] {
                // The chooser starts from the typed code and replaces it only when accepted; focus
                // goes back to the status edit either way.
                if (const auto code = chooseActivityCode(state_, this, this->edit(TagStatus)->text()))
                    this->edit(TagStatus)->setText(*code);
                this->edit(TagStatus)->setFocus();
            });
            // The status edit is already placed inside the nested row, so the plain addWidget
            // below is skipped.
            continue;
        }
        fields->addWidget(edit, row, left ? 1 : 4);
    }
    // The three short fields get a width of six 'M' characters. Status is left out of the
    // alignment call because it sits in the nested row layout, not directly in the grid.
    const int narrow = fontMetrics().horizontalAdvance(QLatin1Char('M')) * 6;
    for (int tag : {TagClubNo, TagGroep, TagStatus}) {
        edit(tag)->setMaximumWidth(narrow);
        if (tag != TagStatus)
            fields->setAlignment(edit(tag), Qt::AlignLeft);
    }
    main->addLayout(fields);
    main->addStretch(1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    invoegKnop_ = new QPushButton(QStringLiteral("&Voeg in"), this);
    invoegKnop_->setObjectName(QStringLiteral("InvoegKnop"));
    invoegKnop_->setProperty("helpContext", 308);
    stopKnop_ = new QPushButton(QStringLiteral("S&chrap"), this);
    stopKnop_->setObjectName(QStringLiteral("StopKnop"));
    stopKnop_->setProperty("helpContext", 303);
    herstelKnop_ = new QPushButton(QStringLiteral("&Herstel"), this);
    herstelKnop_->setObjectName(QStringLiteral("Herstelknop"));
    herstelKnop_->setProperty("helpContext", 309);
    for (QPushButton* b : {invoegKnop_, stopKnop_, herstelKnop_}) {
        b->setMinimumWidth(90);
        buttons->addWidget(b);
    }
    main->addLayout(buttons);

    for (int tag = 1; tag < FieldCount; ++tag)
        setTabOrder(edit(tag), edit(tag + 1));
    setTabOrder(edit(FieldCount), invoegKnop_);
    setTabOrder(invoegKnop_, stopKnop_);
    setTabOrder(stopKnop_, herstelKnop_);

    // The dialog stays alive after it closes: a late click would write through the member it edited,
    // which a sort or shuffle may have moved since.
    onClick(invoegKnop_, this, &MemberDialog::voegIn);
    onClick(stopKnop_, this, &MemberDialog::schrap);
    onClick(herstelKnop_, this, &MemberDialog::herstel);
}

void MemberDialog::prepareNew(int row, int memberCount)
{
    // editing_ is cleared so a member from an earlier edit is not reused as the working record.
    own_ = makeMemberRecord(row + 1, memberCount + 1, "h", "-");
    editing_ = nullptr;
    start(QStringLiteral("Nieuw Lid toevoegen"), QStringLiteral(" Invoeren van de velden van een Clublid"));
}

void MemberDialog::prepareEdit(TLedenObj& member)
{
    editing_ = &member;
    start(QStringLiteral("Gegevens bewerken"), QStringLiteral(" Wijzigen van de velden van een Clublid : "));
}

void MemberDialog::start(const QString& caption, const QString& heading)
{
    QFont f = font();
    // A club font size of 0 or less keeps the dialog's current font.
    if (state_.club.windowFontSize > 0)
        f.setPointSize(state_.club.windowFontSize);
    setFont(f);
    stopKnop_->setEnabled(true);
    invoegKnop_->setEnabled(true);
    // Reset on every start, so a close that bypasses both buttons leaves the outcome as None.
    outcome_ = Outcome::None;
    setWindowTitle(caption);
    kopLabel_->setText(heading);
    fillEdits();
    // The snapshot is taken after filling and before any typing, so Herstel returns to the record
    // as it was when the dialog opened.
    restore_ = working();
    edit(TagClubNo)->setFocus();
}

void MemberDialog::fillEdits()
{
    const TLedenObj& r = working();
    clubIndex_->setText(QString::number(r.ix()));
    edit(TagClubNo)->setText(QString::number(r.clubNr()));
    for (int tag = 2; tag <= FieldCount; ++tag)
        edit(tag)->setText(r.text(fieldSpecs[tag - 1].field));
}

void MemberDialog::storeField(int tag)
{
    TLedenObj& r = working();
    Messages& messages = state_.messages;
    const QString text = edit(tag)->text();
    switch (tag) {
    case TagClubNo: {
        if (text.trimmed().isEmpty()) {
            // Reported, but the focus may move on: the error state stays clear.
            const int before = messages.lastErrorState;
            messages.showMessageNo(QStringLiteral("ClubNummer"), 0, 5, 5);
            // The record keeps its previous club number.
            messages.lastErrorState = before;
            return;
        }
        int16_t nr = 0;
        // Text that is not a 16-bit integer only beeps and leaves the record unchanged.
        if (parseInt16(text, &nr))
            r.setClubNr(nr);
        else
            messages.beep();
        return;
    }
    case TagGroep: {
        const QString grp = text.trimmed();
        // The trimmed group is checked against the club's key data; an invalid group is reported
        // and the old one stays.
        if (isValidDialogGroup(grp, state_.club.keyData()))
            r.setText(MemberField::Grp, grp);
        else
            messages.showMessageNo(QStringLiteral("Groep "), 0, 2, 5);
        return;
    }
    case TagStatus: {
        // The code is upper-cased before validation, so typing "c2" stores "C2".
        const QString actie = asciiUpperText(text.trimmed());
        if (isValidActie(actie))
            r.setText(MemberField::Actie, actie);
        else
            messages.showMessageNo(QStringLiteral("ActieStatus "), 0, 0, 5);
        return;
    }
    // All other fields are stored untrimmed, limited only by the edit's maximum length.
    default: r.setText(fieldSpecs[tag - 1].field, text); return;
    }
}

bool MemberDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        // Objects without a "tag" property read as 0 and fall through to the base filter.
        const int tag = watched->property("tag").toInt();
        if (tag >= 1 && tag <= FieldCount) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            Messages& messages = state_.messages;
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                // Cleared first so that only this storeField decides whether focus may advance;
                // after the last field, focus moves to "Voeg in".
                messages.lastErrorState = 0;
                storeField(tag);
                if (messages.lastErrorState == 0) {
                    if (tag < FieldCount) {
                        edit(tag + 1)->setFocus();
                    } else {
                        invoegKnop_->setEnabled(true);
                        invoegKnop_->setFocus();
                    }
                }
                // Return is consumed whether or not the store succeeded, so the dialog never
                // handles it itself.
                return true;
            }
            // Status, Opmerking and Adres are not stored on Tab; they reach the record only
            // through Return or "Voeg in".
            if ((key == Qt::Key_Tab || key == Qt::Key_Backtab) && tag != TagStatus && tag != TagAdres
                && tag != TagOpmerking) {
                messages.lastErrorState = 0;
                storeField(tag);
                return false; // the focus moves on by the tab order
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}

void MemberDialog::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        // Escape goes through Schrap so that outcome_ becomes Schrap rather than the plain reject.
        stopKnop_->click(); // the cancel button
        return;
    }
    QDialog::keyPressEvent(event);
}

void MemberDialog::voegIn()
{
    // Every field is stored in tag order; an invalid one is reported and keeps its old value, and
    // the dialog is accepted anyway.
    for (int tag = 1; tag <= FieldCount; ++tag)
        storeField(tag);
    outcome_ = Outcome::VoegIn;
    done(Accepted);
}

void MemberDialog::schrap()
{
    outcome_ = Outcome::Schrap;
    done(Rejected);
}

void MemberDialog::reject() { QDialog::reject(); }

void MemberDialog::herstel()
{
    // When an existing member is being edited, this writes the snapshot back into that member
    // before the edits are refilled.
    working() = restore_;
    fillEdits();
    edit(TagClubNo)->setFocus();
}

} // namespace tandemx
