#pragma once

#include "scene/geometry/rect_f.h"

#include <cstdint>

namespace kv {

class TDibObject;

// The hit test of a kind that maps a point back into its untransformed
// picture first: the point of the object (object coordinates, rounded to
// whole pixels) lies inside (0, 0, width, height) and, when alphaSensitive,
// on a pixel of frame `frame` of `count` that is not clear (frame -1 for the
// whole picture; without a frame list the picture is a strip of `count`
// cells). The point is taken as it is, unmirrored.
bool SolidPicturePoint(const TDibObject& picture, TPointF point, int32_t width, int32_t height, int frame = -1,
                       int count = 0, bool alphaSensitive = true);

}  // namespace kv
