/*
 * Sets and reads fields of many types through TStructItem and checks the record bytes behind them,
 * as well as the display and value texts. A structure lays the fields out, and SetBuffer then ties
 * them to a record, so the accessors work directly on those bytes. No access may go outside the
 * field or past the end of a shorter record. Value texts depend on the user's locale, so tests
 * that compare them set one first.
 */
#include "database/table/struct_item.h"

#include "database/table/odf_structure.h"
#include "database/table/user_locale.h"

#include <gtest/gtest.h>

#include <vector>

namespace kv {
namespace {

// A record laid out by a structure, with bytes around every field to see
// that nothing is touched outside it.
struct Record {
    // Takes type, length and decimals for each field. The order matters: RecordSize is right once
    // the positions are set, and the buffer must have its full size before the fields are tied to
    // it. Resizing bytes later could leave them pointing at freed memory.
    explicit Record(std::initializer_list<std::tuple<uint8_t, int, int>> fields)
    {
        int n = 0;
        for (auto [type, len, dec] : fields)
            s.Add(type, QStringLiteral("F") + QString::number(n++), len, dec);
        s.UpdatePosition();
        bytes.assign(s.RecordSize(), 0xEE);
        s.SetBuffer(bytes);
    }
    TStructItem& F(int i) { return *s.GetItem(i); }

    TODFStructure s;
    std::vector<uint8_t> bytes;
};

TEST(StructItem, TypedValuesRoundTrip)
{
    Record r({{ftChar, 0, 0},
              {ftByte, 0, 0},
              {ftWord, 0, 0},
              {ftSmallInt, 0, 0},
              {ftLongInt, 0, 0},
              {ftReal, 0, 2},
              {ftLogical, 0, 0},
              {ftDate, 0, 0},
              {ftMemo, 0, 0},
              {ftFloat, 0, 2}});
    r.F(0).SetFc('q');
    r.F(1).SetFb(250);
    r.F(2).SetFw(65000);
    r.F(3).SetFi(-32000);
    r.F(4).SetFl(-2000000000);
    ASSERT_TRUE(r.F(5).SetFr(-2.5));
    r.F(6).SetFlog(true);
    r.F(7).SetFd({2024, 2, 29});
    r.F(8).SetFm({7, 0, 1234, 56});
    // Far beyond what the 6-byte real can hold, so this shows that the float field keeps a full
    // double.
    r.F(9).SetFe(1e300);
    EXPECT_EQ(r.F(0).Fc(), 'q');
    EXPECT_EQ(r.F(1).Fb(), 250);
    EXPECT_EQ(r.F(2).Fw(), 65000);
    EXPECT_EQ(r.F(3).Fi(), -32000);
    EXPECT_EQ(r.F(4).Fl(), -2000000000);
    EXPECT_EQ(r.F(5).Fr(), -2.5);
    EXPECT_TRUE(r.F(6).Flog());
    EXPECT_EQ(r.F(7).Fd(), (TODFDate{2024, 2, 29}));
    EXPECT_EQ(r.F(8).Fm(), (TMemoField{7, 0, 1234, 56}));
    EXPECT_EQ(r.F(9).Fe(), 1e300);
    EXPECT_EQ(r.bytes[0], 0xEE);  // the deleted flag is no field's
}

TEST(StructItem, ARealTooLargeLeavesTheField)
{
    Record r({{ftReal, 0, 0}});
    ASSERT_TRUE(r.F(0).SetFr(3));
    // The value is out of range for the 6-byte format, so the call fails, and the 3 stored before
    // must survive.
    EXPECT_FALSE(r.F(0).SetFr(1e39));
    EXPECT_EQ(r.F(0).Fr(), 3);
}

TEST(StructItem, AccessorsStayInsideTheirField)
{
    // Wider values into a 1-byte field: only that byte changes, reads see
    // only that byte.
    Record r({{ftByte, 0, 0}, {ftByte, 0, 0}, {ftByte, 0, 0}});
    TStructItem& mid = r.F(1);
    mid.SetFe(-1.0);
    mid.SetFl(0x11223344);
    mid.SetFr(12345.678);
    mid.SetFm({1, 2, 3, 4});
    mid.SetFu(u"long text");
    mid.SetFs("long text");
    EXPECT_EQ(r.bytes[1], 0xEE);
    EXPECT_EQ(r.bytes[3], 0xEE);
    // The last write left 'l' in the single byte. It is read as 108 with the missing upper bytes
    // taken as zeros. A wide character needs 2 bytes, so the wide text is empty.
    EXPECT_EQ(mid.Fl(), int32_t(uint8_t('l')));
    EXPECT_EQ(mid.Fs(), QByteArray("l"));
    EXPECT_EQ(mid.Fu(), u"");
}

TEST(StructItem, AFieldPastItsRecordIsCutToIt)
{
    TODFStructure s;
    TStructItem* f = s.Add(ftLongInt, u"L");
    s.UpdatePosition();  // bytes 1..4
    // The field wants bytes 1 to 4 but the record ends after byte 2. The number is stored low byte
    // first, so 04 and 03 fit and it reads back as 0x0304.
    std::vector<uint8_t> shortRecord(3, 0xEE);
    f->SetBuffer(shortRecord);
    EXPECT_EQ(f->Bytes().size(), 2u);
    f->SetFl(0x01020304);
    EXPECT_EQ(shortRecord, (std::vector<uint8_t>{0xEE, 0x04, 0x03}));
    EXPECT_EQ(f->Fl(), 0x0304);
    std::vector<uint8_t> tiny(1);
    // The field starts where this record ends, so nothing of it is left: writes are dropped and
    // reads give 0.
    f->SetBuffer(tiny);
    EXPECT_TRUE(f->Bytes().empty());
    f->SetFl(5);
    EXPECT_EQ(f->Fl(), 0);
    // A scan's place of the field is cut the same way.
    EXPECT_EQ(f->PlaceIn(3).In(std::span<const uint8_t>(shortRecord)).size(), 2u);
    EXPECT_TRUE(f->PlaceIn(1).In(std::span<const uint8_t>(tiny)).empty());
}

TEST(StructItem, ARealCutByItsRecordReadsTheMissingBytesAsZeros)
{
    TODFStructure s;
    TStructItem* f = s.Add(ftReal, u"R", 0, 2);
    s.UpdatePosition();
    std::vector<uint8_t> whole(1 + 6);
    f->SetBuffer(whole);
    ASSERT_TRUE(f->SetFr(3));
    // 3 is 1.5 times 2: the half lies in the last byte, which the cut
    // record lacks, so 2 is left.
    std::vector<uint8_t> cut(whole.begin(), whole.begin() + 5);
    f->SetBuffer(cut);
    EXPECT_EQ(f->Fr(), 2);
}

TEST(StructItem, TextThatFillsItsFieldHasNoNulAndReadsWithinIt)
{
    Record r({{ftAnsiString, 5, 0}, {ftByte, 0, 0}});
    r.F(1).SetFb('Z');
    r.F(0).SetDataString(u"ABCDEFG");
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(r.bytes.data()) + 1, 5), "ABCDE");
    EXPECT_EQ(r.F(0).Fs(), "ABCDE");
    EXPECT_EQ(r.F(0).GetDataStr(), u"ABCDE");
    EXPECT_EQ(r.F(1).Fb(), 'Z');
    // A shorter text ends with a NUL; what follows in the field stays.
    r.F(0).SetFs("AB");
    EXPECT_EQ(r.F(0).Fs(), "AB");
    EXPECT_EQ(r.bytes[3], 0);
    EXPECT_EQ(r.bytes[4], 'D');
}

TEST(StructItem, WideTextKeepsRoomForItsNul)
{
    Record r({{ftWideString, 10, 0}, {ftByte, 0, 0}});
    r.F(0).SetDataString(u"ABCDEFGHIJKLMNO");
    // The field has 20 bytes, at 1 to 20. Nine characters take 18 of them and the NUL the last
    // two, unlike narrow text, which may fill its field. Byte 21 belongs to the next field and
    // keeps its filler.
    EXPECT_EQ(r.F(0).Fu(), u"ABCDEFGHI");
    EXPECT_EQ(r.bytes[19], 0);
    EXPECT_EQ(r.bytes[20], 0);
    EXPECT_EQ(r.bytes[21], 0xEE);
    r.F(0).SetDataString(QStringView(u"x\0y", 3));
    EXPECT_EQ(r.F(0).Fu(), u"x");
}

TEST(StructItem, DisplayAndValueTexts)
{
    // The value texts of the real and float fields below use the user's decimal separator, so the
    // locale is fixed before they are compared.
    const test::TUserLocale english("en_US");
    Record r({{ftAnsiString, 6, 0},
              {ftChar, 0, 0},
              {ftSmallInt, 0, 0},
              {ftReal, 0, 2},
              {ftReal, 0, 0},
              {ftFloat, 0, 3},
              {ftLogical, 0, 0},
              {ftDate, 0, 0},
              {ftMemo, 0, 0},
              {ftWideString, 4, 0},
              {ftWord, 0, 0}});
    r.F(0).SetFs("a\x93z");
    r.F(1).SetFc('K');
    r.F(2).SetFi(-42);
    r.F(3).SetFr(3.14159);
    r.F(4).SetFr(3.14159);
    r.F(5).SetFe(-0.5);
    r.F(6).SetFlog(false);
    r.F(7).SetFd({2024, 1, 5});
    r.F(8).SetFm({1, 0, 100, 0});
    r.F(9).SetFu(u"\u1ea0b");
    r.F(10).SetFw(65535);
    struct Case {
        int field;
        const char16_t* display;
        const char16_t* value;
    };
    // The display text shows byte 0x93 as the character of that code, while the value text turns
    // it into a curly quote. Display rounds a real to the field's decimals, and the value text
    // shows what the 6-byte format really holds. A date has a display text but an empty value
    // text.
    const Case cases[] = {
        {0, u"a\u0093z", u"a\u201cz"},
        {1, u"K", u"K"},
        {2, u"-42", u"-42"},
        {3, u"3.14", u"3.141589999999269"},
        {4, u"3", u"3.141589999999269"},
        {5, u"-0.500", u"-0.5"},
        {6, u"False", u"False"},
        {7, u"01-05-2024", u""},
        {8, u"(None)", u"Memo Data"},
        {9, u"\u1ea0b", u"\u1ea0b"},
        {10, u"65535", u"65535"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(r.F(c.field).GetDataStr(), QString::fromUtf16(c.display)) << c.field;
        EXPECT_EQ(r.F(c.field).GetValueText(), QString::fromUtf16(c.value)) << c.field;
    }
}

// The value text of real and float fields is for the user, with the user's
// decimal separator; the display text keeps "." on every machine.
TEST(StructItem, RealValueTextsUseTheUserDecimalSeparator)
{
    struct Case {
        const char* locale;
        uint8_t type;
        double value;
        const char16_t* display;
        const char16_t* text;
    };
    // The display text has the field's 2 decimals, so -0.125 becomes -0.13. The value text is not
    // cut to them and turns to an exponent for 1e21, where no separator is needed.
    const Case cases[] = {
        {"vi_VN", ftFloat, 2.5, u"2.50", u"2,5"},
        {"en_US", ftFloat, 2.5, u"2.50", u"2.5"},
        {"vi_VN", ftReal, 1234.25, u"1234.25", u"1234,25"},  // no group separators
        {"en_US", ftReal, 1234.25, u"1234.25", u"1234.25"},
        {"vi_VN", ftFloat, 1e21, u"1000000000000000000000.00", u"1e+21"},
        {"vi_VN", ftFloat, -0.125, u"-0.13", u"-0,125"},
    };
    for (const Case& c : cases) {
        const test::TUserLocale user(c.locale);
        Record r({{c.type, 0, 2}});
        if (c.type == ftReal)
            ASSERT_TRUE(r.F(0).SetFr(c.value));
        else
            r.F(0).SetFe(c.value);
        EXPECT_EQ(r.F(0).GetDataStr(), QString::fromUtf16(c.display)) << c.locale << " " << c.value;
        EXPECT_EQ(r.F(0).GetValueText(), QString::fromUtf16(c.text)) << c.locale << " " << c.value;
    }
}

TEST(StructItem, MemoDisplayNamesTheKind)
{
    Record r({{ftMemo, 0, 0}});
    // A number with no known kind, such as 14 or 200, gives "(Unknown)". When the last part is 0
    // the text is "(None)", whatever the kind.
    const std::pair<TMemoField, const char16_t*> cases[] = {
        {{7, 0, 58, 20}, u"(Unicode)"}, {{12, 0, 58, 20}, u"(PNG)"},     {{16, 0, 58, 20}, u"(Utf8)"},
        {{17, 0, 58, 20}, u"(CUtf8)"},  {{14, 0, 58, 20}, u"(Unknown)"}, {{200, 0, 58, 20}, u"(Unknown)"},
        {{5, 0, 58, 0}, u"(None)"},
    };
    for (const auto& [memo, name] : cases) {
        r.F(0).SetFm(memo);
        EXPECT_EQ(r.F(0).GetDataStr(), QString::fromUtf16(name));
    }
}

TEST(StructItem, UnknownTypesGiveNothing)
{
    TODFField f;
    f.ofType = 12;
    // Place and length are valid and the bytes are there, so the empty results come from the
    // unknown type alone. Writing must leave the record as it was.
    f.ofPosition = 1;
    f.ofLength = 4;
    TStructItem item(f);
    std::vector<uint8_t> record(5, 0x41);
    item.SetBuffer(record);
    EXPECT_EQ(item.GetDataStr(), u"");
    EXPECT_EQ(item.GetDataValue(), 0);
    item.SetDataString(u"zz");
    EXPECT_EQ(record, std::vector<uint8_t>(5, 0x41));
}

TEST(StructItem, NumbersAndVariants)
{
    Record r({{ftByte, 0, 0},
              {ftSmallInt, 0, 0},
              {ftLogical, 0, 0},
              {ftFloat, 0, 0},
              {ftAnsiString, 4, 0},
              {ftDate, 0, 0},
              {ftChar, 0, 0}});
    // 2.5 lies halfway between 2 and 3 and goes to the even 2; by the same rule -3.5 goes to -4.
    r.F(0).SetValue(2.5);  // halves to even
    r.F(1).SetValue(-3.5);
    r.F(2).SetValue(true);
    r.F(3).SetValue(0.25);
    r.F(4).SetValue(QStringLiteral("abc"));
    r.F(5).SetFd({2024, 1, 1});
    r.F(5).SetValue(7);  // a date ignores it
    // An empty text sets the character field to code 0.
    r.F(6).SetDataString(u"");
    EXPECT_EQ(r.F(0).Fb(), 2);
    EXPECT_EQ(r.F(1).Fi(), -4);
    EXPECT_EQ(r.F(2).GetDataValue(), 1);
    EXPECT_EQ(r.F(3).Value().toDouble(), 0.25);
    EXPECT_EQ(r.F(4).Value().toString(), u"abc");
    // Text has no number of its own, so its numeric value is 0.
    EXPECT_EQ(r.F(4).GetDataValue(), 0);
    EXPECT_EQ(r.F(5).Fd(), (TODFDate{2024, 1, 1}));
    EXPECT_EQ(r.F(5).Value().toInt(), 0);
    EXPECT_EQ(r.F(6).Fc(), 0);
    r.F(0).SetValue(300);  // keeps the field's width
    // One byte keeps the low 8 bits: 300 - 256 = 44.
    EXPECT_EQ(r.F(0).Fb(), 44);
}

}  // namespace
}  // namespace kv
