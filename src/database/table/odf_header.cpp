/*
 * Turns table and archive heads into structs and back field by field, so the order of the calls is
 * itself the file layout, and a Read must change together with its Write. A version 2 head is
 * pulled in as one block, decoded from that copy, and turned by ToV3 into the common form. Its
 * Write starts from the kept block, not from the fields.
 */
#include "database/table/odf_header.h"

#include "graphics/text/narrow_buffer.h"
#include "platform/byte_reader.h"
#include "platform/byte_writer.h"

#include <QtEndian>

namespace kv {

namespace {

constexpr int V2DeletedsAt = 13;
constexpr int V2RecNumAt = 19;

}  // namespace

TODFHeader TODFHeader::Read(TByteReader& in)
{
    TODFHeader h;
    h.hdVersion = in.U32();
    h.hdDatabaseVersion = in.U32();
    h.hdStructSize = in.U16();
    h.hdfDeleteds = in.U32();
    h.hdfStyle = in.U16();
    h.hdfRecNum = in.U32();
    h.hdfOffset = in.U16();
    h.hdfRecSize = in.U16();
    h.hdfHasMemo = in.U8();
    in.Read(h.hdfDescription.data(), qint64(h.hdfDescription.size()));
    return h;
}

void TODFHeader::Write(TByteWriter& out) const
{
    out.U32(hdVersion);
    out.U32(hdDatabaseVersion);
    out.U16(hdStructSize);
    out.U32(hdfDeleteds);
    out.U16(hdfStyle);
    out.U32(hdfRecNum);
    out.U16(hdfOffset);
    out.U16(hdfRecSize);
    out.U8(hdfHasMemo);
    out.Bytes(hdfDescription.data(), qint64(hdfDescription.size()));
}

TODFHeaderV2 TODFHeaderV2::Read(TByteReader& in)
{
    TODFHeaderV2 h;
    if (!in.Read(h.raw.data(), Size))
        return h;
    TByteReader fields(h.raw.data(), Size);
    const QByteArrayView code(h.raw.data(), Size);
    if (AnsiStrEqualStr(code, u"KZ Database File"))
        h.signature = sgKZ;
    else if (AnsiStrEqualStr(code, u"Velmoran DBF"))
        h.signature = sgVelmoran;
    // From byte 13 the fields follow without gaps: deleted count 13, reserved word 17, record
    // count 19, data offset 23, record size 25. Byte 27 is not decoded and survives only in raw.
    fields.Seek(V2DeletedsAt);
    h.hdfDeleteds = fields.U32();
    h.hdfReserved = fields.U16();
    h.hdfRecNum = fields.U32();
    h.hdfOffset = fields.U16();
    h.hdfRecSize = fields.U16();
    // Bytes 13 to 18 are signature text here; left in, they would reach ToV3 as a deleted count
    // and a style.
    if (h.signature == sgKZ) {
        h.hdfDeleteds = 0;
        h.hdfReserved = 0;
    }
    return h;
}

void TODFHeaderV2::Write(TByteWriter& out) const
{
    // Only the counts are patched into the copy, so a changed hdfOffset or hdfRecSize does not
    // reach the output.
    std::array<char, Size> bytes = raw;
    qToLittleEndian(hdfRecNum, bytes.data() + V2RecNumAt);
    if (signature != sgKZ)
        qToLittleEndian(hdfDeleteds, bytes.data() + V2DeletedsAt);
    out.Bytes(bytes.data(), Size);
}

TODFHeader TODFHeaderV2::ToV3() const
{
    TODFHeader h;
    // The size of 28 is what tells this head from a native one of 126, as hdVersion keeps its
    // version 3 default.
    h.hdStructSize = Size;
    h.hdfDeleteds = hdfDeleteds;
    h.hdfStyle = hdfReserved;
    h.hdfRecNum = hdfRecNum;
    h.hdfOffset = hdfOffset;
    h.hdfRecSize = hdfRecSize;
    return h;
}

TODAHeader TODAHeader::Read(TByteReader& in)
{
    TODAHeader h;
    h.hdaIndexed = in.U8() != 0;
    in.Read(h.hdaIndexFieldname.data(), qint64(h.hdaIndexFieldname.size()));
    // Ends the name even when all 16 bytes were filled, leaving at most 15 characters.
    h.hdaIndexFieldname.back() = 0;
    h.hdaIndexCaseSensitive = in.U8() != 0;
    h.hdaIndexAdvanced = in.U8() != 0;
    h.hdaAddressTableOfset = in.U32();
    h.hdaDataOfset = in.U32();
    h.hdaVersion = in.U32();
    h.hdaReserved1 = in.U32();
    h.hdaReserved2 = in.U32();
    h.hdaReserved3 = in.U32();
    return h;
}

void TODAHeader::Write(TByteWriter& out) const
{
    out.U8(hdaIndexed);
    out.Bytes(hdaIndexFieldname.data(), qint64(hdaIndexFieldname.size()));
    out.U8(hdaIndexCaseSensitive);
    out.U8(hdaIndexAdvanced);
    out.U32(hdaAddressTableOfset);
    out.U32(hdaDataOfset);
    out.U32(hdaVersion);
    out.U32(hdaReserved1);
    out.U32(hdaReserved2);
    out.U32(hdaReserved3);
}

}  // namespace kv
