#pragma once

#include "platform/byte_reader.h"
#include "platform/byte_writer.h"
#include "platform/field_io.h"

namespace kv {

// The fixed-size records of a document (character and paragraph formats,
// link and mark heads) in their one binary form, through each record's
// field list. They keep their names in fixed byte fields, so the form has
// no texts of variable length.
extern const TTextLayout FixedRecordTexts;

// Reads a record; a cursor that runs out leaves the missing fields zero and
// the failure on the cursor.
template <class TRecord> bool ReadRecord(TByteReader& in, TRecord& record)
{
    TFieldReader io(in, FixedRecordTexts);
    record.Fields(io);
    return in.Ok();
}

// Reads a record and hands it to make; nullptr, the cursor failed, when the
// record is cut short.
template <class TRecord, class TMake> auto ReadRecordThen(TByteReader& in, TMake make) -> decltype(make(TRecord{}))
{
    TRecord record;
    if (!ReadRecord(in, record))
        return nullptr;
    return make(record);
}

template <class TRecord> void WriteRecord(TByteWriter& out, TRecord record)
{
    TFieldWriter io(out, FixedRecordTexts);
    record.Fields(io);
}

// Bytes of the stored record.
template <class TRecord> qint64 RecordBytes()
{
    TFieldSize io([](QStringView) { return qint64(0); });
    TRecord record;
    record.Fields(io);
    return io.Bytes();
}

}  // namespace kv
