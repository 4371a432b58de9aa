/*
 * Paints part of a picture into a canvas rectangle, keeping its painter settings to this one call.
 */
#include "scene/images/picture_part.h"

#include "graphics/image/dib_object.h"

#include <QPainter>

namespace kv {

void DrawPicturePart(QPainter& canvas, const TDibObject& dib, const QRectF& src, const QRectF& dst, float opacity)
{
    canvas.save();
    // Replaces the canvas's current opacity, it does not multiply it.
    canvas.setOpacity(opacity);
    canvas.setRenderHint(QPainter::SmoothPixmapTransform, true);
    canvas.drawImage(dst, dib.Image(), src);
    canvas.restore();
}

}  // namespace kv
