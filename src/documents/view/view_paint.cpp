// The view's pictures: the scroll view's bands, the page image, the column
// pictures, the overlays drawn over them, and the whole document in one
// picture.

#include "documents/editor/editor_processor.h"
#include "documents/layout/editor_lines.h"
#include "documents/layout/line_drawing.h"
#include "documents/objects/editor_objects.h"
#include "documents/view/column_walk.h"
#include "documents/view/content_band.h"
#include "documents/view/document_view.h"
#include "graphics/draw/dib_context.h"
#include "platform/rounding.h"

#include <QColor>
#include <QPainter>
#include <QPen>
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>

namespace kv {

namespace {

// Bands exist for view heights in this range only.
constexpr int MinBandHeight = 16;
constexpr int MaxBandHeight = 3000;
// The most bands a document gets: what lies below them is not shown. A
// band costs little until it is drawn, this many of them still a moment.
constexpr int MaxBands = 1 << 16;
// Column pictures stay within these sides.
constexpr int MinColumnPicture = 100, MinColumnPictureHeight = 20, MaxColumnPicture = 3000;
// The whole-document picture is drawn this many rows at a time, so that the
// painter's coordinates stay small whatever the document's height.
constexpr int RenderBandRows = 2048;
// The tallest whole-document picture: the drawing surface's largest side.
constexpr int MaxRenderRows = 16384;

// Later drawing lands x, y pixels further; the transform stays the caller's.
void SetCanvasOrigin(TDGDibContext& canvas, float x, float y)
{
    // The shift is made with viewport and window of equal size, so nothing is scaled and x, y are
    // picture pixels; callers multiply by the scale themselves. Each call replaces the shift
    // before it instead of adding to it, and 0, 0 takes it away.
    QPainter& p = *canvas.Canvas();
    const QRect all(0, 0, canvas.Width(), canvas.Height());
    p.setViewport(all.translated(int(std::lround(x)), int(std::lround(y))));
    p.setWindow(all);
}

}  // namespace

void TDocumentView::Repaint()
{
    // The host's picture is the view's only screen: a repaint is the notice
    // to paint it again.
    if (OnDocRepaint)
        OnDocRepaint();
}

// --- dropping and rebuilding ---

void TDocumentView::ReleaseCachedBitmaps()
{
    // Only the pictures go; the band items and the column list stay and can be drawn again.
    // ClearContentCaches drops the items too, after which PaintNormal and PaintColumns show
    // nothing until the lists are rebuilt.
    for (auto& band : FBmCachedList)
        band->Clear();
    FInfo->ColumnList().ClearCaches();
    FBkBitmap.reset();
}

void TDocumentView::ClearContentCaches()
{
    FBmCachedList.clear();
    FInfo->ColumnList().Clear();
    FBkBitmap.reset();
}

void TDocumentView::RebuildBands()
{
    FBmCachedList.clear();
    const int h = RoundHalfEven(FHeight);
    // Outside the range the list stays empty, and PaintNormal then draws nothing.
    if (h < MinBandHeight || h > MaxBandHeight)
        return;
    const int64_t height = DocumentHeight();
    int64_t y = 0;
    // The body runs once even for an empty document, so there is at least one band. A height of
    // 2500 in a view of 1000 gives bands at 0, 1000 and 2000. The count limit keeps y below 65536
    // * 3000 = 196608000, so the cast to int loses nothing.
    do {
        FBmCachedList.push_back(std::make_unique<TDocContentCachedItem>(*this, int(y)));
        y += h;
    } while (y < height && FBmCachedList.size() < MaxBands);
    FInfo->eiObjects->ValidDrawingStateObjects();
}

void TDocumentView::RefreshContent()
{
    if (!FEnabledUpdate)
        return;
    FSelection.Clear();
    FHighlighting.Clear();
    if (FUseFixColumnWidth)
        BuildColumnList();
    else if (FPageMode)
        FBkBitmap.reset();
    else
        RebuildBands();
    RebuildMarkRects();
    Repaint();
}

const QImage* TDocumentView::BandBitmap(int index) const
{
    return index >= 0 && index < BandCount() ? FBmCachedList[size_t(index)]->Bitmap() : nullptr;
}

void TDocumentView::RedrawAt(int x, int y)
{
    if (FUseFixColumnWidth) {
        const int count = FInfo->ColumnList().Count();
        if (count > 0)
            BuildColumnBitmap(std::min(x / FColumnWidth, count - 1));
    } else if (FPageMode) {
        FBkBitmap.reset();
    } else {
        for (size_t k = 0; k < FBmCachedList.size(); ++k) {
            // A band reaches down to the start of the next one, and the last band takes everything
            // below it. With bands at 0, 1000 and 2000, y = 1500 redraws the second only.
            const int next = k + 1 < FBmCachedList.size() ? FBmCachedList[k + 1]->Y() : INT_MAX;
            if (FBmCachedList[k]->Y() <= y && y < next)
                FBmCachedList[k]->BuildContent();
        }
    }
    Repaint();
}

// --- drawing lines ---

void TDocumentView::DrawLinesFrom(TDGDibContext& canvas, int top, int height)
{
    TEditorLines& lines = *FInfo->eiLines;
    const int keptTop = lines.TopLine();
    const int first = std::min(lines.GetLineAtAbsPos(top), lines.Count() - 1);
    if (first < 0)
        return;
    lines.SetTopLine(first);
    // Usually zero or negative: a first line that starts at 480 with top at 500 gives -20, so the
    // part of the line above top falls outside the picture. A page starts on a whole line, hence
    // 0.
    const int a = FPageMode ? 0 : lines.GetAbsPos(first) - top;
    FInfo->eiViewportOrigin = FViewPortOrg;
    int sum = 0;
    for (int i = first; i < lines.Count() && a + sum < height; ++i) {
        TParagraphItem* para = lines.GetLineInfoEx(i, a + sum);
        if (!para)
            break;
        // LineIndexAt accepts only lines with this mark, so a line becomes clickable by being
        // drawn.
        lines.Items(i)->Visible = true;
        sum += DrawLine(canvas, a + sum, para, *FInfo);
    }
    FInfo->eiObjects->PrintFloatedObjectAt(canvas, lines.AbsTopLinePos() - a, false, 0, top);
    // The top line was moved only for this drawing. Hit tests and scrolling count from it, so it
    // has to go back.
    lines.SetTopLine(keptTop);
}

void TDocumentView::DrawColumnLine(TDGDibContext& canvas, float x)
{
    const TRect& b = FInfo->eiBoundRect;
    const float s = FInfo->eiScale;
    QPainter& p = *canvas.Canvas();
    p.save();
    p.setPen(QPen(QColor::fromRgba(FLineColor), 1, Qt::SolidLine));
    // Never more lines than the picture has columns, whatever width was set.
    const int count = std::min(RoundHalfEven(float(FLineBetweenWidth) * s), canvas.Width());
    // A wide separator is made of lines one pixel wide, side by side: a width of 2 at scale 1.5
    // gives three. The added 0.5 puts each on the middle of its pixel.
    for (int k = 0; k < count; ++k)
        p.drawLine(QPointF(x + float(k) + 0.5f, float(b.Top) * s),
                   QPointF(x + float(k) + 0.5f, float(b.Bottom) * s));
    p.restore();
}

void TDocumentView::Paint(QPainter& canvas)
{
    canvas.save();
    canvas.setClipRect(QRectF(0, 0, FWidth, FHeight), Qt::IntersectClip);
    // The content goes first, and not only to lie beneath the overlays: when PaintScroll has to
    // build the page, BuildPageCached also refills FSelection, which PaintSelection draws next.
    PaintContent(canvas);
    PaintSelection(canvas);
    PaintHighlighting(canvas);
    PaintMarks(canvas);
    canvas.restore();
}

void TDocumentView::PaintContent(QPainter& canvas)
{
    // The fixed columns win over the page view.
    if (FUseFixColumnWidth)
        PaintColumns(canvas);
    else if (FPageMode)
        PaintScroll(canvas);
    else
        PaintNormal(canvas);
}

// --- the scroll view ---

void TDocumentView::PaintNormal(QPainter& canvas)
{
    const int h = RoundHalfEven(FHeight);
    if (FBmCachedList.empty() || h <= 0)
        return;
    // The height must be rounded as in RebuildBands, or the index would not match the bands. With
    // h = 600 and a scroll of 1500, the index is 2 and its top 1200 - 1500 = -300, so drawing
    // starts with a band partly above the view.
    size_t index = size_t(std::abs(FViewPortOrg.y()) / h);
    int top = h * int(index) - FViewPortOrg.y();
    for (; index < FBmCachedList.size() && float(top) < FHeight; ++index, top += h)
        FBmCachedList[index]->Draw(canvas, QRectF(0, top, RoundHalfEven(FWidth), h), 1.0f);
}

// --- the page view ---

void TDocumentView::BuildPageCached()
{
    FSelection.Clear();
    FHighlighting.Clear();
    FBkBitmap.reset();
    const float s = FInfo->eiScale;
    TDGDibContext canvas(RoundHalfEven(FWidth * s) + 16, RoundHalfEven(FHeight * s));
    // On failure FBkBitmap stays empty, so PaintScroll draws nothing and tries again at the next
    // paint.
    if (!canvas.BeginScene())
        return;
    canvas.Clear();
    DrawPage(canvas);
    canvas.EndScene();
    FBkBitmap = std::make_unique<QImage>(*canvas.Bitmap());
    // The rectangles were cleared above and hold for one page only, so a selection that is still
    // on needs them made anew for the page now shown.
    if (FInfo->eiSelecting)
        BuildRects(FSelection, int(FInfo->eiSelStart), int(FInfo->eiSelEnd));
}

void TDocumentView::DrawPage(TDGDibContext& canvas)
{
    TEditorProcessor& p = *FInfo;
    TEditorLines& lines = *p.eiLines;
    p.eiObjects->InvalidDrawingStateObjects();
    p.eiViewportOrigin = FViewPortOrg;
    // Marks left by the page drawn before would let LineIndexAt hit lines that are no longer
    // shown.
    lines.SetLinesVisible(false);
    const int top = std::max(lines.TopLine(), 0);
    if (top >= lines.Count())
        return;
    const TRect& b = p.eiBoundRect;
    const float s = p.eiScale;
    const int pitch = b.Right - b.Left + FSpacing;
    TColumnWalk walk(p, top);
    int column = 0, y = 0;
    for (int i = top; i < lines.Count(); ++i) {
        if (walk.Full(i)) {
            // The floating objects of the finished column are printed before the column number and
            // the walk move on, since the call needs the old column's top and x.
            p.eiObjects->PrintFloatedObjectAt(canvas, walk.ColumnTop(), true, pitch * column, FViewPortOrg.y());
            ++column;
            walk.NewColumn();
            if (column >= FColumns)
                break;
            SetCanvasOrigin(canvas, float(pitch * column + b.Left) * s, float(b.Top) * s);
            // The origin is already that of the new column, so half the spacing to its left is the
            // middle of the gap: a spacing of 20 at scale 1 draws at -10.
            if (FLineBetween)
                DrawColumnLine(canvas, -float(FSpacing) * s / 2);
            y = 0;
        }
        TParagraphItem* para = lines.GetLineInfoEx(i, y);
        if (!para)
            break;
        lines.Items(i)->Visible = true;
        y += DrawLine(canvas, y, para, p);
        walk.Take(i);
    }
    // Prints the objects of the last column when the lines ran out inside it. If the loop ended
    // because the page was full, column equals FColumns and those objects were already printed in
    // the loop.
    if (column < FColumns)
        p.eiObjects->PrintFloatedObjectAt(canvas, walk.ColumnTop(), true, pitch * column, FViewPortOrg.y());
    SetCanvasOrigin(canvas, 0, 0);
}

void TDocumentView::PaintScroll(QPainter& canvas)
{
    if (!FBkBitmap)
        BuildPageCached();
    if (!FBkBitmap)
        return;
    // At the view's scale, the extra pixels right of the page beyond the
    // view: squeezed in, they would blur every letter.
    const float s = FInfo->eiScale;
    canvas.save();
    canvas.setRenderHint(QPainter::SmoothPixmapTransform);
    canvas.drawImage(QRectF(0, 0, float(FBkBitmap->width()) / s, float(FBkBitmap->height()) / s), *FBkBitmap,
                     QRectF(FBkBitmap->rect()));
    canvas.restore();
}

// --- the fixed-column view ---

void TDocumentView::BuildColumnBitmap(int index)
{
    TEditorProcessor& p = *FInfo;
    TDocViewColumn* column = p.ColumnList().Items(index);
    if (!column)
        return;
    const float s = p.eiScale;
    const int w = std::clamp(RoundHalfEven(float(FColumnWidth) * s), MinColumnPicture, MaxColumnPicture);
    const int h = std::clamp(RoundHalfEven(FHeight * s), MinColumnPictureHeight, MaxColumnPicture);
    // A named object, so it lives until the function returns and covers the whole of DrawColumn.
    const TOverlaysHidden hidden(p);
    p.eiViewportOrigin = QPoint(ColumnX(index), 0);
    p.eiLines->SetLinesVisible(true);
    TDGDibContext canvas(w, h);
    // The column keeps its former picture, or none, when drawing cannot start; PaintColumns skips
    // a column without one.
    if (!canvas.BeginScene())
        return;
    canvas.Clear();
    DrawColumn(canvas, index);
    canvas.EndScene();
    column->SetBitmap(*canvas.Bitmap());
    p.eiObjects->ValidDrawingStateObjects();
}

void TDocumentView::DrawColumn(TDGDibContext& canvas, int index)
{
    TEditorProcessor& p = *FInfo;
    TEditorLines& lines = *p.eiLines;
    const TDocViewColumnList& list = p.ColumnList();
    const TDocViewColumn& column = *list.Items(index);
    // endIndex is the column's last line, itself included. An end before the start still draws the
    // first line.
    const int first = column.startIndex, last = std::max(column.endIndex, first);
    lines.SetTopLine(first);
    int y = 0;
    for (int i = first; i <= last; ++i) {
        TParagraphItem* para = lines.GetLineInfoEx(i, y);
        if (!para)
            break;
        y += DrawLine(canvas, y, para, p);
    }
    const bool lastColumn = index == list.Count() - 1;
    p.eiObjects->PrintFloatedObjectAt(canvas, lines.GetAbsPos(first), !lastColumn,
                                      ColumnX(index) + p.eiBoundRect.Left, 0);
    // The separator stands in the middle of the gap at the column's right: a pitch of 420 with a
    // spacing of 20 puts it at 410, times the scale. The last column has no neighbour and gets
    // none.
    if (!lastColumn && FLineBetween)
        DrawColumnLine(canvas, (float(FColumnWidth) - float(FSpacing) / 2) * p.eiScale);
    // The top line is left at 0, not at its value before the call.
    lines.SetTopLine(0);
}

void TDocumentView::PaintColumns(QPainter& canvas)
{
    const TDocViewColumnList& list = FInfo->ColumnList();
    const int w = RoundHalfEven(FWidth);
    if (FUpdating || list.Count() == 0 || RoundHalfEven(FHeight) < 20 || w < 200)
        return;
    const int pitch = FColumnWidth;
    const int first = std::abs(FViewPortOrg.x()) / pitch;
    // One column more than fits is taken, because a scrolled view can show parts of columns at
    // both sides. With a pitch of 300 and a width of 800, last is 3: scrolled by 150 it starts at
    // 750 and stays, unscrolled it would start at 900 and is dropped.
    int last = std::min(first + w / pitch + 1, list.Count() - 1);
    if (ColumnX(last) + FViewPortOrg.x() > w)
        --last;
    for (int i = first; i <= last; ++i) {
        const TDocViewColumn* column = list.Items(i);
        if (!column)
            continue;
        // Pictures are made when a column first comes into view, so a long document costs only the
        // columns that were shown.
        if (!column->Bitmap())
            BuildColumnBitmap(i);
        const QImage* bitmap = column->Bitmap();
        if (!bitmap)
            continue;
        // At the view's scale: a picture stretched by a pixel would be
        // resampled on every paint.
        const float s = FInfo->eiScale;
        column->Draw(canvas,
                     QRectF(float(FViewPortOrg.x() + FInfo->eiBoundRect.Left) + float(ColumnX(i)), 0,
                            float(bitmap->width()) / s, float(bitmap->height()) / s),
                     1.0f);
    }
}

// --- overlays ---

TPointF TDocumentView::OverlayOrigin() const
{
    // The two axes are stored with opposite signs. x is already the negative shift of the content,
    // while y is the positive scroll distance: a y of 500 moves the overlays up by 500.
    return {float(FViewPortOrg.x()), float(-FViewPortOrg.y())};
}

void TDocumentView::PaintSelection(QPainter& canvas)
{
    if (!FInfo->eiSelecting)
        return;
    // Colour and origin are set at each paint, so scrolling or a new colour needs no new
    // rectangles.
    FSelection.SetColor(FSelectColor);
    FSelection.SetOrigin(OverlayOrigin());
    FSelection.Draw(canvas);
}

void TDocumentView::PaintHighlighting(QPainter& canvas)
{
    FHighlighting.SetOrigin(OverlayOrigin());
    FHighlighting.Draw(canvas);
}

void TDocumentView::PaintMarks(QPainter& canvas)
{
    FMarkViewer.SetOrigin(OverlayOrigin());
    FMarkViewer.Draw(canvas);
}

// --- the whole document ---

QImage TDocumentView::RenderToBitmap()
{
    TEditorProcessor& p = *FInfo;
    TEditorLines& lines = *p.eiLines;
    const int keptTop = lines.TopLine();
    const TRect keptBounds = p.eiBoundRect;
    const QPoint keptOrigin = FViewPortOrg;
    lines.SetTopLine(0);
    // The bounds are stretched to the whole document for the drawing. The top line, the bounds and
    // the origin belong to the live view, so there is no return before all three are restored at
    // the end.
    p.eiBoundRect.Bottom = p.eiBoundRect.Top + DocumentHeight();
    FViewPortOrg = {};

    const float s = p.eiScale;
    const TRect& b = p.eiBoundRect;
    const int width = RoundHalfEven(float(b.Right - b.Left) * s);
    // Whatever lies below the limit is cut off, not scaled down.
    const int height = std::min(RoundHalfEven(float(b.Bottom - b.Top) * s), MaxRenderRows);
    QImage picture;
    if (width > 0 && height > 0 && s > 0)
        picture = QImage(width, height, QImage::Format_ARGB32_Premultiplied);
    if (!picture.isNull()) {
        // A new QImage holds undefined pixels. Zero makes it transparent, which is also what a
        // band that could not be drawn leaves behind.
        picture.fill(0);
        for (int row = 0; row < height; row += RenderBandRows) {
            // The last band takes what is left: 5000 rows are drawn as 2048, 2048 and 904.
            const int rows = std::min(RenderBandRows, height - row);
            // The band's rows of the picture itself, painted in place.
            QImage band(picture.scanLine(row), width, rows, picture.bytesPerLine(), picture.format());
            const auto canvas = TDGDibContext::CreateFrom(&band);
            if (!canvas->BeginScene())
                continue;
            // From the document row at or above the band's first, the
            // picture moved up by the part above.
            const int top = int(std::floor(float(row) / s));
            SetCanvasOrigin(*canvas, 0, float(top) * s - float(row));
            // At scale 1.5 the band at row 2048 starts from document row 1365, which lies at
            // 2047.5, so the origin is -0.5 before rounding. The height is 1366 + 1; the extra row
            // makes up for what the rounding down of top loses at the bottom.
            DrawLinesFrom(*canvas, top, int(std::ceil(float(rows) / s)) + 1);
            canvas->EndScene();
        }
        // With the ratio set, the painter takes the picture's size in document units, not in its
        // raw pixels.
        picture.setDevicePixelRatio(s);
    }

    lines.SetTopLine(keptTop);
    p.eiBoundRect = keptBounds;
    FViewPortOrg = keptOrigin;
    return picture;
}

}  // namespace kv
