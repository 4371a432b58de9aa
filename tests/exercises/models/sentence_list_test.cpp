/*
 * Searches lists of sentence spans by time and by text position, thins them out, and saves and
 * loads them. Fill turns short span literals into entries that the list owns, and the finders
 * return pointers into it, or null when nothing fits. Memory, file and stream share one stored
 * form, a head with magic and count followed by entries of 13 bytes. A load that fails leaves the
 * list empty, whatever it held before.
 */
#include "exercises/models/sentences/sentence_list.h"

#include "database/table/odf_obj.h"
#include "platform/byte_writer.h"
#include "test_support.h"

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace kv {
namespace {

// One entry in short form. The text fields default to 0, so tests about time alone can leave them
// out.
struct TSpan {
    uint32_t start, end;
    uint16_t textStart = 0, textLen = 0;
};

// Appends the spans in the order given, which matters because the finders settle ties by position
// in the list.
void Fill(TSentenceList& list, std::initializer_list<TSpan> spans)
{
    for (const TSpan& s : spans) {
        auto entry = std::make_unique<TWaveSentence>();
        entry->WaveStart = s.start;
        entry->WaveEnd = s.end;
        entry->TextStart = s.textStart;
        entry->TextLen = s.textLen;
        list.Add(std::move(entry));
    }
}

// The index of the entry found, -1 for none.
int IndexFound(const TSentenceList& list, const TWaveSentence* found)
{
    return list.IndexOf(found);
}

TEST(SentenceList, FindsTheSentenceOfATimeAndOfATextPosition)
{
    TSentenceList list;
    // Texts 0..9, 12..19 (a gap of two between them), 20..29.
    Fill(list, {{0, 1000, 0, 9}, {1000, 2500, 12, 7}, {3000, 3000, 20, 9}, {1200, 4000, 20, 9}});
    struct TCase {
        const char* why;
        const TWaveSentence* found;
        int index;
    };
    const TCase cases[] = {
        {"within a span", list.ItemInTime(500), 0},
        {"the end of one span and the start of the next: the earlier", list.ItemInTime(1000), 0},
        {"a span that starts and ends at once is never in time", list.ItemInTime(3000), 3},
        {"after every span", list.ItemInTime(5000), -1},
        {"a span starting at the time rounded down to 100", list.ItemAtTime(1234), 3},
        {"no span starts there", list.ItemAtTime(1100), -1},
        {"the end of a text span belongs to it", list.ItemAtText(9), 0},
        {"in the gap: no sentence", list.ItemAtText(10), -1},
        {"in the gap the next sentence is heard", list.WaveOfText(10), 1},
        {"after the last sentence nothing", list.WaveOfText(40), -1},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(IndexFound(list, c.found), c.index) << c.why;
    EXPECT_EQ(list.GetItems(4), nullptr);
    EXPECT_EQ(list.IndexOf(nullptr), -1);
}

TEST(SentenceList, OptimizingKeepsTheInnerOfNestedSpans)
{
    struct TCase {
        const char* why;
        std::initializer_list<TSpan> spans;
        std::vector<uint32_t> kept;  // the starts left
    };
    // The span 0 to 5000 encloses 1000 to 2000, so it is removed. Spans that merely touch, as at
    // 100, are not nested and both stay.
    const TCase cases[] = {
        {"an outer span goes", {{0, 5000}, {1000, 2000}}, {1000}},
        {"of two equal spans the later goes", {{0, 100}, {0, 100}}, {0}},
        {"spans side by side stay", {{0, 100}, {100, 200}}, {0, 100}},
    };
    for (const TCase& c : cases) {
        TSentenceList list;
        Fill(list, c.spans);
        list.Optimize();
        std::vector<uint32_t> kept;
        for (int i = 0; i < list.Count(); ++i)
            kept.push_back(list.GetItems(i)->WaveStart);
        EXPECT_EQ(kept, c.kept) << c.why;
    }
}

TEST(SentenceList, TheStoredFormRoundTrips)
{
    TSentenceList list;
    Fill(list, {{10, 20, 1, 2}, {30, 40, 3, 4}});
    list.GetItems(1)->Used = false;
    list.GetItems(0)->Content = u"named"_qs;
    const QByteArray bytes = list.SaveToMemory();
    ASSERT_EQ(bytes.size(), list.Size());
    // Two 32-bit words of head and two entries make 8 + 26 = 34 bytes.
    EXPECT_EQ(bytes.size(), 8 + 2 * 13);
    TSentenceList read;
    ASSERT_TRUE(read.LoadFromMemory(bytes));
    ASSERT_EQ(read.Count(), 2);
    EXPECT_EQ(read.GetItems(1)->WaveEnd, 40u);
    EXPECT_EQ(read.GetItems(1)->TextLen, 4);
    EXPECT_FALSE(read.GetItems(1)->Used);
    EXPECT_TRUE(read.GetItems(0)->Content.isEmpty()) << "names are not stored";

    QTemporaryDir dir;
    const QString path = dir.filePath(u"timing.bin"_qs);
    ASSERT_TRUE(list.SaveToFile(path));
    TSentenceList fromFile;
    ASSERT_TRUE(fromFile.LoadFromFile(path));
    EXPECT_EQ(fromFile.SaveToMemory(), bytes);
    // The list still holds two entries from the load before, so the count of 0 below shows that a
    // missing file empties it.
    EXPECT_FALSE(fromFile.LoadFromFile(dir.filePath(u"missing.bin"_qs)));
    EXPECT_EQ(fromFile.Count(), 0);
}

TEST(SentenceList, BrokenBlocksLoadNothing)
{
    // Builds a block whose announced count and real number of entries are set apart from each
    // other, so that the two can disagree.
    const auto block = [](uint32_t magic, uint32_t count, int entries) {
        QByteArray bytes;
        TByteWriter out(bytes);
        out.U32(magic);
        out.U32(count);
        out.Zeros(qint64(entries) * 13);
        return bytes;
    };
    struct TCase {
        const char* why;
        QByteArray bytes;
    };
    // Each block breaks one rule of the form. Three announced entries need 8 + 39 = 47 bytes, for
    // example, but the block with two has 34.
    const TCase cases[] = {
        {"another magic", block(0xDCA1, 1, 1)},
        {"cut in the head", block(TSentenceList::Magic, 1, 1).left(6)},
        {"fewer entries than announced", block(TSentenceList::Magic, 3, 2)},
        // 13 × 0x13B13B14 wraps to 4 in 32 bits: a check done in 32 bits
        // would pass it and read past the block.
        {"a count whose size wraps around", block(TSentenceList::Magic, 0x13B13B14u, 1)},
        {"the largest count", block(TSentenceList::Magic, 0xFFFFFFFFu, 1)},
    };
    for (const TCase& c : cases) {
        TSentenceList list;
        // Starts with an entry in the list, so that a count of 0 proves the failed load cleared
        // it.
        Fill(list, {{1, 2}});
        EXPECT_FALSE(list.LoadFromMemory(c.bytes)) << c.why;
        EXPECT_EQ(list.Count(), 0) << c.why;
        QBuffer stream;
        stream.setData(c.bytes);
        ASSERT_TRUE(stream.open(QIODevice::ReadOnly));
        EXPECT_FALSE(list.LoadFromStream(stream)) << c.why;
    }
}

TEST(SentenceList, AStreamIsReadFromItsPosition)
{
    TSentenceList list;
    Fill(list, {{5, 6}});
    QBuffer stream;
    ASSERT_TRUE(stream.open(QIODevice::ReadWrite));
    // Leaves the stream at position 3, so the list is saved behind these bytes. Loading has to
    // start there as well; from 0 the three letters would be taken for part of the magic.
    stream.write("xyz");
    ASSERT_TRUE(list.SaveToStream(stream));
    stream.seek(3);
    TSentenceList read;
    ASSERT_TRUE(read.LoadFromStream(stream));
    EXPECT_EQ(read.GetItems(0)->WaveEnd, 6u);
}

TEST(SentenceList, ATableThatIsNotOpenGivesNoList)
{
    // Never opened, so reading the field fails, and the entry added below must be gone afterwards.
    TODFObj table;
    TSentenceList list;
    Fill(list, {{1, 2}});
    EXPECT_FALSE(list.LoadFromODFMemo(table, u"Timing"));
    EXPECT_EQ(list.Count(), 0);
}

}  // namespace
}  // namespace kv
