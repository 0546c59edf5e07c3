// Any bytes as a member list to import (CSV in any encoding, .xlsx, .ods): the readers never crash and
// keep their limits, and the import's preview and apply keep the member list within its own.
#include "FuzzCheck.h"
#include "records/TableFile.h"
#include "state/MemberImport.h"

using namespace tandemx;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    TableRead read = readTableBytes(bytes);
    if (!read.ok) {
        FUZZ_CHECK(!read.error.isEmpty());
        return 0;
    }
    FUZZ_CHECK(int(read.table.rows.size()) <= MaxTableRows);
    FUZZ_CHECK(read.table.columnCount() <= MaxTableColumns);

    // A list that the rows can update by number and by name.
    MemberList list;
    for (int i = 1; i <= 3; ++i) {
        TLedenObj r;
        r.setClubNr(int16_t(i));
        r.setText(MemberField::Voornaam, QStringLiteral("Jan"));
        r.setText(MemberField::Achternaam, QString::number(i));
        list.append(r);
    }
    MemberImport import;
    import.setShortenConsent(size % 2 == 0);
    if (!import.setTable(std::move(read.table))) {
        FUZZ_CHECK(!import.error().isEmpty());
        return 0;
    }
    const ImportPreview preview = import.preview(list, KeyData{});
    const ImportCounts& n = preview.counts;
    FUZZ_CHECK(size_t(n.added + n.updated + n.unchanged + n.refused + n.skipped) == preview.rows.size());
    for (const ImportRow& row : preview.rows)
        FUZZ_CHECK((row.status == RowStatus::Refused) == !row.reasons.isEmpty());
    MemberList applied = list;
    FUZZ_CHECK(applyMemberImport(applied, preview));
    FUZZ_CHECK(applied.count() == list.count() + n.added);
    FUZZ_CHECK(applied.count() <= MaxMembers);
    // No two members share a club number after an import into a list without duplicates.
    for (int i = 1; i <= applied.count(); ++i)
        for (int j = i + 1; j <= applied.count(); ++j)
            FUZZ_CHECK(applied.at(i).clubNr() != applied.at(j).clubNr());
    return 0;
}
