/*
 * Lays out and draws a radical sign over a radicand, with an optional index row. Measure builds
 * the sign when it is missing or the scale has changed, places the rows and records FSymbolPos and
 * FRectText; Paint stretches a copy of the sign to those values. The outline is in device pixels
 * and the recorded values are in layout units, so the scale converts between them. Only the style
 * is stored, the rest is derived.
 */
#include "canvas/equation/kinds/root_element.h"

#include "canvas/dib_canvas.h"
#include "canvas/equation/element_layout.h"
#include "canvas/equation/equation.h"
#include "canvas/equation/equation_paint.h"
#include "canvas/symbols/glyph_path.h"
#include "canvas/symbols/symbol_object.h"
#include "platform/field_io.h"

namespace kv {

namespace {

constexpr int RadicalSymbol = 136;

enum { Radicand, Index };

}  // namespace

void TEQSquareRoot::Initialize()
{
    TEquationItem::Initialize();
    FStyle = 0;
    FRectText = QRectF();
    FSymbolSize = QSizeF();
    FSymbol.reset();
    FSymbolPos = QPointF();
    FScaleFactor = 2.0f;
    CreateChildList(2);
    // The rows must exist by now. This size is provisional: once the style is above 0, Measure
    // sets two thirds, so a font of 24 gives 18 here and 16 there.
    GetItem(Index)->SetFontSize(FFontSize * 3 / 4);
}

void TEQSquareRoot::Fields(TFieldIo& io)
{
    io.I32(FStyle);
}

void TEQSquareRoot::SetBasePoint(QPointF point)
{
    FBasePoint = point;
}

void TEQSquareRoot::SetFontSize(float size)
{
    if (size == FFontSize)
        return;
    FSymbol.reset();
    FFontSize = size;
}

void TEQSquareRoot::Add(std::unique_ptr<TEquationItem> item)
{
    // The item is owned by the parameter, so without a row it is destroyed on return.
    if (TEquation* row = GetItem(Radicand))
        row->Add(std::move(item));
}

void TEQSquareRoot::Insert(int index, std::unique_ptr<TEquationItem> item)
{
    if (TEquation* row = GetItem(Radicand))
        row->Insert(index, std::move(item));
}

void TEQSquareRoot::Delete(int index)
{
    if (TEquation* row = GetItem(Radicand))
        row->Delete(index);
}

void TEQSquareRoot::AddExponent(std::unique_ptr<TEquationItem> item)
{
    if (TEquation* row = GetItem(Index))
        row->Add(std::move(item));
}

void TEQSquareRoot::BuildSymbol()
{
    FSymbol = TSymbolObject::CreateSymbolPath(RadicalSymbol, FFontSize * FScaleFactor);
    // The bounds are taken before the outline is moved to the origin. At scale 2 an outline 40
    // wide is recorded as 20, the unit Measure works in.
    const QRectF b = PathBounds(*FSymbol);
    FSymbolSize = QSizeF(b.width() / FScaleFactor, b.height() / FScaleFactor);
    TranslatePath(*FSymbol, -b.topLeft());
}

void TEQSquareRoot::Measure(TDibCanvas& canvas)
{
    TEquation* radicand = GetItem(Radicand);
    TEquation* index = GetItem(Index);
    if (!radicand || !index)
        return;
    const float s = canvas.ScaleFactor();
    if (s != FScaleFactor || !FSymbol) {
        FScaleFactor = s;
        BuildSymbol();
    }
    const double x = FBasePoint.x(), y = FBasePoint.y();
    double indent = FSymbolSize.width();
    if (FStyle > 0) {
        index->SetFontSize(FFontSize * 2 / 3);
        index->Invalidate(canvas);
        // The index overlaps the left half of the sign. With a sign 20 wide and an index of 14 the
        // radicand starts at x + 24 and the sign at x + 4, so the index covers its first 10.
        indent = index->Width() + FSymbolSize.width() / 2;
    }
    radicand->SetFontSize(FFontSize);
    radicand->SetBasePoint(QPointF(x + indent, y));
    radicand->Invalidate(canvas);
    const QRectF r = radicand->Region();
    FRect = QRectF(QPointF(x, r.top()), QPointF(r.right() + FSpace, r.bottom()));
    FSymbolPos = QPointF(r.left() - FSymbolSize.width(), r.top());
    FRectText = r;
    if (FStyle > 0) {
        // The index's bottom meets the start of the sign's stroke.
        const double y0 = FSymbol->Count() > 0 ? FSymbol->Points(0).Point.y() : 0.0;
        // The sign's point is in device pixels, hence the division. With the sign's top at 40, y0
        // 30, scale 2 and 3 below the index's base line, that line lands at 52 and the index's
        // bottom at 55.
        index->SetBasePoint(QPointF(x, FSymbolPos.y() + y0 / s - index->BelowHeight()));
        index->Invalidate(canvas);
        FRect.setTop(index->Region().top());
    }
    canvas.SetFontSize(FFontSize);
}

void TEQSquareRoot::Paint(TDibCanvas& canvas)
{
    TEquation* radicand = GetItem(Radicand);
    if (!radicand)
        return;
    if (FSymbol)
        PaintSign(canvas);
    radicand->Draw(canvas);
    DrawRowIf(canvas, GetItem(Index), FStyle > 0);
    canvas.SetFontSize(FFontSize);
}

// Reads FSymbol without a check, so the caller has to make sure it is set.
void TEQSquareRoot::PaintSign(TDibCanvas& canvas) const
{
    const double s = canvas.ScaleFactor();
    TPathDataEx sign = *FSymbol;
    TranslatePath(sign, FSymbolPos * s);
    // An outline with too few points is filled in its built size.
    if (HasPoints(sign, 8)) {
        const QRectF r(FRectText.topLeft() * s, FRectText.bottomRight() * s);
        // The overbar meets the radicand's top, the foot its bottom (the
        // short stroke five sixths of the way), the bar ends at its right.
        const double b = r.top() - sign.Points(3).Point.y();
        MovePoints(sign, 2, 5, 0, b);
        const double d = r.bottom() - sign.Points(6).Point.y();
        // Point 6 has not moved yet, so d is the full stretch: for 30, point 1 drops by 25 and
        // points 6 and 7 by 30. Point 0 stays put, which keeps the index's place from Measure
        // valid.
        MovePoints(sign, 1, 1, 0, d - d / 6);
        MovePoints(sign, 6, 7, 0, d);
        const double c = r.right() - sign.Points(3).Point.x();
        // Both end points of the bar shift alike, so its end keeps its shape: from 60 to a right
        // edge of 200 they move by 140.
        MovePoints(sign, 3, 4, c, 0);
    }
    FillDevicePath(canvas, sign.ToPath(), FColor);
}

}  // namespace kv
