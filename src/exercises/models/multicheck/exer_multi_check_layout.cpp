/*
 * Measures, places and paints the multi-check table. UpdateControl runs the whole layout: the
 * header's sizes first, then the header strip as a picture, then each row's Region below the one
 * before. DrawControl only reads those results and shifts them by the scroll origin, so a change
 * of font, text or cell picture has to go through UpdateControl before the next paint. Regions are
 * in content coordinates, while the header strip is drawn in view coordinates.
 */
#include "exercises/models/multicheck/exer_multi_check_model.h"

#include "canvas/dib_canvas.h"
#include "platform/rounding.h"
#include "scene/images/dex_image.h"

#include <QPainter>

namespace kv {

const TDEXImage& TExerMultiCheckModel::CellStrip() const
{
    return Options() ? FQABitmap.Get() : FCheckBitmap.Get();
}

void TExerMultiCheckModel::LayOutHeader()
{
    TDibCanvas& canvas = DibCanvas();
    canvas.SetFont(FHeaderFont);
    // A column is as wide as the widest word of any title, or a cell.
    float widest = 0;
    for (const QString& title : FHeader) {
        for (QStringView word : QStringView(title).split(u' ', Qt::SkipEmptyParts))
            widest = std::max(widest, canvas.TextWidth(word));
    }
    // Rounding the width here makes w + 8 a whole number when the cell picture is the narrower, so
    // the columns fit the space taken from the statements. With a region of 600, w = 40 and 3
    // columns, the statements get 600 - 3 * 48 = 456 and each column 48.
    const float w = std::max(float(RoundHalfEven(widest)), float(CellStrip().Width()));
    FSentenceWidth = float(FRegion.width()) - (w + 8) * Columns();
    FColumnWidth = RoundHalfEven(w + 8);
    float height = MeasureText(canvas, QRectF(QPointF(0, 0), QPointF(FSentenceWidth, 0)), FHeader.first(),
                               FHeaderFont.Style, false);
    for (int j = 1; j < FHeader.size(); ++j)
        height = std::max(height,
                          MeasureText(canvas, QRectF(QPointF(1, 0), QPointF(FColumnWidth - 1, 0)), FHeader[j],
                                      FHeaderFont.Style, false));
    // The tallest title decides the strip's height; the 8 units are shared above and below it by
    // the centring in PaintHeader.
    FHeaderHeight = height + 8;
}

void TExerMultiCheckModel::PaintHeader()
{
    // Dropped before the test below, so that a table without titles is left with a null picture,
    // which DrawControl takes as no header.
    FHeaderBitmap = QImage();
    if (FHeader.isEmpty())
        return;
    FHeaderBitmap = NewPicture(FRegion.width(), FHeaderHeight, "the header strip");
    const std::unique_ptr<TDibCanvas> strip = TDibCanvas::CreateFromBitmap(&FHeaderBitmap);
    // The strip is a canvas of its own, so scale, font mode and font are copied to it before
    // anything is measured or drawn there.
    strip->SetScaleFactor(DibCanvas().ScaleFactor());
    strip->SetUseDibFont(FUseDibFont);
    strip->SetFont(FHeaderFont);
    if (!strip->BeginScene())
        return;
    const float width = float(FRegion.width());
    strip->FillRect(QRectF(0, 0, width, FHeaderHeight), FHeaderColor, 0.8f);
    // Each title in the middle of the strip's height.
    const auto centred = [&](QRectF rect, const QString& title) {
        // In a strip 40 high, a title 24 high moves down by 8. The rectangle moves but keeps its
        // height.
        rect.translate(0, (FHeaderHeight - MeasureText(*strip, rect, title, FHeaderFont.Style, false)) / 2);
        return rect;
    };
    DrawText(*strip, centred(QRectF(8, 0, width - 8, FHeaderHeight), FHeader.first()), FHeader.first(),
             FHeaderFont.Style, FHeaderTextColor, TTextAlign::Leading, false, true);
    for (int j = 1; j < FHeader.size(); ++j) {
        // Title 0 names the statements, so title j stands over check column j - 1: with statements
        // 456 wide and columns of 48, title 2 begins at 456 + 48 + 1 = 505.
        const QRectF at = centred(
            QRectF(FSentenceWidth + (j - 1) * FColumnWidth + 1, 0, FColumnWidth, FHeaderHeight), FHeader[j]);
        DrawText(*strip, at, FHeader[j], FHeaderFont.Style, FHeaderTextColor, TTextAlign::Center, false, true);
        strip->Line(float(at.left()), float(at.top()), float(at.left()), FHeaderHeight, FHeaderTextColor, 0.5f, 1);
    }
    strip->EndScene();
}

void TExerMultiCheckModel::UpdateControl()
{
    DoStopSwiping();
    // The header comes first because the rows need its height for their start and FSentenceWidth
    // for their wrapping, and PaintHeader needs both.
    if (!FHeader.isEmpty())
        LayOutHeader();
    PaintHeader();
    TDibCanvas& canvas = DibCanvas();
    // LayOutHeader leaves the header font on the host's canvas; without this line the statements
    // would be measured in it.
    canvas.SetFont(FFont);
    const float cellHeight = float(CellStrip().Height());
    float y = FHeaderHeight + 2 + RequestHeight();
    for (const auto& entry : FData) {
        TExerMultiCheckItem& row = *entry;
        const QRectF room(QPointF(FIndent, y), QPointF(FSentenceWidth, y));
        row.TextHeight = MeasureText(canvas, room, row.Sentence, FFont.Style, true);
        const float h = std::max(row.TextHeight, cellHeight);
        // The gap belongs to the row above it, so regions touch and a press between two statements
        // still finds a row. With y = 50, a text 30 high, cells 24 high and a gap of 2, the region
        // runs from 50 to 82 and the next row starts at 82.
        row.Region = QRectF(QPointF(FIndent, y), QPointF(FSentenceWidth, y + h + FItemDis));
        y = float(row.Region.bottom());
    }
    DoRefreshEvent();
    // Comes after the loop because GetExerciseHeight reads the last row's new Region.
    UpdateScrollbar();
}

int32_t TExerMultiCheckModel::GetExerciseHeight() const
{
    // The last bottom is the whole height, since the rows start below the header and the request.
    return FData.empty() ? 0 : RoundHalfEven(FData.back()->Region.bottom());
}

int32_t TExerMultiCheckModel::GetExerciseWidth() const
{
    return RoundHalfEven(FRegion.width());
}

void TExerMultiCheckModel::DrawControl(TDibCanvas& canvas)
{
    DrawRequest(canvas);
    canvas.SetFont(FFont);
    const float width = float(FRegion.width());
    const TDEXImage& cells = CellStrip();
    const float cw = float(cells.Width()), ch = float(cells.Height());
    const bool options = Options();
    for (size_t i = 0; i < FData.size(); ++i) {
        const TExerMultiCheckItem& row = *FData[i];
        // From content to view coordinates; the stored Region stays as it was laid out.
        const QRectF r = row.Region.translated(-FOrigin);
        const float middle = float(r.height() - row.TextHeight) / 2;
        if (Doing() && int32_t(i) == FCurItem)
            canvas.FillRect(QRectF(QPointF(0, r.top()), QPointF(width, r.bottom())), HighlightColor, 1);
        DrawText(canvas, r.translated(0, middle), row.Sentence, FFont.Style, TextColor, TTextAlign::Leading, true,
                 true);
        const auto& marks = ShownMarks(row);
        // Goes by the header's columns, not by the row's own marks: a row with fewer marks shows
        // its remaining cells as not set. SetDataText keeps Columns() within MaxMarks, so the
        // index stays inside the array.
        for (int j = 0; j < Columns(); ++j) {
            const uint8_t mark = marks[size_t(j)];
            // Option cells have one picture for both 0 and 2, the free cell; checking cells use
            // the mark itself as the frame number.
            const int frame = options ? (mark == 1 ? 1 : 0) : mark;
            const float x = FSentenceWidth + j * FColumnWidth + (FColumnWidth - cw) / 2 - float(FOrigin.x());
            DrawDexBitmap(canvas, x, float(r.top() + (r.height() - ch) / 2), cells, frame, 100);
        }
        if (FDisplayLine) {
            const float y = float(r.bottom()) - 0.5f;
            canvas.Line(1, y, width, y, FLineColor, 1, 1);
        }
    }
    for (size_t i = 0; i < FData.size(); ++i) {
        const TExerMultiCheckItem& row = *FData[i];
        const QRectF r = row.Region.translated(-FOrigin);
        // Numbers are aligned to the right edge of this box, 8 units before the statement, so "9."
        // and "10." end at the same place.
        const QRectF box(QPointF(0, r.top()), QPointF(r.left() - 8, r.bottom()));
        DrawText(canvas, box.translated(0, (r.height() - row.TextHeight) / 2), QString::number(i + 1) + u'.',
                 fsBold, FNumColor, TTextAlign::Trailing, false, false);
        if (FState == TExerciseState::esDone && !row.Check())
            DrawDexBitmap(canvas, 0, float(r.top() + (r.height() - ch) / 2), cells, options ? 2 : 3, 100);
    }
    // The header stays at the top of the view over the rows that scroll.
    if (QPainter* painter = canvas.Canvas(); painter && !FHeaderBitmap.isNull()) {
        // The painter keeps the opacity of earlier drawing, so it is set again for the strip.
        painter->setOpacity(1);
        painter->drawImage(QPointF(0, 0), FHeaderBitmap);
    }
}

}  // namespace kv
