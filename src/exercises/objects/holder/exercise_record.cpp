/*
 * Packs one exercise into a compressed record and unpacks it again. The reader inflates the block,
 * walks it in a fixed byte order and hands over the fields only when everything fitted. The writer
 * emits the same order, so a field added to one must be added to the other.
 */
#include "exercises/objects/holder/exercise_record.h"

#include "graphics/image/zlib_buffer.h"
#include "platform/byte_reader.h"
#include "platform/byte_writer.h"

namespace kv {

bool ReadExerciseRecord(QByteArrayView compressed, TExerciseRecord& record, QString& error)
{
    // Cleared before anything can fail, so a refused block leaves default values and nothing of an
    // earlier record.
    record = {};
    error.clear();
    QByteArray inflated;
    if (!ZDecompressBuffer(compressed, inflated)) {
        error = QStringLiteral(
                    "exercise record of %1 bytes: not a whole zlib stream, or larger than %2 bytes inflated")
                    .arg(compressed.size())
                    .arg(DefaultInflateCeiling);
        return false;
    }
    TByteReader in(inflated);
    in.Require(TExerciseRecord::HeaderSize, u"exercise record header");
    // The 21 skipped bytes and the reads of 1, 4, 4, 4, 1 and 1 bytes below make up the 36 of the
    // header.
    in.Skip(TExerciseRecord::KindOffset);
    const uint8_t kind = in.U8();
    const int32_t option = in.I32();
    const uint32_t dataSize = in.U32();
    const uint32_t requestSize = in.U32();
    const uint8_t requestType = in.U8();
    const uint8_t requestTemplate = in.U8();
    // Each size is checked against what is left before it is taken, so no
    // sum of forged sizes can wrap or reach past the inflated bytes.
    const QByteArray data = in.Require(dataSize, u"exercise data") ? in.Bytes(dataSize) : QByteArray();
    const QByteArray request = in.Require(requestSize, u"request document") ? in.Bytes(requestSize) : QByteArray();
    // The one test for the header and both blocks: a shortfall above is not acted on until here,
    // before the record is touched.
    if (!in.Ok()) {
        error = QStringLiteral("exercise record: ") + in.Error();
        return false;
    }
    record.Kind = kind;
    record.Option = option;
    record.Data = data;
    record.Request = request;
    record.RequestType = requestType;
    // Any nonzero byte counts as true, and the writer turns it back into 1.
    record.RequestTemplate = requestTemplate != 0;
    return true;
}

QByteArray WriteExerciseRecord(const TExerciseRecord& record)
{
    QByteArray inflated;
    TByteWriter out(inflated);
    out.Zeros(TExerciseRecord::KindOffset);
    out.U8(record.Kind);
    out.I32(record.Option);
    out.U32(uint32_t(record.Data.size()));
    out.U32(uint32_t(record.Request.size()));
    out.U8(record.RequestType);
    out.U8(record.RequestTemplate ? 1 : 0);
    out.Bytes(record.Data);
    out.Bytes(record.Request);
    return ZCompressBuffer(inflated);
}

}  // namespace kv
