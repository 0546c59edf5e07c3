/*
 * Lets the user check and correct how a table already read into a MemberImport becomes members,
 * and shows per row what would happen to the open member list. Every choice (header row, field of
 * a column, shortening, group or skip per row) is written straight into import_, after which
 * refresh() asks import_ for a new ImportPreview against the current list and rebuilds the preview
 * table from it. fillColumns() keeps one field combo box per source column in step with import_'s
 * mapping, and chooseField() lets a field move between columns without losing the column it came
 * from. The caller reads preview() after accept, and "&Importeren" rebuilds that preview just
 * before accepting.
 */
#include "forms/members/MemberImportDialog.h"

#include "forms/common/Clicks.h"
#include "forms/common/HelpViewer.h"
#include "forms/common/WindowMemory.h"
#include "state/AppState.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelection>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QSplitter>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <set>

namespace tandemx {

namespace {

// Set as the dialog's helpContext property and passed to showHelp by the Hel&p button, so both
// lead to the same help topic.
constexpr int HelpContext = 236;
// The header row is looked for near the top; a list with its headers further down is rare.
constexpr int MaxHeaderRow = 50;

// New rows get their own wording; every other status shows the name rowStatusName gives it.
QString statusText(const ImportRow& row)
{
    return row.status == RowStatus::New ? QStringLiteral("nieuw lid") : rowStatusName(row.status);
}

// Joined in a fixed order: the refusal reasons (only for refused rows), then the changed fields,
// then the notes. An updated row whose changed list is {"Voornaam", "Groep"} starts with "wijzigt:
// Voornaam, Groep".
QString remarksText(const ImportRow& row)
{
    QStringList parts;
    if (row.status == RowStatus::Refused)
        parts << row.reasons;
    if (!row.changed.isEmpty())
        parts << QStringLiteral("wijzigt: ") + row.changed.join(QStringLiteral(", "));
    parts << row.notes;
    return parts.join(QStringLiteral("; "));
}

// Text colour of every cell in a preview row; Unchanged rows, and any status not returned from the
// switch, stay black.
QColor statusColor(RowStatus status)
{
    switch (status) {
    case RowStatus::New: return QColor(0, 110, 0);
    case RowStatus::Update: return QColor(0, 0, 160);
    case RowStatus::Refused: return QColor(180, 0, 0);
    case RowStatus::Skipped: return QColor(120, 120, 120);
    case RowStatus::Unchanged: break;
    }
    return QColor(Qt::black);
}

} // namespace

MemberImportDialog::MemberImportDialog(AppState& state, MemberImport& import, const QString& sourceName,
                                       QWidget* parent)
    : QDialog(parent), state_(state), import_(import)
{
    setObjectName(QStringLiteral("MemberImportDialog"));
    setWindowTitle(QStringLiteral("Leden importeren"));
    setProperty("helpContext", HelpContext);
    setModal(true);
    QFont f = font();
    // The club's window font size is used only when it is positive; otherwise the dialog keeps its
    // default font.
    if (state_.club.windowFontSize > 0)
        f.setPointSize(state_.club.windowFontSize);
    setFont(f);

    auto* main = new QVBoxLayout(this);
    main->setContentsMargins(12, 10, 12, 10);
    main->setSpacing(8);

    sourceLabel_ = new QLabel(QStringLiteral(" Importeren uit: ") + sourceName, this);
    sourceLabel_->setObjectName(QStringLiteral("BronLabel"));
    sourceLabel_->setAutoFillBackground(true);
    QPalette olive = sourceLabel_->palette();
    olive.setColor(QPalette::Window, QColor(128, 128, 0));
    olive.setColor(QPalette::WindowText, Qt::white);
    sourceLabel_->setPalette(olive);
    QFont bold = sourceLabel_->font();
    bold.setBold(true);
    sourceLabel_->setFont(bold);
    main->addWidget(sourceLabel_);

    // Above: how the columns are read; below: what becomes of every row.
    auto* top = new QHBoxLayout;
    auto* columnBox = new QVBoxLayout;
    auto* headerLine = new QHBoxLayout;
    auto* headerLabel = new QLabel(QStringLiteral("&Kopregel:"), this);
    headerRow_ = new QSpinBox(this);
    headerRow_->setObjectName(QStringLiteral("KopregelSpin"));
    headerRow_->setSpecialValueText(QStringLiteral("geen"));
    // Capped at the number of table rows, and at most MaxHeaderRow; 0 is shown as "geen" and means
    // there is no header row.
    headerRow_->setRange(0, std::min<int>(MaxHeaderRow, int(import_.table().rows.size())));
    // The spin box counts from 1 with 0 for none, while import_ counts rows from 0 with -1 for
    // none: headerRow() 0 shows as 1, -1 shows as "geen".
    headerRow_->setValue(import_.headerRow() + 1);
    headerRow_->setToolTip(QStringLiteral("De rij met de kolomnamen (geen: elke rij is een lid)"));
    headerLabel->setBuddy(headerRow_);
    headerLine->addWidget(headerLabel);
    headerLine->addWidget(headerRow_);
    headerLine->addStretch(1);
    columnBox->addLayout(headerLine);

    auto* columnsLabel = new QLabel(QStringLiteral("K&olommen:"), this);
    columnTable_ = new QTableWidget(this);
    columnTable_->setObjectName(QStringLiteral("KolommenTabel"));
    columnTable_->setColumnCount(3);
    columnTable_->setHorizontalHeaderLabels(
        {QStringLiteral("Kolom"), QStringLiteral("Eerste waarde"), QStringLiteral("Wordt")});
    columnTable_->verticalHeader()->hide();
    columnTable_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    columnTable_->setSelectionMode(QAbstractItemView::NoSelection);
    columnTable_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    columnTable_->horizontalHeader()->setSectionResizeMode(2, QHeaderView::Stretch);
    columnTable_->setMinimumWidth(420);
    columnsLabel->setBuddy(columnTable_);
    columnBox->addWidget(columnsLabel);
    columnBox->addWidget(columnTable_, 1);
    top->addLayout(columnBox, 1);

    auto* optionBox = new QVBoxLayout;
    shorten_ = new QCheckBox(QStringLiteral("&Te lange velden inkorten"), this);
    shorten_->setObjectName(QStringLiteral("InkortenCheck"));
    shorten_->setToolTip(
        QStringLiteral("Een veld dat niet in het ledenbestand past, wordt afgekort; de opmerking toont hoe"));
    shorten_->setChecked(import_.shortenConsent());
    optionBox->addWidget(shorten_);
    auto* rowsHint = new QLabel(QStringLiteral("Voor de gekozen rijen:"), this);
    optionBox->addWidget(rowsHint);
    // Auto-default is switched off so that Return does not press whichever of these buttons last
    // had the focus.
    auto button = [this](const char* name, const QString& caption, const QString& hint) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(QString::fromLatin1(name));
        b->setToolTip(hint);
        b->setAutoDefault(false);
        b->setMinimumWidth(100);
        return b;
    };
    herenBtn_ = button("HerenBtn", QStringLiteral("&Heren"), QStringLiteral("De gekozen rijen zijn heren"));
    damesBtn_ = button("DamesBtn", QStringLiteral("&Dames"), QStringLiteral("De gekozen rijen zijn dames"));
    skipBtn_ = button("OverslaanBtn", QStringLiteral("Over&slaan"), QStringLiteral("De gekozen rijen niet importeren"));
    takeBtn_ = button("MeenemenBtn", QStringLiteral("&Meenemen"), QStringLiteral("Overgeslagen rijen toch importeren"));
    for (QPushButton* b : {herenBtn_, damesBtn_, skipBtn_, takeBtn_})
        optionBox->addWidget(b);
    optionBox->addStretch(1);
    top->addLayout(optionBox);
    main->addLayout(top, 2);

    auto* previewLabel = new QLabel(QStringLiteral("&Voorbeeld:"), this);
    previewTable_ = new QTableWidget(this);
    previewTable_->setObjectName(QStringLiteral("VoorbeeldTabel"));
    previewTable_->setColumnCount(ColCount);
    previewTable_->setHorizontalHeaderLabels({QStringLiteral("Rij"), QStringLiteral("Status"), QStringLiteral("Clubnr"),
                                              QStringLiteral("Voornaam"), QStringLiteral("Achternaam"),
                                              QStringLiteral("Groep"), QStringLiteral("Opmerking")});
    previewTable_->verticalHeader()->hide();
    previewTable_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    previewTable_->setSelectionBehavior(QAbstractItemView::SelectRows);
    previewTable_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    previewTable_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    previewTable_->horizontalHeader()->setSectionResizeMode(ColRemarks, QHeaderView::Stretch);
    previewTable_->verticalHeader()->setDefaultSectionSize(previewTable_->fontMetrics().height() + 6);
    previewLabel->setBuddy(previewTable_);
    main->addWidget(previewLabel);
    main->addWidget(previewTable_, 3);

    countsLabel_ = new QLabel(this);
    countsLabel_->setObjectName(QStringLiteral("TellingLabel"));
    countsLabel_->setWordWrap(true);
    main->addWidget(countsLabel_);

    auto* buttons = new QHBoxLayout;
    auto* help = button("HelpImportBtn", QStringLiteral("Hel&p"), QStringLiteral("Uitleg bij het importeren"));
    importBtn_ = button("ImporterenBtn", QStringLiteral("&Importeren"),
                        QStringLiteral("De nieuwe leden toevoegen en de bestaande bijwerken"));
    cancelBtn_ = button("SchrapImportBtn", QStringLiteral("S&chrap"), QStringLiteral("Niets importeren"));
    buttons->addWidget(help);
    buttons->addStretch(1);
    buttons->addWidget(importBtn_);
    buttons->addWidget(cancelBtn_);
    main->addLayout(buttons);

    // A new header row changes the column names and first values, so the columns are filled again;
    // lastTaken_ is dropped because its column numbers referred to the old reading.
    connect(headerRow_, &QSpinBox::valueChanged, this, [this](int value) {
        lastTaken_ = {};
        import_.setHeaderRow(value - 1);
        fillColumns();
        refresh();
    });
    // Shortening decides whether a too-long field refuses its row, so the preview and the counts
    // are made again.
    connect(shorten_, &QCheckBox::toggled, this, [this](bool on) {
        import_.setShortenConsent(on);
        refresh();
    });
    onClick(herenBtn_, this, [this] { setGender(Gender::Men); });
    onClick(damesBtn_, this, [this] { setGender(Gender::Ladies); });
    onClick(skipBtn_, this, [this] { setSkipped(true); });
    onClick(takeBtn_, this, [this] { setSkipped(false); });
    onClick(help, this, [this] { showHelp(HelpContext, this); });
    // When nothing would change or the mapping is unusable, the dialog stays open and shows the
    // refreshed counts instead of accepting.
    onClick(importBtn_, this, [this] {
        // The preview against the list as it is at this moment is what the user confirms.
        refresh();
        if (preview_.hasChanges() && import_.usable())
            accept();
    });
    onClick(cancelBtn_, this, &QDialog::reject);

    fillColumns();
    refresh();
    resize(900, 700);
    rememberPlace(*this, state_);
}

QComboBox* MemberImportDialog::fieldChoice(int column) const
{
    // Out-of-range columns, including -1, give nullptr.
    return column >= 0 && column < int(choices_.size()) ? choices_[size_t(column)] : nullptr;
}

void MemberImportDialog::fillColumns()
{
    const QStringList headers = import_.columns();
    const int n = import_.columnCount();
    const int firstData = import_.headerRow() + 1;
    // The combo boxes are made only when the number of columns changes; otherwise the existing
    // ones are reused and just set to the current mapping.
    if (int(choices_.size()) != n) {
        columnTable_->setRowCount(n);
        choices_.clear();
        for (int c = 0; c < n; ++c) {
            auto* box = new QComboBox(columnTable_);
            box->setObjectName(QStringLiteral("VeldKeuze%1").arg(c + 1));
            for (ImportField field : importFields())
                box->addItem(importFieldName(field), int(field));
            connect(box, &QComboBox::activated, this,
                    [this, c, box](int index) { chooseField(c, ImportField(box->itemData(index).toInt())); });
            columnTable_->setCellWidget(c, 2, box);
            choices_.push_back(box);
        }
    }
    for (int c = 0; c < n; ++c) {
        columnTable_->setItem(c, 0, new QTableWidgetItem(headers.value(c)));
        // The first value comes from the row after the header row; without a header row (-1) that
        // is table row 0.
        columnTable_->setItem(c, 1, new QTableWidgetItem(import_.table().cell(firstData, c)));
        QComboBox* box = choices_[size_t(c)];
        // The box's signals stay silent while its index is set from the mapping.
        const QSignalBlocker quiet(box);
        box->setCurrentIndex(box->findData(int(import_.mapping(c))));
    }
}

void MemberImportDialog::chooseField(int column, ImportField field)
{
    const Taken taken = lastTaken_;
    lastTaken_ = {};
    // The previous choice in this same column took a field from column taken.from; if that column
    // is still without a field and this column still holds it, the field goes back before the new
    // one is set.
    if (taken.by == column && import_.mapping(taken.from) == ImportField::None
        && import_.mapping(column) == taken.field)
        import_.setMapping(taken.from, taken.field);
    // The other column that holds the chosen field (the last one if several do); None is never
    // counted as taken.
    int holder = -1;
    for (int c = 0; c < import_.columnCount(); ++c)
        if (c != column && field != ImportField::None && import_.mapping(c) == field)
            holder = c;
    import_.setMapping(column, field);
    if (holder >= 0)
        lastTaken_ = {column, holder, field};
    fillColumns(); // the column that had the field lost it
    refresh();
}

void MemberImportDialog::refresh()
{
    // The selection is saved as source row numbers, because the preview rows are replaced and may
    // come back in another number.
    const std::vector<int> selected = selectedSourceRows();
    // Without an open member list there is nothing to compare with, so an empty preview is shown.
    const bool usable = import_.usable() && state_.club.members;
    preview_ = usable ? import_.preview(*state_.club.members, state_.club.keyData()) : ImportPreview{};

    previewTable_->setRowCount(int(preview_.rows.size()));
    const std::set<int> keep(selected.begin(), selected.end());
    previewTable_->clearSelection();
    QItemSelection reselect;
    for (int i = 0; i < int(preview_.rows.size()); ++i) {
        const ImportRow& row = preview_.rows[size_t(i)];
        // Refused and skipped rows show no club number.
        const bool hasRecord = row.status != RowStatus::Refused && row.status != RowStatus::Skipped;
        const QString group = row.record.grp().trimmed();
        // A member whose gender is unknown and who has no group shows "?" in the group column.
        const QStringList cells{QString::number(row.row),
                                statusText(row),
                                hasRecord ? QString::number(row.record.clubNr()) : QString(),
                                row.record.voornaam(),
                                row.record.achternaam(),
                                row.genderUnknown && group.isEmpty() ? QStringLiteral("?") : group,
                                remarksText(row)};
        for (int c = 0; c < ColCount; ++c) {
            auto* item = new QTableWidgetItem(cells[c]);
            item->setForeground(statusColor(row.status));
            if (c == ColRemarks)
                item->setToolTip(cells[c]);
            previewTable_->setItem(i, c, item);
        }
        // Rows are selected again by their source row, so the user's selection survives every
        // change.
        if (keep.count(row.row))
            reselect.select(previewTable_->model()->index(i, 0), previewTable_->model()->index(i, ColCount - 1));
    }
    previewTable_->selectionModel()->select(reselect, QItemSelectionModel::Select);

    if (!usable) {
        // The reason the mapping cannot be used is shown in red instead of the counts.
        countsLabel_->setText(import_.unusableReason());
        countsLabel_->setStyleSheet(QStringLiteral("color: #b40000"));
    } else {
        const ImportCounts& n = preview_.counts;
        countsLabel_->setText(QStringLiteral("%1 nieuw, %2 bijwerken, %3 ongewijzigd, %4 geweigerd, %5 overgeslagen")
                                  .arg(n.added)
                                  .arg(n.updated)
                                  .arg(n.unchanged)
                                  .arg(n.refused)
                                  .arg(n.skipped));
        countsLabel_->setStyleSheet(QString());
    }
    // Enabled only when the preview would add or change something.
    importBtn_->setEnabled(usable && preview_.hasChanges());
}

std::vector<int> MemberImportDialog::selectedSourceRows() const
{
    // A std::set removes the duplicates that selectedIndexes gives (one index per selected cell)
    // and sorts the source rows.
    std::set<int> rows;
    for (const QModelIndex& index : previewTable_->selectionModel()->selectedIndexes())
        if (index.row() < int(preview_.rows.size()))
            rows.insert(preview_.rows[size_t(index.row())].row);
    // Without a selection, the row of the current cell.
    if (rows.empty()) {
        const int current = previewTable_->currentRow();
        if (current >= 0 && current < int(preview_.rows.size()))
            rows.insert(preview_.rows[size_t(current)].row);
    }
    return {rows.begin(), rows.end()};
}

void MemberImportDialog::setGender(Gender gender)
{
    for (int row : selectedSourceRows()) {
        // Giving a row a group takes it back in, so a skipped row does not stay skipped.
        import_.setSkipped(row, false);
        import_.setGender(row, gender);
    }
    refresh();
}

void MemberImportDialog::setSkipped(bool skipped)
{
    for (int row : selectedSourceRows())
        import_.setSkipped(row, skipped);
    refresh();
}

} // namespace tandemx
