#pragma once

#include "graphics/geometry/collide_edges.h"
#include "scene/geometry/rect_f.h"

namespace kv {

// The sides of a drift region that a point has left it by, every comparison
// strict, so that a point on an edge is still inside: the left edge when the
// point lies left of it, the right edge (in place of the left one, for a
// region turned inside out) when it lies right of it, and the top or bottom
// edge as well when it lies above or below. An empty region is left on every
// side the point does not lie on.
TCollideEdges EdgesPassed(const TRectF& region, float x, float y);

}  // namespace kv
