#pragma once

#include "graphics/draw/colors.h"

#include <QColor>
#include <cstdint>
#include <functional>
#include <memory>

class QPainter;

namespace kv {

class TDibObject;

// The pictures a control draws of itself (a track, a knob, a scroll bar's
// box): made at the control's size, which comes from scene files, so a side
// outside 1 .. MaxDrawnSide gives no picture (and a warning for a large one)
// instead of asking for more memory than a picture may take.
inline constexpr int32_t MaxDrawnSide = 4096;

// A transparent picture of that size, with an alpha plane when asked for,
// drawn by draw with smooth edges; nullptr for a size out of range. what
// names the control in the warning.
std::unique_ptr<TDibObject> DrawnPicture(int32_t width, int32_t height, bool alphaPlane, const char* what,
                                         const std::function<void(QPainter&)>& draw);

// A stored colour as the opaque colour it is drawn in.
QColor OpaqueColor(TColor color);
// The same, its lightness moved by delta.
QColor ShadedColor(TColor color, int delta);

}  // namespace kv
