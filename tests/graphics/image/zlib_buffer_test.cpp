/*
 * Compresses a repeating buffer, checks the zlib header byte and round trip, then decompresses
 * damaged streams. Failure must show in two ways at once: a false result and an emptied output.
 */
#include "graphics/image/zlib_buffer.h"

#include <gtest/gtest.h>

namespace kv {
namespace {

TEST(ZlibBuffer, RoundTripsAndStopsAtTheCeiling)
{
    QByteArray data;
    for (int i = 0; i < 100000; ++i)
        data.append(char(i % 7));
    const QByteArray packed = ZCompressBuffer(data);
    ASSERT_FALSE(packed.isEmpty());
    EXPECT_EQ(uint8_t(packed[0]), 0x78) << "zlib header, not raw deflate";

    QByteArray out;
    EXPECT_TRUE(ZDecompressBuffer(packed, out));
    EXPECT_EQ(out, data);
    EXPECT_TRUE(ZDecompressBuffer(packed, out, data.size())) << "a ceiling of exactly the size is enough";
    EXPECT_EQ(out, data);
    // One byte below the real size of 100000 must fail, and out, still full from the call before,
    // must come back empty.
    EXPECT_FALSE(ZDecompressBuffer(packed, out, data.size() - 1));
    EXPECT_TRUE(out.isEmpty());

    QByteArray empty;
    EXPECT_TRUE(ZDecompressBuffer(ZCompressBuffer(empty), out));
    EXPECT_TRUE(out.isEmpty());
}

TEST(ZlibBuffer, DamagedStreamsGiveNothing)
{
    const QByteArray packed = ZCompressBuffer(QByteArray(5000, 'a'));
    struct Case {
        const char* name;
        QByteArray bytes;
    };
    QByteArray flipped = packed;
    // A zlib stream ends in its checksum, so changing the last byte leaves the packed data intact
    // and only the checksum comparison can refuse it.
    flipped[flipped.size() - 1] = char(flipped[flipped.size() - 1] ^ 0x55);
    const Case cases[] = {
        {"not zlib at all", QByteArray("hello, world")},
        {"empty", QByteArray()},
        {"cut in the middle", packed.left(packed.size() / 2)},
        {"checksum wrong", flipped},
    };
    for (const Case& c : cases) {
        QByteArray out("left over");
        EXPECT_FALSE(ZDecompressBuffer(c.bytes, out)) << c.name;
        EXPECT_TRUE(out.isEmpty()) << c.name;
    }
}

}  // namespace
}  // namespace kv
