#pragma once

#include <cstdint>

namespace kv {

class TFieldIo;

// Stream ids: a whole document, a text that uses the tables of its
// template, a template (the tables only). Older streams carried 0x05xx and
// 0x06xx ids with the same last byte and an older body.
enum TDocumentStreamID : uint16_t { dsNormal = 0x0701, dsUseTemplate = 0x0702, dsTemplate = 0x0703 };

// The 23-byte head of the document stream and of the clipboard payload.
struct TDocumentHeader {
    static constexpr uint32_t Size = 23;

    uint16_t dhIdentifier = 0;
    uint32_t dhTextSize = 0;       // bytes of the UTF-16 text with its NUL
    uint32_t dhTextBlockSize = 0;  // bytes of the text block (older ids: of the format runs)
    uint16_t dhFontCount = 0;
    uint16_t dhParaCount = 0;
    uint32_t dhTablesSize = 0;   // the head and both tables; not read
    uint32_t dhObjectCount = 0;  // its low 16 bits count the object records
    uint8_t dhHasLinks = 0;

    void Fields(TFieldIo& io);

    // An older id as its 0x07xx id; whether the id was an older one.
    bool MapOlderID();
};

}  // namespace kv
