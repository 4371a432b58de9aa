#include "documents/document_fixture.h"
#include "documents/model/document_marks.h"
#include "platform/byte_reader.h"
#include "platform/byte_writer.h"

#include <QByteArray>

#include <gtest/gtest.h>

namespace kv {
namespace {

using test::Written;

TEST(DocumentMarks, SettingAMarkOrdersItsEndsAndTellsOnce)
{
    TDocumentMarks marks;
    int changes = 0;
    marks.OnChanged = [&] { ++changes; };
    // Given backwards, the range is stored as 4 to 9. The end is included, so MarkAt finds it at 9
    // and not at 10.
    marks.SetMarkAt(9, 4);
    EXPECT_EQ(changes, 1);
    ASSERT_EQ(marks.Count(), 1);
    EXPECT_EQ(marks.GetItems(0)->Info().miStart, 4u);
    EXPECT_EQ(marks.GetItems(0)->Info().miEnd, 9u);
    EXPECT_EQ(marks.MarkAt(9), marks.GetItems(0));
    EXPECT_EQ(marks.MarkAt(10), nullptr);
    // Its start, 8, lies inside 4 to 9, so no second mark appears, though the callback count below
    // still has to reach 3.
    marks.SetMarkAt(8, 12);  // reaches into the first
    EXPECT_EQ(marks.Count(), 1);
    marks.Delete(marks.GetItems(0));
    EXPECT_EQ(marks.Count(), 0);
    EXPECT_EQ(changes, 3);
}

TEST(DocumentMarks, TheBinaryFormReadsBackAppended)
{
    TDocumentMarks marks;
    EXPECT_EQ(marks.DataSize(), 0u);
    marks.SetMarkAt(0, 3);
    marks.SetMarkAt(10, 12);
    const QByteArray bytes = Written(marks);
    EXPECT_EQ(marks.DataSize(), 18u);
    EXPECT_EQ(bytes,
              QByteArray::fromHex("0200"
                                  "00000000"
                                  "03000000"
                                  "0a000000"
                                  "0c000000"));
    TDocumentMarks other;
    other.SetMarkAt(20, 21);
    int changes = 0;
    other.OnChanged = [&] { ++changes; };
    TByteReader in(bytes);
    ASSERT_TRUE(other.Read(in));
    EXPECT_EQ(changes, 1);
    ASSERT_EQ(other.Count(), 3);
    EXPECT_EQ(other.GetItems(2)->Info().miStart, 10u);
    other.RemoveAt(2, 11);
    ASSERT_EQ(other.Count(), 1);
    EXPECT_EQ(other.GetItems(0)->Info().miStart, 20u);
}

TEST(DocumentMarks, BrokenDataAddsNothing)
{
    struct Case {
        const char* name;
        QByteArray bytes;
        bool ok;
        int marks;
    };
    const Case cases[] = {
        {"empty", QByteArray(), false, 0},
        {"count only", QByteArray::fromHex("0100"), false, 0},
        {"mark cut short",
         QByteArray::fromHex("0100"
                             "01000000"
                             "0200"),
         false, 0},
        {"ends out of order",
         QByteArray::fromHex("0100"
                             "09000000"
                             "04000000"),
         true, 1},
        {"huge count",
         QByteArray::fromHex("ffff"
                             "01000000"
                             "02000000"),
         false, 0},
    };
    for (const Case& c : cases) {
        TDocumentMarks marks;
        TByteReader in(c.bytes);
        EXPECT_EQ(marks.Read(in), c.ok) << c.name;
        EXPECT_EQ(marks.Count(), c.marks) << c.name;
    }
    TDocumentMarks marks;
    const QByteArray outOfOrder = QByteArray::fromHex("0100"
                                                      "09000000"
                                                      "04000000");
    TByteReader in(outOfOrder);
    marks.Read(in);
    EXPECT_EQ(marks.GetItems(0)->Info().miStart, 4u);
}

}  // namespace
}  // namespace kv
