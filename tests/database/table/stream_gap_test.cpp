/*
 * Opens a gap in the middle of a stream and closes it again, checking the whole content after each
 * step. StreamInsertGap moves the bytes from the position onward up and leaves zeros in the gap;
 * StreamDeleteGap with the same position and count must give back the original. Both are tried on
 * memory buffers and on a real file, and both report a refusal by returning false.
 */
#include "database/table/stream_gap.h"

#include <QBuffer>
#include <QTemporaryFile>
#include <gtest/gtest.h>

namespace kv {
namespace {

QByteArray Pattern(int n)
{
    QByteArray b(n, Qt::Uninitialized);
    for (int i = 0; i < n; ++i)
        b[i] = char(i * 7 + i / 251);
    return b;
}

struct GapCase {
    const char* name;
    int size;
    qint64 position;
    uint32_t count;
};

// Positions near and far from the end, so both ways of moving the tail run,
// and counts smaller and larger than the moving block.
const GapCase gapCases[] = {
    {"start of a long stream", 3000, 0, 4}, {"middle, long tail", 5000, 1000, 1500},
    {"short tail", 3000, 2500, 7},          {"tail shorter than the gap", 100, 90, 3000},
    {"at the very end", 3000, 3000, 10},    {"empty stream", 0, 0, 5},
};

TEST(StreamGap, InsertMovesTheTailUpAndDeleteRestoresIt)
{
    for (const GapCase& c : gapCases) {
        const QByteArray original = Pattern(c.size);
        QBuffer buffer;
        buffer.setData(original);
        ASSERT_TRUE(buffer.open(QIODevice::ReadWrite));
        ASSERT_TRUE(StreamInsertGap(buffer, c.position, c.count)) << c.name;
        QByteArray expected = original;
        expected.insert(c.position, QByteArray(c.count, 0));
        EXPECT_EQ(buffer.data(), expected) << c.name;
        ASSERT_TRUE(StreamDeleteGap(buffer, c.position, c.count)) << c.name;
        EXPECT_EQ(buffer.data(), original) << c.name;
    }
}

TEST(StreamGap, WorksOnFiles)
{
    QTemporaryFile file;
    ASSERT_TRUE(file.open());
    const QByteArray original = Pattern(3000);
    file.write(original);
    ASSERT_TRUE(StreamInsertGap(file, 0, 4));
    // The test sets the position itself and does not count on where the call leaves it.
    file.seek(0);
    EXPECT_EQ(file.readAll(), QByteArray(4, 0) + original);
    ASSERT_TRUE(StreamDeleteGap(file, 0, 4));
    file.seek(0);
    EXPECT_EQ(file.readAll(), original);
}

TEST(StreamGap, RefusesPositionsPastTheEnd)
{
    QBuffer buffer;
    buffer.setData(Pattern(10));
    ASSERT_TRUE(buffer.open(QIODevice::ReadWrite));
    // Position 10 would be the very end and is allowed; 11 lies past it. Below, 8 + 3 = 11 also
    // passes the end of the 10 bytes. Neither call may change the data.
    EXPECT_FALSE(StreamInsertGap(buffer, 11, 1));
    EXPECT_FALSE(StreamDeleteGap(buffer, 8, 3));
    EXPECT_EQ(buffer.data(), Pattern(10));
}

TEST(StreamGap, ReadOnlyStreamFails)
{
    QBuffer buffer;
    buffer.setData(Pattern(10));
    ASSERT_TRUE(buffer.open(QIODevice::ReadOnly));
    EXPECT_FALSE(StreamInsertGap(buffer, 0, 1));
}

}  // namespace
}  // namespace kv
