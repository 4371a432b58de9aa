/*
 * Lays out and draws operators whose glyph stretches with an operand and may carry limits above
 * and below. Setters and readers settle the character code, glyph id and flags; Measure then
 * builds the glyph for the canvas's scale and places the rows, and Paint stretches a copy of it
 * beside the operand. Measure therefore has to run before Paint. The setters for size, code and
 * level count drop the glyph, which makes the next Measure build it anew. Layout values are canvas
 * units, glyph paths device pixels.
 */
#include "canvas/equation/kinds/big_operator_elements.h"

#include "canvas/dib_canvas.h"
#include "canvas/equation/element_layout.h"
#include "canvas/equation/equation.h"
#include "canvas/equation/equation_paint.h"
#include "canvas/symbols/glyph_path.h"
#include "canvas/symbols/symbol_object.h"

#include <algorithm>

namespace kv {

namespace {

// Operator codes in the symbol-font encoding.
constexpr uint8_t CapCode = 199, CupCode = 200, ProductCode = 213, SumCode = 229, IntegralCode = 242;

// The integral sign is made a little larger than the text around it.
constexpr float IntegralSizeIncrease = 6;

double YOf(const TPathDataEx& path, qsizetype i)
{
    return path.Points(i).Point.y();
}

// r grown at the top and the bottom by what a taller glyph exceeds it by.
QRectF GrownToGlyph(QRectF r, double glyphHeight)
{
    // The whole excess goes on each side, not half of it: a region 10 high with a glyph of 14
    // grows by 4 above and 4 below, to 18.
    if (glyphHeight > r.height()) {
        const double grow = glyphHeight - r.height();
        r.adjust(0, -grow, 0, grow);
    }
    return r;
}

}  // namespace

// --- TEQTripleElementItem ------------------------------------------------------

void TEQTripleElementItem::Initialize()
{
    TEQLimitsItem::Initialize();
    FCharCode = 0;
    FCharID = 0;
    FSymbol.reset();
    FSymbolSize = QSizeF();
    FSymbolPos = QPointF();
    FScaleFactor = 2.0f;
}

void TEQTripleElementItem::SetFontSize(float size)
{
    if (size == FFontSize)
        return;
    FSymbol.reset();
    FFontSize = size;
}

void TEQTripleElementItem::SetCharCode(uint8_t code)
{
    if (code == FCharCode)
        return;
    FSymbol.reset();
    FCharCode = code;
    UpdateCharID();
}

void TEQTripleElementItem::UpdateCharID()
{
    switch (FCharCode) {
    case SumCode: FCharID = 137; break;
    case ProductCode: FCharID = 138; break;
    case IntegralCode: FCharID = 139; break;
    case CapCode: FCharID = 105; break;
    case CupCode: FCharID = 106; break;
    default: FCharID = 0; break;
    }
}

void TEQTripleElementItem::RebuildSymbol()
{
    if (FCharID <= 0)
        return;
    // The path is made in device pixels: at font size 12 and scale 2 an integral is built at (12 +
    // 6) * 2 = 36, the other operators at 24.
    const float size = FCharCode == IntegralCode ? FFontSize + IntegralSizeIncrease : FFontSize;
    FSymbol = TSymbolObject::CreateSymbolPath(FCharID, size * FScaleFactor);
    UpdateSymbolSize();
}

void TEQTripleElementItem::UpdateSymbolSize()
{
    const QRectF b = PathBounds(*FSymbol);
    // The gap counts as glyph width, so Measure puts the operand past it and SymbolTarget steps
    // back over it. Bounds 24 pixels wide at scale 2 give 12 units plus the gap.
    const double gap = FCharCode == IntegralCode ? 0.0 : DefaultCharSpace();
    FSymbolSize = QSizeF(b.width() / FScaleFactor + gap, b.height() / FScaleFactor);
    TranslatePath(*FSymbol, -b.topLeft());
}

// --- TEQTripleExpression -------------------------------------------------------

void TEQTripleExpression::Initialize()
{
    TEQTripleElementItem::Initialize();
}

void TEQTripleExpression::Measure(TDibCanvas& canvas)
{
    TEquation* main = GetItem(MainRow);
    TEquation* upper = GetItem(UpperRow);
    TEquation* lower = GetItem(LowerRow);
    if (!main || !upper || !lower)
        return;
    const float s = canvas.ScaleFactor();
    if (s != FScaleFactor || !FSymbol) {
        FScaleFactor = s;
        RebuildSymbol();
    }
    const double x = FBasePoint.x(), y = FBasePoint.y();
    const double a = LimitWidth(canvas, *upper, FSuper, FBasePoint, FFontSize);
    const double b = LimitWidth(canvas, *lower, FSub, FBasePoint, FFontSize);
    const double gw = FSymbolSize.width();
    const double w = std::max({a, b, gw});
    main->SetFontSize(FFontSize);
    // The operand starts at the right edge of the centred glyph. With gw 10, a 30 and b 20, w is
    // 30: the glyph spans x + 10 to x + 20, the upper limit starts at x and the lower at x + 5.
    main->SetBasePoint(QPointF(x + w / 2 + gw / 2, y));
    main->Invalidate(canvas);
    FRect = main->Region();
    FRect.setLeft(x);
    // The limits are set off from the glyph's height as well as the operand's, so that a low
    // operand does not let them run into the operator.
    const QRectF m = GrownToGlyph(FRect, FSymbolSize.height());
    if (FSuper) {
        upper->SetBasePoint(QPointF(x + (w - a) / 2, m.top() - upper->BelowHeight()));
        upper->Invalidate(canvas);
        FRect.setTop(upper->Region().top());
    }
    if (FSub) {
        lower->SetBasePoint(QPointF(x + (w - b) / 2, m.bottom() + lower->AboveHeight()));
        lower->Invalidate(canvas);
        FRect.setBottom(lower->Region().bottom());
    }
    FRect.setRight(FRect.right() + FSpace);
    canvas.SetFontSize(FFontSize);
}

void TEQTripleExpression::Paint(TDibCanvas& canvas)
{
    if (!FSymbol || !GetItem(MainRow))
        return;
    BuildSymbol(canvas);
    DrawRows(canvas);
}

QRectF TEQTripleExpression::SymbolTarget(TDibCanvas& canvas) const
{
    QRectF r = GetItem(MainRow)->Region();
    if (FCharCode == IntegralCode)
        r = GrownToGlyph(r, FSymbolSize.height());
    r.setLeft(r.left() - FSymbolSize.width());
    const double s = canvas.ScaleFactor();
    return QRectF(r.topLeft() * s, r.bottomRight() * s);
}

TPathDataEx TEQTripleExpression::StretchedIntegral(const QRectF& R) const
{
    TPathDataEx p = *FSymbol;
    const double h = FSymbolSize.height() * FScaleFactor;
    TranslatePath(p, QPointF(R.left(), R.top() + (R.height() - h) / 2));
    if (HasPoints(p, 26)) {
        // Whole groups of points move, so each keeps its shape and the sign lengthens between
        // them. With R from 100 to 160 and a glyph 36 high, the centred glyph starts at 112; if
        // point 3 is its top, the upper group rises by 12.
        MovePoints(p, 1, 12, 0, R.top() - YOf(p, 3));
        MovePoints(p, 14, 25, 0, R.bottom() - YOf(p, 16));
    }
    return p;
}

void TEQTripleExpression::BuildSymbol(TDibCanvas& canvas)
{
    const QRectF R = SymbolTarget(canvas);
    const double h = FSymbolSize.height() * canvas.ScaleFactor();
    TPathDataEx p = *FSymbol;
    switch (FCharCode) {
    case SumCode:
        TranslatePath(p, QPointF(R.left(), R.top() + (R.height() - h) / 2));
        // Points 0 and 15 to 25 follow point 16 to the top, 3 to 13 follow point 12 to the bottom,
        // and 1, 2 and 14 stay at the centred height. A path that fails HasPoints is placed but
        // not stretched, as in the other cases.
        if (HasPoints(p, 26)) {
            const double u = R.top() - YOf(p, 16);
            MovePoints(p, 0, 0, 0, u);
            MovePoints(p, 15, 25, 0, u);
            MovePoints(p, 3, 13, 0, R.bottom() - YOf(p, 12));
        }
        break;
    case ProductCode:
        TranslatePath(p, R.topLeft());
        if (HasPoints(p, 32)) {
            const double d = R.bottom() - YOf(p, 11);
            MovePoints(p, 6, 17, 0, d);
            MovePoints(p, 20, 31, 0, d);
        }
        break;
    case CupCode:
        TranslatePath(p, QPointF(R.left(), R.bottom() - h));
        if (HasPoints(p, 9)) {
            const double u = R.top() - YOf(p, 0);
            MovePoints(p, 0, 1, 0, u);
            MovePoints(p, 7, 8, 0, u);
        }
        break;
    case CapCode:
        TranslatePath(p, R.topLeft());
        if (HasPoints(p, 14)) {
            const double d = R.bottom() - YOf(p, 5);
            MovePoints(p, 5, 6, 0, d);
            MovePoints(p, 12, 13, 0, d);
        }
        break;
    case IntegralCode: p = StretchedIntegral(R); break;
    default: return;
    }
    FillDevicePath(canvas, p.ToPath(), FColor);
}

void TEQTripleExpression::Fields(TFieldIo& io)
{
    io.U8(FCharCode);
    LimitFlags(io, TFlagOn::Above0);
    // The glyph id is not stored, so a reader derives it from the code just read.
    if (io.Reads())
        UpdateCharID();
}

// --- TEQIntegral ---------------------------------------------------------------

void TEQIntegral::Initialize()
{
    TEQTripleExpression::Initialize();
    FCharCode = IntegralCode;
    FStyle = 0;
    UpdateCharID();
}

void TEQIntegral::SetStyle(int32_t style)
{
    if (style == FStyle)
        return;
    FStyle = style;
    ApplyStyle();
}

void TEQIntegral::ApplyStyle()
{
    FSuper = FSub = FStyle > 0;
}

void TEQIntegral::Fields(TFieldIo& io)
{
    // The limit flags come before the style; on reading, ApplyStyle then replaces the flags the
    // base has just read.
    TEQTripleExpression::Fields(io);
    io.I32(FStyle);
    if (io.Reads())
        ApplyStyle();
}

// --- TEQMultiIntegral ----------------------------------------------------------

void TEQMultiIntegral::Initialize()
{
    TEQIntegral::Initialize();
    FLevelCount = 2;
}

void TEQMultiIntegral::SetLevelCount(int32_t count)
{
    if (count == FLevelCount)
        return;
    FLevelCount = std::clamp(count, 1, MaxStackedMarks);
    DropSymbol();
}

void TEQMultiIntegral::SetStoredLevelCount(int32_t count)
{
    // Unlike SetLevelCount this keeps 0: the width then comes out as 0 and BuildSymbol's loop
    // draws no sign.
    FLevelCount = std::clamp(count, 0, MaxStackedMarks);
    DropSymbol();
}

void TEQMultiIntegral::UpdateSymbolSize()
{
    const QRectF b = PathBounds(*FSymbol);
    const double one = b.width() / FScaleFactor;
    double width = one * FLevelCount;
    // With one at 9 and three levels the width is 27 - 6 = 21: the signs start at 0, 6 and 12, the
    // step BuildSymbol also takes.
    if (FLevelCount > 1)
        width -= one / 3 * (FLevelCount - 1);
    FSymbolSize = QSizeF(width, b.height() / FScaleFactor);
    TranslatePath(*FSymbol, -b.topLeft());
}

void TEQMultiIntegral::BuildSymbol(TDibCanvas& canvas)
{
    TPathDataEx p = StretchedIntegral(SymbolTarget(canvas));
    const QRectF b = PathBounds(p);
    const double step = b.width() - b.width() / 3;
    for (int i = 0; i < FLevelCount; ++i) {
        FillDevicePath(canvas, p.ToPath(), FColor);
        TranslatePath(p, QPointF(step, 0));
    }
}

void TEQMultiIntegral::Fields(TFieldIo& io)
{
    TEQIntegral::Fields(io);
    // This second pair overwrites the one read through the base; leaving out either call would
    // shift the fields stored behind it.
    LimitFlags(io, TFlagOn::Not0);
    io.I32(FLevelCount);
    if (io.Reads())
        SetStoredLevelCount(FLevelCount);
}

}  // namespace kv
