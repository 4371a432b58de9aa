/*
 * Builds frame lists, writes them as blocks and reads them back, comparing sizes, frame fields and
 * error texts. A block is a 20-byte head followed by one entry per frame, each 34 bytes plus its
 * name. LoadFromStream returns the bytes it used, or 0 with an empty list when the block is
 * broken. The mirrored offset is derived from the other fields, so it is checked after adding,
 * loading and scaling.
 */
#include "graphics/image/dex_frame_list.h"
#include "platform/byte_reader.h"
#include "platform/byte_writer.h"

#include <gtest/gtest.h>

namespace kv {
namespace {

// Saves the list and checks on the way that the count returned by SaveToStream equals DataSize,
// which the other tests use as the block's length.
QByteArray Block(const TDexFrameList& list)
{
    QByteArray out;
    TByteWriter w(out);
    EXPECT_EQ(list.SaveToStream(w), list.DataSize());
    return out;
}

TEST(DexFrameList, MirroredOffsetIsWhatTheBoxLeavesOnTheOtherSide)
{
    TDexFrameList list;
    list.AddFrameInfo({5, 6}, {27, 18}, {46, 65}, {100, 100}, QString());
    // Origin size less offset less size: 100 - 27 - 46 = 27 across and 100 - 18 - 65 = 17 down.
    // The position {5, 6} plays no part.
    EXPECT_EQ(list.GetFrameItem(0)->flipOffset, QPoint(27, 17));
}

TEST(DexFrameList, EntrySizesFollowTheNames)
{
    TDexFrameList list;
    list.AddFrameInfo({}, {}, {1, 1}, {1, 1}, QString());
    // Eight 32-bit numbers and a 16-bit name length make 34 bytes. An empty name adds nothing, not
    // even a terminator.
    EXPECT_EQ(list.GetFrameItem(0)->DataSize(), 34);
    list.Clear();
    list.AddFrameInfo({}, {}, {1, 1}, {1, 1}, "Star");
    // Four characters and a closing NUL at 2 bytes each add 10 to the 34. With the 20-byte head
    // the block comes to 64.
    EXPECT_EQ(list.GetFrameItem(0)->DataSize(), 44);
    EXPECT_EQ(list.DataSize(), 64);
    EXPECT_EQ(Block(list).size(), 64);
}

TEST(DexFrameList, BlockRoundTrips)
{
    TDexFrameList list;
    list.SetWidth(100);
    list.SetHeight(80);
    list.AddFrameInfo({0, 0}, {27, 18}, {46, 65}, {100, 80}, u"bước đi"_qs);
    list.AddFrameInfo({46, 0}, {-3, 2}, {50, 70}, {100, 80}, QString());
    // The extra bytes must stay unread: the reader has to stop at the end of the block, since
    // other data may follow.
    const QByteArray block = Block(list) + "tail";
    TByteReader in(block);
    TDexFrameList back;
    EXPECT_EQ(back.LoadFromStream(in), list.DataSize());
    EXPECT_EQ(in.Pos(), list.DataSize());
    EXPECT_EQ(back.Width(), 100);
    EXPECT_EQ(back.Height(), 80);
    ASSERT_EQ(back.Count(), 2);
    for (int i = 0; i < 2; ++i) {
        const TDexFrameItem* a = list.GetFrameItem(i);
        const TDexFrameItem* b = back.GetFrameItem(i);
        EXPECT_EQ(b->Position, a->Position);
        EXPECT_EQ(b->Offset, a->Offset);
        EXPECT_EQ(b->Size, a->Size);
        EXPECT_EQ(b->OriginSize, a->OriginSize);
        // An entry has no room for this value: its eight numbers are the four pairs compared
        // above. It has to be worked out again on loading, for the second frame 100 + 3 - 50 = 53
        // across.
        EXPECT_EQ(b->flipOffset, a->flipOffset);
        EXPECT_EQ(b->Name, a->Name);
    }
}

TEST(DexFrameList, NameEndsAtItsFirstNul)
{
    QByteArray entry;
    TByteWriter w(entry);
    for (int i = 0; i < 8; ++i)
        w.I32(i == 4 || i == 6 ? 10 : 0);  // Size and OriginSize 10 wide
    // The name length is counted in bytes, so 10 stands for the five 16-bit units written next.
    w.U16(10);
    for (char16_t c : {u'a', u'b', u'\0', u'c', u'\0'})
        w.U16(c);
    TByteReader in(entry);
    TDexFrameItem item;
    // The name ends at "ab", but the reader still takes the full 34 + 10 bytes; stopping at the
    // NUL would leave it in the middle of the entry.
    EXPECT_EQ(item.ReadFromStream(in), 44);
    EXPECT_EQ(item.Name, "ab");
}

TEST(DexFrameList, BrokenBlocksGiveAnEmptyList)
{
    TDexFrameList list;
    list.SetWidth(7);
    list.AddFrameInfo({}, {}, {1, 1}, {1, 1}, "name");
    const QByteArray good = Block(list);
    QByteArray wrongHead = good;
    // Byte 12 is the low byte of the head size, byte 0 that of the magic, and bytes 18 and 19 are
    // the frame count.
    wrongHead[12] = 19;
    QByteArray wrongMagic = good;
    wrongMagic[0] = 0;
    QByteArray manyFrames = good;
    manyFrames[18] = char(0xFF);
    manyFrames[19] = char(0xFF);
    struct Case {
        const char* name;
        QByteArray bytes;
        bool readerOk;  // a wrong head leaves the reader good, after the head
        QString error;  // LastError() for a wrong head, else the reader's Error()
    };
    // The complete block is 64 bytes, its name starting at 20 + 34 = 54. The count is checked
    // against the bytes left before entries are read: 65535 * 34 = 2228190 wanted, 44 there.
    const Case cases[] = {
        {"head cut short", good.left(19), false, u"byte 0: frame block head: 20 bytes wanted, 19 left"_qs},
        {"name cut short", good.left(good.size() - 1), false, u"byte 54: frame name: 10 bytes wanted, 9 left"_qs},
        {"entry cut short", good.left(50), false, u"byte 20: frame count 1: 34 bytes wanted, 30 left"_qs},
        {"head size 19", wrongHead, true, u"byte 12: frame block head size 19, not 20"_qs},
        {"wrong magic", wrongMagic, true, u"byte 0: frame block magic 0x00defd00 is not 0x00DEFDEF"_qs},
        {"65535 frames", manyFrames, false, u"byte 20: frame count 65535: 2228190 bytes wanted, 44 left"_qs},
    };
    for (const Case& c : cases) {
        TDexFrameList back;
        // A frame from before the load shows that a failure empties the list instead of leaving
        // old frames in place.
        back.AddFrameInfo({}, {}, {}, {}, "old");
        TByteReader in(c.bytes);
        EXPECT_EQ(back.LoadFromStream(in), 0) << c.name;
        EXPECT_EQ(back.Count(), 0) << c.name;
        EXPECT_EQ(in.Ok(), c.readerOk) << c.name;
        // Running out of bytes is the reader's error, while a wrong head is recorded by the list
        // and leaves the reader usable right behind the head.
        EXPECT_EQ((c.readerOk ? back.LastError() : in.Error()).toStdString(), c.error.toStdString()) << c.name;
        if (c.readerOk) {
            EXPECT_EQ(in.Pos(), 20) << c.name;
        }
    }
}

TEST(DexFrameList, CountZeroKeepsTheBoxSize)
{
    TDexFrameList list;
    list.SetWidth(12);
    list.SetHeight(9);
    const QByteArray block = Block(list);
    TByteReader in(block);
    TDexFrameList back;
    // An empty list is still a valid block: the result is the 20 bytes of the head, not the 0 of a
    // failure, and the box size is kept.
    EXPECT_EQ(back.LoadFromStream(in), 20);
    EXPECT_EQ(back.Count(), 0);
    EXPECT_EQ(back.Width(), 12);
    EXPECT_EQ(back.Height(), 9);
}

TEST(DexFrameList, ScalingRoundsPlacesToEvenAndSizesUp)
{
    TDexFrameList list;
    list.SetWidth(45);
    list.SetHeight(91);
    list.AddFrameInfo({45, 45}, {3, 5}, {45, 45}, {91, 91}, QString());
    list.Scale(0.5f);
    const TDexFrameItem* item = list.GetFrameItem(0);
    // Halves go to the even neighbour: 22.5 becomes 22, and in the offset 1.5 and 2.5 both become
    // 2. Sizes round up instead, 22.5 to 23 and 45.5 to 46, so a frame does not lose its last
    // partial pixel.
    EXPECT_EQ(item->Position, QPoint(22, 22));
    EXPECT_EQ(item->Offset, QPoint(2, 2));
    EXPECT_EQ(item->Size, QSize(23, 23));
    EXPECT_EQ(item->OriginSize, QSize(46, 46));
    // Taken from the scaled values, 46 - 2 - 23 = 21, and not by scaling the old offset.
    EXPECT_EQ(item->flipOffset, QPoint(46 - 2 - 23, 46 - 2 - 23));
    // The list's own box follows the rule for places, not the one for sizes: 22.5 becomes 22 here.
    EXPECT_EQ(list.Width(), 22);
    EXPECT_EQ(list.Height(), 46);
}

TEST(DexFrameList, LookupsOutsideTheListGiveNothing)
{
    TDexFrameList list;
    list.AddFrameInfo({}, {}, {}, {}, QString());
    EXPECT_EQ(list.GetFrameItem(-1), nullptr);
    EXPECT_EQ(list.GetFrameItem(1), nullptr);
    EXPECT_NE(list.GetFrameItem(0), nullptr);
}

TEST(DexFrameList, AssignCopiesBoxAndFrames)
{
    TDexFrameList list;
    list.SetWidth(3);
    list.AddFrameInfo({1, 2}, {}, {3, 4}, {5, 6}, "x");
    TDexFrameList copy;
    copy.AddFrameInfo({}, {}, {}, {}, "gone");
    copy.Assign(list);
    ASSERT_EQ(copy.Count(), 1);
    EXPECT_EQ(copy.Width(), 3);
    EXPECT_EQ(copy.GetFrameItem(0)->Name, "x");
    // The copy owns separate items, so changing a frame in one list does not reach the other. Its
    // earlier frame is gone, not added to.
    EXPECT_NE(copy.GetFrameItem(0), list.GetFrameItem(0));
}

}  // namespace
}  // namespace kv
