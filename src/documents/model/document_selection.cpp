/*
 * Draws the rectangles and reports their outer corners with the same origin added, so that handles
 * placed at those corners stay on the painted area.
 */
#include "documents/model/document_selection.h"

#include <QColor>
#include <QPainter>

namespace kv {

void TDocumentSelection::Clear()
{
    List.clear();
    FOrigin = {};
}

void TDocumentSelection::Draw(QPainter& canvas) const
{
    // The saved state keeps the opacity from reaching what the caller paints next. Each rectangle
    // is blended by itself, so overlapping ones come out denser.
    canvas.save();
    canvas.setOpacity(FOpacity);
    for (const TRectF& rect : List)
        canvas.fillRect(rect.Moved(FOrigin.X, FOrigin.Y).ToQRectF(), QColor::fromRgba(FColor));
    canvas.restore();
}

TPointF TDocumentSelection::GetSelStartPoint() const
{
    return List.empty() ? TPointF() : TPointF{List.front().Left + FOrigin.X, List.front().Top + FOrigin.Y};
}

TPointF TDocumentSelection::GetSelEndPoint() const
{
    return List.empty() ? TPointF() : TPointF{List.back().Right + FOrigin.X, List.back().Bottom + FOrigin.Y};
}

}  // namespace kv
