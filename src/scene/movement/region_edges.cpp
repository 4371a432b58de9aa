/*
 * Finds the edges a point lies beyond; a point exactly on an edge passes none.
 */
#include "scene/movement/region_edges.h"

namespace kv {

TCollideEdges EdgesPassed(const TRectF& region, float x, float y)
{
    TCollideEdges edges;
    if (region.Left > x)
        edges = ceLeft;
    if (x > region.Right)
        edges = ceRight;
    // Combined with the horizontal result, so a corner gives two edges, such as left and top.
    if (region.Top > y)
        edges |= ceTop;
    if (y > region.Bottom)
        edges |= ceBottom;
    return edges;
}

}  // namespace kv
