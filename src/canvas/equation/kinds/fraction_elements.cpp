/*
 * Stacks two rows around a horizontal bar, and for a mixed number sets a whole part before them.
 * ArrangeChildren measures the rows to centre them, then Measure measures them again at their
 * final places and builds FRect from the results. Paint computes the bar's position anew from the
 * base point and the canvas font, so that font must be the element's own when Measure,
 * ArrangeChildren or Paint begins. The bar's thickness comes from a virtual method, which lets
 * both kinds share the helpers.
 */
#include "canvas/equation/kinds/fraction_elements.h"

#include "canvas/dib_canvas.h"
#include "canvas/equation/element_layout.h"
#include "canvas/equation/equation.h"

#include <algorithm>

namespace kv {

namespace {

// The whole part comes last so that rows 0 and 1 mean the same in both classes; AddNumerator,
// AddDenomerator and SpanRows rely on this.
enum { Numerator, Denominator, WholePart };

}  // namespace

// --- TEQFraction ---------------------------------------------------------------

void TEQFraction::Initialize()
{
    TEquationItem::Initialize();
    CreateChildList(2);
}

void TEQFraction::SetBasePoint(QPointF point)
{
    FBasePoint = point;
}

double TEQFraction::BarY(TDibCanvas& canvas) const
{
    // Depends on the font now set on the canvas, so callers ask for it before they measure or draw
    // rows. With the base line at 100 and a BaselineLocal of 30, the bar is at 90.
    return FBasePoint.y() - canvas.BaselineLocal() / 3;
}

double TEQFraction::BarGap(TDibCanvas&) const
{
    return DefaultLineWidth();
}

double TEQFraction::ScaledBarGap(TDibCanvas& canvas) const
{
    // One twentieth of the font size, times the scale: size 20 at scale 2 gives 2.
    return FFontSize * 10.0 / 200.0 * canvas.ScaleFactor();
}

void TEQFraction::AddNumerator(std::unique_ptr<TEquationItem> item)
{
    AddToRow(GetItem(Numerator), std::move(item));
}

void TEQFraction::AddDenomerator(std::unique_ptr<TEquationItem> item)
{
    AddToRow(GetItem(Denominator), std::move(item));
}

void TEQFraction::ArrangeChildren(TDibCanvas& canvas)
{
    if (Count() < 2)
        return;
    // The bar line comes from the element's font, before the rows set theirs.
    const double b = BarY(canvas), g = BarGap(canvas), x = FBasePoint.x();
    TEquation& num = *GetItem(Numerator);
    TEquation& den = *GetItem(Denominator);
    // Widths and heights are known only after this, and both rows are needed before either can be
    // centred.
    num.Invalidate(canvas);
    den.Invalidate(canvas);
    const double w = std::max(num.Width(), den.Width());
    // The narrower row is centred over the wider: widths 10 and 30 put the numerator 10 to the
    // right. With b at 90 and g of 2, the numerator ends at 88 and the denominator starts at 92.
    num.SetBasePoint(QPointF(x + (w - num.Width()) / 2, b - (num.BelowHeight() + g)));
    den.SetBasePoint(QPointF(x + (w - den.Width()) / 2, b + (den.AboveHeight() + g)));
}

void TEQFraction::SpanRows(int first, int last)
{
    for (int i = first; i <= last; ++i) {
        TEquation* row = GetItem(i);
        const QRectF r = row->Region();
        // Only left and right change; each row keeps its own top and bottom. FRect must be final
        // by now.
        row->SetBoundsRect(QRectF(QPointF(FRect.left(), r.top()), QPointF(FRect.right(), r.bottom())));
    }
}

void TEQFraction::Measure(TDibCanvas& canvas)
{
    if (Count() < 2)
        return;
    const double b = BarY(canvas), g = BarGap(canvas), x = FBasePoint.x();
    ArrangeChildren(canvas);
    TEquation& num = *GetItem(Numerator);
    TEquation& den = *GetItem(Denominator);
    num.Invalidate(canvas);
    den.Invalidate(canvas);
    FRect = QRectF(QPointF(x, b - num.Height() - g),
                   QPointF(x + std::max(num.Width(), den.Width()) + FSpace, b + den.Height() + g));
    SpanRows(Numerator, Denominator);
}

void TEQFraction::DrawFilledRows(TDibCanvas& canvas)
{
    for (int i = 0; i < Count(); ++i)
        if (HasElements(GetItem(i)))
            GetItem(i)->Draw(canvas);
}

void TEQFraction::Paint(TDibCanvas& canvas)
{
    const double b = BarY(canvas), g = BarGap(canvas), x = FBasePoint.x();
    DrawFilledRows(canvas);
    // The stroke is g thick and centred on b + g / 2, so it fills b to b + g. FSpace is taken off
    // because FRect includes the trailing space, which the bar must not cover.
    canvas.Line(float(x), float(b + g / 2), float(x + FRect.width() - FSpace), float(b + g / 2), FColor, 1,
                float(g));
}

// --- TEQFractionEx -------------------------------------------------------------

void TEQFractionEx::Initialize()
{
    TEquationItem::Initialize();
    CreateChildList(3);
}

double TEQFractionEx::BarGap(TDibCanvas& canvas) const
{
    return ScaledBarGap(canvas);
}

void TEQFractionEx::AddNumber(std::unique_ptr<TEquationItem> item)
{
    AddToRow(GetItem(WholePart), std::move(item));
}

void TEQFractionEx::ArrangeChildren(TDibCanvas& canvas)
{
    if (Count() < 3)
        return;
    const double b = BarY(canvas), g = BarGap(canvas), x = FBasePoint.x();
    TEquation& num = *GetItem(Numerator);
    TEquation& den = *GetItem(Denominator);
    TEquation& whole = *GetItem(WholePart);
    // The whole part stays on the element's base line; the other two rows are here only to be
    // measured and are moved below.
    for (TEquation* row : {&num, &den, &whole}) {
        row->SetBasePoint(FBasePoint);
        row->Invalidate(canvas);
    }
    const double w = std::max(num.Width(), den.Width());
    // The larger of the two distances, so an empty row stands as far from the bar as the fuller
    // one needs: 5 below the numerator's base line, 12 above the denominator's and g of 2 give 14.
    const double h = std::max(num.BelowHeight() + g, den.AboveHeight() + g);
    const double l = whole.Width() + g;
    // An empty numerator or denominator keeps to the left, one gap H from the bar.
    num.SetBasePoint(num.Count() > 0 ? QPointF(x + l + (w - num.Width()) / 2, b - (num.BelowHeight() + g))
                                     : QPointF(x + l, b - h));
    den.SetBasePoint(den.Count() > 0 ? QPointF(x + l + (w - den.Width()) / 2, b + (den.AboveHeight() + g))
                                     : QPointF(x + l, b + h));
}

void TEQFractionEx::Measure(TDibCanvas& canvas)
{
    if (Count() < 3)
        return;
    const double b = BarY(canvas), g = BarGap(canvas), x = FBasePoint.x();
    ArrangeChildren(canvas);
    TEquation& num = *GetItem(Numerator);
    TEquation& den = *GetItem(Denominator);
    TEquation& whole = *GetItem(WholePart);
    whole.Invalidate(canvas);
    num.Invalidate(canvas);
    den.Invalidate(canvas);
    // A whole part of 10, g of 2, rows of 20 and 30 and FSpace of 4 put the right edge at x + 46;
    // Paint then draws the bar from x + 12 to x + 42.
    const double right = x + std::max(num.Width(), den.Width()) + FSpace + whole.Width() + g;
    FRect = QRectF(QPointF(x, b - num.Height() - g), QPointF(right, b + den.Height() + g));
    SpanRows(Numerator, Denominator);
}

void TEQFractionEx::Paint(TDibCanvas& canvas)
{
    if (Count() < 3)
        return;
    const double b = BarY(canvas), g = BarGap(canvas), x = FBasePoint.x();
    DrawFilledRows(canvas);
    const double w2 = GetItem(WholePart)->Width();
    canvas.Line(float(x + w2 + g), float(b + g / 2), float(x + FRect.width() - FSpace), float(b + g / 2), FColor,
                1, float(g));
}

}  // namespace kv
