/*
 * Draws the list in two stages: items are drawn into pictures held in device pixels, and painting
 * then places those pictures scaled to the view. With a column width of zero each item has its own
 * picture, otherwise each column has one for all its items. Painting renders whatever picture is
 * null, so dropping a picture is how a change gets shown. The drawing reads the positions and
 * heights set by the layout, which therefore has to run first.
 */
#include "exercises/models/list/yol_list_model.h"

#include "canvas/dib_canvas.h"
#include "platform/rounding.h"
#include "scene/images/dex_image.h"

#include <QPainter>

namespace kv {

void TYolListModel::DrawItem(TDibCanvas& canvas, int index, TYolListItem& p, bool selected)
{
    const float width = float(ItemWidth());
    // With leading icons the bar starts 2 units left of the text, so the icon in the indent stays
    // uncovered. Otherwise it spans the full width.
    QRectF bar(QPointF(!AutoNumbering && FIcons ? p.x + p.Indent - 2 : p.x, p.y),
               QPointF(p.x + width, p.y + p.Height));
    TColor textColor;
    if (selected) {
        // The picture of a moved item keeps room for its arrow on the left.
        if (FSpecial)
            canvas.FillRect(bar.adjusted(25, 0, 0, 0), FNumColor, 1);
        else
            canvas.FillRect(bar, HighlightBarColor, 1);
        textColor = FHighTextColor;
    } else {
        if (p.Color != clListNone)
            canvas.FillRect(bar, p.Color, 1);
        textColor = p.TextColor == clListNone ? TextColor : p.TextColor;
    }
    if (p.Content.isEmpty())
        return;
    // The corrected height is stored in the item because DrawNumber centres with it afterwards.
    // Capping it at Height keeps ty from rising above the item: Height 30 and TextHeight 20 put
    // the text 5 below the top.
    if (p.TextHeight == 0 || p.TextHeight > p.Height)
        p.TextHeight = p.Height;
    const int32_t ty = p.y + (p.Height - p.TextHeight) / 2;
    QRectF text = FAlignment == TTextAlign::Trailing
        ? QRectF(QPointF(p.x, ty), QPointF(p.x + width - p.Indent, ty + p.Height))
        : QRectF(QPointF(p.x + p.Indent, ty), QPointF(p.x + width, ty + p.Height));
    // The icon keeps 4 units free on each side. With the text's right edge at 300 and an icon 20
    // wide, the icon starts at 276 and the text ends at 272. MeasureItem takes off the same width
    // plus 8, so the text wraps here as it was measured.
    if (FTrailIcons && p.TrailIconIndex >= 0) {
        const float iw = float(FTrailIcons->Width()), ih = float(FTrailIcons->Height());
        DrawDexBitmap(canvas, float(text.right()) - iw - 4, p.y + (p.Height - ih) / 2, *FTrailIcons,
                      p.TrailIconIndex, 100);
        text.setRight(text.right() - (iw + 8));
    }
    if (p.Selected())
        canvas.SetSpecialDibTextColor(SpecialNHighColor, SpecialMHighColor);
    else
        canvas.SetSpecialDibTextColor(SpecialNColor, SpecialMColor);
    if (p.Content == u"---") {
        // The stored colour as it is: a separator of an item without its own
        // colour is white.
        const float y = p.y + p.Height / 2.0f - 0.5f;
        canvas.Line(p.x + 2, y, p.x + width - 2, y, p.TextColor, 1, 1);
    } else {
        DrawText(canvas, text, p.Content, FFont.Style, textColor, FAlignment, UseSpecText, true);
    }
    if (FShowNumber && p.Number > 0)
        DrawNumber(canvas, p);
    // The line separates items, so the last one has none below it.
    if (index != Count() - 1 && FShowLines) {
        const float y = p.y + p.Height - 0.5f;
        canvas.Line(p.x, y, p.x + width, y, FLineColor, 1, 1);
    }
}

// The host's handler goes first, and setting handled suppresses the built-in icon or number.
// Relies on DrawItem having settled TextHeight.
void TYolListModel::DrawNumber(TDibCanvas& canvas, TYolListItem& item)
{
    if (OnDrawNumber) {
        bool handled = false;
        OnDrawNumber(*this, canvas, item, handled);
        if (handled)
            return;
    }
    const int32_t ty = item.y + (item.Height - item.TextHeight) / 2;
    if (!AutoNumbering && FIcons) {
        const float ih = float(FIcons->Height());
        // Centres the icon on the canvas's text height, not on the whole text, so it stands beside
        // the first line. With ty 10 and a text height of 20, an icon 16 high goes to 12. One 48
        // high would go to -4, above an item at 8, and starts at ty instead.
        int32_t top = RoundHalfEven(ty + canvas.TextHeight() / 2 - ih / 2);
        if (top < item.y)
            top = ty;
        // Number counts from 1 and the pictures from 0. Under AutoNumbering Number is the item's
        // position, which is why icons are not used then.
        DrawDexBitmap(canvas, item.x + item.Indent - IconMargin - float(FIcons->Width()), float(top), *FIcons,
                      item.Number - 1, 100);
        return;
    }
    DrawText(canvas, QRectF(item.x, ty, item.Indent - 8, item.Height), QString::number(item.Number) + u'.', fsBold,
             item.Selected() ? HighNumberColor : FNumColor, TTextAlign::Trailing, false, false);
}

// --- pictures ---

std::unique_ptr<TDibCanvas> TYolListModel::NewItemCanvas(QImage& picture) const
{
    // The canvas draws into the caller's picture, so the picture has to outlive it. Scale and font
    // match those used for measuring; otherwise the text would not fit the heights the layout
    // gave.
    std::unique_ptr<TDibCanvas> canvas = TDibCanvas::CreateFromBitmap(&picture);
    canvas->SetScaleFactor(DibCanvas().ScaleFactor());
    canvas->SetUseDibFont(FUseDibFont);
    canvas->SetFont(FFont);
    return canvas;
}

void TYolListModel::DrawListed(TDibCanvas& canvas, TYolListItem& item)
{
    // A host handler replaces DrawItem entirely, number and separator line included, unless it
    // calls back into the list itself.
    if (OnDrawItem)
        OnDrawItem(*this, canvas, item.Index, item, item.Selected());
    else
        DrawItem(canvas, item.Index, item, item.Selected());
}

void TYolListModel::RenderItemPicture(TYolListItem& item)
{
    // Dropped before the checks, so each early return leaves a null picture. PaintList skips such
    // an item and tries again at the next painting.
    item.ClearCache();
    if (item.Height < 1 || ItemWidth() <= 0 || DibCanvas().ScaleFactor() == 0)
        return;
    QImage picture = NewPicture(ItemWidth(), item.Height, "a list item");
    const std::unique_ptr<TDibCanvas> canvas = NewItemCanvas(picture);
    if (!canvas->BeginScene())
        return;
    // The item's top on the picture's top.
    canvas->SetViewPort(0, -item.y);
    DrawListed(*canvas, item);
    canvas->EndScene();
    item.Bitmap = picture;
}

void TYolListModel::RenderColumn(TYolListColumnInfo& column)
{
    QImage picture = NewPicture(FColumnWidth, FRegion.height(), "a list column");
    const std::unique_ptr<TDibCanvas> canvas = NewItemCanvas(picture);
    if (!canvas->BeginScene())
        return;
    // Moves the column's left edge to the picture's left edge. Item tops already count from the
    // column's top, so y needs no shift. In an empty column endIndex is below startIndex and the
    // loop draws nothing.
    canvas->SetViewPort(-column.position, 0);
    for (int i = column.startIndex; i <= column.endIndex && i < Count(); ++i)
        DrawListed(*canvas, *FList[size_t(i)]);
    canvas->EndScene();
    column.Bitmap = picture;
}

// Redraws one item without rendering the rest of its column. The column's picture must exist
// already, which RedrawItem checks.
void TYolListModel::RedrawColumnItem(TYolListColumnInfo& column, TYolListItem& item)
{
    QImage strip = NewPicture(FColumnWidth, item.Height, "a list item");
    const std::unique_ptr<TDibCanvas> canvas = NewItemCanvas(strip);
    if (!canvas->BeginScene())
        return;
    canvas->SetViewPort(-column.position, -item.y);
    DrawListed(*canvas, item);
    canvas->EndScene();
    const float s = DibCanvas().ScaleFactor();
    QPainter painter(&column.Bitmap);
    // Source mode replaces the old pixels, transparent ones included. Blending would let a former
    // selection bar show through where the item has no background.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    // The column picture is in device pixels while item.y is in units: a top of 45 at scale 1.5 is
    // 67.5, rounded to 68.
    painter.drawImage(QPointF(0, RoundHalfEven(item.y * s)), strip);
}

void TYolListModel::RedrawItem(TYolListItem& item)
{
    if (FColumnWidth < 1) {
        RenderItemPicture(item);
        return;
    }
    // The layout places columns at multiples of width plus spacing, so the division gives the
    // column: with 100 and 10, an x of 220 is column 2. A column without a picture is left for
    // PaintColumns to render.
    const int c = item.x / (FColumnWidth + FColumnSpacing);
    if (c >= 0 && c < int(FColumns.size()) && !FColumns[size_t(c)].Bitmap.isNull())
        RedrawColumnItem(FColumns[size_t(c)], item);
}

void TYolListModel::ItemSelectedChanged(TYolListItem& item)
{
    // A missing picture is rendered when the list is painted.
    if (FColumnWidth >= 1 || !item.Bitmap.isNull())
        RedrawItem(item);
}

// --- painting ---

void TYolListModel::PaintContent(QPainter& painter, QPointF pt, float opacity, float subScale)
{
    if (FColumnWidth != 0)
        PaintColumns(painter, pt, opacity);
    else
        PaintList(painter, pt, opacity, subScale);
}

void TYolListModel::PaintList(QPainter& painter, QPointF pt, float opacity, float subScale)
{
    if (FList.empty())
        return;
    const double oy = FOrigin.y();
    const double s = DibCanvas().ScaleFactor();
    size_t i = 0;
    // Passes over items that end above the view but stops at the last one, so i stays a valid
    // index.
    while (i + 1 < FList.size() && FList[i]->y + FList[i]->Height - oy < 0)
        ++i;
    for (; i < FList.size(); ++i) {
        TYolListItem& item = *FList[i];
        if (item.Bitmap.isNull())
            RenderItemPicture(item);
        if (!item.Bitmap.isNull()) {
            painter.setOpacity(item.Enabled ? opacity : opacity * DisableOpacity);
            // Dividing by the canvas scale turns device pixels back into units, and subScale then
            // sizes the whole. A zero scale cannot get here, since RenderItemPicture makes no
            // picture for it.
            painter.drawImage(QRectF(pt.x() * subScale, (pt.y() + item.y - oy) * subScale,
                                     item.Bitmap.width() / s * subScale, item.Bitmap.height() / s * subScale),
                              item.Bitmap);
        }
        // Tested after drawing, so the item crossing the bottom edge is still painted and those
        // below it are neither rendered nor drawn.
        if (item.y + item.Height - oy > FRegion.height())
            break;
    }
}

void TYolListModel::PaintColumns(QPainter& painter, QPointF pt, float opacity)
{
    const int32_t step = FColumnWidth + FColumnSpacing;
    // The division below needs a step above zero, and the clamp needs at least one column.
    if (step <= 0 || FColumns.empty())
        return;
    const double ox = FOrigin.x();
    // Estimates the first visible column from the origin. With a step of 110 and an origin of 230
    // that is column 2 at 220, drawn from -10. The loop after it moves on past a column that lies
    // wholly to the left.
    size_t c = size_t(std::clamp(RoundHalfEven(ox) / step, 0, int(FColumns.size()) - 1));
    while (0 > FColumns[c].position - ox + step && c + 1 < FColumns.size())
        ++c;
    // One opacity covers the whole column picture; the dimming of disabled items belongs to
    // PaintList, where each has its own.
    painter.setOpacity(opacity);
    do {
        TYolListColumnInfo& column = FColumns[c];
        if (column.Bitmap.isNull())
            RenderColumn(column);
        const double left = column.position - ox + pt.x();
        if (!column.Bitmap.isNull())
            painter.drawImage(QRectF(left, pt.y(), FColumnWidth, FRegion.height()), column.Bitmap);
        if (c + 1 < FColumns.size() && FColumnLines) {
            // Runs down the middle of the gap: a width of 100 and spacing of 10 put it 104.5 from
            // the column's left edge, so a one-unit pen covers 104 to 105.
            const double lx = left + FColumnWidth + FColumnSpacing / 2.0 - 0.5;
            painter.setPen(QPen(QColor::fromRgba(ColorToAlphaColor(FLineColor)), 1));
            painter.drawLine(QPointF(lx, pt.y()), QPointF(lx, pt.y() + FRegion.height()));
        }
        ++c;
    } while (c < FColumns.size() && FColumns[c].position - ox < FRegion.width());
}

void TYolListModel::DrawControl(TDibCanvas& canvas)
{
    QPainter* painter = canvas.Canvas();
    if (!painter)
        return;
    // The pictures are in device pixels; placed in units on the canvas.
    painter->save();
    const float s = canvas.ScaleFactor();
    painter->scale(s, s);
    PaintContent(*painter, QPointF(0, 0), 1, 1);
    painter->restore();
}

}  // namespace kv
