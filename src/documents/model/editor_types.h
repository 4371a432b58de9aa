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

}  // namespace kv
