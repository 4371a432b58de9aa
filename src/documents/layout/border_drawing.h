#pragma once

#include "documents/model/int_rect.h"
#include "graphics/draw/colors.h"

#include <cstdint>

namespace kv {

class TDGDibContext;
struct TBorder;

// Paragraph borders and the frames of text boxes. Rectangles are document
// pixels, drawn times scale through the context's canvas under its
// transform.
//
// The low four bits of an edge's style pick its lines, listed from the
// rectangle's side inwards: 1 to 5 one solid line that many pixels thick,
// 6 two 1-pixel lines 2 apart, 7 two 2-pixel lines 3 apart, 8 one dotted
// pixel, 9 a thin line and a 3-pixel one 2 inside it, 10 a 3-pixel line and a
// thin one 4 inside it; 0 and 11 to 15 none. Of the high four bits, 0x20
// asks for a shadow (0x10 marks the frames of text boxes).

// The pixels an edge of that style takes from its side inwards: the right
// and bottom edges are drawn that far inside the rectangle.
int EdgeWidth(uint8_t style);

// The four edges, each double line's ends meeting its neighbours', and, when
// an edge asks for it, a shadow fading out right of the box (and below it
// when the bottom edge carries an option).
void DrawBorder(TDGDibContext& context, const TRect& rect, const TBorder& border, float scale);

// A text box's frame: kinds 1 to 8 that line kind on every side, 9 a thin
// line outside a thick one, 10 a thick line outside a thin one; any other
// kind no frame.
void DrawBoxFrame(TDGDibContext& context, const TRect& rect, int kind, TColor color, float scale);

}  // namespace kv
