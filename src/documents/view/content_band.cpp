/*
 * Keeps one view-high slice of the document as a finished picture, so that repeated paints copy an
 * image instead of drawing the lines again. Draw makes the picture on first need through
 * BuildContent, which borrows the parent view: it moves the viewport to the band's y and puts it
 * back afterwards. TOverlaysHidden empties the selection and highlight ranges meanwhile and
 * restores them when it leaves scope. FBuilding keeps a band from being drawn during its own
 * build.
 */
#include "documents/view/content_band.h"

#include "documents/editor/editor_processor.h"
#include "documents/view/document_view.h"
#include "graphics/draw/dib_context.h"
#include "platform/rounding.h"

#include <QPainter>

namespace kv {

TOverlaysHidden::TOverlaysHidden(TEditorInfo& info)
    : Info(info), SelStart(info.eiSelStart), SelEnd(info.eiSelEnd), HighStart(info.eiHighStart),
      HighEnd(info.eiHighEnd)
{
    info.eiSelStart = info.eiSelEnd = 0;
    info.eiHighStart = info.eiHighEnd = 0;
}

TOverlaysHidden::~TOverlaysHidden()
{
    Info.eiSelStart = SelStart;
    Info.eiSelEnd = SelEnd;
    Info.eiHighStart = HighStart;
    Info.eiHighEnd = HighEnd;
}

void TDocContentCachedItem::BuildContent()
{
    TEditorProcessor& info = FParent.Info();
    FBuilding = true;
    const QPoint origin = FParent.FViewPortOrg;
    FParent.FViewPortOrg.setY(FY);
    // Dropped first, so a failed BeginScene leaves no picture and the next Draw tries again.
    FBitmap.reset();
    const TOverlaysHidden hidden(info);
    const float s = info.eiScale;
    const int height = RoundHalfEven(FParent.FHeight);
    TDGDibContext canvas(RoundHalfEven(FParent.FWidth * s), RoundHalfEven(float(height) * s));
    if (canvas.BeginScene()) {
        canvas.Clear();
        FParent.DrawLinesFrom(canvas, FY, height);
        canvas.EndScene();
        FBitmap = std::make_unique<QImage>(*canvas.Bitmap());
    }
    FBuilding = false;
    FParent.FViewPortOrg = origin;
}

bool TDocContentCachedItem::Draw(QPainter& canvas, const QRectF& rt, float opacity)
{
    bool built = false;
    if (!FBitmap) {
        if (FBuilding)
            return false;
        BuildContent();
        built = true;
    }
    if (FBuilding || !FBitmap)
        return built;
    canvas.save();
    canvas.setOpacity(opacity);
    canvas.setRenderHint(QPainter::SmoothPixmapTransform);
    canvas.drawImage(rt, *FBitmap, QRectF(FBitmap->rect()));
    canvas.restore();
    return built;
}

}  // namespace kv
