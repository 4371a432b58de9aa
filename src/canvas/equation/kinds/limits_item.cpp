#include "canvas/equation/kinds/limits_item.h"

#include "canvas/dib_canvas.h"
#include "canvas/equation/element_fields.h"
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
    DrawRowIf(canvas, GetItem(MainRow), true);
    DrawRowIf(canvas, GetItem(UpperRow), FSuper);
    DrawRowIf(canvas, GetItem(LowerRow), FSub);
    canvas.SetFontSize(FFontSize);
}

void TEQLimitsItem::ReadFlags(TByteReader& r)
{
    FSuper = ReadFlag(r);
    FSub = ReadFlag(r);
}

void TEQLimitsItem::WriteFlags(TByteWriter& w) const
{
    WriteFlag(w, FSuper);
    WriteFlag(w, FSub);
}

void TEQLimitsItem::ExportFlags(TTextFormWriter& w) const
{
    ExportFlag(w, FSuper);
    ExportFlag(w, FSub);
}

void TEQLimitsItem::ImportFlags(TTextFormReader& r, bool onAbove0)
{
    const auto flag = [&] { return onAbove0 ? ImportFlagAbove0(r) : ImportFlagNot0(r); };
    FSuper = flag();
    FSub = flag();
}

}  // namespace kv
