/*
 * Moves a field description between memory and bytes; Read and Write must keep the same order and
 * widths.
 */
#include "database/odf_field.h"

#include "platform/byte_reader.h"
#include "platform/byte_writer.h"

namespace kv {

TODFField TODFField::Read(TByteReader& in)
{
    TODFField f;
    in.Read(f.ofName, NameSize);
    // A name that fills all its bytes loses the last to the terminator.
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
