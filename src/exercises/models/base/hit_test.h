#pragma once

#include <QPointF>
#include <QRectF>

namespace kv {

// Left and top edges inside, right and bottom outside, as every hit test of
// the exercises counts them.
inline bool HitsRect(const QRectF& rect, QPointF point)
{
    return point.x() >= rect.left() && point.x() < rect.right() && point.y() >= rect.top() &&
        point.y() < rect.bottom();
}

}  // namespace kv
