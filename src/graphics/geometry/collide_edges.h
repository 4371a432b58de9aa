#pragma once

#include <QFlags>

namespace kv {

// The edges of a scene object that hit something in a move; each edge is the
// bit of its place in the order left, top, right, bottom, object.
enum TCollideEdge {
    ceLeft = 0x01,
    ceTop = 0x02,
    ceRight = 0x04,
    ceBottom = 0x08,
    ceObject = 0x10,
};
Q_DECLARE_FLAGS(TCollideEdges, TCollideEdge)
Q_DECLARE_OPERATORS_FOR_FLAGS(TCollideEdges)

}  // namespace kv
