/*
 * Tells whether a point hits a picture, by its bounds alone or also by the alpha of the pixel
 * there.
 */
#include "scene/geometry/picture_point.h"

#include "graphics/image/dib_object.h"
#include "platform/rounding.h"

#include <QPoint>

namespace kv {

bool SolidPicturePoint(const TDibObject& picture, TPointF point, int32_t width, int32_t height, int frame,
                       int count, bool alphaSensitive)
{
    const QPoint p(RoundHalfEven(point.X), RoundHalfEven(point.Y));
    // Tested after rounding, so -0.4 counts as inside while width - 0.4 does not.
    if (p.x() < 0 || p.x() >= width || p.y() < 0 || p.y() >= height)
        return false;
    if (!alphaSensitive)
        return true;
    QPoint pixel;
    return picture.PosInFrame(p, frame, count, false, 1, 1, pixel) && picture.AlphaAt(pixel.x(), pixel.y()) != 0;
}

}  // namespace kv
