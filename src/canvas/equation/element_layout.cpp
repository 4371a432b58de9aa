/*
 * Sizes and places the child rows that belong to an element: scripts at its corners, and limits
 * measured for their width. In each case the font size is set before Invalidate, because heights
 * and widths are read from the region that Invalidate computes.
 */
#include "canvas/equation/element_layout.h"

#include "canvas/dib_canvas.h"
#include "canvas/equation/equation.h"

#include <algorithm>

namespace kv {

namespace {

constexpr float ScriptScale = 2.0f / 3.0f;

}  // namespace

bool HasElements(const TEquation* row)
{
    return row && row->Count() > 0;
}

void AddToRow(TEquation* row, std::unique_ptr<TEquationItem> item)
{
    if (row)
        row->Add(std::move(item));
}

void PlaceCornerScripts(TDibCanvas& canvas, float fontSize, double x, TEquation* upper, bool hasUpper,
                        TEquation* lower, bool hasLower, QRectF& rect)
{
    if (hasUpper && HasElements(upper)) {
        // Two layouts are needed: the first gives the ascent at the smaller size, which the base
        // point depends on, and the second moves the elements and the region to that point.
        upper->SetFontSize(fontSize * ScriptScale);
        upper->Invalidate(canvas);
        upper->SetBasePoint(QPointF(x, rect.top() + upper->AboveHeight() / 2));
        upper->Invalidate(canvas);
        rect.setTop(std::min(rect.top(), upper->Region().top()));
        rect.setRight(upper->Region().right());
    }
    if (hasLower && HasElements(lower)) {
        lower->SetFontSize(fontSize * ScriptScale);
        lower->Invalidate(canvas);
        // With a bottom of 40 and an ascent of 8, the base line lands at 44 and the row's top at
        // 36.
        lower->SetBasePoint(QPointF(x, rect.bottom() + lower->AboveHeight() / 2));
        lower->Invalidate(canvas);
        rect.setBottom(std::max(rect.bottom(), lower->Region().bottom()));
        rect.setRight(std::max(rect.right(), lower->Region().right()));
    }
}

double LimitWidth(TDibCanvas& canvas, TEquation& row, bool on, QPointF basePoint, float fontSize)
{
    if (!on)
        return 0;
    row.SetBasePoint(basePoint);
    row.SetFontSize(fontSize * ScriptScale);
    row.Invalidate(canvas);
    return row.Width();
}

void DrawRowIf(TDibCanvas& canvas, TEquation* row, bool on)
{
    if (row && on)
        row->Draw(canvas);
}

}  // namespace kv
