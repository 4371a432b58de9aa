/*
 * Checks how a list of field descriptors gives fields their lengths, places and names, finds them
 * again and writes them out. Fields are added first and UpdatePosition is called afterwards, since
 * positions and the record size are read after it. Add returns the stored item, which the lookups
 * are then compared with by address.
 */
#include "database/table/odf_structure.h"

#include "database/table/struct_item.h"
#include "platform/byte_reader.h"
#include "platform/byte_writer.h"

#include <gtest/gtest.h>

namespace kv {
namespace {

TEST(ODFStructure, LengthsComeFromTheType)
{
    struct Case {
        uint8_t type;
        int len;
        int dec;
        uint8_t length;
        uint8_t decimal;
    };
    // Types of fixed size ignore the length asked for, and decimals are kept for real and float
    // fields alone. Wide text is counted in characters of 2 bytes, so 10 gives 20, and 127 is the
    // most whose size fits the one-byte length. A length of 300 keeps its low byte: 300 - 256 =
    // 44.
    const Case cases[] = {
        {ftAnsiString, 30, 2, 30, 0},   {ftChar, 9, 0, 1, 0},          {ftByte, 9, 0, 1, 0},
        {ftWord, 9, 0, 2, 0},           {ftSmallInt, 9, 0, 2, 0},      {ftLongInt, 9, 0, 4, 0},
        {ftReal, 9, 2, 6, 2},           {ftLogical, 9, 0, 1, 0},       {ftDate, 9, 0, 4, 0},
        {ftMemo, 9, 0, 10, 0},          {ftFloat, 9, 3, 8, 3},         {ftWideString, 10, 4, 20, 0},
        {ftWideString, 127, 0, 254, 0}, {ftAnsiString, 300, 0, 44, 0},
    };
    for (const Case& c : cases) {
        TODFStructure s;
        const TStructItem* f = s.Add(c.type, u"F", c.len, c.dec);
        EXPECT_EQ(f->FieldLength(), c.length) << int(c.type);
        EXPECT_EQ(f->FieldInfo().fiField.ofDecimal, c.decimal) << int(c.type);
        EXPECT_TRUE(f->UsedField());
    }
}

TEST(ODFStructure, PositionsFollowOneAnother)
{
    TODFStructure s;
    s.Add(ftAnsiString, u"A", 10);
    s.Add(ftLongInt, u"B");
    s.Add(ftReal, u"C");
    s.UpdatePosition();
    // Byte 0 of a record is its deleted flag, so fields start at 1. The next ones lie at 1 + 10 =
    // 11 and 11 + 4 = 15, and the record ends at 15 + 6 = 21.
    EXPECT_EQ(s.GetItem(0)->FieldInfo().fiField.ofPosition, 1u);
    EXPECT_EQ(s.GetItem(1)->FieldInfo().fiField.ofPosition, 11u);
    EXPECT_EQ(s.GetItem(2)->FieldInfo().fiField.ofPosition, 15u);
    EXPECT_EQ(s.RecordSize(), 21u);
    EXPECT_EQ(s.Size(), 54u);
    EXPECT_FALSE(s.HasMemo());
    s.Add(ftMemo, u"M");
    EXPECT_TRUE(s.HasMemo());
}

TEST(ODFStructure, NamesAreCutAndFoundWithoutCaseOfAsciiLetters)
{
    TODFStructure s;
    const TStructItem* longName = s.Add(ftByte, u"ABCDEFGHIJKL");
    const TStructItem* upper = s.Add(ftByte, u"NAME");
    s.Add(ftByte, u"name");
    const TStructItem* accented = s.Add(ftByte, u"\u00c9T\u00c9");
    s.Add(ftByte, QStringView(u"X\0Y", 3));
    EXPECT_EQ(longName->Fieldname(), u"ABCDEFGHIJ");
    EXPECT_EQ(s.GetStructOfName(u"abcdefghij"), longName);
    // Names are cut to 10 characters when stored, but the name searched for is not, so the full 12
    // characters find nothing.
    EXPECT_EQ(s.GetStructOfName(u"ABCDEFGHIJKL"), nullptr);
    EXPECT_EQ(s.GetStructOfName(u"nAmE"), upper);  // the first of two wins
    EXPECT_EQ(s.GetStructOfName(u"\u00c9T\u00c9"), accented);
    EXPECT_EQ(s.GetStructOfName(u"\u00e9t\u00e9"), nullptr);
    // Names hold codes 0..255: a character above them matches none, not the
    // one of its low byte.
    EXPECT_EQ(s.GetStructOfName(u"\u01c9\u0154\u01c9"), nullptr);
    // The low bytes of these four characters are 4E 41 4D 45, which spell NAME, a field that does
    // exist.
    EXPECT_EQ(s.GetStructOfName(u"\u014e\u0141\u014d\u0145"), nullptr);
    EXPECT_EQ(s.GetItem(4)->Fieldname(), u"X");
}

TEST(ODFStructure, LookupsOutsideTheListGiveNothing)
{
    TODFStructure s;
    const TStructItem* a = s.Add(ftByte, u"A");
    EXPECT_EQ(s.Fields(0), a);
    EXPECT_EQ(s.Fields(1), nullptr);
    EXPECT_EQ(s.Fields(-1), nullptr);
    EXPECT_EQ(s.IndexOf(a), 0);
    // An item that is not in the list has no index, even if it is a valid item.
    TStructItem other(TODFField{});
    EXPECT_EQ(s.IndexOf(&other), -1);
}

TEST(ODFStructure, DescriptorsRoundTrip)
{
    TODFStructure s;
    s.Add(ftAnsiString, u"NAME", 12);
    s.Add(ftReal, u"PRICE", 0, 2);
    s.UpdatePosition();
    QByteArray bytes;
    TByteWriter out(bytes);
    s.Write(out);
    ASSERT_EQ(bytes.size(), 36);
    TByteReader in(bytes);
    for (int i = 0; i < 2; ++i) {
        const auto item = TStructItem::Read(in);
        const TODFField& a = item->FieldInfo().fiField;
        const TODFField& b = s.GetItem(i)->FieldInfo().fiField;
        EXPECT_EQ(item->Fieldname(), s.GetItem(i)->Fieldname());
        EXPECT_EQ(a.ofType, b.ofType);
        EXPECT_EQ(a.ofPosition, b.ofPosition);
        EXPECT_EQ(a.ofLength, b.ofLength);
        EXPECT_EQ(a.ofDecimal, b.ofDecimal);
    }
    // Two reads took exactly the 36 bytes written, without running past their end.
    EXPECT_TRUE(in.Ok());
}

}  // namespace
}  // namespace kv
