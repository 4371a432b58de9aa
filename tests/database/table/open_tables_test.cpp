/*
 * Checks the numbered slots that open tables occupy. Opening a table takes the lowest free number
 * and shows it in the alias, as in A1, and destroying the table frees the number for the next one.
 * When no slot is left a table still works, under the alias A0.
 */
#include "database/table/open_tables.h"

#include "database/table/table_fixture.h"

namespace kv {
namespace {

using OpenTables = test::TableDir;

TEST_F(OpenTables, TablesTakeTheFirstFreeSlotAndLeaveItWhenFreed)
{
    auto a = TODFFile::CreateNew(Path("a.odf"), test::NameNumberMemo());
    auto b = TODFFile::CreateNew(Path("b.odf"), test::NameNumberMemo());
    EXPECT_EQ(a->AliasName(), u"A1");
    EXPECT_EQ(b->AliasName(), u"A2");
    EXPECT_EQ(OpenTableAt(2), b.get());
    a.reset();
    EXPECT_EQ(OpenTableAt(1), nullptr);
    // Slot 1 is free again and b still holds 2, so this table becomes A1 although it is opened
    // last.
    TODFFile c(Path("b.odf"), odfOpenRead);
    EXPECT_EQ(c.AliasName(), u"A1");
    EXPECT_EQ(OpenTableAt(0), nullptr);
    EXPECT_EQ(OpenTableAt(41), nullptr);
}

TEST_F(OpenTables, AFailedOpenTakesNoSlot)
{
    TODFFile missing(Path("missing.odf"), odfOpenRead);
    EXPECT_EQ(missing.State(), odfNoTable);
    EXPECT_EQ(OpenTableAt(1), nullptr);
}

TEST_F(OpenTables, PastFortyTablesStillWorkWithoutANumber)
{
    MakeNumbered("t.odf", 2);
    std::vector<std::unique_ptr<TODFFile>> tables;
    for (int i = 0; i < OpenTableSlots; ++i)
        tables.push_back(std::make_unique<TODFFile>(Path("t.odf"), odfOpenRead));
    TODFFile extra(Path("t.odf"), odfOpenRead);
    EXPECT_EQ(extra.AliasName(), u"A0");
    EXPECT_EQ(extra.State(), odfOk);
    extra.Go(2);
    EXPECT_EQ(extra.GetFl(u"N"), 2);
    tables[5].reset();
    // tables[5] was the sixth one opened and held slot 6, so that is the one number free.
    EXPECT_EQ(AddOpenTable(&extra), 6);
    RemoveOpenTable(&extra);
    EXPECT_EQ(OpenTableAt(6), nullptr);
}

}  // namespace
}  // namespace kv
