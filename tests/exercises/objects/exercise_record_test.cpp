// The exercise record: one zlib stream whose inflated header gives the
// kind, the option word and the sizes of what follows; every size checked
// against the inflated bytes before it is taken.
#include "exercises/objects/holder/exercise_record.h"

#include "graphics/image/zlib_buffer.h"
#include "platform/byte_writer.h"

#include <gtest/gtest.h>

#include <QtEndian>

namespace kv {
namespace {

// An inflated record: the header with these fields, then `tail` (what the
// sizes say follows, or not).
QByteArray Inflated(uint8_t kind, int32_t option, uint32_t dataSize, uint32_t requestSize, const QByteArray& tail,
                    uint8_t requestType = 0, uint8_t templateFlag = 0)
{
    QByteArray bytes;
    TByteWriter out(bytes);
    // The layout every test here leans on: 21 filler bytes, the kind at 21, the option at 22, the
    // data size at 26, the request size at 30, the request type at 34 and the template flag at 35.
    // That makes 36 bytes, so the data starts at byte 36.
    out.Zeros(21);
    out.U8(kind);
    out.I32(option);
    out.U32(dataSize);
    out.U32(requestSize);
    out.U8(requestType);
    out.U8(templateFlag);
    // The tail is written as given and never measured against the two sizes, which lets a case
    // announce more or less than really follows.
    out.Bytes(tail);
    return bytes;
}

TEST(ExerciseRecord, BrokenRecordsAreRefusedWithWhatAndWhere)
{
    // The explicit length keeps the zero bytes; taken as a plain C string the text would end after
    // its first letter.
    const QByteArray text = QByteArray("a\0b\0\0\0", 6);
    // The offsets in the messages count from the start of the inflated bytes: with 6 bytes of data
    // the request starts at 36 + 6 = 42. In the wrapping case 6 + 4294967291 is 1 in 32 bits,
    // which would pass against the 11 bytes there, so each size has to be held against what is
    // left on its own.
    const struct {
        const char* Name;
        QByteArray Compressed;
        bool Ok;
        const char* Error;  // part of the failure
    } cases[] = {
        {"no zlib stream at all", QByteArray("not a zlib stream"), false, "not a whole zlib stream"},
        {"a stream cut short", ZCompressBuffer(Inflated(2, 0, 6, 0, text)).chopped(3), false,
         "not a whole zlib stream"},
        {"a header cut at 20 bytes", ZCompressBuffer(QByteArray(20, 0)), false,
         "byte 0: exercise record header: 36 bytes wanted, 20 left"},
        {"a header cut after the kind", ZCompressBuffer(Inflated(2, 0, 6, 0, text).first(30)), false,
         "exercise record header: 36 bytes wanted, 30 left"},
        {"a data size past the data", ZCompressBuffer(Inflated(2, 0, 7, 0, text)), false,
         "byte 36: exercise data: 7 bytes wanted, 6 left"},
        {"a forged data size near 4 GiB", ZCompressBuffer(Inflated(2, 0, 0xFFFFFFFFu, 0, text)), false,
         "exercise data: 4294967295 bytes wanted, 6 left"},
        {"a request size past the data", ZCompressBuffer(Inflated(2, 0, 6, 3, text + "xy")), false,
         "byte 42: request document: 3 bytes wanted, 2 left"},
        {"sizes whose sum wraps in 32 bits", ZCompressBuffer(Inflated(2, 0, 6, 0xFFFFFFFBu, text + "xyzuv")),
         false, "request document: 4294967291 bytes wanted, 5 left"},
        {"an unknown kind reads: the holder makes nothing of it", ZCompressBuffer(Inflated(11, 0, 6, 0, text)),
         true, ""},
        {"kind 0 reads as well", ZCompressBuffer(Inflated(0, 0, 6, 0, text)), true, ""},
        {"no data: a record of nothing", ZCompressBuffer(Inflated(2, 0, 0, 0, {})), true, ""},
        {"bytes after the request are ignored", ZCompressBuffer(Inflated(2, 0, 6, 2, text + "xy" + "more")), true,
         ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TExerciseRecord record;
        // A leftover from an earlier use: a refusal that merely returned without resetting the
        // record would keep the 99 and fail the comparison below.
        record.Kind = 99;
        QString error;
        EXPECT_EQ(ReadExerciseRecord(c.Compressed, record, error), c.Ok);
        EXPECT_TRUE(error.contains(QString::fromLatin1(c.Error))) << error.toStdString();
        EXPECT_EQ(error.isEmpty(), c.Ok);
        if (!c.Ok) {
            EXPECT_EQ(record, TExerciseRecord()) << "a refused record leaves nothing behind";
        }
    }
}

TEST(ExerciseRecord, TheFieldsReadWhereTheHeaderSaysAndTheUnreadBytesDoNotCount)
{
    const QByteArray text = QByteArray("Q\0\\\0\0\0", 6);
    QByteArray inflated = Inflated(6, -2, 6, 4, text + "docx", 1, 7);
    TExerciseRecord record;
    QString error;
    ASSERT_TRUE(ReadExerciseRecord(ZCompressBuffer(inflated), record, error)) << error.toStdString();
    EXPECT_EQ(record.Kind, 6);
    EXPECT_EQ(record.Option, -2);
    EXPECT_EQ(record.Data, text);
    EXPECT_EQ(record.Request, QByteArray("docx"));
    EXPECT_EQ(record.RequestType, 1);
    // The flag byte was written as 7, so a test for exactly 1 would not do: a nonzero value other
    // than 1 counts as true too.
    EXPECT_TRUE(record.RequestTemplate);
    // Two records that differ only in the bytes the player never reads.
    inflated.replace(0, 21, QByteArray(21, '\x5A'));
    // The replacement is as long as what it replaces, so the kind is still at byte 21 and both
    // sizes still describe the same data.
    TExerciseRecord other;
    ASSERT_TRUE(ReadExerciseRecord(ZCompressBuffer(inflated), other, error));
    EXPECT_EQ(other, record);
}

TEST(ExerciseRecord, WhatOurWriterWritesReadsBackTheSame)
{
    TExerciseRecord record;
    record.Kind = 10;
    // The value has bits in its top byte, so an option cut to 16 or 24 bits on the way would not
    // compare equal.
    record.Option = int32_t(0x40FF8800);
    // The count of 19 takes in the zero after the fifth letter; data must be carried by its size,
    // not up to a terminator.
    record.Data = QByteArray("OLYPM\0 and a buffer", 19);
    record.Request = QByteArray(300, '\x07');
    record.RequestType = 0;
    record.RequestTemplate = true;
    const QByteArray written = WriteExerciseRecord(record);
    TExerciseRecord back;
    QString error;
    ASSERT_TRUE(ReadExerciseRecord(written, back, error)) << error.toStdString();
    EXPECT_EQ(back, record);
    // A round trip alone would also pass if writer and reader agreed on a wrong layout, so the
    // inflated bytes are checked against fixed positions as well.
    QByteArray inflated;
    ASSERT_TRUE(ZDecompressBuffer(written, inflated));
    EXPECT_EQ(inflated.size(), TExerciseRecord::HeaderSize + 19 + 300);
    EXPECT_EQ(inflated.first(21), QByteArray(21, 0));
    EXPECT_EQ(qFromLittleEndian<uint32_t>(inflated.constData() + 26), 19u);
}

}  // namespace
}  // namespace kv
