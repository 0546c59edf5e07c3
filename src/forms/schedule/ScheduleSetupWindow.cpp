/*
 * Runs the schedule setup dialog. prepare resets it for one schedule mode and fills the six count
 * fields; "&Meer" takes those fields and builds the court grid. Start takes every field, prepares
 * and confirms the start through the engine, and runs the calculation through the window host.
 * Field values pass through ValidateField into schedule_.Settings, or into gridValues_, which
 * storeGrid copies into CourtsPerRound at the scroll offset gridOffset_. While a calculation runs,
 * Escape, Stop, the close box and done become stop requests, and the dialog closes only after
 * RunCalculation returns; OK accepts once a computed round is stored.
 */
#include "forms/schedule/ScheduleSetupWindow.h"

#include "engine/ScheduleStart.h"
#include "forms/common/Clicks.h"
#include "forms/common/HelpViewer.h"
#include "forms/common/WindowMemory.h"
#include "forms/schedule/CourtCodingDialog.h"
#include "forms/schedule/SetupWindowHost.h"
#include "messages/MessageTable.h"
#include "records/Cp1252.h"
#include "state/Evening.h"
#include "state/ScheduleSetup.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QEventLoop>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QSettings>
#include <QSpinBox>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <vector>

namespace tandemx {

using namespace engine;
using namespace setup;

namespace {

// The grid shows GridRows rounds at a time. Row k shows round gridOffset_ + k, so with the offset
// at most 3 the last round reachable is GridRows + 3.
constexpr int MaxGridOffset = 3;
// The program settings' key of "Tegenstanders spreiden".
const QString SpreadKey = QStringLiteral("schedule/spreadOpponents");

// Turns CP1252 bytes into a QString.
QString bytesText(std::string_view bytes) { return fromCp1252(QByteArrayView(bytes.data(), qsizetype(bytes.size()))); }

// A non-owning view, valid only while the QByteArray lives.
std::string_view view(const QByteArray& bytes) { return {bytes.constData(), size_t(bytes.size())}; }

// Both Window and Base take the color, so labels and text edits fill alike, and the text is forced
// to black.
void setBackground(QWidget* w, const QColor& color)
{
    w->setAutoFillBackground(true);
    QPalette p = w->palette();
    p.setColor(QPalette::Window, color);
    p.setColor(QPalette::Base, color);
    p.setColor(QPalette::WindowText, Qt::black);
    p.setColor(QPalette::Text, Qt::black);
    w->setPalette(p);
}

// A hidden widget keeps its place in the layout, so showing and hiding the buttons, the progress
// bar and the warning line does not shift the rest.
void keepSpaceWhenHidden(QWidget* w)
{
    QSizePolicy p = w->sizePolicy();
    p.setRetainSizeWhenHidden(true);
    w->setSizePolicy(p);
}

} // namespace

// schedule_ binds to *state.schedule, so a schedule must exist before construction. The host is
// made once and passed to every engine call.
ScheduleSetupWindow::ScheduleSetupWindow(AppState& state, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint), state_(state),
      schedule_(*state.schedule), host_(std::make_unique<SetupWindowHost>(state, *this)), playDate_(state.today)
{
    setObjectName(QStringLiteral("TSchemaForm"));
    setWindowTitle(QStringLiteral("Schema Opzet"));
    // Set before buildControls, because the widths there are measured with this font's metrics.
    applyWindowFontSize();
    buildControls();
    resize(DefaultWidth, DefaultHeight);
    rememberPlace(*this, state_);
}

ScheduleSetupWindow::~ScheduleSetupWindow() = default;

// Widths are counted in characters: charWidth is the width of '0'. For example, a four-character
// field is 4 × charWidth + 16 pixels wide.
void ScheduleSetupWindow::buildControls()
{
    const int charWidth = fontMetrics().horizontalAdvance(QLatin1Char('0'));

    // The six inputs with their labels, in two rows of three.
    struct Input {
        const char* name;
        const char* label;
        const char* labelName;
        const char* text;
        int chars;
    };
    // Indexed by tag - 1 and sized six, so the tags Heren through Datum must run 1..6 in this
    // order.
    const Input inputSpecs[6] = {
        {"HerenEdit", "Aantal heren", "NherenLabel", "24", 4},  {"DamesEdit", "Aantal dames", "NDamesLabel", "24", 4},
        {"TandemEdit", "Aantal tandem", "TandemLabel", "4", 4}, {"Mixedit", "Aantal mixtandem", "MixLabel", "2", 4},
        {"BanenEdit", "Aantal banen", "BanenLabel", "10", 4},   {"Datumedit", "Speel-datum", "DatumLabel", "", 10},
    };
    auto* inputGrid = new QGridLayout;
    inputGrid->setHorizontalSpacing(8);
    inputGrid->setVerticalSpacing(6);
    // Each field gets a "tag" property, which eventFilter, fieldEnter and ValidateField use to
    // tell the fields apart; tagOf gives 0 to untagged objects.
    for (int tag = Heren; tag <= Datum; ++tag) {
        const Input& in = inputSpecs[tag - 1];
        auto* edit = new QLineEdit(QString::fromLatin1(in.text), this);
        edit->setObjectName(QString::fromLatin1(in.name));
        edit->setProperty("tag", tag);
        edit->setFixedWidth(in.chars * charWidth + 16);
        if (tag != Datum)
            edit->setAlignment(Qt::AlignRight);
        // The filter handles Enter, Escape and the arrow and page keys in the field.
        edit->installEventFilter(this);
        inputs_[size_t(tag - 1)] = edit;
        auto* label = new QLabel(QString::fromLatin1(in.label), this);
        label->setObjectName(QString::fromLatin1(in.labelName));
        label->setBuddy(edit);
        // Two columns: men, ladies, courts; doubles rounds, mixed rounds, date.
        static constexpr int rows[6] = {0, 1, 0, 1, 2, 2};
        static constexpr int columns[6] = {0, 0, 1, 1, 0, 1};
        // The column is multiplied by 3, which puts the labels in columns 0 and 3 and the fields
        // in 1 and 4; column 2 is the 20-pixel gap between the two pairs.
        inputGrid->addWidget(label, rows[tag - 1], columns[tag - 1] * 3);
        inputGrid->addWidget(edit, rows[tag - 1], columns[tag - 1] * 3 + 1);
    }
    inputGrid->setColumnMinimumWidth(2, 20);
    inputs_[Datum - 1]->setToolTip(QStringLiteral("Speeldatum"));
    // Found by object name, so these names must match the labelName entries above.
    nherenLabel_ = findChild<QLabel*>(QStringLiteral("NherenLabel"));
    ndamesLabel_ = findChild<QLabel*>(QStringLiteral("NDamesLabel"));
    // A category name from a group code starts with a blank; the labels keep the width of the longest.
    nherenLabel_->setMinimumWidth(fontMetrics().horizontalAdvance(QStringLiteral(" Groep WWW ")));

    moreBtn_ = new QPushButton(QStringLiteral("&Meer"), this);
    moreBtn_->setObjectName(QStringLiteral("MoreBtn"));
    moreBtn_->setProperty("tag", More);
    moreBtn_->setToolTip(QStringLiteral("Voor het selecteren van de banen en starten"));
    onClick(moreBtn_, this, &ScheduleSetupWindow::MoreBtnClick);
    moreBtn_->setMinimumWidth(10 * charWidth + 16);
    // Column 6 stretches, which pushes "&Meer" in column 7 to the right edge of the field rows.
    inputGrid->setColumnStretch(6, 1);
    inputGrid->addWidget(moreBtn_, 2, 7);

    // The court grid with its options, Start and Stop.
    banenBox_ = new QGroupBox(QStringLiteral("Banen Indeling"), this);
    banenBox_->setObjectName(QStringLiteral("BanenBox"));

    gridLayout_ = new QGridLayout;
    gridLayout_->setHorizontalSpacing(12);
    gridLayout_->setVerticalSpacing(2);
    auto* schemaLab = new QLabel(QStringLiteral("Baanschema :"), banenBox_);
    schemaLab->setObjectName(QStringLiteral("BaanschemaLab"));
    herenLab_ = new QLabel(QStringLiteral("Heren"), banenBox_);
    herenLab_->setObjectName(QStringLiteral("HerenLab"));
    damesLab_ = new QLabel(QStringLiteral("Dames"), banenBox_);
    damesLab_->setObjectName(QStringLiteral("DamesLab"));
    gemengdLab_ = new QLabel(QStringLiteral("Gemengd"), banenBox_);
    gemengdLab_->setObjectName(QStringLiteral("GemengdLab"));
    gridLayout_->addWidget(schemaLab, 0, 0);
    gridLayout_->addWidget(herenLab_, 0, 1, Qt::AlignHCenter);
    gridLayout_->addWidget(damesLab_, 0, 2, Qt::AlignHCenter);
    gridLayout_->addWidget(gemengdLab_, 0, 3, Qt::AlignHCenter);
    for (int c = 1; c <= 3; ++c)
        gridLayout_->setColumnMinimumWidth(c, 5 * charWidth + 16);

    rondePlusBtn_ = new QPushButton(QStringLiteral("Ronde +"), banenBox_);
    rondePlusBtn_->setObjectName(QStringLiteral("Rondeplusbtn"));
    rondeMinBtn_ = new QPushButton(QStringLiteral("Ronde -"), banenBox_);
    rondeMinBtn_->setObjectName(QStringLiteral("RondeMinBtn"));
    // Each click moves the shown rounds by one through scrollGrid, which takes the edits in force
    // first.
    onClick(rondePlusBtn_, this, [this] { scrollGrid(1); });
    onClick(rondeMinBtn_, this, [this] { scrollGrid(-1); });
    startBtn_ = new QPushButton(QStringLiteral("&Start"), banenBox_);
    startBtn_->setObjectName(QStringLiteral("StartSchemaBtn"));
    startBtn_->setToolTip(QStringLiteral("Start berekening"));
    onClick(startBtn_, this, &ScheduleSetupWindow::StartSchemaBtnClick);
    stopBtn_ = new QPushButton(QStringLiteral("S&top"), banenBox_);
    stopBtn_->setObjectName(QStringLiteral("StopSchemaBtn"));
    onClick(stopBtn_, this, &ScheduleSetupWindow::StopSchemaBtnClick);
    for (QPushButton* b : {rondePlusBtn_, rondeMinBtn_, startBtn_, stopBtn_}) {
        b->setMinimumWidth(10 * charWidth + 16);
        keepSpaceWhenHidden(b);
    }

    auto* side = new QVBoxLayout;
    side->setSpacing(6);
    // A text line plus 3 pixels of space lines the round buttons up below the grid's heading row.
    side->addSpacing(fontMetrics().height() + 3);
    side->addWidget(rondePlusBtn_);
    side->addWidget(rondeMinBtn_);
    side->addStretch(1);
    side->addWidget(startBtn_);
    side->addWidget(stopBtn_);

    auto* gridRow = new QHBoxLayout;
    gridRow->addLayout(gridLayout_);
    gridRow->addStretch(1);
    gridRow->addLayout(side);

    auto* spelOpties = new QGroupBox(QStringLiteral("SpelOpties"), banenBox_);
    spelOpties->setObjectName(QStringLiteral("SpelOptiesBox"));
    // The tag and the filter let Enter in a check box go through fieldEnter like the line fields.
    auto makeBox = [this, spelOpties](const char* name, const char* caption, int tag) {
        auto* box = new QCheckBox(QString::fromLatin1(caption), spelOpties);
        box->setObjectName(QString::fromLatin1(name));
        box->setProperty("tag", tag);
        box->installEventFilter(this);
        return box;
    };
    dameFirstBox_ = makeBox("DameFirstBox", "Dames op de 1e banen", DameFirst);
    variPairsBox_ = makeBox("VariPairsBox", "Steeds ander begin paren", VariPairs);
    groep1to2Box_ = makeBox("Groep1to2Box", "Groep 1 tegen Groep 2", Groep1to2);
    spreidBox_ = makeBox("SpreidBox", "Tegenstanders spreiden", Spreiden);
    spreidBox_->setToolTip(QStringLiteral("Na de berekening de spelers per ronde zo over de banen verdelen dat "
                                          "zij zo min mogelijk dezelfde tegenstanders treffen"));
    // The spread option is read from the program settings, off by default, and copied into
    // Settings at once, so it holds even if the box is never touched.
    spreidBox_->setChecked(QSettings().value(SpreadKey, false).toBool());
    schedule_.Settings.SpreadOpponents = spreidBox_->isChecked();
    // Each toggle writes the option to Settings and, when it changed, to the program settings.
    connect(spreidBox_, &QCheckBox::toggled, this, &ScheduleSetupWindow::takeSpreadOption);
    auto* spelLayout = new QVBoxLayout(spelOpties);
    spelLayout->setSpacing(4);
    spelLayout->addWidget(dameFirstBox_);
    spelLayout->addWidget(variPairsBox_);
    spelLayout->addWidget(groep1to2Box_);
    spelLayout->addWidget(spreidBox_);

    auto* zitpauzes = new QGroupBox(QStringLiteral("ZitPauzes"), banenBox_);
    zitpauzes->setObjectName(QStringLiteral("ZitpauzesBox"));
    // The range 0..3 fits two bits. Each change rewrites its spin's bits in PauseOptions at once,
    // through pauseChanged.
    auto makeSpin = [this, zitpauzes](const char* name, int tag) {
        auto* spin = new QSpinBox(zitpauzes);
        spin->setObjectName(QString::fromLatin1(name));
        spin->setProperty("tag", tag);
        spin->setRange(0, 3);
        connect(spin, &QSpinBox::valueChanged, this, [this, tag](int value) { pauseChanged(tag, value); });
        return spin;
    };
    pauzeEdit1_ = makeSpin("PauzeEdit1", 1);
    pauzeEdit2_ = makeSpin("PauzeEdit2", 2);
    auto* zitLayout = new QGridLayout(zitpauzes);
    zitLayout->setVerticalSpacing(6);
    auto* pauze1Label = new QLabel(QStringLiteral("Pauzes voor 3 X spelen"), zitpauzes);
    pauze1Label->setBuddy(pauzeEdit1_);
    auto* pauze2Label = new QLabel(QStringLiteral("Pauzes voor 2 X spelen"), zitpauzes);
    pauze2Label->setBuddy(pauzeEdit2_);
    zitLayout->addWidget(pauzeEdit1_, 0, 0);
    zitLayout->addWidget(pauze1Label, 0, 1);
    zitLayout->addWidget(pauzeEdit2_, 1, 0);
    zitLayout->addWidget(pauze2Label, 1, 1);
    zitLayout->setColumnStretch(1, 1);
    zitLayout->setRowStretch(2, 1);

    auto* optionsRow = new QHBoxLayout;
    optionsRow->setSpacing(12);
    optionsRow->addWidget(spelOpties, 1);
    optionsRow->addWidget(zitpauzes, 1);

    // The working and progress texts: up to three lines, on lime.
    memo_ = new QPlainTextEdit(banenBox_);
    memo_->setObjectName(QStringLiteral("RekenTxtMemo"));
    memo_->setReadOnly(true);
    memo_->setFocusPolicy(Qt::NoFocus);
    memo_->setFrameShape(QFrame::Box);
    memo_->setLineWrapMode(QPlainTextEdit::NoWrap);
    memo_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    memo_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    memo_->document()->setDocumentMargin(2);
    setBackground(memo_, QColor(0, 255, 0));
    auto* memoSpace = new QWidget(banenBox_);
    auto* memoLayout = new QVBoxLayout(memoSpace);
    memoLayout->setContentsMargins(0, 0, 0, 0);
    memoLayout->addWidget(memo_, 0, Qt::AlignTop);
    // Fixed at three lines plus 8 pixels, so the memo growing from one line to three does not
    // resize the box around it.
    memoSpace->setFixedHeight(3 * fontMetrics().lineSpacing() + 8);

    auto* boxLayout = new QVBoxLayout(banenBox_);
    boxLayout->setSpacing(6);
    boxLayout->setContentsMargins(10, 6, 10, 6);
    boxLayout->addLayout(gridRow);
    boxLayout->addLayout(optionsRow);
    boxLayout->addWidget(memoSpace);

    // Warning line, progress, OK and help.
    foutregelLabel_ = new QLabel(QStringLiteral("Te weinig banen"), this);
    foutregelLabel_->setObjectName(QStringLiteral("FoutregelLabel"));
    foutregelLabel_->setContentsMargins(6, 2, 6, 2);
    setBackground(foutregelLabel_, QColor(0, 255, 255));
    keepSpaceWhenHidden(foutregelLabel_);

    progressLabel_ = new QLabel(QStringLiteral("Voortgang"), this);
    progressLabel_->setObjectName(QStringLiteral("ProgressLabel"));
    rekenProgress_ = new QProgressBar(this);
    rekenProgress_->setObjectName(QStringLiteral("RekenProgress"));
    rekenProgress_->setToolTip(QStringLiteral("Toont de voortgang van het rekenproces"));
    rekenProgress_->setTextVisible(false);
    keepSpaceWhenHidden(progressLabel_);
    keepSpaceWhenHidden(rekenProgress_);

    sluitBtn_ = new QPushButton(QStringLiteral("&OK"), this);
    sluitBtn_->setObjectName(QStringLiteral("SluitBtn"));
    onClick(sluitBtn_, this, &ScheduleSetupWindow::SluitBtnClick);
    helpBtn_ = new QPushButton(QStringLiteral("&Help"), this);
    helpBtn_->setObjectName(QStringLiteral("HelpSchbtn"));
    // helpContext_ is read at click time, so the help shown follows the mode prepare set.
    onClick(helpBtn_, this, [this] { showHelp(helpContext_, this); });

    auto* warningRow = new QHBoxLayout;
    warningRow->addWidget(foutregelLabel_);
    warningRow->addStretch(1);

    auto* bottom = new QHBoxLayout;
    bottom->setSpacing(8);
    bottom->addWidget(progressLabel_);
    bottom->addWidget(rekenProgress_, 1);
    bottom->addSpacing(16);
    bottom->addWidget(sluitBtn_);
    bottom->addWidget(helpBtn_);

    auto* top = new QVBoxLayout(this);
    top->setContentsMargins(18, 12, 18, 10);
    top->setSpacing(6);
    top->addLayout(inputGrid);
    top->addWidget(banenBox_);
    top->addStretch(1);
    top->addLayout(warningRow);
    top->addLayout(bottom);

    // Single-shot timer that waitForDelayTimer runs a local event loop against.
    delayTimer_ = new QTimer(this);
    delayTimer_->setObjectName(QStringLiteral("DelayTimer"));
    delayTimer_->setSingleShot(true);

    // Tab order: the inputs, "&Meer", then the grid (added when it is built), options, Start, Stop, OK.
    QWidget* previous = nullptr;
    // One chain of tab stops. buildGrid later puts the grid edits between "&Meer" and the first
    // check box.
    for (QWidget* w : std::initializer_list<QWidget*>{inputs_[0], inputs_[1], inputs_[2], inputs_[3], inputs_[4],
                                                      inputs_[5], moreBtn_, dameFirstBox_, variPairsBox_, groep1to2Box_,
                                                      spreidBox_, pauzeEdit1_, pauzeEdit2_, startBtn_, stopBtn_,
                                                      rondePlusBtn_, rondeMinBtn_, sluitBtn_, helpBtn_}) {
        if (previous)
            setTabOrder(previous, w);
        previous = w;
    }
    // None of the push buttons starts as the dialog's default button.
    for (QPushButton* b : findChildren<QPushButton*>())
        b->setDefault(false);
}

// Creates only the labels and edits not yet made, so a later call adds nothing twice. Tags run
// down each column, tag = FirstGrid + GridRows × column + row: the men take the first GridRows
// tags, the ladies the next and mixed the last.
void ScheduleSetupWindow::buildGrid()
{
    const int charWidth = fontMetrics().horizontalAdvance(QLatin1Char('0'));
    for (int k = 1; k <= GridRows; ++k) {
        if (!rowLabels_[size_t(k - 1)]) {
            // Shown only until fillGrid writes the real round number, which follows the scroll
            // offset.
            auto* label = new QLabel(QStringLiteral("Ronde %1").arg(k), banenBox_);
            label->setObjectName(QStringLiteral("RondeLabel%1").arg(k));
            rowLabels_[size_t(k - 1)] = label;
            gridLayout_->addWidget(label, k, 0);
        }
        for (int i = 0; i < 3; ++i) {
            if (grid_[size_t(i)][size_t(k - 1)])
                continue;
            const int tag = FirstGrid + GridRows * i + k - 1;
            auto* edit = new QLineEdit(QStringLiteral("0"), banenBox_);
            edit->setObjectName(QStringLiteral("BaanGridEdit%1").arg(tag));
            edit->setProperty("tag", tag);
            edit->setFixedWidth(3 * charWidth + 16);
            edit->setAlignment(Qt::AlignRight);
            edit->installEventFilter(this);
            grid_[size_t(i)][size_t(k - 1)] = edit;
            gridLayout_->addWidget(edit, k, i + 1, Qt::AlignHCenter);
        }
    }
    // Tab order of the grid: down each column, then the options.
    QWidget* previous = moreBtn_;
    for (int i = 0; i < 3; ++i)
        for (int k = 0; k < GridRows; ++k) {
            setTabOrder(previous, grid_[size_t(i)][size_t(k)]);
            previous = grid_[size_t(i)][size_t(k)];
        }
    setTabOrder(previous, dameFirstBox_);
}

QLineEdit* ScheduleSetupWindow::gridEdit(int tag) const
{
    // The inverse of the tag formula in buildGrid: column (tag - FirstGrid) / GridRows, row the
    // remainder. Tags outside the grid give null.
    if (tag < FirstGrid || tag > LastGrid)
        return nullptr;
    return grid_[size_t((tag - FirstGrid) / GridRows)][size_t((tag - FirstGrid) % GridRows)];
}

QLineEdit* ScheduleSetupWindow::inputEdit(int tag) const
{
    // The six fields come first and then the grid. Check boxes and any other tag give null, which
    // callers use to tell boxes from line fields.
    if (tag >= Heren && tag <= Datum)
        return inputs_[size_t(tag - 1)];
    return gridEdit(tag);
}

// A null object, or one without a tag, gives 0, which eventFilter passes on unhandled.
int ScheduleSetupWindow::tagOf(QObject* object) const { return object ? object->property("tag").toInt() : 0; }

// ---------------------------------------------------------------------------------------------
// Opening

void ScheduleSetupWindow::setCategoryNames()
{
    // SetGroupCodes runs first, so CategoryName holds the names for the current codes. A code of H
    // or D keeps the plain texts; any other code shows the category name on the count label and
    // "Groep <code>" cut to nine characters as the grid heading, so a code "ABCD" heads the column
    // "Groep ABC".
    const KeyData& keyData = state_.club.keyData();
    SetGroupCodes(schedule_, view(keyData.group1Code), view(keyData.group2Code));
    const bool men = sameCode(view(keyData.group1Code), "H");
    const bool ladies = sameCode(view(keyData.group2Code), "D");
    nherenLabel_->setText(men ? QStringLiteral("Aantal heren") : bytesText(schedule_.CategoryName[0].view()));
    ndamesLabel_->setText(ladies ? QStringLiteral("Aantal dames") : bytesText(schedule_.CategoryName[1].view()));
    herenLab_->setText(men ? QStringLiteral("Heren")
                           : QString(QStringLiteral("Groep ") + fromCp1252(keyData.group1Code)).left(9));
    damesLab_->setText(ladies ? QStringLiteral("Dames")
                              : QString(QStringLiteral("Groep ") + fromCp1252(keyData.group2Code)).left(9));
}

void ScheduleSetupWindow::applyWindowFontSize()
{
    // The program's window font size; the family stays the desktop's.
    if (state_.club.windowFontSize > 0 && font().pointSize() != state_.club.windowFontSize) {
        QFont f = font();
        f.setPointSize(state_.club.windowFontSize);
        setFont(f);
    }
}

bool ScheduleSetupWindow::prepare(engine::ScheduleMode mode)
{
    // Resets the window for a new run in one mode. Everything below the six fields stays hidden
    // until "&Meer", and all run flags clear.
    state_.messages.lastErrorState = 0;
    applyWindowFontSize();
    banenBox_->hide();
    memo_->hide();
    foutregelLabel_->hide();
    rekenProgress_->hide();
    progressLabel_->hide();
    stopBtn_->setEnabled(false);
    stopBtn_->show();
    rondePlusBtn_->hide();
    rondeMinBtn_->hide();
    running_ = stopPending_ = closeAfterRun_ = closeBoxDuringRun_ = false;
    setInputsEnabled(true);

    setCategoryNames();

    const KeyData& keyData = state_.club.keyData();
    // Every court code from 0 to MaxCourts is reset to its own number before the optional court
    // coding dialog can rename any.
    for (int c = 0; c <= MaxCourts; ++c)
        schedule_.CourtCodes[size_t(c)] = c;
    // The court coding dialog opens only when the club options have the bit of value 4 set; it is
    // made on first use and kept.
    if (keyData.options & 4) {
        if (!banenDlg_)
            banenDlg_ = std::make_unique<CourtCodingDialog>(state_, this);
        // The dialog names the courts the window holds now, before the defaults below.
        OpenCourtCoding(state_, *banenDlg_, schedule_.Settings.NumCourts);
    }

    ScheduleSettings& in = schedule_.Settings;
    // Numbered mode keeps the earlier settings and play date; the other modes take the defaults
    // and today's date again.
    if (mode != engine::ScheduleMode::Numbered) {
        applyModeDefaults(in, schedule_.CourtsPerRound, keyData);
        playDate_ = state_.today;
    }
    // The player tables are emptied in every mode; names mode refills them from the member list.
    for (auto& list : schedule_.PlayerTable)
        list.fill(TNaamObj{});

    if (mode == engine::ScheduleMode::Names) {
        if (!state_.club.members) {
            state_.messages.showRoundMessage(0, 11, 0); // "Geen Schema mogelijk zonder Bestand"
            // Names mode needs a member list; without one the message is shown and the window is
            // not to be opened.
            return false;
        }
        takePlayers(schedule_, *host_, *state_.club.members, keyData);
    }

    // Written after the settings and players are final, so the fields show what the run starts
    // from.
    writeInputs();

    schedule_.ScheduleBusy = true;
    rowsBuilt_ = false;
    okClicked_ = false;
    computed_ = false;
    eveningGamesCleared_ = false;
    // The court table starts empty; "&Meer" fills it through DefaultCourts.
    schedule_.CourtsPerRound = CourtsPerRoundTable{};
    in.ScheduleMode = mode;
    // The help context is 240 plus the mode's value.
    helpContext_ = 240 + int(mode);
    gridOffset_ = 0;
    resize(DefaultWidth, DefaultHeight);
    return true;
}

void ScheduleSetupWindow::writeInputs()
{
    const ScheduleSettings& in = schedule_.Settings;
    // The values are in tag order Heren..Banen, so index tag - 1 picks the field's value.
    const int values[5] = {in.NumMen, in.NumLadies, in.NumDoublesRounds, in.NumMixedRounds, in.NumCourts};
    for (int tag = Heren; tag <= Banen; ++tag)
        inputs_[size_t(tag - 1)]->setText(QString::number(values[tag - 1]));
    inputs_[Datum - 1]->setText(playDateText(playDate_));
}

void ScheduleSetupWindow::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    focusOn(inputs_[0]);
}

void ScheduleSetupWindow::focusOn(QWidget* widget)
{
    if (!widget)
        return;
    widget->setFocus(Qt::TabFocusReason);
    if (auto* edit = qobject_cast<QLineEdit*>(widget))
        edit->selectAll();
}

// ---------------------------------------------------------------------------------------------
// Fields

int ScheduleSetupWindow::storedValue(int tag) const
{
    // The value in force for a tag: Settings for the counts, gridValues_ for the grid, and 0 for
    // the date, the boxes and anything else. Used to put a refused field back.
    const ScheduleSettings& in = schedule_.Settings;
    switch (tag) {
    case Heren: return in.NumMen;
    case Dames: return in.NumLadies;
    case Tandem: return in.NumDoublesRounds;
    case Mix: return in.NumMixedRounds;
    case Banen: return in.NumCourts;
    default: break;
    }
    // The same column and row split as gridEdit.
    if (tag >= FirstGrid && tag <= LastGrid)
        return gridValues_[size_t((tag - FirstGrid) / GridRows)][size_t((tag - FirstGrid) % GridRows)];
    return 0;
}

// Grid values go only into gridValues_; CourtsPerRound receives them when storeGrid runs, on a
// scroll or on Start.
void ScheduleSetupWindow::storeValue(int tag, int value)
{
    ScheduleSettings& in = schedule_.Settings;
    switch (tag) {
    case Heren: in.NumMen = value; return;
    case Dames: in.NumLadies = value; return;
    case Tandem: in.NumDoublesRounds = value; return;
    case Mix: in.NumMixedRounds = value; return;
    case Banen: in.NumCourts = value; return;
    default: break;
    }
    if (tag >= FirstGrid && tag <= LastGrid)
        gridValues_[size_t((tag - FirstGrid) / GridRows)][size_t((tag - FirstGrid) % GridRows)] = value;
}

// The text is parsed against today's date; on success the field is rewritten in the standard date
// form. With report set, the focus goes back to the field with a message; otherwise there is only
// a beep.
bool ScheduleSetupWindow::takeDate(bool report)
{
    QLineEdit* edit = inputs_[Datum - 1];
    const std::optional<QDate> date = parsePlayDate(edit->text(), state_.today);
    if (!date) {
        if (report) {
            focusOn(edit);
            state_.messages.showMessageNo(edit->text(), 0, 4, 8); // " is geen geldige datum"
            state_.messages.lastErrorState = 0;
        } else {
            state_.messages.beep();
        }
        return false;
    }
    playDate_ = *date;
    edit->setText(playDateText(*date));
    return true;
}

// Takes one field by tag. The check boxes and the spread option always succeed. Count fields go
// through checkCount against the club's limits; a refused value leaves Settings and gridValues_
// unchanged and returns false.
bool ScheduleSetupWindow::ValidateField(int tag)
{
    ScheduleSettings& in = schedule_.Settings;
    if (tag == Datum)
        return takeDate(true);
    if (tag == Spreiden) {
        takeSpreadOption();
        return true;
    }
    if (tag == DameFirst || tag == VariPairs || tag == Groep1to2) {
        // The box's bit is set when checked and cleared with & ~bit when not; the other option
        // bits stay as they were.
        const uint16_t bit = tag == DameFirst ? PlayOption::LadiesFirst
            : tag == VariPairs                ? PlayOption::VariedPairs
                                              : PlayOption::GroupVsGroup;
        QCheckBox* box = tag == DameFirst ? dameFirstBox_ : tag == VariPairs ? variPairsBox_ : groep1to2Box_;
        in.PlayOptions = box->isChecked() ? uint16_t(in.PlayOptions | bit) : uint16_t(in.PlayOptions & ~bit);
        return true;
    }
    QLineEdit* edit = inputEdit(tag);
    // Tags that have no edit and no box case pass.
    if (!edit)
        return true;
    const CountCheck check =
        checkCount(tag, edit->text(), in, countLimits(state_.club.keyData(), state_.club.memberCount()));
    if (check.notNumber) {
        state_.messages.beep();
        // Text that is not a number gets only a beep, with no message, and the field shows the
        // stored value again.
        edit->setText(QString::number(storedValue(tag)));
        return false;
    }
    if (check.error == 0) {
        storeValue(tag, check.value);
        return true;
    }
    // The error state is set only while the message shows, and then cleared to 0.
    state_.messages.lastErrorState = check.error;
    state_.messages.showBericht(check.message, Error, Btn::OK, 0);
    state_.messages.beep();
    state_.messages.lastErrorState = 0;
    // The field shows the value in force again: nothing later takes the refused text.
    edit->setText(QString::number(storedValue(tag)));
    return false;
}

// ---------------------------------------------------------------------------------------------
// Keys

bool ScheduleSetupWindow::eventFilter(QObject* watched, QEvent* event)
{
    // Handles only key presses on tagged widgets; a handled key returns true, so the widget never
    // sees it.
    if (event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    const int tag = tagOf(watched);
    if (tag == 0)
        return QDialog::eventFilter(watched, event);
    switch (key->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter: fieldEnter(tag); return true;
    case Qt::Key_Escape:
        // Escape always sets the stop request. While a run is going, the form stays open with a
        // pending stop; otherwise reject closes through done, which may ask to stay.
        schedule_.StopRequest = 27;
        if (running_)
            stopPending_ = true;
        else
            reject();
        return true;
    case Qt::Key_Down:
    case Qt::Key_Up:
        // Up or Down in the men field jumps to the first grid edit when it is shown and enabled,
        // and is consumed either way.
        if (tag == Heren) {
            if (QLineEdit* first = gridEdit(FirstGrid); first && first->isVisible() && first->isEnabled())
                focusOn(first);
            return true;
        }
        if (gridEdit(tag)) {
            moveInGrid(tag, key->key() == Qt::Key_Down ? 1 : -1);
            return true;
        }
        break;
    case Qt::Key_PageDown:
    case Qt::Key_PageUp:
        if (gridEdit(tag)) {
            // Page keys scroll only when the schedule has more rounds than rows, but are consumed
            // in every grid edit.
            if (schedule_.TotalRounds > GridRows)
                scrollGrid(key->key() == Qt::Key_PageDown ? 1 : -1);
            return true;
        }
        break;
    default: break;
    }
    return QDialog::eventFilter(watched, event);
}

void ScheduleSetupWindow::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape && running_) {
        // Escape stops the calculation; the form stays open with what was computed.
        schedule_.StopRequest = 27;
        stopPending_ = true;
        return;
    }
    // Other keys, and Escape while idle, take QDialog's handling.
    QDialog::keyPressEvent(event);
}

void ScheduleSetupWindow::fieldEnter(int tag)
{
    state_.messages.lastErrorState = 0;
    // A refused field keeps the focus, with its text selected.
    if (!ValidateField(tag)) {
        if (QLineEdit* edit = inputEdit(tag))
            focusOn(edit);
        return;
    }
    // inputs_ is indexed by tag - 1, so inputs_[tag] is the next field: Enter in Heren (tag 1)
    // moves to inputs_[1], the ladies field.
    if (tag >= Heren && tag < Datum)
        focusOn(inputs_[size_t(tag)]);
    else if (tag == Datum)
        focusOn(moreBtn_);
    else if (tag == DameFirst)
        focusOn(variPairsBox_);
    else if (tag == VariPairs || tag == Groep1to2)
        focusOn(groep1to2Box_);
    else if (tag == Spreiden)
        focusOn(spreidBox_);
    else if (tag >= FirstGrid) {
        // The next tag lies down the column; from a column's last row it is the top of the next
        // column. Hidden, disabled or missing edits send the focus to Start.
        QLineEdit* next = tag < LastGrid ? gridEdit(tag + 1) : nullptr;
        if (next && next->isVisible() && next->isEnabled())
            focusOn(next);
        else
            focusOn(startBtn_);
    }
}

// Walks the tags in order. The first refusal focuses its field and stops; the fields before it
// stay taken.
bool ScheduleSetupWindow::takeFields(int firstTag, int lastTag)
{
    for (int tag = firstTag; tag <= lastTag; ++tag) {
        QLineEdit* edit = inputEdit(tag);
        if (!edit) { // the check boxes: always taken
            // Boxes are validated whatever their result, so a box never stops the walk.
            ValidateField(tag);
            continue;
        }
        // A column that is not shown keeps its values and is not checked.
        if (tag >= FirstGrid && edit->isHidden())
            continue;
        if (!ValidateField(tag)) {
            focusOn(edit);
            return false;
        }
    }
    return true;
}

void ScheduleSetupWindow::moveInGrid(int tag, int step)
{
    // The neighbouring tag: at the end of a column, Down goes to the top of the next column when
    // that one is shown.
    QLineEdit* target = gridEdit(tag + step);
    if (target && target->isVisible() && target->isEnabled())
        focusOn(target);
}

// ---------------------------------------------------------------------------------------------
// "&Meer", the court grid and the pause spins

void ScheduleSetupWindow::MoreBtnClick()
{
    if (running_)
        return;
    // Ignored during a run.
    ScheduleSettings& in = schedule_.Settings;
    // The six fields are taken over first; the first one refused keeps "&Meer" from going on.
    if (!takeFields(Heren, Datum))
        return;

    // Built on the first click after each prepare, which resets rowsBuilt_. Mixed is used only
    // with mixed rounds and both groups. For example, 0 ladies hides and disables both the ladies
    // and the mixed columns.
    if (!rowsBuilt_) {
        buildGrid();
        const bool used[3] = {in.NumMen > 0, in.NumLadies > 0,
                              in.NumMixedRounds > 0 && in.NumMen > 0 && in.NumLadies > 0};
        QLabel* headings[3] = {herenLab_, damesLab_, gemengdLab_};
        for (int i = 0; i < 3; ++i) {
            headings[i]->setVisible(used[i]);
            for (QLineEdit* edit : grid_[size_t(i)]) {
                edit->setVisible(used[i]);
                edit->setEnabled(used[i]);
            }
        }
        // Two boxes follow the settings here; VariPairs and Spreiden keep their own state.
        dameFirstBox_->setChecked(in.PlayOptions & PlayOption::LadiesFirst);
        groep1to2Box_->setChecked(in.PlayOptions & PlayOption::GroupVsGroup);
        banenBox_->show();
        rowsBuilt_ = true;
    }

    // The court counts are proposed again on every click, and the Mix field is rewritten from the
    // settings afterwards.
    DefaultCourts(schedule_, *host_);
    inputs_[Mix - 1]->setText(QString::number(in.NumMixedRounds));
    fillGrid();
    // With one group empty, the ladies-first bit is cleared in the settings.
    if (in.NumMen == 0 || in.NumLadies == 0)
        in.PlayOptions &= uint16_t(~PlayOption::LadiesFirst);
    // The low two bits belong to the first spin and the next two to the second. For example,
    // PauseOptions 9 (binary 1001) shows 1 and 2.
    const int pauses = in.PauseOptions;
    pauzeEdit1_->setValue(pauses & 3);
    pauzeEdit2_->setValue((pauses >> 2) & 3);
    const bool scrolls = schedule_.TotalRounds > GridRows;
    rondePlusBtn_->setVisible(scrolls);
    rondeMinBtn_->setVisible(scrolls);
    // The focus goes to the first men edit, or to the first ladies edit when there are no men.
    focusOn(gridEdit(in.NumMen > 0 ? FirstGrid : FirstGrid + GridRows));
}

// Row k shows round t = gridOffset_ + k. The mixed column reads courts.mixed at t minus the
// doubles rounds: with 4 doubles rounds, round 5 shows mixed[1], and rounds up to 4 show 0.
// gridValues_ is refreshed too, so storedValue matches the text.
void ScheduleSetupWindow::fillGrid()
{
    if (!grid_[0][0])
        return;
    const int doubles = schedule_.Settings.NumDoublesRounds;
    const auto& courts = schedule_.CourtsPerRound;
    for (int k = 1; k <= GridRows; ++k) {
        const int t = gridOffset_ + k;
        rowLabels_[size_t(k - 1)]->setText(QStringLiteral("ronde ") + QString::number(t));
        const int values[3] = {courts.men[size_t(t)], courts.ladies[size_t(t)],
                               t > doubles && t - doubles <= MaxRounds ? courts.mixed[size_t(t - doubles)] : 0};
        for (int i = 0; i < 3; ++i) {
            gridValues_[size_t(i)][size_t(k - 1)] = values[i];
            grid_[size_t(i)][size_t(k - 1)]->setText(QString::number(values[i]));
        }
    }
}

// The reverse of fillGrid. Mixed counts are written only for mixed rounds, and every value is
// narrowed to uint8_t.
void ScheduleSetupWindow::storeGrid()
{
    if (!grid_[0][0])
        return;
    const int doubles = schedule_.Settings.NumDoublesRounds;
    auto& courts = schedule_.CourtsPerRound;
    for (int k = 1; k <= GridRows; ++k) {
        const int t = gridOffset_ + k;
        courts.men[size_t(t)] = uint8_t(gridValues_[0][size_t(k - 1)]);
        courts.ladies[size_t(t)] = uint8_t(gridValues_[1][size_t(k - 1)]);
        if (t > doubles && t - doubles <= MaxRounds)
            courts.mixed[size_t(t - doubles)] = uint8_t(gridValues_[2][size_t(k - 1)]);
    }
}

// Ignored during a run or before the grid exists.
void ScheduleSetupWindow::scrollGrid(int step)
{
    if (running_ || !grid_[0][0])
        return;
    // What was typed in the visible rounds is taken over before they scroll away.
    for (int tag = FirstGrid; tag <= LastGrid; ++tag) {
        QLineEdit* edit = gridEdit(tag);
        // Only enabled edits whose text differs from the stored value are checked; the first
        // refusal cancels the scroll.
        if (edit->isEnabled() && edit->text().trimmed() != QString::number(storedValue(tag)) && !ValidateField(tag)) {
            focusOn(edit);
            return;
        }
    }
    // The rows are stored at the old offset before it moves. The new offset is clamped to
    // 0..MaxGridOffset, so offset 3 plus 1 stays 3.
    storeGrid();
    gridOffset_ = std::clamp(gridOffset_ + step, 0, MaxGridOffset);
    fillGrid();
}

void ScheduleSetupWindow::takeSpreadOption()
{
    // The program settings are written only when the stored value differs.
    const bool on = spreidBox_->isChecked();
    schedule_.Settings.SpreadOpponents = on;
    if (QSettings().value(SpreadKey, false).toBool() != on)
        QSettings().setValue(SpreadKey, on);
}

void ScheduleSetupWindow::pauseChanged(int spin, int value)
{
    uint16_t& pauses = schedule_.Settings.PauseOptions;
    const int shift = spin == 1 ? 0 : 2;
    // Clears the spin's two bits and puts the new value in. For example, pauses 6 (binary 0110)
    // with spin 2 set to 3: clearing bits 2–3 leaves 2, and OR with 12 gives 14.
    pauses = uint16_t((pauses & ~(3 << shift)) | ((value & 3) << shift));
}

// ---------------------------------------------------------------------------------------------
// Start, Stop, OK and closing

void ScheduleSetupWindow::setInputsEnabled(bool on)
{
    // The Stop button is not in this list, so it stays usable while a run has the inputs disabled.
    for (QWidget* w :
         std::initializer_list<QWidget*>{moreBtn_, dameFirstBox_, variPairsBox_, groep1to2Box_, spreidBox_, pauzeEdit1_,
                                         pauzeEdit2_, startBtn_, rondePlusBtn_, rondeMinBtn_, sluitBtn_, helpBtn_})
        w->setEnabled(on);
    for (QLineEdit* edit : inputs_)
        edit->setEnabled(on);
    for (int i = 0; i < 3; ++i)
        for (QLineEdit* edit : grid_[size_t(i)])
            if (edit)
                edit->setEnabled(on && !edit->isHidden());
}

// Order: take every field, store the grid, PrepareStart, the match warning, ConfirmStart, the
// typed-games question, and then the run. Any No or refusal ends with the inputs enabled again.
void ScheduleSetupWindow::StartSchemaBtnClick()
{
    if (running_)
        return;
    state_.messages.lastErrorState = 0;
    // Every field is taken over; the first one refused stops the start (one message).
    if (!takeFields(Heren, LastGrid))
        return;
    takeSpreadOption();
    running_ = true;
    stopPending_ = false;
    closeAfterRun_ = closeBoxDuringRun_ = false;
    // From here the tables no longer hold the result of an earlier Start.
    computed_ = false;
    setInputsEnabled(false);
    bool focusTandem = false;

    ScheduleSettings& in = schedule_.Settings;
    // Stored before PrepareStart, so the engine sees the edits in the visible rows.
    storeGrid();

    bool go = PrepareStart(schedule_, *host_);
    if (go) {
        // The court check may have lowered courts: the grid shows what will be used.
        fillGrid();
        pauzeEdit1_->setValue(in.PauseOptions & 3);
        pauzeEdit2_->setValue((in.PauseOptions >> 2) & 3);
        // matchRounds is optional; unset, it counts as 0 and no warning is shown. With a match of
        // 1 up to TotalRounds - 1 rounds the warning shows, but the start still goes on to
        // ConfirmStart.
        const int matchRoundCount = matchRounds ? matchRounds() : 0;
        if (matchRoundCount >= 1 && matchRoundCount <= schedule_.TotalRounds - 1) {
            state_.messages.showBericht(QStringLiteral("Aantal schema ronden: ")
                                            + QString::number(schedule_.TotalRounds)
                                            + QStringLiteral(" is groter dan het aantal rondes: ")
                                            + QString::number(matchRoundCount) + QStringLiteral(" van de Match"),
                                        Warning, Btn::OK, 0);
            // Used only if the start does not go on: the focus then goes to the doubles field.
            focusTandem = true;
            state_.messages.lastErrorState = 1;
        }
        go = ConfirmStart(schedule_, *host_);
    }
    if (go)
        go = mayReplaceTypedGames();
    if (go) {
        // Stop holds the focus during the run, so Enter or Space there stops it.
        stopBtn_->setFocus();
        RunCalculation(schedule_, *host_);
        // Set from whether a round was stored, so a stopped run that stored rounds can still be
        // accepted with OK.
        computed_ = setup::hasStoredRound(schedule_);
    }

    running_ = false;
    setInputsEnabled(true);
    if (go)
        focusOn(sluitBtn_);
    else if (focusTandem)
        focusOn(inputs_[Tandem - 1]);
    // A close asked for during the run is carried out now that running_ is false, so done no
    // longer turns it into a stop.
    if (closeAfterRun_) {
        // Stop closes the form as aborted; the close box closes it as any other close would.
        closeAfterRun_ = false;
        // Neither result is Accepted, so done asks its question before closing unless OK was
        // clicked.
        done(closeBoxDuringRun_ ? Closed : Aborted);
        closeBoxDuringRun_ = false;
    }
}

bool ScheduleSetupWindow::mayReplaceTypedGames()
{
    // Only a new plan for the evening that is accepted (the same play date) puts other people where
    // its games were typed; an evening of another date starts a match of its own.
    if (!sameEvening(state_, playDate_))
        return true;
    // The answer is kept in eveningGamesCleared_, so after a Yes a later Start in the same opening
    // does not ask again; after a No it asks again. prepare resets it.
    const int rounds = roundsWithGames(state_);
    if (rounds == 0 || eveningGamesCleared_)
        return true;
    const bool replace = state_.messages.ask(
        QStringLiteral("Voor deze avond zijn in match ") + QString::number(state_.evening.matchNr)
        + QStringLiteral(" al games ingevoerd (") + QString::number(rounds)
        + (rounds == 1 ? QStringLiteral(" ronde).") : QStringLiteral(" ronden)."))
        + QStringLiteral("\rEen nieuwe berekening zet andere spelers op de banen: met OK worden die games gewist."
                         "\rToch opnieuw berekenen ? (Nee: het schema blijft zoals het was)"));
    eveningGamesCleared_ = replace;
    return replace;
}

void ScheduleSetupWindow::StopSchemaBtnClick()
{
    // During a run Stop only sets flags, and the form closes after RunCalculation returns.
    // Otherwise it closes as Aborted through done.
    hideMemo();
    rekenProgress_->setValue(0);
    schedule_.StopRequest = 27;
    if (running_) {
        stopPending_ = true;
        closeAfterRun_ = true;
        return;
    }
    done(Aborted);
}

void ScheduleSetupWindow::SluitBtnClick()
{
    // Ignored during a run.
    if (running_)
        return;
    // Nothing to accept: the overviews and matches would show an empty schedule.
    if (!computed_) {
        state_.messages.showRoundMessage(0, 10, 0); // "U heeft nog geen schema gemaakt\rdoe dit eerst..."
        focusOn(startBtn_->isVisible() ? startBtn_ : moreBtn_); // Start shows after "&Meer"
        return;
    }
    // Set before done, so done skips its question.
    okClicked_ = true;
    done(Accepted);
}

void ScheduleSetupWindow::done(int result)
{
    // Every close passes through here. During a run it becomes a stop request.
    if (running_) {
        // Nothing closes the form under a running calculation: a close asks it to stop, and the
        // form closes once it has returned.
        StopSchemaBtnClick();
        return;
    }
    // Any result other than Accepted, without OK clicked, asks first. A Yes keeps the window open.
    if (result != Accepted && !okClicked_
        && state_.messages.ask(QStringLiteral("Wilt u niet verder rekenen kies dan \"Nee\"")))
        return;
    QDialog::done(result);
}

void ScheduleSetupWindow::closeEvent(QCloseEvent* event)
{
    // The close box cannot close the form during a run. It requests the stop and marks that the
    // close box asked, so the deferred close reports Closed rather than Aborted.
    if (running_) {
        event->ignore();
        StopSchemaBtnClick();
        closeBoxDuringRun_ = true;
        return;
    }
    QDialog::closeEvent(event);
}

// ---------------------------------------------------------------------------------------------
// What the calculation shows

void ScheduleSetupWindow::showWarningLine(const QString& text)
{
    foutregelLabel_->setText(text);
    foutregelLabel_->show();
}

void ScheduleSetupWindow::hideWarningLine() { foutregelLabel_->hide(); }

void ScheduleSetupWindow::waitForDelayTimer(int milliseconds)
{
    // Waits the given time in a local event loop, in which other events, user input included, keep
    // being handled.
    QEventLoop loop;
    connect(delayTimer_, &QTimer::timeout, &loop, &QEventLoop::quit);
    delayTimer_->start(milliseconds);
    loop.exec();
    delayTimer_->stop();
}

void ScheduleSetupWindow::setMemoLine(int line, const QString& text, int height)
{
    // The line list grows as needed; lines not yet written show as empty.
    while (memoLines_.size() <= line)
        memoLines_.append(QString());
    memoLines_[line] = text;
    memo_->setPlainText(memoLines_.join(QLatin1Char('\n')));
    // 25, 45 and 65 pixels hold one, two and three lines.
    const int lines = std::clamp((height - 5) / 20, 1, 3);
    memo_->setFixedHeight(lines * fontMetrics().lineSpacing() + 2 * memo_->frameWidth()
                          + 2 * int(memo_->document()->documentMargin()) + 2);
    memo_->show();
}

void ScheduleSetupWindow::clearMemo()
{
    memoLines_.clear();
    memo_->clear();
}

void ScheduleSetupWindow::hideMemo() { memo_->hide(); }

void ScheduleSetupWindow::setStopShown(bool shown)
{
    stopBtn_->setVisible(shown);
    stopBtn_->setEnabled(shown);
    // When Stop hides while it has the focus, the focus moves to OK, so it does not stay on a
    // hidden button.
    if (!shown && stopBtn_->hasFocus())
        sluitBtn_->setFocus();
}

} // namespace tandemx
