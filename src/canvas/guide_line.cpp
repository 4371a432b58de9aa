/*
 * Draws one dotted horizontal line through the canvas's painter, or nothing when the canvas has
 * none, and puts the painter's state back afterwards.
 */
#include "canvas/guide_line.h"

#include "canvas/dib_canvas.h"

#include <QPainter>

namespace kv {

void DrawGuideLine(TDibCanvas& canvas, float y, float right, TColor color)
{
    QPainter* painter = canvas.Canvas();
    if (!painter)
        return;
    painter->save();
    painter->setOpacity(0.5);
    painter->setPen(
        QPen(QColor::fromRgba(ColorToAlphaColor(color)), canvas.ScaleFactor(), Qt::DotLine, Qt::FlatCap));
    painter->drawLine(QPointF(0, y), QPointF(right, y));
    painter->restore();
}

}  // namespace kv
