/*
 * Paints the picture, its background and the marks over its regions, with the scroll offset from
 * LocalOrigin taken off each. DrawControl sets the order and paints nothing until a picture is
 * loaded. In edit mode the region boxes replace both picture and marks, and OnDrawContent is not
 * called. Canvas units are multiplied by the canvas scale for painting, while the picture has its
 * own pixels per unit in FDibScale.
 */
#include "exercises/models/tracker/tracker_model.h"

#include "canvas/dib_canvas.h"
#include "exercises/models/outline/clipper_path.h"
#include "graphics/image/large_image.h"
#include "graphics/image/large_image_draw.h"

#include <QPainter>
#include <algorithm>

namespace kv {

void TTrackerModel::DrawControl(TDibCanvas& canvas)
{
    if (!FDib)
        return;
    DrawBackground(canvas);
    if (FEditMode) {
        const QPoint offset = LocalOrigin();
        for (const auto& item : FList)
            item->DrawEditBox(canvas, offset, EditBorderColor);
        return;
    }
    // A bar is painted beneath the picture and shows where the picture lets it through; the other
    // shapes lie on top.
    if (HotType == TTrackerRegionType::hrBar) {
        DrawHotShape(canvas);
        DrawPicture(canvas);
    } else {
        DrawPicture(canvas);
        DrawHotShape(canvas);
    }
    if (OnDrawContent)
        OnDrawContent(*this);
}

void TTrackerModel::DrawBackground(TDibCanvas& canvas) const
{
    QPainter* painter = canvas.Canvas();
    if (!FBkImage || !painter)
        return;
    const float scale = canvas.ScaleFactor();
    const int w = std::min(canvas.CanvasWidth(), FBkImage->Width());
    const int h = std::min(canvas.CanvasHeight(), FBkImage->Height());
    const QPoint at = LocalOrigin();
    DrawLargeImage(*painter, *FBkImage, QRectF(at, QSizeF(w, h)), QRectF(0, 0, w * scale, h * scale), 1);
}

void TTrackerModel::DrawPicture(TDibCanvas& canvas) const
{
    QPainter* painter = canvas.Canvas();
    if (!painter)
        return;
    const float scale = canvas.ScaleFactor();
    // Sizes are compared in units, then turned back into pixels for the source. A 1600-pixel
    // picture at scale 2 is 800 units; on a 500-unit canvas 1000 of its pixels are drawn.
    const double w = std::min<double>(canvas.Width(), FDib->Width() / FDibScale);
    const double h = std::min<double>(canvas.Height(), FDib->Height() / FDibScale);
    const QPointF at = QPointF(LocalOrigin()) * FDibScale;
    DrawLargeImage(*painter, *FDib, QRectF(at, QSizeF(w * FDibScale, h * FDibScale)),
                   QRectF(0, 0, w * scale, h * scale), 1);
}

void TTrackerModel::DrawHotShape(TDibCanvas& canvas) const
{
    QPainter* painter = canvas.Canvas();
    if (!ShowHotRegion || !FCurrentSel || !painter)
        return;
    const QPoint o = LocalOrigin();
    const double scale = canvas.ScaleFactor();
    // Half the line width is taken off each side, so a frame's stroke stays within the region.
    const double inset = scale * HotLineWidth / 2;
    TClipperPath outline;
    for (const auto& item : FList) {
        // Regions with the same text light up together, joined into one outline.
        if (item->Text() != FCurrentSel->Text())
            continue;
        const QRect& r = item->Region;
        const QRectF box(QPointF(r.left() - o.x(), r.top() - o.y()) * scale,
                         QPointF(r.right() - o.x() + 1, r.bottom() - o.y() + 1) * scale);
        outline.AddRectangle(box.adjusted(inset, inset, -inset, -inset));
    }
    const QColor color = QColor::fromRgba(ColorToAlphaColor(HotColor));
    if (HotType == TTrackerRegionType::hrFrame) {
        const QPen pen(color, HotLineWidth * scale);
        outline.DrawPath(*painter, TPathClipType::pctUnion, 1, &pen);
    } else {
        const QBrush brush(color);
        outline.FillPath(*painter, TPathClipType::pctUnion, HotType == TTrackerRegionType::hrBar ? 0.5f : 0.3f,
                         &brush);
    }
}

}  // namespace kv
