#pragma once

#include <QRectF>

namespace kv {

// All four coordinates multiplied by factor.
inline QRectF ScaleRectF(const QRectF& rect, qreal factor)
{
    return QRectF(rect.topLeft() * factor, rect.bottomRight() * factor);
}

}  // namespace kv
