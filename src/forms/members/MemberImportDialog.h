#pragma once
// "Leden importeren": the rows of a member list from a CSV file or workbook, judged against the open
// member list before anything changes. The user corrects the column of each field and the header row,
// allows long fields to be shortened, gives members of unknown gender their group or leaves rows out,
// and confirms; the caller applies the preview the dialog showed last (MemberView::importMembers).
#include "state/MemberImport.h"

#include <QDialog>

#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QSpinBox;
class QTableWidget;

namespace tandemx {

struct AppState;

class MemberImportDialog : public QDialog {
    Q_OBJECT
public:
    // Preview columns.
    enum PreviewColumn { ColRow, ColStatus, ColClubNr, ColVoornaam, ColAchternaam, ColGroep, ColRemarks, ColCount };

    // import holds a table already read (its mapping may still be unusable: the user maps it here).
    MemberImportDialog(AppState& state, MemberImport& import, const QString& sourceName, QWidget* parent = nullptr);

    // What "&Importeren" confirms: the preview against the member list as it is now.
    const ImportPreview& preview() const { return preview_; }

    QTableWidget* previewTable() const { return previewTable_; }
    QTableWidget* columnTable() const { return columnTable_; }
    // The field choice of a source column.
    QComboBox* fieldChoice(int column) const;

private:
    void fillColumns();
    // The field chosen for a column; see lastTaken_.
    void chooseField(int column, ImportField field);
    // The preview made again and shown, after every choice of the user.
    void refresh();
    // The source rows of the rows selected in the preview.
    std::vector<int> selectedSourceRows() const;
    void setGender(Gender gender);
    void setSkipped(bool skipped);

    AppState& state_;
    MemberImport& import_;
    ImportPreview preview_;
    // The field the last choice took from another column: stepping on through the list with the arrow
    // keys gives it back, so that only the field finally chosen moves.
    struct Taken {
        int by = -1, from = -1;
        ImportField field = ImportField::None;
    } lastTaken_;

    QLabel* sourceLabel_ = nullptr;
    QSpinBox* headerRow_ = nullptr;
    QTableWidget* columnTable_ = nullptr;
    std::vector<QComboBox*> choices_;
    QCheckBox* shorten_ = nullptr;
    QTableWidget* previewTable_ = nullptr;
    QLabel* countsLabel_ = nullptr;
    QPushButton* herenBtn_ = nullptr;
    QPushButton* damesBtn_ = nullptr;
    QPushButton* skipBtn_ = nullptr;
    QPushButton* takeBtn_ = nullptr;
    QPushButton* importBtn_ = nullptr;
    QPushButton* cancelBtn_ = nullptr;
};

} // namespace tandemx
