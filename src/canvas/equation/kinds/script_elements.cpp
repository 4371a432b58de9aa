/*
 * Lays out and draws two sorts of equation element that hold a single child row: small raised or
 * lowered scripts, and a row inside a box. Initialize creates the row and Add puts items into it.
 * Measure places the row and takes FRect from it, and Paint draws what Measure has placed, so
 * Measure comes first.
 */
#include "canvas/equation/kinds/script_elements.h"

#include "canvas/dib_canvas.h"
#include "canvas/equation/equation.h"
#include "platform/field_io.h"
#include "platform/rounding.h"

namespace kv {

namespace {

double Whole(double v)
{
    return RoundHalfEvenF(v);
}

}  // namespace

// --- TEQScriptItem ------------------------------------------------------------

void TEQScriptItem::Initialize()
{
    TEquationItem::Initialize();
    CreateChildList(1);
}

void TEQScriptItem::SetFontSize(float size)
{
    FFontSize = size;
}

void TEQScriptItem::Measure(TDibCanvas& canvas)
{
    TEquation* row = GetItem(0);
    if (!row)
        return;
    const double a = canvas.BaselineLocal();
    // At size 12 the row gets 8. With an ascent of 9 a superscript's base line moves by -4.5, up,
    // and a subscript's by 3, down, since y grows downwards.
    row->SetFontSize(FFontSize * 2 / 3);
    row->SetBasePoint(QPointF(FBasePoint.x(), FBasePoint.y() + RowShift(a)));
    row->Invalidate(canvas);
    FRect = row->Region();
    canvas.SetFontSize(FFontSize);
}

void TEQScriptItem::Paint(TDibCanvas& canvas)
{
    if (TEquation* row = GetItem(0))
        row->Draw(canvas);
    canvas.SetFontSize(FFontSize);
}

void TEQScriptItem::Add(std::unique_ptr<TEquationItem> item)
{
    if (TEquation* row = GetItem(0))
        row->Add(std::move(item));
}

void TEQSimpleSubscript::Initialize()
{
    TEQScriptItem::Initialize();
    GetItem(0)->SetFontSize(FFontSize);
}

// --- TEQSimpleRect -------------------------------------------------------------

void TEQSimpleRect::Initialize()
{
    TEquationItem::Initialize();
    FStyle = 0;
    CreateChildList(1);
    GetItem(0)->SetBasePoint(FBasePoint);
}

void TEQSimpleRect::Add(std::unique_ptr<TEquationItem> item)
{
    if (TEquation* row = GetItem(0))
        row->Add(std::move(item));
}

void TEQSimpleRect::Measure(TDibCanvas& canvas)
{
    const double x = FBasePoint.x(), y = FBasePoint.y();
    if (TEquation* row = GetItem(0)) {
        const double e = canvas.TextWidth(u" ");
        row->SetBasePoint(QPointF(x + e, y));
        row->Invalidate(canvas);
        FRect = row->Region().adjusted(-e, -e, e, e);
        if (FStyle == 1) {
            const double side = std::max(FRect.width(), FRect.height());
            // A box 40 wide and 20 high with its top at 100 becomes 40 by 40 from 90, so its
            // middle stays at 110. A box taller than wide keeps its top and grows to the right
            // only.
            const double top = FRect.top() + (FRect.height() - side) / 2;
            FRect = QRectF(FRect.left(), top, side, side);
        }
    } else {
        FRect = QRectF(QPointF(x, y - 8), QPointF(x + 20, y + 8));
    }
    FRect = QRectF(QPointF(Whole(FRect.left()), Whole(FRect.top())),
                   QPointF(Whole(FRect.right()), Whole(FRect.bottom())));
    // The gap goes on after the rounding and is no part of the box: Paint takes it off again
    // before drawing.
    FRect.setRight(FRect.right() + FSpace);
}

void TEQSimpleRect::Paint(TDibCanvas& canvas)
{
    TEquation* row = GetItem(0);
    if (!row)
        return;
    row->Draw(canvas);
    canvas.Rectangle(FRect.adjusted(0, 0, -FSpace, 0), FColor, DefaultLineWidth(), 1);
}

void TEQSimpleRect::Fields(TFieldIo& io)
{
    // The text form has no place for the style: a box comes back a rectangle.
    if (io.Binary())
        io.I32(FStyle);
}

}  // namespace kv
