/*
 * Carries what elements with a main row and two switchable side rows share: creating, filling,
 * drawing and storing them. Initialize turns both switches off, so a kind that wants them on must
 * set them after calling it. Rows are drawn where the kind's Measure left them.
 */
#include "canvas/equation/kinds/limits_item.h"

#include "canvas/dib_canvas.h"
#include "canvas/equation/element_layout.h"
#include "canvas/equation/equation.h"

namespace kv {

void TEQLimitsItem::Initialize()
{
    TEquationItem::Initialize();
    FSuper = FSub = false;
    CreateChildList(3);
}

void TEQLimitsItem::SetBasePoint(QPointF point)
{
    FBasePoint = point;
}

void TEQLimitsItem::Add(std::unique_ptr<TEquationItem> item)
{
    AddToRow(GetItem(MainRow), std::move(item));
}

void TEQLimitsItem::AddSuper(std::unique_ptr<TEquationItem> item)
{
    AddToRow(GetItem(UpperRow), std::move(item));
}

void TEQLimitsItem::AddSub(std::unique_ptr<TEquationItem> item)
{
    AddToRow(GetItem(LowerRow), std::move(item));
}

void TEQLimitsItem::DrawRows(TDibCanvas& canvas)
{
    // No switch governs the main row, hence the constant.
    DrawRowIf(canvas, GetItem(MainRow), true);
    DrawRowIf(canvas, GetItem(UpperRow), FSuper);
    DrawRowIf(canvas, GetItem(LowerRow), FSub);
    canvas.SetFontSize(FFontSize);
}

void TEQLimitsItem::LimitFlags(TFieldIo& io, TFlagOn rule)
{
    io.Flag(FSuper, rule);
    io.Flag(FSub, rule);
}

}  // namespace kv
