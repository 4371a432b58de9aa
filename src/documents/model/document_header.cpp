/*
 * Lists the header's fields in stream order for the field reader or writer, and lifts older stream
 * ids to current ones.
 */
#include "documents/model/document_header.h"

#include "platform/field_io.h"

namespace kv {

void TDocumentHeader::Fields(TFieldIo& io)
{
    // The widths add up to Size: 2 + 4 + 4 + 2 + 2 + 4 + 4 + 1 = 23.
    io.U16(dhIdentifier);
    io.U32(dhTextSize);
    io.U32(dhTextBlockSize);
    io.U16(dhFontCount);
    io.U16(dhParaCount);
    io.U32(dhTablesSize);
    io.U32(dhObjectCount);
    io.U8(dhHasLinks);
}

bool TDocumentHeader::MapOlderID()
{
    const uint16_t generation = dhIdentifier & 0xFF00;
    const uint16_t kind = dhIdentifier & 0x00FF;
    if ((generation != 0x0500 && generation != 0x0600) || kind < 1 || kind > 3)
        return false;
    dhIdentifier = uint16_t(0x0700 | kind);
    return true;
}

}  // namespace kv
