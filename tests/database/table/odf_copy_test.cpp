/*
 * Tests how records travel from one TODFFile to another. AppendFrom pairs the fields of two tables
 * by name and converts their values, CopyTo writes a new table from the records the source shows,
 * and CopyStructureTo writes one without records. The conversions come from a table of cases laid
 * out as one record with a column per case, so a single append runs them all. The other tests look
 * at what goes along with the values: memos, deletion marks, filters, fields in use and the
 * refusal of a read-only target.
 */
#include "database/table/record_maps.h"
#include "database/table/table_fixture.h"

namespace kv {
namespace {

using Copy = test::TableDir;

// One conversion: a source field of one type holding a value, the field of
// the same name in the target of another type, and the target's display text.
struct Conversion {
    const char* name;
    uint8_t from;
    // The number of characters for the text types; zero for types whose size is fixed.
    int fromLen;
    std::function<void(TStructItem&)> set;
    uint8_t to;
    int toLen;
    // Decimals in the display text: 2 shows 7 as 7.00, 3 shows 1.25 as 1.250.
    int toDec;
    const char16_t* shown;
};

// Text going to a number gives the code of its first character, not its digits: "123" becomes 49,
// the code of '1'. Between narrow and wide text, characters carry over by code, and one too large
// for a byte becomes '?'. Wide text going to a char keeps the low byte instead, so U+0141 gives
// 0x41, 'A'. Reals round half to even and then keep the target's width: 300 - 256 = 44 in a byte.
// Pairs that are not copied leave the target's blank value.
const Conversion conversions[] = {
    {"text to text", ftAnsiString, 8, [](TStructItem& f) { f.SetFs("hello"); }, ftAnsiString, 8, 0, u"hello"},
    {"text to a shorter text", ftAnsiString, 8, [](TStructItem& f) { f.SetFs("hello"); }, ftAnsiString, 3, 0,
     u"hel"},
    {"text to wide", ftAnsiString, 8, [](TStructItem& f) { f.SetFs("h\x93y"); }, ftWideString, 8, 0, u"h\u0093y"},
    {"text to char", ftAnsiString, 8, [](TStructItem& f) { f.SetFs("xyz"); }, ftChar, 0, 0, u"x"},
    {"digits to long", ftAnsiString, 8, [](TStructItem& f) { f.SetFs("123"); }, ftLongInt, 0, 0, u"49"},
    {"text to real", ftAnsiString, 8, [](TStructItem& f) { f.SetFs("A"); }, ftReal, 0, 2, u"65.00"},
    {"empty text to byte", ftAnsiString, 8, [](TStructItem& f) { f.SetFs(""); }, ftByte, 0, 0, u"0"},
    {"char to char", ftChar, 0, [](TStructItem& f) { f.SetFc('q'); }, ftChar, 0, 0, u"q"},
    {"char to small", ftChar, 0, [](TStructItem& f) { f.SetFc('q'); }, ftSmallInt, 0, 0, u"113"},
    {"logical", ftLogical, 0, [](TStructItem& f) { f.SetFlog(true); }, ftLogical, 0, 0, u"True"},
    {"date", ftDate, 0,
     [](TStructItem& f) {
         // Year, month, day; the display text puts the month first, so 03-07 is the 7th of March.
         f.SetFd({2024, 3, 7});
     },
     ftDate, 0, 0, u"03-07-2024"},
    {"wide to wide", ftWideString, 6, [](TStructItem& f) { f.SetFu(u"\u0110\u1ea1i"); }, ftWideString, 6, 0,
     u"\u0110\u1ea1i"},
    {"wide to text", ftWideString, 6, [](TStructItem& f) { f.SetFu(u"\u00e9\u0110i"); }, ftAnsiString, 8, 0,
     u"\u00e9?i"},
    {"wide to char", ftWideString, 6, [](TStructItem& f) { f.SetFu(u"\u0141b"); }, ftChar, 0, 0, u"A"},
    {"wide to word", ftWideString, 6, [](TStructItem& f) { f.SetFu(u"\u0141b"); }, ftWord, 0, 0, u"321"},
    {"byte to long", ftByte, 0, [](TStructItem& f) { f.SetFb(250); }, ftLongInt, 0, 0, u"250"},
    {"float half to even, down", ftFloat, 0, [](TStructItem& f) { f.SetFe(2.5); }, ftLongInt, 0, 0, u"2"},
    {"float half to even, up", ftFloat, 0, [](TStructItem& f) { f.SetFe(3.5); }, ftLongInt, 0, 0, u"4"},
    {"negative half", ftFloat, 0, [](TStructItem& f) { f.SetFe(-2.5); }, ftSmallInt, 0, 0, u"-2"},
    {"float keeps the byte's width", ftFloat, 0, [](TStructItem& f) { f.SetFe(300); }, ftByte, 0, 0, u"44"},
    {"real to float", ftReal, 0, [](TStructItem& f) { f.SetFr(1.25); }, ftFloat, 0, 3, u"1.250"},
    {"long to real", ftLongInt, 0, [](TStructItem& f) { f.SetFl(7); }, ftReal, 0, 2, u"7.00"},
    {"logical to long is not copied", ftLogical, 0, [](TStructItem& f) { f.SetFlog(true); }, ftLongInt, 0, 0,
     u"0"},
    {"date to text is not copied", ftDate, 0,
     [](TStructItem& f) {
         f.SetFd({2024, 3, 7});
     },
     ftAnsiString, 8, 0, u""},
    {"number to text is not copied", ftLongInt, 0, [](TStructItem& f) { f.SetFl(5); }, ftAnsiString, 8, 0, u""},
};

QString FieldName(size_t i)
{
    // The name comes from the row's index, so rows of the same type still get columns of their
    // own, and setting, appending and checking meet at the same one.
    return QStringLiteral("C%1").arg(i);
}

TEST_F(Copy, ValuesConvertByTheTypesOfTheFieldsOfOneName)
{
    auto from = std::make_unique<TODFStructure>();
    auto to = std::make_unique<TODFStructure>();
    for (size_t i = 0; i < std::size(conversions); ++i) {
        from->Add(conversions[i].from, FieldName(i), conversions[i].fromLen);
        // The target's names are given in lower case, so C0 has to find c0: fields pair up without
        // regard to case.
        to->Add(conversions[i].to, FieldName(i).toLower(), conversions[i].toLen, conversions[i].toDec);
    }
    // Has no partner in the source, so the append must leave it at zero.
    to->Add(ftLongInt, u"ONLYHERE");
    // Both structures are completed after their last Add and before CreateNew takes ownership of
    // them.
    from->UpdatePosition();
    to->UpdatePosition();
    auto source = TODFFile::CreateNew(Path("from.odf"), std::move(from));
    auto target = TODFFile::CreateNew(Path("to.odf"), std::move(to));
    ASSERT_TRUE(source->AppendBlank());
    for (size_t i = 0; i < std::size(conversions); ++i)
        conversions[i].set(*source->GetStructOfName(FieldName(i)));
    // The values were set in the source's current record and the table has not moved since; the
    // append has to pick them up from there.
    ASSERT_TRUE(target->AppendFrom(*source));
    ASSERT_EQ(target->FullReccount(), 1u);
    for (size_t i = 0; i < std::size(conversions); ++i)
        EXPECT_EQ(target->GetStructOfName(FieldName(i))->GetDataStr(), QString::fromUtf16(conversions[i].shown))
            << conversions[i].name;
    EXPECT_EQ(target->GetFl(u"ONLYHERE"), 0);
}

TEST_F(Copy, MemosAreCopiedIntoTheTargetsMemoFile)
{
    MakeNumbered("from.odf", 3, true);
    TODFFile source(Path("from.odf"), odfOpenReadWrite);
    source.Go(2);
    // Leaves a record without a memo between two that have one. Its copy must hold an empty memo
    // field, and record 3 must still get its own memo, not a neighbour's.
    source.DeleteMemo(u"M");
    auto target = TODFFile::CreateNew(Path("to.odf"), test::NameNumberMemo());
    ASSERT_TRUE(target->AppendFrom(source));
    target->Go(1);
    EXPECT_EQ(target->ReadFromMemo(u"M"), "memo 1");
    EXPECT_EQ(target->GetFm(u"M").mfStyle, mkText);
    target->Go(2);
    EXPECT_EQ(target->GetFm(u"M"), TMemoField());
    target->Go(3);
    EXPECT_EQ(target->ReadFromMemo(u"M"), "memo 3");
    EXPECT_EQ(test::U32At(test::ReadAll(Path("to.odm")), 54), 2u);
}

TEST_F(Copy, CopyToTakesDeletedRecordsAsLiveOnesAndAppendFromSkipsThem)
{
    MakeNumbered("from.odf", 4, true);
    TODFFile source(Path("from.odf"), odfOpenReadWrite);
    source.Go(3);
    source.SetDeleted(true);
    int calls = 0;
    // A call counts when the total it is given is 4, so the result shows one call for each source
    // record, the deleted one included.
    ASSERT_TRUE(source.CopyTo(Path("copy.odf"), [&](int32_t, int32_t of) { calls += of == 4; }));
    EXPECT_EQ(calls, 4);
    {
        TODFFile copy(Path("copy.odf"), odfOpenRead);
        ASSERT_EQ(copy.State(), odfOk);
        EXPECT_EQ(copy.FullReccount(), 4u);
        EXPECT_EQ(copy.Header().hdfDeleteds, 0u);
        // The deleted record keeps its place, its values and its memo, and loses just the mark.
        copy.Go(3);
        EXPECT_FALSE(copy.Deleted());
        EXPECT_EQ(copy.GetFl(u"N"), 3);
        EXPECT_EQ(copy.ReadFromMemo(u"M"), "memo 3");
    }
    auto target = TODFFile::CreateNew(Path("to.odf"), test::NameNumberMemo());
    calls = 0;
    ASSERT_TRUE(target->AppendFrom(source, [&](int32_t, int32_t) { ++calls; }));
    // Four calls for three appended records: progress follows the source's records, including the
    // one passed over.
    EXPECT_EQ(calls, 4);
    EXPECT_EQ(target->FullReccount(), 3u);
    target->Go(3);
    // Records 1, 2 and 4 were taken, so the third place holds N = 4.
    EXPECT_EQ(target->GetFl(u"N"), 4);
}

TEST_F(Copy, CopyToFollowsTheFilter)
{
    MakeNumbered("from.odf", 5);
    TODFFile source(Path("from.odf"), odfOpenRead);
    // Listing 5 before 2 tells the filter's order from the order of record numbers: the copy must
    // begin with 5, which is read straight after opening, on the first record.
    source.SetFilterTo(std::make_unique<test::VectorMap>(std::vector<uint32_t>{5, 2}));
    ASSERT_TRUE(source.CopyTo(Path("copy.odf")));
    TODFFile copy(Path("copy.odf"), odfOpenRead);
    EXPECT_EQ(copy.FullReccount(), 2u);
    EXPECT_EQ(copy.GetFl(u"N"), 5);
}

TEST_F(Copy, CopyStructureTakesTheUsedFields)
{
    MakeNumbered("from.odf", 2, true);
    TODFFile source(Path("from.odf"), odfOpenRead);
    // M is the one memo field here, so leaving it out also means that no memo file is made beside
    // the copy.
    source.SetUseField(u"M", false);
    ASSERT_TRUE(source.CopyStructureTo(Path("s.odf")));
    TODFFile copy(Path("s.odf"), odfOpenRead);
    EXPECT_EQ(copy.FieldCount(), 2);
    EXPECT_EQ(copy.FullReccount(), 0u);
    EXPECT_EQ(copy.Header().hdfRecSize, 15);
    EXPECT_FALSE(QFile::exists(Path("s.odm")));
}

TEST_F(Copy, AppendingIntoAReadOnlyTableIsRefused)
{
    MakeNumbered("from.odf", 2);
    MakeNumbered("to.odf", 1);
    TODFFile source(Path("from.odf"), odfOpenRead);
    TODFFile target(Path("to.odf"), odfOpenRead);
    // It is the target's mode that matters, since the filter test copies from a source opened for
    // reading alone. A refused append must leave the record count as it was.
    EXPECT_FALSE(target.AppendFrom(source));
    EXPECT_EQ(target.FullReccount(), 1u);
}

}  // namespace
}  // namespace kv
