/*
 * Lays out and draws a row between two marks that grow with it, either font brackets or plain
 * vertical bars, with optional scripts at the right. Measure has to run before Paint: it shifts
 * the content right to make room for the left mark, widens FRect on both sides and then hangs the
 * scripts. Paint takes the height of the marks from the content's region, not from the scripts.
 * Bracket glyphs are cached in device pixels but the layout is not, so Measure divides by the
 * scale and Paint multiplies by it.
 */
#include "canvas/equation/kinds/fence_elements.h"

#include "canvas/dib_canvas.h"
#include "canvas/equation/element_layout.h"
#include "canvas/equation/equation.h"
#include "canvas/equation/equation_paint.h"
#include "canvas/symbols/glyph_path.h"
#include "canvas/symbols/symbol_object.h"

#include <algorithm>

namespace kv {

namespace {

// Bracket codes in the symbol-font encoding.
constexpr uint8_t LeftParen = 40, RightParen = 41, LeftSquare = 91, RightSquare = 93, LeftBrace = 123,
                  RightBrace = 125, LeftAngle = 225, RightAngle = 241;

// LeftParen has no case of its own: it shares 140 with any code not listed.
int SymbolOfBracket(uint8_t code)
{
    switch (code) {
    case RightParen: return 141;
    case LeftSquare: return 142;
    case RightSquare: return 143;
    case LeftBrace: return 36;
    case RightBrace: return 37;
    case LeftAngle: return 144;
    case RightAngle: return 145;
    default: return 140;
    }
}

QRectF TimesScale(const QRectF& r, double s)
{
    return QRectF(r.topLeft() * s, r.bottomRight() * s);
}

double YOf(const TPathDataEx& path, qsizetype i)
{
    return path.Points(i).Point.y();
}

}  // namespace

// --- TEQFence ------------------------------------------------------------------

TEQFence::~TEQFence() = default;

void TEQFence::Initialize()
{
    TEQLimitsItem::Initialize();
    FFenceStyle = 1;
    FSub = FSuper = true;
    FLCharCode = LeftParen;
    FRCharCode = RightParen;
    FLeftSymbol.reset();
    FRightSymbol.reset();
    FScaleFactor = 2.0f;
}

void TEQFence::SetFontSize(float size)
{
    if (size != FFontSize) {
        FLeftSymbol.reset();
        FRightSymbol.reset();
    }
    TEquationItem::SetFontSize(size);
}

void TEQFence::SetFenceStyle(uint8_t style)
{
    if (style == FFenceStyle)
        return;
    FFenceStyle = style;
    UpdateCharCodes();
}

// Must run after each change of FFenceStyle, as the codes follow from it alone. A style outside 1
// to 5 is kept as given; only the codes fall back.
void TEQFence::UpdateCharCodes()
{
    switch (FFenceStyle) {
    case 1: FLCharCode = LeftParen, FRCharCode = RightParen; break;
    case 2: FLCharCode = LeftSquare, FRCharCode = RightSquare; break;
    case 3: FLCharCode = LeftBrace, FRCharCode = RightBrace; break;
    case 4: FLCharCode = LeftSquare, FRCharCode = RightParen; break;
    case 5: FLCharCode = LeftParen, FRCharCode = RightSquare; break;
    default: FLCharCode = LeftAngle, FRCharCode = RightAngle; break;
    }
}

void TEQFence::BuildSymbols()
{
    // In device pixels: font size 12 at scale 2 asks for a glyph of 24.
    const float size = FFontSize * FScaleFactor;
    FLeftSymbol = TSymbolObject::CreateSymbol(SymbolOfBracket(FLCharCode), size);
    FLeftSymbol->AlignOriginToZero();
    FRightSymbol = TSymbolObject::CreateSymbol(SymbolOfBracket(FRCharCode), size);
    FRightSymbol->AlignOriginToZero();
}

void TEQFence::Measure(TDibCanvas& canvas)
{
    TEquation* content = GetItem(MainRow);
    if (!content)
        return;
    const float s = canvas.ScaleFactor();
    // SetFontSize leaves null glyphs behind, so this test covers both a new size and a new scale.
    if (s != FScaleFactor || !FLeftSymbol || !FRightSymbol) {
        FScaleFactor = s;
        BuildSymbols();
    }
    // The right glyph's width serves both sides.
    const double e = FRightSymbol->Width() / FScaleFactor;
    const double b = DefaultCharSpace();
    content->SetFontSize(FFontSize);
    // With a right glyph 12 pixels wide at scale 2, e is 6; if b is 1, the content starts 7 right
    // of the base point and FRect gains 7 on each side.
    content->SetBasePoint(QPointF(FBasePoint.x() + e + b, FBasePoint.y()));
    content->Invalidate(canvas);
    FRect = content->Region().adjusted(-(e + b), 0, e + b, 0);
    PlaceCornerScripts(canvas, FFontSize, FRect.right(), GetItem(UpperRow), FSuper, GetItem(LowerRow), FSub,
                       FRect);
    FRect.setRight(FRect.right() + FSpace);
    canvas.SetFontSize(FFontSize);
}

void TEQFence::PaintBracket(TDibCanvas& canvas, const TSymbolObject& glyph, uint8_t code, const QRectF& R) const
{
    TPathDataEx p = glyph.Path();
    const double h = glyph.Height();
    // Square brackets grow their foot, braces both arms around a centred
    // tip; a bracket whose outline lacks the points is scaled instead.
    if (code == LeftSquare && HasPoints(p, 9)) {
        TranslatePath(p, R.topLeft());
        // Only the foot moves, so it keeps its thickness: with point 0 at 40 and R ending at 100,
        // d is 60 and points 0, 1 and 6 to 8 go down by 60.
        const double d = R.bottom() - YOf(p, 0);
        MovePoints(p, 0, 1, 0, d);
        MovePoints(p, 6, 8, 0, d);
    } else if (code == RightSquare && HasPoints(p, 6)) {
        TranslatePath(p, R.topLeft());
        MovePoints(p, 2, 5, 0, R.bottom() - YOf(p, 2));
    } else if (code == LeftBrace && HasPoints(p, 29)) {
        // Centring comes first and keeps the tip at mid-height; each arm then moves by its own
        // distance. A glyph 40 high in an R of 100 starts 30 below the top of R before its arms
        // are drawn out to both ends.
        TranslatePath(p, QPointF(R.left(), R.top() + (R.height() - h) / 2));
        MovePoints(p, 3, 13, 0, R.top() - YOf(p, 9));
        MovePoints(p, 18, 28, 0, R.bottom() - YOf(p, 23));
    } else if (code == RightBrace && HasPoints(p, 29)) {
        TranslatePath(p, QPointF(R.left(), R.top() + (R.height() - h) / 2));
        MovePoints(p, 20, 28, 0, R.top() - YOf(p, 24));
        MovePoints(p, 4, 14, 0, R.bottom() - YOf(p, 10));
    } else {
        const double bh = PathBounds(p).height();
        // An outline without height stays unscaled, as it would divide by 0. Scaling comes before
        // the move, while the outline still starts at the origin.
        if (bh > 0)
            ScalePath(p, 1, R.height() / bh);
        TranslatePath(p, R.topLeft());
    }
    FillDevicePath(canvas, p.ToPath(), FColor);
}

void TEQFence::Paint(TDibCanvas& canvas)
{
    TEquation* content = GetItem(MainRow);
    if (!content)
        return;
    if (FLeftSymbol && FRightSymbol) {
        const QRectF c = TimesScale(content->Region(), canvas.ScaleFactor());
        PaintBracket(canvas, *FLeftSymbol, FLCharCode,
                     QRectF(QPointF(c.left() - FLeftSymbol->Width(), c.top()), c.bottomRight()));
        PaintBracket(canvas, *FRightSymbol, FRCharCode,
                     QRectF(c.topRight(), QPointF(c.right() + FRightSymbol->Width(), c.bottom())));
    }
    DrawRows(canvas);
}

void TEQFence::Fields(TFieldIo& io)
{
    io.U8(FFenceStyle);
    LimitFlags(io, TFlagOn::Above0);
    // The bracket codes are not stored, so they are derived again from the style just read.
    if (io.Reads())
        UpdateCharCodes();
}

// --- TEQAbsolute ---------------------------------------------------------------

void TEQAbsolute::Initialize()
{
    TEQLimitsItem::Initialize();
    FNumClass = 1;
}

void TEQAbsolute::SetNumClass(uint8_t count)
{
    // At least one bar is kept, so BarSpan cannot drop to 0 bars and let the content close up to
    // the base point.
    FNumClass = std::max<uint8_t>(count, 1);
}

double TEQAbsolute::BarSpan() const
{
    // One gap goes with each bar: two bars of width 1 with gaps of 3 take 8.
    return FNumClass * (DefaultLineWidth() + DefaultCharSpace());
}

void TEQAbsolute::Measure(TDibCanvas& canvas)
{
    TEquation* content = GetItem(MainRow);
    if (!content)
        return;
    const double span = BarSpan();
    content->SetFontSize(FFontSize);
    content->SetBasePoint(QPointF(FBasePoint.x() + span, FBasePoint.y()));
    content->Invalidate(canvas);
    FRect = content->Region().adjusted(-span, 0, span, 0);
    PlaceCornerScripts(canvas, FFontSize, FRect.right() + DefaultCharSpace(), GetItem(UpperRow), FSuper,
                       GetItem(LowerRow), FSub, FRect);
    FRect.setRight(FRect.right() + FSpace);
    canvas.SetFontSize(FFontSize);
}

void TEQAbsolute::Paint(TDibCanvas& canvas)
{
    TEquation* content = GetItem(MainRow);
    if (!content)
        return;
    const QRectF c = content->Region();
    const double lw = DefaultLineWidth(), sp = DefaultCharSpace();
    const auto bars = [&](double x) {
        for (int i = 0; i < FNumClass; ++i, x += lw + sp)
            canvas.Line(float(x), float(c.top()), float(x), float(c.bottom()), FColor, 1, float(lw));
    };
    // Each x is the middle of a stroke, hence lw / 2. With two bars of 1 and gaps of 3, the left
    // strokes start 8 and 4 before the content and the right ones 3 and 7 after it, so both sides
    // mirror each other.
    bars(c.left() - BarSpan() + lw / 2);
    bars(c.right() + sp + lw / 2);
    DrawRows(canvas);
}

void TEQAbsolute::Fields(TFieldIo& io)
{
    LimitFlags(io, TFlagOn::Not0);
    io.U8(FNumClass);
    // Passes the count just read through the setter, so that a stored 0 becomes 1.
    if (io.Reads())
        SetNumClass(FNumClass);
}

}  // namespace kv
