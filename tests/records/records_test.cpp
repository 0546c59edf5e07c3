// Member records, the member file and the key-data file, byte for byte.
#include "records/Cp1252.h"
#include "records/MemberFile.h"

#include <gtest/gtest.h>

#include <QBuffer>

using namespace tandemx;

namespace {

// A member record built from the documented offsets, independent of the record class.
QByteArray rawMember(uint16_t ix, int16_t nr, const QByteArray& first, const QByteArray& last, const QByteArray& grp,
                     const QByteArray& actie, const QByteArray& remark = {})
{
    // Pins the byte layouts that the records library reads and writes: Windows-1252 conversion,
    // the 232-byte member record, the member file as a header record followed by members, and the
    // 268-byte key-data file. rawMember builds records straight from fixed offsets, so the record
    // class is checked against an independent layout. readBytes feeds any byte string through a
    // QBuffer to readMemberFile. Short or damaged inputs check how counts are chosen, what is
    // refused and how missing bytes are filled.
    QByteArray r(232, '\0');
    r[0] = char(ix & 0xFF);
    r[1] = char(ix >> 8);
    // Little-endian like ix; the cast to uint16_t turns -2 into bytes FE FF.
    r[2] = char(nr & 0xFF);
    r[3] = char((uint16_t(nr) >> 8) & 0xFF);
    // Strings are length-prefixed: a count byte at the offset and the bytes right after it.
    auto put = [&](int offset, const QByteArray& s) {
        r[offset] = char(s.size());
        r.replace(offset + 1, s.size(), s);
    };
    // Offsets: first name 4, last name 29, group 70, action 74 and remark 199.
    put(4, first);
    put(29, last);
    put(70, grp);
    put(74, actie);
    put(199, remark);
    return r;
}

// A header record has ix 0 and first name N_N; its club number and its remark text are the two
// places a member count is read from.
QByteArray header(int16_t nr, const QByteArray& remark) { return rawMember(0, nr, "N_N", "", "", "", remark); }

// The QBuffer makes the bytes a readable device for readMemberFile, and error receives the refusal
// text.
std::optional<MemberList> readBytes(const QByteArray& bytes, int32_t clubSize, QString* error = nullptr)
{
    QBuffer b;
    b.setData(bytes);
    b.open(QIODevice::ReadOnly);
    return readMemberFile(b, clubSize, error);
}

} // namespace

TEST(Cp1252, DecodesAndEncodesTheWholeCodePage)
{
    struct Case {
        uint8_t byte;
        char16_t unicode;
    } cases[] = {
        {0x41, u'A'},   {0x80, 0x20AC}, {0x8A, 0x0160}, {0x92, 0x2019}, {0x9F, 0x0178},
        {0xE9, 0x00E9}, {0xEB, 0x00EB}, {0xFF, 0x00FF}, {0x81, 0x0081}, {0x9D, 0x009D},
    };
    for (const auto& c : cases) {
        const QByteArray one(1, char(c.byte));
        // Both directions are checked for chosen code points, including the 0x80 to 0x9F range
        // where this code page differs from Latin-1. 0x81 and 0x9D map to the code point of the
        // same value.
        EXPECT_EQ(fromCp1252(one), QString(QChar(c.unicode))) << int(c.byte);
        EXPECT_EQ(toCp1252(QString(QChar(c.unicode))), one) << int(c.byte);
    }
    // Every byte round-trips, so decoding never loses a byte value.
    for (int b = 0; b < 256; ++b) {
        const QByteArray one(1, char(b));
        EXPECT_EQ(toCp1252(fromCp1252(one)), one) << b;
    }
    bool ok = true;
    // A character outside the code page becomes '?' and clears ok.
    EXPECT_EQ(toCp1252(u"Ω", &ok), "?");
    EXPECT_FALSE(ok);
    EXPECT_FALSE(isCp1252(u"Łukasz"));
    EXPECT_TRUE(isCp1252(u"Renée €"));
}

TEST(MemberRecord, FieldsSitAtTheirOffsetsAndAreCutToCapacity)
{
    TLedenObj r;
    r.setIx(7);
    r.setClubNr(-2);
    // 30 characters written into the 24-byte field keep 24, and 'heren' in the group field keeps
    // 'her'.
    r.setText(MemberField::Voornaam, QString(30, u'a'));
    r.setText(MemberField::Achternaam, u"Brouwer");
    r.setText(MemberField::Grp, u"heren");
    r.setText(MemberField::Actie, u"C2");
    r.setText(MemberField::Opmerking, u"Renée");
    EXPECT_EQ(r.data[0], 7);
    // -2 as little-endian two's complement.
    EXPECT_EQ(r.data[2], 0xFE);
    EXPECT_EQ(r.data[3], 0xFF);
    EXPECT_EQ(r.data[4], 24);
    EXPECT_EQ(r.voornaam(), QString(24, u'a'));
    EXPECT_EQ(r.data[29], 7);
    EXPECT_EQ(r.data[70], 3);
    EXPECT_EQ(r.grp(), "her");
    EXPECT_EQ(r.data[74], 2);
    EXPECT_EQ(r.data[75], 'C');
    EXPECT_EQ(r.data[199], 5);
    // 'Renée' is 5 bytes, so é lands at 199 + 1 + 3 = 203 as E9.
    EXPECT_EQ(r.data[203], 0xE9);
    // A length byte beyond the capacity is read as the capacity.
    r.data[70] = 200;
    // A length of 200 in the 3-byte group field reads 3 bytes.
    EXPECT_EQ(r.raw(MemberField::Grp).size(), 3);
}

TEST(MemberRecord, ActiveWhenActieComparesAboveZero)
{
    struct Case {
        QByteArray actie;
        bool active;
    } cases[] = {
        {"X", true}, {"1", true}, {"C2", true}, {"a", true}, {"-", false}, {"", false}, {"0", false}, {"0X", true},
    };
    for (const auto& c : cases) {
        TLedenObj r;
        r.setRaw(MemberField::Actie, c.actie);
        // Active when the action compares above '0': '0X' passes, while '-', '' and '0' do not.
        EXPECT_EQ(r.isActive(), c.active) << c.actie.constData();
    }
}

TEST(MemberFile, NewListSplitsTheGroups)
{
    KeyData k;
    k.clubSize = 0;
    // Club size 0 falls back to 24 members; the header's club number holds the count and its first
    // name is N_N.
    MemberList list = createMemberList(k, NoFileName);
    ASSERT_EQ(list.count(), 24);
    EXPECT_EQ(list.header().clubNr(), 24);
    EXPECT_EQ(list.header().voornaam(), "N_N");
    // The first half of the members gets group h and the rest d; member 24 has club number 24 and
    // action '-'.
    EXPECT_EQ(list.at(12).grp(), "h");
    EXPECT_EQ(list.at(13).grp(), "d");
    EXPECT_EQ(list.at(24).clubNr(), 24);
    EXPECT_EQ(list.at(24).actie(), "-");

    k.clubSize = 5;
    // Five members split into 2 h and 3 d, so the h share is count / 2 rounded down.
    list = createMemberList(k, NoFileName);
    ASSERT_EQ(list.count(), 5);
    EXPECT_EQ(list.at(2).grp(), "h");
    EXPECT_EQ(list.at(3).grp(), "d");
}

TEST(MemberFile, SavedFileIsHeaderAndRecordsByteForByte)
{
    MemberList list;
    list.append(TLedenObj{});
    list.append(TLedenObj{});
    list.at(1).setClubNr(5);
    list.at(1).setText(MemberField::Voornaam, u"Anneke");
    list.at(2).setClubNr(6);
    list.header().setClubNr(2);
    QBuffer b;
    b.open(QIODevice::WriteOnly);
    ASSERT_TRUE(writeMemberFile(b, list));
    const QByteArray bytes = b.data();
    // A header plus two records, each 232 bytes.
    ASSERT_EQ(bytes.size(), 3 * 232);
    // It was set to 2 above, yet it is written as 0; the count is carried only as text at offset
    // 199.
    EXPECT_EQ(bytes[2], 0); // header ClubNr 0
    EXPECT_EQ(bytes.mid(199, 2),
              QByteArray("\x01"
                         "2",
                         2)); // count as text
    EXPECT_EQ(bytes.mid(232 + 2, 1), QByteArray("\x05", 1));
    auto again = readBytes(bytes, 24);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->count(), 2);
    // Reading back with club size 24 yields the same two records byte for byte.
    EXPECT_EQ(again->records(), list.records());
}

TEST(MemberFile, HeaderCountRules)
{
    struct Case {
        const char* name;
        QByteArray file;
        int32_t clubSize;
        int expected; // -1: refused
    } cases[] = {
        {"ClubNr wins over the text", header(3, "9") + rawMember(1, 1, "A", "", "h", "X").repeated(3), 24, 3},
        {"text when ClubNr is 0", header(0, "2") + rawMember(1, 1, "A", "", "h", "X").repeated(2), 24, 2},
        {"ClubSize when both are empty", header(0, "") + rawMember(1, 1, "A", "", "h", "X"), 4, 4},
        {"ClubSize when the text is no number", header(0, "x1") + rawMember(1, 1, "A", "", "h", "X"), 4, 4},
        {"count 0 everywhere", header(0, ""), 0, -1},
        {"negative count", header(-3, ""), 24, -1},
        {"count above 400", header(401, ""), 24, -1},
        {"no header at all", QByteArray(), 24, -1},
        {"short header", QByteArray(100, '\0'), 24, -1},
    };
    // The count comes from the header club number if it is nonzero, else from the remark text if
    // that is a number, else from clubSize. A count of zero, a negative count, one above 400, or a
    // header shorter than 232 bytes is refused with the 'Fout in data bestand: ' prefix.
    for (const auto& c : cases) {
        QString error;
        auto list = readBytes(c.file, c.clubSize, &error);
        if (c.expected < 0) {
            EXPECT_FALSE(list) << c.name;
            EXPECT_TRUE(error.startsWith("Fout in data bestand: ")) << c.name << " " << error.toStdString();
        } else {
            ASSERT_TRUE(list) << c.name;
            EXPECT_EQ(list->count(), c.expected) << c.name;
        }
    }
}

TEST(MemberFile, MissingRecordsAtTheEndAreZero)
{
    // The header promises 3 records, but only 1 full record and 100 more bytes follow.
    auto list = readBytes(header(3, "") + rawMember(1, 11, "Bram", "", "h", "X") + QByteArray(100, 'x'), 24);
    ASSERT_TRUE(list);
    ASSERT_EQ(list->count(), 3);
    EXPECT_EQ(list->at(1).clubNr(), 11);
    EXPECT_EQ(list->at(2).data[0], 'x'); // the partial record keeps what was there
    // Bytes beyond the end of the file are filled with zero.
    EXPECT_EQ(list->at(2).data[100], 0);
    EXPECT_EQ(list->at(3), TLedenObj{});
}

TEST(KeyDataFile, DefaultsAreTheDocumentedBytes)
{
    // Defaults for a new key-data file, checked at fixed offsets, with strings length-prefixed and
    // numbers little-endian.
    const QByteArray bytes = TConfigObj::withDefaults().toBytes();
    ASSERT_EQ(bytes.size(), 268);
    const auto u = [&](int i) { return uint8_t(bytes[i]); };
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(u(i), 0);
    EXPECT_EQ(u(4), 0); // empty club name
    EXPECT_EQ(u(37), 24); // ClubSize
    EXPECT_EQ(u(41), 4); // DoublesRounds
    EXPECT_EQ(u(45), 2); // MixedRounds
    EXPECT_EQ(u(49), 9); // Courts
    EXPECT_EQ(u(51), 1); // MaxMatches
    EXPECT_EQ(bytes.mid(53, 2), QByteArray("\x01h", 2));
    EXPECT_EQ(bytes.mid(57, 2),
              QByteArray("\x01"
                         "d",
                         2));
    EXPECT_EQ(u(61), 0); // KeepGames
    EXPECT_EQ(u(63), 17); // Options
    // Print settings from offset 65.
    EXPECT_EQ(bytes.mid(65, 14), QByteArray("\x0dMS Sans Serif", 14));
    EXPECT_EQ(u(65 + 33), 10); // TextFontSize
    EXPECT_EQ(u(65 + 35), 10); // print font size
    EXPECT_EQ(u(65 + 37), 118); // left margin
    EXPECT_EQ(u(65 + 39), 177); // top margin
    EXPECT_EQ(u(65 + 41), 118); // bottom margin
    EXPECT_EQ(u(65 + 43), 50); // line height
    EXPECT_EQ(u(65 + 45), 61); // page length
    EXPECT_EQ(bytes.mid(65 + 47, 4), QByteArray(4, '\xff')); // printer index -1
    EXPECT_EQ(bytes.mid(65 + 176, 14), QByteArray("\x0dMS Sans Serif", 14));
    EXPECT_EQ(u(65 + 201), 4); // PrintFlags
}

TEST(KeyDataFile, ReadWriteKeepsEveryByteAndShortFilesReadAsFarAsTheyGo)
{
    // The pattern (i * 37 + 11) & 0xFF makes neighbouring bytes differ, so any shift in the layout
    // would show.
    QByteArray bytes(268, '\0');
    for (int i = 0; i < bytes.size(); ++i)
        bytes[i] = char((i * 37 + 11) & 0xFF);
    // Valid length bytes everywhere but the club name, whose length lies beyond its capacity.
    for (int offset : {53, 57, 65 + 51, 65 + 76, 65 + 101, 65 + 126, 65 + 151, 65 + 176})
        bytes[offset] = 3;
    bytes[65] = 20;
    // The club name length 40 exceeds its 32-byte capacity. Reading keeps 32 bytes and writing
    // stores length 32, with every other byte unchanged.
    bytes[4] = 40;
    QBuffer b;
    b.setData(bytes);
    b.open(QIODevice::ReadOnly);
    TConfigObj c = TConfigObj::read(b);
    EXPECT_EQ(c.keyData.clubName.size(), 32);
    c.keyData.clubName = c.keyData.clubName.left(32);
    QByteArray expected = bytes;
    expected[4] = 32;
    EXPECT_EQ(c.toBytes(), expected);

    // For truncated files, n reports the bytes read, and everything past them is written back as
    // zero.
    for (int size : {0, 1, 40, 267}) {
        QBuffer s;
        s.setData(bytes.left(size));
        s.open(QIODevice::ReadOnly);
        qint64 n = -1;
        TConfigObj part = TConfigObj::read(s, &n);
        EXPECT_EQ(n, size);
        EXPECT_EQ(part.toBytes().mid(size), QByteArray(268 - size, '\0')) << size;
    }
}

TEST(FileNames, CompanionFilesReplaceTheExtension)
{
    // The extension after the last dot of the file name is replaced, or added when there is none;
    // a dot in a directory name is not taken as an extension. Backups use '.~td' and match files
    // use '.CAL'.
    EXPECT_EQ(configFileName("/club/leden.tdm"), "/club/leden.cfg");
    EXPECT_EQ(configFileName("/club/leden"), "/club/leden.cfg");
    EXPECT_EQ(configFileName("/my.club/leden"), "/my.club/leden.cfg");
    EXPECT_EQ(configFileName("/club/leden.data"), "/club/leden.cfg");
    EXPECT_EQ(backupFileName("/club/leden.TDM"), "/club/leden.~td");
    EXPECT_EQ(matchFileName("/club/leden.tdm"), "/club/leden.CAL");
}
