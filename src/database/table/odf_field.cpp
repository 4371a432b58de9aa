/*
 * Gives the widths of the fixed-size field types and moves field descriptors between stream and
 * memory. Read and Write must keep the same order and widths: 11 + 1 + 4 + 1 + 1 = 18 bytes.
 */
#include "database/table/odf_field.h"

#include "platform/byte_reader.h"
#include "platform/byte_writer.h"

namespace kv {

uint8_t FixedFieldLength(uint8_t type)
{
    switch (type) {
    case ftChar:
    case ftByte:
    case ftLogical: return 1;
    case ftWord:
    case ftSmallInt: return 2;
    case ftLongInt:
    case ftDate: return 4;
    case ftReal: return 6;
    case ftFloat: return 8;
    case ftMemo: return 10;
    default: return 0;
    }
}

TODFField TODFField::Read(TByteReader& in)
{
    TODFField f;
    in.Read(f.ofName, NameSize);
    f.ofName[NameSize - 1] = 0;
    f.ofType = in.U8();
    f.ofPosition = in.U32();
    f.ofLength = in.U8();
    f.ofDecimal = in.U8();
    return f;
}

void TODFField::Write(TByteWriter& out) const
{
    out.Bytes(ofName, NameSize);
    out.U8(ofType);
    out.U32(ofPosition);
    out.U8(ofLength);
    out.U8(ofDecimal);
}

}  // namespace kv
