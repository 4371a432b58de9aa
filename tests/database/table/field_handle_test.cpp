#include "database/table/table_fixture.h"

namespace kv {
namespace {

using FieldHandles = test::TableDir;

bool Inside(QByteArrayView view, std::span<const uint8_t> buffer)
{
    const auto* begin = reinterpret_cast<const char*>(buffer.data());
    return view.data() >= begin && view.data() + view.size() <= begin + buffer.size();
}

// A walk through many records takes its fields once: each move puts the
// record under the same handles, texts are views into the record and memos
// are read into one array that keeps its storage.
TEST_F(FieldHandles, HandlesTakenOnceReadEveryRecordWithoutCopies)
{
    MakeNumbered("t.odf", 3, true);
    TODFFile t(Path("t.odf"), odfOpenRead);
    const TStructItem* name = t.GetStructOfName(u"NAME");
    const TStructItem* n = t.GetStructOfName(u"N");
    const TStructItem* m = t.GetStructOfName(u"M");
    ASSERT_TRUE(name && n && m);
    QByteArray memo;
    const char* storage = nullptr;
    for (uint32_t k = 1; k <= 3; ++k) {
        ASSERT_TRUE(t.Go(k));
        const QByteArrayView text = name->FsView();
        EXPECT_EQ(text, "R" + QByteArray::number(k));
        EXPECT_TRUE(Inside(text, t.GetRowBuffer()));
        EXPECT_EQ(n->Fl(), int32_t(k));
        ASSERT_TRUE(t.ReadMemoInto(*m, memo));
        EXPECT_EQ(memo, "memo " + QByteArray::number(k));
        if (k == 1)
            storage = memo.constData();
        EXPECT_EQ(memo.constData(), storage) << k;
    }
    // A view shows the record the table is on: it is good until the next move.
    t.Go(1);
    const QByteArrayView first = name->FsView();
    t.Go(2);
    EXPECT_EQ(first, "R2");
}

TEST_F(FieldHandles, MemoReadsIntoAnArraySayWhatTheyFound)
{
    MakeNumbered("t.odf", 2, true);
    TODFFile t(Path("t.odf"), odfOpenReadWrite);
    TStructItem* m = t.GetStructOfName(u"M");
    const TStructItem* n = t.GetStructOfName(u"N");
    QByteArray memo("stale");
    EXPECT_FALSE(t.ReadMemoInto(*n, memo));  // not a memo field
    EXPECT_TRUE(memo.isEmpty());
    t.Go(2);
    ASSERT_TRUE(t.DeleteMemo(u"M"));
    memo = "stale";
    EXPECT_TRUE(t.ReadMemoInto(*m, memo));  // no memo: nothing to read
    EXPECT_TRUE(memo.isEmpty());
    m->SetFm({1, 0, 9999, 20});
    memo = "stale";
    EXPECT_FALSE(t.ReadMemoInto(*m, memo));
    EXPECT_TRUE(memo.isEmpty());
    EXPECT_EQ(t.LastError(), u"t.odm: byte 9999: a block head past the end of the file");
}

}  // namespace
}  // namespace kv
