/*
 * Checks that the byte writer and byte reader agree on a little-endian layout, over memory and
 * over a Qt device. Most of the tests concern failure: a reader that has failed stays failed,
 * gives zeros, and keeps the first reason together with the byte it belongs to. Callers can
 * therefore read several fields in a row and ask once at the end whether all went well.
 */
#include "platform/byte_reader.h"
#include "platform/byte_writer.h"

#include <QBuffer>
#include <gtest/gtest.h>

namespace kv {
namespace {

// Negative numbers and exactly representable fractions, so that sign and bit pattern can be
// compared with plain equality.
QByteArray SampleFields()
{
    QByteArray bytes;
    TByteWriter out(bytes);
    out.U8(0xAB);
    out.I16(-2);
    out.U32(0x00030000);
    out.I64(-5);
    out.F32(1.5f);
    out.F64(-0.25);
    out.Bytes("xyz", 3);
    return bytes;
}

TEST(ByteIo, FieldsRoundTripLittleEndianFromMemoryAndDevice)
{
    const QByteArray bytes = SampleFields();
    ASSERT_EQ(bytes.size(), 1 + 2 + 4 + 8 + 4 + 8 + 3);
    // The 32-bit field starts at byte 3, after one byte and a 16-bit field; its bytes are 00 00 03
    // 00.
    EXPECT_EQ(uint8_t(bytes[3]), 0x00);  // 0x00030000 low byte first
    EXPECT_EQ(uint8_t(bytes[5]), 0x03);

    QBuffer device;
    // QBuffer ignores setData once it is open, so the data has to go in first.
    device.setData(bytes);
    device.open(QIODevice::ReadOnly);
    TByteReader fromMemory(bytes);
    TByteReader fromDevice(device);
    for (TByteReader* in : {&fromMemory, &fromDevice}) {
        EXPECT_EQ(in->U8(), 0xAB);
        EXPECT_EQ(in->I16(), -2);
        EXPECT_EQ(in->U32(), 0x00030000u);
        EXPECT_EQ(in->I64(), -5);
        EXPECT_EQ(in->F32(), 1.5f);
        EXPECT_EQ(in->F64(), -0.25);
        EXPECT_EQ(in->Bytes(3), QByteArray("xyz"));
        EXPECT_TRUE(in->Ok());
        EXPECT_TRUE(in->AtEnd());
    }
}

TEST(ByteIo, ReadingPastTheEndFailsStickilyAndYieldsZero)
{
    const QByteArray bytes("\x01\x02\x03", 3);
    TByteReader in(bytes);
    // Four bytes are wanted and three are there: the read takes none of them, so the position
    // stays 0.
    EXPECT_EQ(in.U32(), 0u);
    EXPECT_FALSE(in.Ok());
    EXPECT_EQ(in.U8(), 0u) << "a failed reader stays failed";
    EXPECT_EQ(in.Pos(), 0);
}

TEST(ByteIo, TheFirstFailureKeepsItsReasonAndByte)
{
    const QByteArray bytes(10, 0);
    TByteReader in(bytes);
    in.U32();
    EXPECT_EQ(in.Error(), QString());
    EXPECT_FALSE(in.Fail(QStringLiteral("picture size 0")));
    // Neither this reason nor the read after it may replace the first, which was recorded at byte
    // 4.
    in.Fail(QStringLiteral("a later reason"));
    in.U64();
    EXPECT_EQ(in.Error(), QStringLiteral("byte 4: picture size 0"));

    TByteReader cut(bytes);
    cut.Skip(6);
    cut.U64();
    EXPECT_EQ(cut.FailPos(), 6);
    EXPECT_EQ(cut.FailReason(), QStringLiteral("8 bytes wanted, 4 left"));
    TByteReader far(bytes);
    // A refused seek is reported at the byte where the cursor stands, with the wanted offset in
    // the reason.
    far.Seek(11);
    EXPECT_EQ(far.Error(), QStringLiteral("byte 0: offset 11 outside the 10 bytes of the data"));
}

TEST(ByteIo, AFieldReadEarlierIsReportedAtItsOwnByte)
{
    const QByteArray bytes(10, 0);
    TByteReader in(bytes);
    in.U32();
    in.U32();
    // The second field started at byte 4, though the cursor is already at 8 when its value is
    // judged.
    EXPECT_FALSE(in.FailAt(4, QStringLiteral("size 0")));
    EXPECT_EQ(in.Error(), QStringLiteral("byte 4: size 0"));
    EXPECT_EQ(in.Pos(), 8) << "the cursor stays where the reading stopped";
    EXPECT_EQ(TByteReader::ErrorAt(12, QStringLiteral("no picture")), QStringLiteral("byte 12: no picture"));
}

TEST(ByteIo, RequireNamesWhatDoesNotFit)
{
    const QByteArray bytes(10, 0);
    TByteReader in(bytes);
    in.Skip(3);
    // Require checks without taking: the next call still finds 7 bytes left.
    EXPECT_TRUE(in.Require(7, u"tail"));
    EXPECT_FALSE(in.Require(8, u"frame head"));
    EXPECT_EQ(in.Error(), QStringLiteral("byte 3: frame head: 8 bytes wanted, 7 left"));
    EXPECT_FALSE(in.Require(0, u"after the failure")) << "a failed cursor takes nothing";
    EXPECT_EQ(in.FailReason(), QStringLiteral("frame head: 8 bytes wanted, 7 left"));
}

TEST(ByteIo, CanTakeHandlesHugeUntrustedSizes)
{
    const QByteArray bytes(16, '\0');
    TByteReader in(bytes);
    EXPECT_TRUE(in.CanTake(16));
    EXPECT_FALSE(in.CanTake(17));
    // The product fits in unsigned 64 bits but is negative when read as signed, so a signed
    // comparison with the 16 bytes left would accept it.
    EXPECT_FALSE(in.CanTake(uint64_t(0xFFFFFFFFu) * 0xFFFFFFFFu));
    EXPECT_TRUE(in.Bytes(-1).isEmpty());
    EXPECT_FALSE(in.Ok());
}

TEST(ByteIo, DeviceReaderIsBoundedByLimitAndStartPosition)
{
    QBuffer device;
    device.setData(QByteArray("0123456789"));
    device.open(QIODevice::ReadOnly);
    device.seek(2);
    TByteReader in(device, 4);
    EXPECT_EQ(in.Size(), 4);
    EXPECT_EQ(in.Bytes(4), QByteArray("2345"));
    // The device still has bytes, but the limit of 4 is used up.
    EXPECT_FALSE(in.Skip(1));
    TByteReader again(device);
    EXPECT_EQ(again.Size(), 4) << "what is left after position 6";
    // Offsets count from where the reader began, so 3 means device byte 6 + 3 = 9.
    EXPECT_TRUE(again.Seek(3));
    EXPECT_EQ(again.U8(), '9');
    EXPECT_FALSE(again.Seek(5));
}

TEST(ByteIo, WriterZerosAndCounts)
{
    QByteArray bytes;
    TByteWriter out(bytes);
    out.Zeros(300);
    // Neither byte of this value is zero, so the count of zeros below stays at 300.
    out.U16(0x1234);
    EXPECT_EQ(out.Written(), 302);
    EXPECT_EQ(bytes.size(), 302);
    EXPECT_EQ(bytes.count('\0'), 300);
    EXPECT_TRUE(out.Ok());
}

TEST(ByteIo, WriterToAClosedDeviceFails)
{
    // Never opened, so the write fails and the writer has to remember it.
    QBuffer device;
    TByteWriter out(device);
    out.U32(1);
    EXPECT_FALSE(out.Ok());
}

}  // namespace
}  // namespace kv
