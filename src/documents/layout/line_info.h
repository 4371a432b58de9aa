#pragma once

#include "documents/model/int_rect.h"

#include <cstdint>

namespace kv {

// The horizontal extent a line's text may take, after floated objects were
// taken into account, and the empty space above the line when they pushed
// it down. Document pixels.
struct TLineRegion {
    int16_t Left = 0;
    int16_t Right = 0;
    int16_t MoreHeight = 0;
    friend bool operator==(const TLineRegion&, const TLineRegion&) = default;
};

// One laid-out line: the record the layout fills for the line it works on
// (the context's current line) and a line item keeps a whole copy of. x in
// document pixels from the left of the bounds, y in document pixels.
struct TLineInfo {
    int32_t tmLeft = 0;         // where the text begins, by the alignment
    int32_t tmRight = 0;        // written by the line drawer, not read
    uint16_t tmWidth = 0;       // width of the text
    uint16_t tmHeight = 0;      // with line, paragraph and border spacing
    uint16_t tmBaseline = 0;    // from the line's top, below MoreHeight
    uint16_t tmTextHeight = 0;  // with line spacing, without paragraph spacing
    bool tmBreakPara = false;   // the line ends a paragraph
    bool tmEndOfDoc = false;    // during layout: the line reached the end
    uint16_t tmLength = 0;      // characters of the line
    bool tmFirstLine = false;   // first line of its paragraph
    uint32_t tmIndex = 0;       // first character (after fitting: the next line's)
    TRect tmParaRegion;         // the paragraph's extent; top and bottom for shading
    TRect tmRegion;             // bounds less indents, inner margin and border space
    bool tmWrapping = false;
    TLineRegion tmLineRegion;  // what floated objects leave of tmRegion
    int32_t tmLeftIndent = 0;  // left edge of the paragraph's continuation lines
    bool tmEraseBackground = false;
    TRect tmBkgndRegion;          // the bounds; top and bottom the line's band
    uint8_t tmAlignment = 0;      // 0 left, 1 centred, 2 right, 3 justified
    bool tmTopBorder = false;     // the border box runs on from the previous paragraph
    bool tmBottomBorder = false;  // and on into the next
    bool tmSamePrevPara = false;  // the neighbours use the same paragraph entry
    bool tmSameNextPara = false;
    int32_t tmWindowPosition = 0;  // window y of the line's bottom
    int32_t tmDocPosition = 0;     // document y of the line's bottom
    uint16_t tmBreakCount = 0;     // spaces that justification widens
    int32_t tmJustifyWidth = 0;    // extra pixels spread over them
    friend bool operator==(const TLineInfo&, const TLineInfo&) = default;
};

}  // namespace kv
