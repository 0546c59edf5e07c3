#pragma once
// Importing the club's member list from a CSV file or a workbook: the columns mapped by their
// headers (Dutch or English, correctable), every source row judged against the member list (new,
// update, unchanged or refused, with the reasons), and the changes applied in one step. Without
// windows: the import dialog and tandemx-cli import-members both work through it.
//
// The dialog's road: load() the source, show columns()/mapping() and preview(); setMapping(),
// setHeaderRow(), setShortenConsent(), setGender() and setSkipped() change what preview() says; then
// applyMemberImport() with the preview the user saw.
#include "records/KeyData.h"
#include "records/MemberList.h"
#include "records/TableFile.h"

#include <QString>
#include <QStringList>

#include <map>
#include <vector>

namespace tandemx {

struct AppState;
struct MatchData;

enum class ImportField {
    None,
    ClubNr,
    Voornaam,
    Tussenvoegsel,
    Achternaam,
    Geslacht,
    Straat,
    Huisnummer,
    Postcode,
    Plaats,
    Telefoon,
    EMail,
    Actie,
    Opmerking,
};
// Every field, None first: what the dialog's mapping choice offers.
const std::vector<ImportField>& importFields();
// The field's name as the dialog and the preview show it ("Achternaam", "(niet gebruiken)").
QString importFieldName(ImportField field);
// The field a column header names (case, blanks and punctuation ignored), None when it names none.
ImportField fieldForHeader(const QString& header);

enum class Gender { Unknown, Men, Ladies };
// A gender cell read: the key data's group codes, and the usual words and letters (M, V, H, D, Man,
// Vrouw, Heer, Dame, Male, Female, ...). Unknown for anything else.
Gender genderFromText(const QString& text, const KeyData& keyData);

enum class RowStatus { New, Update, Unchanged, Refused, Skipped };
// "nieuw", "bijwerken", "ongewijzigd", "geweigerd", "overgeslagen".
QString rowStatusName(RowStatus status);

struct ImportRow {
    int row = 0; // the source row (1-based, as a spreadsheet numbers it)
    RowStatus status = RowStatus::Refused;
    int position = 0; // Update, Unchanged: the member's position in the list
    TLedenObj record; // what the member becomes (New, Update, Unchanged)
    Gender gender = Gender::Unknown; // as read or as set by setGender
    bool genderUnknown = false; // a new member without a group, or an update that keeps its group
    bool numberAssigned = false; // the club number was given by the import
    QStringList reasons; // Refused: why
    QStringList notes; // what the import did of its own accord: a number given, a field shortened
    QStringList changed; // Update: the fields that change
};

struct ImportCounts {
    int added = 0, updated = 0, unchanged = 0, refused = 0, skipped = 0;
};

struct ImportPreview {
    std::vector<ImportRow> rows; // every source row below the header with content
    ImportCounts counts;
    // The list the preview was made against: applying it to another list is refused.
    std::vector<MemberId> listIds;
    bool hasChanges() const { return counts.added + counts.updated > 0; }
};

class MemberImport {
public:
    // Reads the source; false with error() set (Dutch) when it cannot be read or has no usable column.
    bool load(const QString& path);
    // The same for a table already read (tests, the fuzz target).
    bool setTable(Table table);
    const QString& error() const { return error_; }
    const Table& table() const { return table_; }

    // The row holding the column headers (0-based; -1: the file has none and every row is data).
    int headerRow() const { return headerRow_; }
    // Takes that row's headers as the mapping; the mapping of a header-less file starts empty.
    void setHeaderRow(int row);
    int columnCount() const { return table_.columnCount(); }
    // The header of each column ("Kolom 3" where there is none).
    QStringList columns() const;
    ImportField mapping(int column) const;
    // A field is mapped to one column at most: the column that had it loses it.
    void setMapping(int column, ImportField field);
    // At least a last name, or first and last names together, to import anything.
    bool usable() const;
    // The reason the mapping cannot import anything, in Dutch (empty when usable()).
    QString unusableReason() const;

    // With consent a field too long for the member record is shortened (the preview shows it);
    // without, its row is refused.
    bool shortenConsent() const { return shortenConsent_; }
    void setShortenConsent(bool consent) { shortenConsent_ = consent; }
    // Corrects the gender of a source row (1-based, as ImportRow::row); Unknown takes the cell again.
    void setGender(int row, Gender gender);
    // A skipped row is left out of the import.
    void setSkipped(int row, bool skipped);

    // The rows judged against list and keyData (whose group codes the genders become).
    ImportPreview preview(const MemberList& list, const KeyData& keyData) const;

private:
    void mapHeaders();

    Table table_;
    QString error_;
    int headerRow_ = -1;
    std::vector<ImportField> mapping_;
    bool shortenConsent_ = false;
    std::map<int, Gender> genders_;
    std::map<int, bool> skipped_;
};

// Applies a preview to list: updates in place (every member keeps his place and with it his match
// records), new members appended with the club number, group and Actie "-" the preview gave them.
// Refused when list is not the list the preview was made against. Returns false then.
bool applyMemberImport(MemberList& list, const ImportPreview& preview);
// The same on the open club: the matches follow their members, and the change counts as unsaved until
// the member file is saved.
bool applyMemberImport(AppState& state, const ImportPreview& preview);

} // namespace tandemx
