#pragma once

#include <cstdint>

namespace kv {

// What a document is: the type picks the stream id it is written with, and a
// document that uses a template keeps the template's font and paragraph
// tables as they are.
enum TEditorDocumentType : uint8_t { dtNormal, dtUseTemplate, dtTemplate };

// How the view shows a highlight and a mark.
enum TEditorHighlightType : uint8_t { htText, htBar };
enum TEditorMarkType : uint8_t { mtZigzag, mtColor };

// The options of a document's view and layout processor, a set of bits.
enum TEditorOption : uint16_t {
    eoNoModify = 1 << 0,
    eoWithHotspot = 1 << 1,
    eoExpert = 1 << 2,
    eoCanLoadSave = 1 << 3,
    eoRespond = 1 << 4,
    eoObjectClick = 1 << 5,
    eoSingleClickWord = 1 << 6,
    eoSimple = 1 << 7,
    eoAutoStrokeQuote = 1 << 8,
};
using TEditorOptions = uint16_t;

// How a find compares, a set of bits.
enum TEditorFindOption : uint8_t { efoMatchCase = 1 << 0, efoWholeWord = 1 << 1 };
using TEditorFindOptions = uint8_t;

}  // namespace kv
