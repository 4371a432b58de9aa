/*
 * Arrows and horizontal brackets are laid out as fractions whose two rows stand above and below
 * the mark in place of the bar. Measure takes the mark's size from its glyph path, has
 * ArrangeChildren place the rows around it, and then sets the Rect. Paint relies on the sizes the
 * last Measure left. The spacing added at the right of the Rect is not part of the mark.
 */
#include "canvas/equation/kinds/arrow_elements.h"

#include "canvas/dib_canvas.h"
#include "canvas/equation/element_layout.h"
#include "canvas/equation/equation.h"
#include "canvas/equation/equation_paint.h"
#include "canvas/symbols/stretched_glyph_paths.h"
#include "platform/field_io.h"

#include <algorithm>

namespace kv {

namespace {

enum { Above, Below };

constexpr float ArrowTextScale = 3.0f / 4.0f;
// Length of an arrow whose head is wider than its texts, plus three heads.
constexpr double ShortArrowWidth = 32;

}  // namespace

// --- TEQArrow ------------------------------------------------------------------

void TEQArrow::Initialize()
{
    // The base call makes the two rows, so it must come before GetItem. A new element of size 12
    // gives them 9; a blank one gives 0 until SetFontSize runs.
    TEQFraction::Initialize();
    FTextStyle = FArrowStyle = 1;
    FArrowHeadWidth = 6.0f;
    FArrowHeadHeight = 0;
    GetItem(Above)->SetFontSize(FFontSize * ArrowTextScale);
    GetItem(Below)->SetFontSize(FFontSize * ArrowTextScale);
}

void TEQArrow::SetFontSize(float size)
{
    // The rows get their size after the base call, so a size it hands down does not stand: 16
    // becomes 12.
    TEQFraction::SetFontSize(size);
    for (int i = Above; i <= Below; ++i)
        if (TEquation* row = GetItem(i))
            row->SetFontSize(size * ArrowTextScale);
}

// Both rows must exist. With a head 8 wide, texts of 5 give 32 and an arrow of 32 + 24 = 56, while
// texts of 50 give 74.
double TEQArrow::TextWidth() const
{
    const double w = std::max(GetItem(Above)->Width(), GetItem(Below)->Width());
    return FArrowHeadWidth > w ? ShortArrowWidth : w;
}

void TEQArrow::ArrangeChildren(TDibCanvas& canvas)
{
    if (Count() < 2)
        return;
    // The bar line comes from the element's font, before the rows set theirs.
    const double b = BarY(canvas), g = ScaledBarGap(canvas), x = FBasePoint.x();
    TEquation& above = *GetItem(Above);
    TEquation& below = *GetItem(Below);
    above.Invalidate(canvas);
    below.Invalidate(canvas);
    const double length = TextWidth() + 3 * FArrowHeadWidth;
    // A row 50 wide over an arrow of 74 starts 12 to the right of x; an empty row stays at x.
    const auto centred = [&](TEquation& row) { return row.Count() == 0 ? x : x + (length - row.Width()) / 2; };
    // The row's lower edge ends g above the bar: with the bar at 100, g 2 and 3 below the base
    // line, the base line goes to 95.
    above.SetBasePoint(QPointF(centred(above), b - (above.BelowHeight() + g)));
    below.SetBasePoint(QPointF(centred(below), b + (below.AboveHeight() + g)));
}

void TEQArrow::Measure(TDibCanvas& canvas)
{
    if (Count() < 2)
        return;
    // The head comes first, since TextWidth and ArrangeChildren use its width.
    const QRectF head = BuildArrowHeadPath(canvas).boundingRect();
    FArrowHeadWidth = float(head.width());
    FArrowHeadHeight = float(head.height() / 2);
    ArrangeChildren(canvas);
    TEquation& above = *GetItem(Above);
    TEquation& below = *GetItem(Below);
    // The rows have just been moved, so they are laid out again before their regions are read.
    above.Invalidate(canvas);
    below.Invalidate(canvas);
    const double x = FBasePoint.x();
    FRect = QRectF(QPointF(x, above.Region().top()),
                   QPointF(x + TextWidth() + 3 * FArrowHeadWidth + FSpace, below.Region().bottom()));
}

void TEQArrow::Paint(TDibCanvas& canvas)
{
    if (Count() < 2)
        return;
    const double b = BarY(canvas);
    if (FTextStyle > 0) {
        DrawFilledRows(canvas);
        // The rows may leave their smaller size on the canvas, and the arrow is built at the
        // element's own.
        canvas.SetFontSize(FFontSize);
    }
    const QRectF r(QPointF(FRect.left(), b - FArrowHeadHeight / 2),
                   QPointF(FRect.right() - FSpace, b + FArrowHeadHeight / 2));
    FillDevicePath(canvas, BuildArrowPath(canvas, r, FArrowStyle), FColor);
    canvas.SetFontSize(FFontSize);
}

void TEQArrow::Fields(TFieldIo& io)
{
    // This order is the stored layout in every form, for reading and writing alike; changing it
    // makes existing data unreadable.
    io.I32(FTextStyle);
    io.I32(FArrowStyle);
}

// --- TEQArrowEx ----------------------------------------------------------------

void TEQArrowEx::Paint(TDibCanvas& canvas)
{
    TEQArrow::Paint(canvas);
    if (FArrowStyle != 1 && FArrowStyle != 2)
        return;
    const double s = canvas.ScaleFactor();
    const double b = BarY(canvas), g = ScaledBarGap(canvas), f = FArrowHeadHeight / s;
    const QRectF bar(QPointF(FRect.left(), b - f), QPointF(FRect.right() - FSpace, b + f + g));
    // The tail: at the left end of a right arrow, at the right end of a left one.
    const double x = FArrowStyle == 1 ? bar.left() + g / 2 : bar.right() - g / 2;
    canvas.Line(float(x), float(bar.top()), float(x), float(bar.bottom()), FColor, 1, float(g));
}

// --- TEQHorzBracket ------------------------------------------------------------

void TEQHorzBracket::Initialize()
{
    TEQFraction::Initialize();
    FTextStyle = 1;
    FRectBracket = QRectF();
    FBracketHeight = 0;
}

void TEQHorzBracket::Fields(TFieldIo& io)
{
    io.I32(FTextStyle);
}

void TEQHorzBracket::ArrangeChildren(TDibCanvas& canvas)
{
    if (Count() < 2)
        return;
    TEquation& text = *GetItem(Above);
    TEquation& label = *GetItem(Below);
    const double x = FBasePoint.x(), y = FBasePoint.y();
    // Set at each arrangement, so a full size passed down by SetFontSize does not last: 12 gives
    // the label 8.
    label.SetFontSize(FFontSize * 2 / 3);
    label.SetBasePoint(FBasePoint);
    text.Invalidate(canvas);
    label.Invalidate(canvas);
    const double w = std::max(text.Width(), label.Width());
    text.SetBasePoint(text.Count() > 0 ? QPointF(x + (w - text.Width()) / 2, y) : FBasePoint);
    text.Invalidate(canvas);
    // With a text style the bracket hangs directly under the text; style 0 centres it on the base
    // line.
    if (FTextStyle != 0)
        FRectBracket = QRectF(x, text.Region().bottom(), w, FBracketHeight);
    else
        FRectBracket = QRectF(x, y - FBracketHeight / 2, w, FBracketHeight);
    // A filled label starts at the bracket's middle, an empty one at its bottom. With the bottom
    // at 60, height 10 and 8 above the base line, the base lines are 63 and 68.
    label.SetBasePoint(label.Count() > 0
                           ? QPointF(x + (w - label.Width()) / 2,
                                     FRectBracket.bottom() + label.AboveHeight() - FRectBracket.height() / 2)
                           : QPointF(x, FRectBracket.bottom() + label.AboveHeight()));
    label.Invalidate(canvas);
}

void TEQHorzBracket::Measure(TDibCanvas& canvas)
{
    if (Count() < 2)
        return;
    canvas.SetFontSize(FFontSize);
    // A trial brace gives the height, which is then kept for every width.
    FBracketHeight = float(BuildHorzBracePath(canvas, QRectF(0, 0, 120, 20)).boundingRect().height());
    ArrangeChildren(canvas);
    SpanRows(Above, Below);
    const QRectF text = GetItem(Above)->Region();
    const QRectF label = GetItem(Below)->Region();
    const double x = FBasePoint.x();
    // Style 0 covers the bracket alone, 1 adds the text above, 2 the label below.
    switch (FTextStyle) {
    case 0: FRect = FRectBracket; break;
    case 1: FRect = QRectF(QPointF(x, text.top()), QPointF(text.right(), FRectBracket.bottom())); break;
    case 2: FRect = QRectF(QPointF(x, FRectBracket.top()), label.bottomRight()); break;
    default:
        // Style 3, and any other that a stored element brings, covers everything.
        FRect = QRectF(QPointF(x, text.top()), QPointF(std::max(text.right(), label.right()), label.bottom()));
        break;
    }
    FRect.setRight(FRect.right() + FSpace);
}

void TEQHorzBracket::Paint(TDibCanvas& canvas)
{
    if (Count() < 2)
        return;
    if (FTextStyle > 0)
        DrawFilledRows(canvas);
    canvas.SetFontSize(FFontSize);
    FillDevicePath(canvas, BuildHorzBracePath(canvas, FRectBracket), FColor);
}

}  // namespace kv
