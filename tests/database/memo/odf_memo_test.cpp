/*
 * Runs the memo methods of an open table against the memo file beside it. They act on the current
 * record, chosen with Go, and find the memo through the reference in its field M: GetFm gives
 * position, size and style. That size counts the block heads in the memo file, while the sizes the
 * read methods give are those of the data alone.
 */
#include "database/memo/memo_file.h"

#include "database/table/table_fixture.h"

#include <QBuffer>

namespace kv {
namespace {

class TableMemo : public test::TableDir {
protected:
    void SetUp() override
    {
        MakeNumbered("t.odf", 3, true);
        t = std::make_unique<TODFFile>(Path("t.odf"), odfOpenReadWrite);
        ASSERT_EQ(t->State(), odfOk);
    }
    // Reads the number of memos from the memo file itself, at byte 54 of its head.
    uint32_t MemoCount() const { return test::U32At(test::ReadAll(Path("t.odm")), 54); }

    std::unique_ptr<TODFFile> t;
};

TEST_F(TableMemo, SaveAndReadBack)
{
    t->Go(2);
    uint32_t size = 99;
    EXPECT_EQ(t->ReadFromMemo(u"M", &size), "memo 2");
    EXPECT_EQ(size, 6u);
    const QByteArray picture(5000, '\x7f');
    // The name m finds the field M: case does not count.
    ASSERT_EQ(t->SaveToMemo(u"m", picture, mkPng), 0);
    EXPECT_EQ(t->GetFm(u"M").mfStyle, mkPng);
    // The freed 6-byte block takes the first piece, the rest goes to the end.
    EXPECT_EQ(t->GetFm(u"M").mfSize, 5024u);
    // 5024 is 5000 bytes of data and two 12-byte block heads, so the memo lies in two pieces.
    EXPECT_FALSE(t->IsMemoContiguous(u"M"));
    EXPECT_EQ(t->GetStringValue(u"M"), u"Memo Data");
    EXPECT_EQ(t->GetField(2)->GetDataStr(), u"(PNG)");
    t->Go(1);
    t->Go(2);
    EXPECT_EQ(t->ReadFromMemo(u"M"), picture);
    EXPECT_EQ(MemoCount(), 3u);  // the old memo was replaced, not added to
}

TEST_F(TableMemo, StreamsAndFiles)
{
    t->Go(3);
    QBuffer sink;
    sink.open(QIODevice::WriteOnly);
    // Written first to show that the memo goes in at the stream's current place and not over what
    // is there.
    sink.write("head:");
    EXPECT_EQ(t->ReadMemoToStream(&sink, u"M"), 6u);
    EXPECT_EQ(sink.data(), "head:memo 3");
    EXPECT_EQ(t->ReadMemoToStream(nullptr, u"M"), 0u);
    EXPECT_EQ(t->ReadMemoToFile(Path("out.bin"), u"M"), 6u);
    EXPECT_EQ(test::ReadAll(Path("out.bin")), "memo 3");
    EXPECT_TRUE(t->IsMemoContiguous(u"M"));
    EXPECT_EQ(t->MemoPositionInFile(u"M"), MemoDataPosition(t->GetFm(u"M").mfPosition));
}

TEST_F(TableMemo, DeleteClearsTheReference)
{
    t->Go(1);
    EXPECT_TRUE(t->DeleteMemo(u"M"));
    EXPECT_EQ(t->GetFm(u"M"), TMemoField());
    EXPECT_EQ(MemoCount(), 2u);
    uint32_t size = 99;
    EXPECT_TRUE(t->ReadFromMemo(u"M", &size).isNull());
    EXPECT_EQ(size, 0u);
    EXPECT_EQ(t->MemoPositionInFile(u"M"), -1);
    EXPECT_FALSE(t->IsMemoContiguous(u"M"));
    // The field takes memos but is empty now, so an empty file is made. For a field that takes
    // none, such as N in the next test, no file is made at all.
    EXPECT_EQ(t->ReadMemoToFile(Path("empty.bin"), u"M"), 0u);
    EXPECT_TRUE(QFile::exists(Path("empty.bin")));
}

TEST_F(TableMemo, OnlyMemoFieldsTakeMemos)
{
    uint32_t size = 99;
    EXPECT_EQ(t->SaveToMemo(u"N", "x", 1), -1);
    EXPECT_EQ(t->SaveToMemo(u"none", "x", 1), -1);
    EXPECT_TRUE(t->ReadFromMemo(u"N", &size).isNull());
    // The size stays as it was for a wrong field; a memo field without a memo sets it to 0.
    EXPECT_EQ(size, 99u);
    EXPECT_FALSE(t->DeleteMemo(u"NAME"));
    EXPECT_EQ(t->ReadMemoToFile(Path("no.bin"), u"N"), 0u);
    EXPECT_FALSE(QFile::exists(Path("no.bin")));
}

TEST_F(TableMemo, AMemoFileThatWentMissingRefusesSaving)
{
    t.reset();
    TODFFile table(Path("t.odf"), odfOpenReadWrite);
    table.SetMemoFile(Path("elsewhere.odm"));
    EXPECT_EQ(table.SaveToMemo(u"M", "x", 1), -1);
    EXPECT_TRUE(table.ReadFromMemo(u"M").isNull());
}

TEST_F(TableMemo, DamagedReferencesReadNothing)
{
    const TMemoField good = t->GetFm(u"M");
    const TMemoField bad[] = {
        {1, 0, 3, 12},                        // before the blocks
        {1, 0, 999999, 20},                   // past the memo file
        {1, 0, good.mfPosition, 0x7FFFFFFF},  // larger than the file
    };
    const QString reasons[] = {
        "t.odm: byte 3: a block cannot begin inside the file head",
        "t.odm: byte 999999: a block head past the end of the file",
        QStringLiteral("t.odm: byte %1: a memo of 2147483647 bytes is larger than the file").arg(good.mfPosition),
    };
    // bad and reasons are matched by index, so a new row needs an entry in both and a higher bound
    // here.
    for (int i = 0; i < 3; ++i) {
        const TMemoField& m = bad[i];
        t->SetFm(u"M", m);
        uint32_t size = 99;
        EXPECT_TRUE(t->ReadFromMemo(u"M", &size).isNull());
        EXPECT_EQ(t->LastError(true), reasons[i]);
        EXPECT_EQ(size, 0u);
        QBuffer sink;
        sink.open(QIODevice::WriteOnly);
        EXPECT_EQ(t->ReadMemoToStream(&sink, u"M"), 0u);
        EXPECT_EQ(t->LastError(true), reasons[i]);
        EXPECT_FALSE(t->IsMemoContiguous(u"M"));
    }
    // A new memo goes in all the same, the damaged chain left alone.
    t->SetFm(u"M", bad[1]);
    EXPECT_EQ(t->SaveToMemo(u"M", "fresh", 1), 0);
    EXPECT_EQ(t->ReadFromMemo(u"M"), "fresh");
}

}  // namespace
}  // namespace kv
