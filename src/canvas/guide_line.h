#pragma once

#include "graphics/draw/colors.h"

namespace kv {

class TDibCanvas;

// The dotted guide line of answer boxes, under or between lines of text:
// across the canvas from x 0 to right at height y, both in canvas pixels,
// one canvas unit thick, half transparent.
void DrawGuideLine(TDibCanvas& canvas, float y, float right, TColor color);

}  // namespace kv
