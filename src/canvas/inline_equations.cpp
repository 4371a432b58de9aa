#include "canvas/inline_equations.h"

#include "canvas/dib_canvas.h"

namespace kv {

namespace {

// A page of course text holds a few dozen equations; past this the cache
// starts again rather than grow.
constexpr qsizetype MaxEquations = 256;

}  // namespace

TInlineEquations::TInlineEquation& TInlineEquations::Find(TDibCanvas& canvas, const QString& text, int32_t size)
{
    TKey key{text, size, canvas.Font(), canvas.ScriptMode(), canvas.ScaleFactor(), canvas.UseDibFont()};
    if (const std::shared_ptr<TInlineEquation>& known = FRows.value(key))
        return *known;
    if (FRows.size() >= MaxEquations)
        FRows.clear();
    auto equation = std::make_shared<TInlineEquation>();
    TEquation& row = equation->Row;
    qsizetype index = 0;
    // A malformed text gives what could be read of it, as everywhere.
    row.ImportFrom(text, index);
    // The order every user of a row keeps: size, then spacing.
    row.SetFontSize(float(size));
    row.UpdateSpacing(canvas.SpaceWidth());
    row.Invalidate(canvas);
    equation->Width = row.Width();
    equation->Height = row.Height();
    equation->AboveHeight = row.AboveHeight();
    if (row.Count() > 0)
        equation->GapAfter = row.GetItem(row.Count() - 1)->GapAfter();
    equation->SizeAfter = canvas.Font().Size;
    equation->At = QPointF();
    FRows.insert(std::move(key), equation);
    return *equation;
}

}  // namespace kv
