/*
 * Sends one record of fixed-width fields through the binary and the text form and expects equal
 * values back. A single Fields method drives sizing, writing and reading, so its call order is the
 * stored order.
 */
#include "canvas/equation/equation_fields.h"
#include "platform/byte_reader.h"
#include "platform/byte_writer.h"
#include "platform/field_io.h"

#include <QByteArray>
#include <array>
#include <cstring>
#include <gtest/gtest.h>

namespace kv {
namespace {

// A record of every stored width and a fixed byte field, listed once.
struct TWidths {
    int16_t a = 0;
    uint16_t b = 0;
    uint32_t c = 0;
    double d = 0;
    std::array<char, 5> e{};

    void Fields(TFieldIo& io)
    {
        io.I16(a);
        io.U16(b);
        io.U32(c);
        io.F64(d);
        io.Bytes(e.data(), qsizetype(e.size()));
    }
    bool operator==(const TWidths& o) const { return a == o.a && b == o.b && c == o.c && d == o.d && e == o.e; }
};

// The values have their top bits set where sign or width errors would show: -2 and 0xFFFE share
// the bytes fe ff in little-endian order. The byte field holds a non-ASCII byte and zeros, so it
// cannot be handled as a zero-terminated string.
const TWidths Sample = {-2, 0xFFFE, 0xF0000001u, -0.1, {'a', char(0xE9), 0, 'z', 0}};

TEST(FieldWidths, TheBinaryFormKeepsEachWidth)
{
    TWidths sample = Sample;
    TFieldSize size(BufferStrSize);
    sample.Fields(size);
    EXPECT_EQ(size.Bytes(), 2 + 2 + 4 + 8 + 5);
    QByteArray bytes;
    TByteWriter out(bytes);
    TFieldWriter writer(out, StreamTextLayout);
    sample.Fields(writer);
    ASSERT_EQ(bytes.size(), size.Bytes());
    EXPECT_EQ(bytes.left(8),
              QByteArray::fromHex("feff"
                                  "feff"
                                  "010000f0"));
    TByteReader in(bytes);
    TFieldReader reader(in, StreamTextLayout);
    TWidths back;
    back.Fields(reader);
    EXPECT_TRUE(in.AtEnd());
    EXPECT_EQ(back, Sample);
    // A cursor that runs out leaves zeros.
    const QByteArray cut = bytes.left(18);
    // The numbers take 2 + 2 + 4 + 8 = 16 bytes, so 18 leaves two of the five for the last field.
    // That field becomes zero throughout, without the two bytes that were there; starting from
    // Sample proves that the zeros were written.
    TByteReader shortIn(cut);
    TFieldReader shortReader(shortIn, StreamTextLayout);
    TWidths partial = Sample;
    partial.Fields(shortReader);
    EXPECT_FALSE(shortIn.Ok());
    EXPECT_EQ(partial.d, -0.1);
    EXPECT_EQ(partial.e, (std::array<char, 5>{}));
}

TEST(FieldWidths, TheTextFormKeepsTheValues)
{
    TWidths sample = Sample;
    TTextFormWriter w;
    TTextFormFieldWriter writer(w);
    sample.Fields(writer);
    ASSERT_TRUE(w.Ok());
    TTextFormReader r(w.Text(), 0);
    TTextFormFieldReader reader(r);
    TWidths back;
    back.Fields(reader);
    EXPECT_TRUE(r.Ok());
    EXPECT_EQ(r.Remaining(), 0);
    EXPECT_EQ(back, Sample);
}

}  // namespace
}  // namespace kv
