/*
 * Builds and runs the key-data dialog: eight tagged line edits and four tagged check boxes, each
 * watched by this dialog as event filter. fillControls copies the current key data into data_, and
 * fields_ (a KeyDataFields bound to data_ and the message sink) edits that copy from snapshots of
 * the controls. Enter in an edit checks that one field and moves focus only when no error was
 * reported. OK re-checks every count and group code, then takes all fields, writes data_ into the
 * config and saves it. ShowConfig is the entry point that prepares the state, fills the dialog and
 * runs it modally.
 */
#include "forms/settings/KeyDataDialog.h"

#include "forms/common/WindowMemory.h"
#include "records/Cp1252.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <QValidator>

namespace tandemx {
namespace {

// Texts that the key-data file can store (Windows-1252); anything else cannot be typed.
class Cp1252Validator : public QValidator {
public:
    using QValidator::QValidator;
    // There is no Intermediate state: any text that is not Windows-1252 is Invalid, so the
    // keystroke that would add such a character is refused outright.
    State validate(QString& input, int&) const override { return isCp1252(input) ? Acceptable : Invalid; }
};

struct EditSpec {
    const char* label;
    const char* hint;
    int width; // characters; 0 stretches
};

// Edit1..Edit8 by tag.
const EditSpec kEdits[8] = {
    {"Clubnaam", "Naam van de vereniging", 0},           {"Aantal leden", "Grootte van de club", 8},
    {"Aantal ronden Tandem", "Totaal aantal tandem", 8}, {"Aantal ronden Mix", "Totaal aantal gemengde tandem", 8},
    {"Aantal banen", "Aantal beschikbare banen", 8},     {"Aanduiding Groep1", "Groepaanduiding (Heren)", 8},
    {"Aanduiding Groep2", "Groepaanduiding (Dames)", 8}, {"Aantal Matches", "Aantal matches voor tee", 8},
};

constexpr auto RestartText = "Voor het activeren van Matches\rHet programma opnieuw starten";

} // namespace

KeyDataDialog::KeyDataDialog(AppState& state, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint), state_(state)
{
    setObjectName(QStringLiteral("TConfigDial"));
    setWindowTitle(QStringLiteral("Sleutel gegevens"));

    auto* form = new QFormLayout;
    form->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
    form->setLabelAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    form->setHorizontalSpacing(16);
    const int charWidth = fontMetrics().averageCharWidth();
    for (int tag = KeyTag::ClubName; tag <= KeyTag::MaxMatches; ++tag) {
        const EditSpec& spec = kEdits[tag - 1];
        auto* edit = new QLineEdit(this);
        edit->setObjectName(QStringLiteral("Edit%1").arg(tag));
        edit->setProperty("tag", tag);
        edit->setToolTip(QString::fromLatin1(spec.hint));
        edit->setStatusTip(edit->toolTip());
        // A fixed width of spec.width average characters plus 12 pixels of frame, e.g. 8 × 7 px +
        // 12 = 68 px; the club name instead gets at least 33 characters and may grow.
        if (spec.width > 0)
            edit->setFixedWidth(spec.width * charWidth + 12);
        else
            edit->setMinimumWidth(33 * charWidth);
        // Only the three free-text fields get the validator; the numeric fields are checked by
        // KeyDataFields when Enter or OK takes them.
        if (tag == KeyTag::ClubName || tag == KeyTag::Group1 || tag == KeyTag::Group2)
            edit->setValidator(new Cp1252Validator(edit));
        // The filter lets the dialog see Enter before the line edit and QDialog do, so Enter steps
        // through the fields instead of pressing a default button.
        edit->installEventFilter(this);
        edits_[size_t(tag - 1)] = edit;

        auto* label = new QLabel(QString::fromLatin1(spec.label), this);
        label->setObjectName(QStringLiteral("Label%1").arg(tag));
        label->setBuddy(edit);
        // Kept so the games box can enable and disable the matches label together with its edit.
        if (tag == KeyTag::MaxMatches)
            matchesLabel_ = label;
        form->addRow(label, edit);
    }

    auto makeBox = [this](const char* name, const char* caption, int tag) {
        auto* box = new QCheckBox(QString::fromLatin1(caption), this);
        box->setObjectName(QString::fromLatin1(name));
        box->setProperty("tag", tag);
        box->installEventFilter(this);
        return box;
    };
    gamesBox_ = makeBox("GamesBox", "Aantal games of sets bijhouden", KeyTag::Games);
    veelWeinigBox_ = makeBox("VeelWeinigBox", "Waarschuwen bij teveel of teweinig banen", KeyTag::VeelWeinig);
    helpmessBox_ = makeBox("HelpmessBox", "Voortgang-berichten tonen", KeyTag::Helpmess);
    baancodeBox_ = makeBox("BaancodeBox", "Baancodering actief", KeyTag::Baancode);
    // clicked, unlike toggled, is not emitted by setChecked, so fillControls can set the box
    // without clearing or refilling the matches field.
    connect(gamesBox_, &QCheckBox::clicked, this, &KeyDataDialog::gamesBoxClicked);

    auto* line = new QFrame(this);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);

    okBtn_ = new QPushButton(QStringLiteral("O&k"), this);
    okBtn_->setObjectName(QStringLiteral("OkBtn"));
    schrapBtn_ = new QPushButton(QStringLiteral("Schrap"), this);
    schrapBtn_->setObjectName(QStringLiteral("SchrapBtn"));
    connect(okBtn_, &QPushButton::clicked, this, &KeyDataDialog::accept);
    connect(schrapBtn_, &QPushButton::clicked, this, &KeyDataDialog::reject);

    auto* boxes = new QVBoxLayout;
    boxes->setSpacing(8);
    boxes->addWidget(gamesBox_);
    boxes->addSpacing(8);
    boxes->addWidget(veelWeinigBox_);
    boxes->addWidget(helpmessBox_);
    boxes->addWidget(baancodeBox_);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(okBtn_);
    buttons->addWidget(schrapBtn_);

    auto* top = new QVBoxLayout(this);
    top->setContentsMargins(20, 20, 20, 16);
    top->addLayout(form);
    top->addSpacing(12);
    top->addLayout(boxes);
    top->addStretch();
    top->addWidget(line);
    top->addLayout(buttons);

    // Tab follows the order in which Enter moves through the fields.
    QWidget* previous = nullptr;
    for (QWidget* w :
         {static_cast<QWidget*>(edits_[0]), static_cast<QWidget*>(edits_[1]), static_cast<QWidget*>(edits_[2]),
          static_cast<QWidget*>(edits_[3]), static_cast<QWidget*>(edits_[4]), static_cast<QWidget*>(edits_[5]),
          static_cast<QWidget*>(edits_[6]), static_cast<QWidget*>(edits_[7]), static_cast<QWidget*>(gamesBox_),
          static_cast<QWidget*>(veelWeinigBox_), static_cast<QWidget*>(helpmessBox_),
          static_cast<QWidget*>(baancodeBox_), static_cast<QWidget*>(okBtn_), static_cast<QWidget*>(schrapBtn_)}) {
        if (previous)
            setTabOrder(previous, w);
        previous = w;
    }

    resize(DefaultWidth, DefaultHeight);
    rememberPlace(*this, state_);
}

void KeyDataDialog::fillControls()
{
    // A copy: fields_ holds a reference to data_, so every edit lands in this copy, and the state
    // sees it only when accept writes it back. Without a config, the club's own key data are the
    // source.
    data_ = state_.club.config ? state_.club.config->keyData : state_.club.keyData();
    // Reset so a restart need found in an earlier session of this dialog does not trigger the
    // restart message again.
    fields_.restartNeeded = false;
    const KeyDataControls c = KeyDataControls::from(data_);
    for (int tag = KeyTag::ClubName; tag <= KeyTag::MaxMatches; ++tag)
        edits_[size_t(tag - 1)]->setText(c.edit(tag));
    gamesBox_->setChecked(c.games);
    matchesLabel_->setEnabled(c.games);
    edits_[KeyTag::MaxMatches - 1]->setEnabled(c.games);
    veelWeinigBox_->setChecked(c.veelWeinig);
    helpmessBox_->setChecked(c.helpmess);
    baancodeBox_->setChecked(c.baancode);
}

KeyDataControls KeyDataDialog::controls() const
{
    KeyDataControls c;
    for (int tag = KeyTag::ClubName; tag <= KeyTag::MaxMatches; ++tag)
        c.edit(tag) = edits_[size_t(tag - 1)]->text();
    c.games = gamesBox_->isChecked();
    c.veelWeinig = veelWeinigBox_->isChecked();
    c.helpmess = helpmessBox_->isChecked();
    c.baancode = baancodeBox_->isChecked();
    return c;
}

// Each call takes a fresh snapshot of all controls, so KeyDataFields sees the field together with
// the current state of the others.
void KeyDataDialog::takeField(int tag, bool check) { fields_.takeField(tag, controls(), check); }

void KeyDataDialog::enterPressed(int tag)
{
    // lastErrorState is cleared first; a non-zero value afterwards means takeField reported an
    // error, and focus stays on the refused field.
    state_.messages.lastErrorState = 0;
    takeField(tag, true);
    if (state_.messages.lastErrorState != 0)
        return;
    QLineEdit* matches = edits_[KeyTag::MaxMatches - 1];
    // Tags are 1-based and edits_ is 0-based, so edits_[tag] is the next field: Enter on tag 3
    // focuses edits_[3], the edit of tag 4. After Group2 focus goes to matches only when games are
    // kept; after matches it goes to the games box.
    if (tag < KeyTag::Group2)
        focusOn(edits_[size_t(tag)]);
    else if (tag == KeyTag::Group2 && matches->isEnabled())
        focusOn(matches);
    else
        focusOn(gamesBox_);
}

void KeyDataDialog::focusOn(QWidget* widget)
{
    widget->setFocus(Qt::TabFocusReason);
    // Selecting the whole text lets the next keystroke replace the old value instead of appending
    // to it.
    if (auto* edit = qobject_cast<QLineEdit*>(widget))
        edit->selectAll();
}

void KeyDataDialog::gamesBoxClicked(bool checked)
{
    QLineEdit* matches = edits_[KeyTag::MaxMatches - 1];
    matchesLabel_->setEnabled(checked);
    matches->setEnabled(checked);
    // Checking restores the matches count of the copy being edited; unchecking empties the field,
    // and the disabled field is then skipped by accept.
    matches->setText(checked ? QString::number(data_.maxMatches) : QString());
}

bool KeyDataDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            if (qobject_cast<QLineEdit*>(watched))
                enterPressed(watched->property("tag").toInt());
            // On a check box Enter does nothing: it must not close the dialog by surprise.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void KeyDataDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Every show starts on the club name with its text selected.
    focusOn(edits_[0]);
}

void KeyDataDialog::accept()
{
    // A count or group code that fails its check keeps the dialog open: the first one is reported and
    // focused, and nothing is written (a refused value would otherwise reach the .cfg and later the
    // schedule; a refused code would be dropped without the user noticing that the old one stays).
    const KeyDataControls typed = controls();
    // The club name has no check here. The order of this list decides which of several refused
    // fields is reported and focused first, and a disabled matches field is not checked at all.
    for (int tag : {KeyTag::ClubSize, KeyTag::DoublesRounds, KeyTag::MixedRounds, KeyTag::Courts, KeyTag::Group1,
                    KeyTag::Group2, KeyTag::MaxMatches}) {
        QLineEdit* edit = edits_[size_t(tag - 1)];
        if (!edit->isEnabled())
            continue;
        state_.messages.lastErrorState = 0;
        fields_.takeField(tag, typed, true);
        if (state_.messages.lastErrorState != 0) {
            focusOn(edit);
            return;
        }
    }
    // Reached only when every enabled field passed its check one by one.
    fields_.takeAll(typed);
    if (fields_.restartNeeded)
        state_.messages.showBericht(QString::fromLatin1(RestartText), Information, Btn::OK, 0);
    // The next line dereferences config, so when none exists setDefaults must create it.
    if (!state_.club.config)
        setDefaults(state_);
    state_.club.config->keyData = data_;
    saveConfig(state_, state_.club.memberFileName);
    QDialog::accept();
}

void KeyDataDialog::reject()
{
    // Every way out without OK passes through reject, since Escape and the close box also end in
    // it. The callback runs before the cancelled signal.
    if (onCancel)
        onCancel();
    emit cancelled();
    QDialog::reject();
}

bool ShowConfig(AppState& state, bool useDefaults, QWidget* parent, std::function<void()> onCancel)
{
    // A new member file starts from defaults and needs no loaded member list; editing existing key
    // data does.
    if (useDefaults) {
        setDefaults(state);
    } else if (!state.club.members) {
        state.messages.showBericht(QStringLiteral("Geen Ledenbestand geladen"), Warning, Btn::OK, 0);
        return false;
    }
    KeyDataDialog dialog(state, parent);
    dialog.onCancel = std::move(onCancel);
    dialog.fillControls();
    dialog.resize(KeyDataDialog::DefaultWidth, KeyDataDialog::DefaultHeight);
    // The hooks get the fully filled dialog before it goes modal.
    state.modalHooks.aboutToShow(dialog);
    const bool accepted = dialog.exec() == QDialog::Accepted;
    // Written for both outcomes, so a cancel also clears an earlier acceptance.
    state.club.configAccepted = accepted;
    return accepted;
}

} // namespace tandemx
