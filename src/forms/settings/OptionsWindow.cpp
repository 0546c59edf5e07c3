/*
 * Builds the modal "Opties" dialog with a personal-data tab and a print-options tab, both loaded
 * from and saved into state_.club.printSettings. loadPage fills only the current tab, on every tab
 * switch and every show; loading_ keeps the toggled handlers from writing flags while the widgets
 * are being set. Flag toggles, Enter in a margin field and the printer and font buttons write into
 * the settings at once and set changed_. OK runs savePage for the current tab and saves the config
 * only when changed_ is set, and done asks before any other way out. choosePrinter, chooseFont and
 * measure are function members that the constructor points at the real dialogs and the PDF page
 * measurement.
 */
#include "forms/settings/OptionsWindow.h"

#include "forms/common/Clicks.h"
#include "forms/common/WindowMemory.h"
#include "forms/settings/FontChoiceDialog.h"
#include "printing/PainterCanvas.h"
#include "records/Cp1252.h"
#include "state/UnsavedChanges.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace tandemx {

using namespace printing;

// The PDF entry always comes last, after the system printers, and printerIndex is an index into
// this list.
QStringList printerNames()
{
    QStringList names = QPrinterInfo::availablePrinterNames();
    names << PdfPrinterName;
    return names;
}

namespace {

const char* const PersonalLabels[5] = {"Naam", "Adres", "Postcode", "Plaats", "Telefoon"};
const char* const MarginNames[4] = {"LeftEdit", "TopEdit", "BodemEdit", "PaglenEdit"};
const char* const MarginLabels[4] = {"Linker marge (mm.)", "Top marge (mm.)", " Bodem marge (mm.)", "Pagina lengte"};

bool isEnter(const QKeyEvent* e) { return e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter; }

// Surrounding spaces are ignored: " 12 " gives 12, while "12mm", "1.5" or an empty field give
// nothing.
std::optional<int> toWholeNumber(const QString& text)
{
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    return ok ? std::optional<int>(value) : std::nullopt;
}

// The pixels of a margin typed in millimetres. Millimetres that are what the stored pixels show keep
// the stored pixels, so opening the dialog and closing it with "O&k" never rounds a stored margin.
uint16_t marginPixels(int mm, uint16_t stored, int pixelsPer10mm)
{
    if (mm == pixelsToMm(stored, pixelsPer10mm))
        return stored;
    // Clamped before narrowing, so a negative millimetre value stores 0 and a huge one stores
    // 65535 instead of wrapping around.
    return uint16_t(std::clamp(mmToPixels(mm, pixelsPer10mm), 0, 0xFFFF));
}

} // namespace

OptionsWindow::OptionsWindow(AppState& state, QWidget* parent) : QDialog(parent), state_(state)
{
    setObjectName(QStringLiteral("OptiesForm"));
    setWindowTitle(QStringLiteral("Opties"));
    setModal(true);

    pageControl_ = new QTabWidget(this);
    pageControl_->setObjectName(QStringLiteral("PageControl"));

    auto* personal = new QWidget;
    personal->setObjectName(QStringLiteral("TabSheet1"));
    auto* personalGrid = new QGridLayout(personal);
    for (int i = 0; i < 5; ++i) {
        auto* edit = new QLineEdit(personal);
        edit->setObjectName(QStringLiteral("PersEdit%1").arg(i + 1));
        edit->setProperty("Tag", i + 1);
        edit->setMaxLength(24);
        edit->installEventFilter(this);
        persEdits_[i] = edit;
        auto* label = new QLabel(QString::fromLatin1(PersonalLabels[i]), personal);
        label->setBuddy(edit);
        personalGrid->addWidget(label, i, 0);
        personalGrid->addWidget(edit, i, 1);
    }
    personalGrid->setRowStretch(5, 1);
    pageControl_->addTab(personal, QStringLiteral("Persoonsgeg."));

    auto* print = new QWidget;
    print->setObjectName(QStringLiteral("TabSheet2"));
    auto* printGrid = new QGridLayout(print);
    for (int i = 0; i < 4; ++i) {
        auto* edit = new QLineEdit(print);
        edit->setObjectName(QString::fromLatin1(MarginNames[i]));
        edit->setProperty("Tag", i);
        edit->setMaximumWidth(70);
        edit->installEventFilter(this);
        marginEdits_[i] = edit;
        auto* label = new QLabel(QString::fromLatin1(MarginLabels[i]), print);
        label->setBuddy(edit);
        printGrid->addWidget(label, i, 0);
        printGrid->addWidget(edit, i, 1);
    }
    auto* orientatie = new QGroupBox(QStringLiteral("Papier stand"), print);
    orientatie->setObjectName(QStringLiteral("Orientatie"));
    auto* orientatieLayout = new QVBoxLayout(orientatie);
    staand_ = new QRadioButton(QStringLiteral("&Staand"), orientatie);
    liggend_ = new QRadioButton(QStringLiteral("&Liggend"), orientatie);
    staand_->setObjectName(QStringLiteral("Staand"));
    liggend_->setObjectName(QStringLiteral("Liggend"));
    orientatieLayout->addWidget(staand_);
    orientatieLayout->addWidget(liggend_);
    printGrid->addWidget(orientatie, 0, 2, 2, 1);

    auto box = [&](const char* name, const char* caption, const char* hint) {
        auto* b = new QCheckBox(QString::fromLatin1(caption), print);
        b->setObjectName(QString::fromLatin1(name));
        b->setToolTip(QString::fromLatin1(hint));
        b->setStatusTip(b->toolTip());
        return b;
    };
    persData_ = box("PersData", "Eigenaar", "Druk Naam boven Overzicht");
    printHead_ = box("PrintHead", "Print kop", "Nieuwe kop  boven pagina");
    printTitel_ = box("PrintTitel", "Print titel", "Nieuwe titel boven lijst");
    printGrid->addWidget(persData_, 2, 2);
    printGrid->addWidget(printHead_, 3, 2);
    printGrid->addWidget(printTitel_, 4, 2);

    printerLab_ = new QLabel(print);
    printerLab_->setObjectName(QStringLiteral("PrinterLab"));
    printGrid->addWidget(printerLab_, 5, 0, 1, 3);
    auto* buttons = new QHBoxLayout;
    printerBtn_ = new QPushButton(QStringLiteral("Printer"), print);
    printerBtn_->setObjectName(QStringLiteral("PrinterBtn"));
    fontBtn_ = new QPushButton(QStringLiteral("Print Font"), print);
    fontBtn_->setObjectName(QStringLiteral("FontBtn"));
    winfontBtn_ = new QPushButton(QStringLiteral("TextFont"), print);
    winfontBtn_->setObjectName(QStringLiteral("WinfontBtn"));
    // No button is auto-default, so Enter never presses one by itself; Enter in the edits is
    // handled by the event filter instead.
    for (QPushButton* b : {printerBtn_, fontBtn_, winfontBtn_}) {
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    printGrid->addLayout(buttons, 6, 0, 1, 3);
    printGrid->setRowStretch(7, 1);
    pageControl_->addTab(print, QStringLiteral("Print opties"));

    okBtn_ = new QPushButton(QStringLiteral("O&k"), this);
    okBtn_->setObjectName(QStringLiteral("OkBtn"));
    okBtn_->setProperty("HelpContext", HelpOk);
    cancelBtn_ = new QPushButton(QStringLiteral("Schrap"), this);
    cancelBtn_->setObjectName(QStringLiteral("CancelBtn"));
    cancelBtn_->setProperty("HelpContext", HelpCancel);
    okBtn_->setAutoDefault(false);
    cancelBtn_->setAutoDefault(false);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch();
    bottom->addWidget(okBtn_);
    bottom->addWidget(cancelBtn_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(pageControl_);
    layout->addLayout(bottom);
    resize(440, 330);
    rememberPlace(*this, state_);

    // Each tab switch reloads the newly shown tab from the settings.
    connect(pageControl_, &QTabWidget::currentChanged, this, [this] { loadPage(); });
    onClick(okBtn_, this, &OptionsWindow::accept);
    onClick(cancelBtn_, this, &OptionsWindow::reject);
    onClick(printerBtn_, this, &OptionsWindow::PrinterBtnClick);
    onClick(fontBtn_, this, &OptionsWindow::FontBtnClick);
    onClick(winfontBtn_, this, &OptionsWindow::WinfontBtnClick);
    // Only Liggend is connected: the two radio buttons are exclusive, so either button's click
    // toggles Liggend and gives the new orientation.
    connect(liggend_, &QRadioButton::toggled, this, [this](bool on) { flagClicked(PrintFlag::Landscape, on); });
    connect(persData_, &QCheckBox::toggled, this, [this](bool on) { flagClicked(PrintFlag::Owner, on); });
    connect(printHead_, &QCheckBox::toggled, this, [this](bool on) { flagClicked(PrintFlag::Header, on); });
    connect(printTitel_, &QCheckBox::toggled, this, [this](bool on) { flagClicked(PrintFlag::Title, on); });

    // The list is not editable, so a confirmed choice is always one of the names and indexOf finds
    // it; a cancel returns nothing. A negative start becomes 0.
    choosePrinter = [this](const QStringList& printers, int start) -> std::optional<int> {
        bool ok = false;
        const QString chosen = QInputDialog::getItem(this, QStringLiteral("Printer"), QStringLiteral("Printer:"),
                                                     printers, std::max(0, start), false, &ok);
        if (!ok)
            return std::nullopt;
        return int(printers.indexOf(chosen));
    };
    chooseFont = [this](const QFont& initial, const QString& title, int smallestSize) {
        return FontChoiceDialog::getFont(initial, title, smallestSize, this, state_.modalHooks);
    };
    // The page is always measured as a PDF page, whatever printer is selected.
    measure = [](const PrintSettings& settings, bool fontSetUp) { return measurePdfPage(settings, fontSetUp); };
}

OptionsWindow::~OptionsWindow() = default;

bool OptionsWindow::ShowOptions(OptionsPage page)
{
    prepare(page);
    exec();
    // True only when the dialog was closed with OK.
    return okUsed_;
}

void OptionsWindow::prepare(OptionsPage page)
{
    changed_ = false;
    okUsed_ = false;
    // OptionsPage::Print opens the second tab, and any other page opens the first.
    const int index = page == OptionsPage::Print ? 1 : 0;
    // setCurrentIndex emits currentChanged only when the index really changes, so an unchanged tab
    // has to be loaded explicitly.
    if (pageControl_->currentIndex() != index)
        pageControl_->setCurrentIndex(index); // loads the page
    else
        loadPage();
    setProperty("HelpContext", index == 1 ? HelpPrint : HelpPersonal);
}

int OptionsWindow::currentPage() const { return pageControl_->currentIndex(); }

void OptionsWindow::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Loads again when shown, so the page matches the settings at the moment the dialog appears,
    // even after prepare already loaded it.
    loadPage();
}

void OptionsWindow::loadPage()
{
    // Setting check boxes and radio buttons emits toggled. While loading_ is set, flagClicked
    // ignores those signals, so loading neither rewrites flags nor marks the dialog changed.
    loading_ = true;
    if (currentPage() == 0)
        loadPersonalPage();
    else
        loadPrintPage();
    loading_ = false;
}

void OptionsWindow::loadPersonalPage()
{
    const PrintSettings& ps = state_.club.printSettings;
    for (int i = 0; i < 5; ++i)
        persEdits_[i]->setText(fromCp1252(ps.personalData[size_t(i)]));
    // prepare runs before the window is visible, so focus is set only by the load that showEvent
    // triggers.
    if (isVisible())
        persEdits_[0]->setFocus();
}

void OptionsWindow::loadPrintPage()
{
    PrintSettings& ps = state_.club.printSettings;
    // metrics_ comes from this load and is used by every millimetre-to-pixel conversion until the
    // next load. A printer or font change therefore reloads the page.
    metrics_ = measure(ps, state_.club.printFontSetUp());
    // The page length follows from the page and the margins; showing it changes nothing of the user's.
    const int linesPerPage = metrics_.linesPerPage;
    recomputePrintSettings(state_, [linesPerPage](PrintSettings& s) {
        // A negative recomputed length becomes 0 before it is narrowed to uint16_t.
        s.pageLength = uint16_t(std::max(0, recomputedPageLength(s, linesPerPage)));
    });
    // Margins are stored in pixels and shown in whole millimetres, while the page length is shown
    // as stored.
    marginEdits_[0]->setText(QString::number(pixelsToMm(ps.leftMargin, metrics_.pixelsPer10mm)));
    marginEdits_[1]->setText(QString::number(pixelsToMm(ps.topMargin, metrics_.pixelsPer10mm)));
    marginEdits_[2]->setText(QString::number(pixelsToMm(ps.bottomMargin, metrics_.pixelsPer10mm)));
    marginEdits_[3]->setText(QString::number(ps.pageLength));
    printerLab_->setText(QStringLiteral("Printer: ") + printerName(ps.printerIndex));
    persData_->setChecked(ps.printFlags & PrintFlag::Owner);
    printHead_->setChecked(ps.printFlags & PrintFlag::Header);
    printTitel_->setChecked(ps.printFlags & PrintFlag::Title);
    (landscape(ps) ? liggend_ : staand_)->setChecked(true);
}

QString OptionsWindow::printerName(int index) const
{
    const QStringList names = printerNames();
    // Any index outside the list, including a negative one, shows "(geen)".
    return index >= 0 && index < names.size() ? names[index] : QStringLiteral("(geen)");
}

void OptionsWindow::flagClicked(uint16_t bit, bool on)
{
    if (loading_)
        return;
    PrintSettings& ps = state_.club.printSettings;
    // The bit is set or cleared in the stored settings at once, leaving the other bits alone:
    // flags 0b0101 with bit 0b0100 turned off become 0b0001.
    ps.printFlags = on ? uint16_t(ps.printFlags | bit) : uint16_t(ps.printFlags & ~bit);
    changed_ = true;
}

void OptionsWindow::marginEntered(int tag)
{
    const std::optional<int> value = toWholeNumber(marginEdits_[tag]->text());
    // An unreadable number is reported and keeps focus; nothing is stored and changed_ is not set.
    if (!value) {
        state_.messages.showBericht(QStringLiteral("'%1' is geen geldig geheel getal").arg(marginEdits_[tag]->text()),
                                    Error, Btn::OK);
        return;
    }
    PrintSettings& ps = state_.club.printSettings;
    const int per10mm = metrics_.pixelsPer10mm;
    switch (tag) {
    case 0: ps.leftMargin = marginPixels(*value, ps.leftMargin, per10mm); break;
    case 1: ps.topMargin = marginPixels(*value, ps.topMargin, per10mm); break;
    case 2: ps.bottomMargin = marginPixels(*value, ps.bottomMargin, per10mm); break;
    default: ps.pageLength = uint16_t(std::clamp(*value, 0, 0xFFFF)); break;
    }
    // Enter walks Left → Top → Bottom → page length, and then to the Printer button.
    if (tag < 3)
        marginEdits_[tag + 1]->setFocus();
    else
        printerBtn_->setFocus();
    changed_ = true;
}

void OptionsWindow::PrinterBtnClick()
{
    const QStringList printers = printerNames();
    const int start = int(printers.indexOf(QPrinterInfo::defaultPrinterName()));
    // The list opens on the system default printer, or on the last entry (the PDF entry) when the
    // default is not in the list.
    const std::optional<int> chosen = choosePrinter(printers, start >= 0 ? start : int(printers.size()) - 1);
    if (!chosen || *chosen < 0)
        return;
    PrintSettings& ps = state_.club.printSettings;
    // Only a different printer resets the chosen print font and reloads the page for new metrics.
    // Choosing the same printer again changes nothing, but focus still moves to the font button.
    if (*chosen != ps.printerIndex) {
        ps.printerIndex = *chosen;
        state_.club.printFontChosen = false;
        loadPage();
        changed_ = true;
    }
    fontBtn_->setFocus();
}

void OptionsWindow::FontBtnClick()
{
    PrintSettings& ps = state_.club.printSettings;
    // The size is set only when one is stored, so a size of 0 leaves QFont's default size.
    QFont initial(fromCp1252(ps.printFontName));
    if (ps.printFontSize > 0)
        initial.setPointSize(ps.printFontSize);
    if (const std::optional<QFont> font = chooseFont(initial, QStringLiteral("Print Font"), SmallestPrintFontSize)) {
        // The family is cut to 24 characters before conversion, and the size is raised to
        // SmallestPrintFontSize if needed.
        ps.printFontName = toCp1252(font->family().left(24));
        ps.printFontSize = int16_t(std::max(SmallestPrintFontSize, font->pointSize()));
    }
    // Runs whether or not a font was chosen; the reload re-measures the page with the print font.
    state_.club.printFontChosen = true;
    loadPage();
    changed_ = true;
}

void OptionsWindow::WinfontBtnClick()
{
    Club& club = state_.club;
    QFont initial(fromCp1252(club.windowFontName), club.windowFontSize);
    if (const std::optional<QFont> font = chooseFont(initial, QStringLiteral("TextFont"), SmallestTextFontSize)) {
        // A window font beyond 24 points makes the windows unusable and their repaints slow.
        const int size = std::clamp(font->pointSize(), SmallestTextFontSize, LargestTextFontSize);
        // The window font also becomes the text font of the print settings. windowFontChanged
        // fires only when a font was actually chosen, while changed_ is set even on cancel.
        club.windowFontName = toCp1252(font->family().left(32));
        club.windowFontSize = size;
        club.printSettings.textFontName = club.windowFontName;
        club.printSettings.textFontSize = int16_t(size);
        emit windowFontChanged();
    }
    changed_ = true;
}

bool OptionsWindow::savePage()
{
    PrintSettings& ps = state_.club.printSettings;
    if (currentPage() == 1) {
        std::optional<int> values[4];
        // All four fields are parsed before anything is written, so one unreadable field returns
        // false and leaves every print setting as it was.
        for (int i = 0; i < 4; ++i) {
            values[i] = toWholeNumber(marginEdits_[i]->text());
            if (!values[i])
                return false;
        }
        ps.leftMargin = marginPixels(*values[0], ps.leftMargin, metrics_.pixelsPer10mm);
        ps.topMargin = marginPixels(*values[1], ps.topMargin, metrics_.pixelsPer10mm);
        ps.bottomMargin = marginPixels(*values[2], ps.bottomMargin, metrics_.pixelsPer10mm);
        ps.pageLength = uint16_t(std::clamp(*values[3], 0, 0xFFFF));
        // The line height comes from the last page measurement, not from any field.
        ps.lineHeight = int16_t(metrics_.lineHeight);
        uint16_t flags =
            ps.printFlags & ~(PrintFlag::Header | PrintFlag::Owner | PrintFlag::Landscape | PrintFlag::Title);
        if (printHead_->isChecked())
            flags |= PrintFlag::Header;
        if (persData_->isChecked())
            flags |= PrintFlag::Owner;
        if (liggend_->isChecked())
            flags |= PrintFlag::Landscape;
        if (printTitel_->isChecked())
            flags |= PrintFlag::Title;
        ps.printFlags = flags;
    } else {
        for (int i = 0; i < 5; ++i)
            ps.personalData[size_t(i)] = toCp1252(persEdits_[i]->text().left(24));
    }
    return true;
}

void OptionsWindow::accept()
{
    // Without changed_ nothing is saved, so closing with OK right after opening leaves the config
    // file untouched.
    if (changed_) {
        savePage();
        saveConfig(state_, state_.club.memberFileName);
        changed_ = false;
    }
    // Set before QDialog::accept, which ends in done, so done lets OK through without asking.
    okUsed_ = true;
    QDialog::accept();
}

void OptionsWindow::done(int result)
{
    // Schrap, Escape and the close box all end in done. Answering Yes keeps the dialog open so the
    // user can press OK; any other answer closes it.
    if (!okUsed_
        && state_.messages.showBericht(QStringLiteral("Wijzigingen opslaan, gebruik dan OK knop"), Question, Btn::JaNee)
            == Result::Yes)
        return; // stays open
    QDialog::done(result);
}

bool OptionsWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    for (int i = 0; i < 4; ++i) {
        // Enter in a margin field stores that field at once; other keys go on to the line edit.
        if (watched == marginEdits_[i] && isEnter(key)) {
            marginEntered(i);
            return true;
        }
    }
    for (int i = 0; i < 5; ++i) {
        // Enter or Tab only moves focus onward and marks the dialog changed. The text itself is
        // stored by savePage when OK is pressed. Consuming Tab keeps Qt from moving focus a second
        // time.
        if (watched == persEdits_[i] && (isEnter(key) || key->key() == Qt::Key_Tab)) {
            if (i < 4)
                persEdits_[i + 1]->setFocus();
            else
                okBtn_->setFocus();
            changed_ = true;
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace tandemx
