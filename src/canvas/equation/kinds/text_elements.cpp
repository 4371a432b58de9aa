#include "canvas/equation/kinds/text_elements.h"

#include "canvas/dib_canvas.h"
#include "canvas/equation/equation_factory.h"
#include "canvas/equation/equation_fields.h"
#include "canvas/symbols/stretched_glyph_paths.h"
#include "platform/field_io.h"

#include <QPainter>
#include <algorithm>

namespace kv {

namespace {

// Part of the hat's height by which an angle rises above its text.
constexpr double HatRaiseFactor = 0.65;

}  // namespace

// --- TEQSimpleExpression ------------------------------------------------------

void TEQSimpleExpression::Initialize()
{
    TEquationItem::Initialize();
    FExpr.clear();
}

void TEQSimpleExpression::SetExpression(const QString& value)
{
    FExpr = MapExpressionChars(value);
}

// Blanks are the space and the control characters, as the stored texts were
// trimmed: a no-break or thin space is a character that takes its width.
bool TEQSimpleExpression::IsBlank() const
{
    return std::all_of(FExpr.begin(), FExpr.end(), [](QChar c) { return c.unicode() <= u' '; });
}

void TEQSimpleExpression::Measure(TDibCanvas& canvas)
{
    const double w = IsBlank() ? 2.0 * FSpace : canvas.TextWidth(FExpr);
    const double h = canvas.TextHeight();
    const double a = canvas.BaselineLocal();
    const double x = FBasePoint.x();
    const double y = FBasePoint.y();
    FRect = QRectF(QPointF(x, y - a), QPointF(x + w, y - a + h));
}

void TEQSimpleExpression::PaintText(TDibCanvas& canvas, const QRectF& rect)
{
    if (!IsBlank())
        canvas.DrawText(rect, FExpr, dtoCenter);
    else if (FOnDrawRegion)
        FOnDrawRegion(this, FRect);
}

void TEQSimpleExpression::Paint(TDibCanvas& canvas)
{
    PaintText(canvas, FRect);
}

void TEQSimpleExpression::Fields(TFieldIo& io)
{
    io.Text(FExpr);
    // The binary forms written by other tools may hold the ASCII characters.
    if (io.Reads() && io.Binary())
        FExpr = MapExpressionChars(FExpr);
}

// --- TEQSimpleValue -----------------------------------------------------------

void TEQSimpleValue::Initialize()
{
    TEQSimpleExpression::Initialize();
    FStyle = 1;
}

void TEQSimpleValue::Paint(TDibCanvas& canvas)
{
    TEQSimpleExpression::Paint(canvas);
    canvas.Line(float(FRect.left()), float(FRect.top()), float(FRect.right()), float(FRect.top()), FColor, 1,
                DefaultLineWidth());
}

void TEQSimpleValue::Fields(TFieldIo& io)
{
    TEQSimpleExpression::Fields(io);
    io.I32(FStyle);
}

// --- TEQSimpleAngle -----------------------------------------------------------

float TEQSimpleAngle::HatRaise(TDibCanvas& canvas, const QRectF& rect) const
{
    return float(BuildHatPath(canvas, rect).boundingRect().height() / canvas.ScaleFactor() * HatRaiseFactor);
}

void TEQSimpleAngle::Measure(TDibCanvas& canvas)
{
    TEQSimpleExpression::Measure(canvas);
    FRect.adjust(0, -HatRaise(canvas, FRect), FSpace, 0);
}

void TEQSimpleAngle::Paint(TDibCanvas& canvas)
{
    const QRectF hatRect = FRect.adjusted(0, 0, -FSpace, 0);
    PaintText(canvas, hatRect.adjusted(0, HatRaise(canvas, hatRect), 0, 0));
    QPainter* painter = canvas.Canvas();
    if (!painter || !painter->isActive())
        return;
    // The path is in device pixels; the text was placed with the origin.
    QPainterPath hat = BuildHatPath(canvas, hatRect);
    hat.translate(canvas.OriginX() * canvas.ScaleFactor(), canvas.OriginY() * canvas.ScaleFactor());
    painter->setOpacity(1);
    painter->fillPath(hat, QColor::fromRgba(ColorToAlphaColor(FColor)));
}

bool RegisterTextElements(TEquationFactory& factory)
{
    bool ok = factory.Add(1, &TEquationItem::CreateBlank<TEQSimpleExpression>);
    ok = factory.Add(19, &TEquationItem::CreateBlank<TEQSimpleAngle>) && ok;
    ok = factory.Add(21, &TEquationItem::CreateBlank<TEQSimpleValue>) && ok;
    return ok;
}

}  // namespace kv
