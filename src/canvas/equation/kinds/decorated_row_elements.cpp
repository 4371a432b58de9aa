/*
 * Lays out and draws a row with a mark over it (arrow, hat, arc or stacked marks), some kinds with
 * a small script row at the upper right. Measure lays out the row through StartMeasure, raises the
 * top of Rect to make room for the mark, and adds the spacing at the right. Paint draws the row
 * and builds the mark from the extents Measure left, so it needs a current Measure. Mark paths are
 * device pixels and are divided by the canvas scale wherever they enter the layout.
 */
#include "canvas/equation/kinds/decorated_row_elements.h"

#include "canvas/dib_canvas.h"
#include "canvas/equation/element_layout.h"
#include "canvas/equation/equation.h"
#include "canvas/equation/equation_paint.h"
#include "canvas/symbols/stretched_glyph_paths.h"
#include "platform/field_io.h"
#include "platform/rounding.h"

#include <QTransform>
#include <algorithm>

namespace kv {

namespace {

enum { Main, Script };

// Part of a mark's height that the element rises above its row.
constexpr double MarkRise = 0.65;
constexpr float ScriptScale = 2.0f / 3.0f;
// Width of an element without rows.
constexpr double EmptyWidth = 16;
// The arrow head at the right end of an arc is turned by 40° along it.
constexpr double ArcHeadTurn = 0.6981317;

QRectF LessRight(const QRectF& r, double by)
{
    return r.adjusted(0, 0, -by, 0);
}

// Takes in row 1's right and top where they reach further.
void TakeInScript(QRectF& rect, const TEquation& row)
{
    rect.setRight(std::max(rect.right(), row.Region().right()));
    rect.setTop(std::min(rect.top(), row.Region().top()));
}

}  // namespace

// --- TEQDecoratedRow -----------------------------------------------------------

void TEQDecoratedRow::Add(std::unique_ptr<TEquationItem> item)
{
    AddToRow(GetItem(Main), std::move(item));
}

bool TEQDecoratedRow::StartMeasure(TDibCanvas& canvas)
{
    const double x = FBasePoint.x(), y = FBasePoint.y(), th = canvas.TextHeight();
    // Set before the row is looked up, so an element without rows still has an extent: 16 wide and
    // one text height, centred on the base line.
    FRect = QRectF(QPointF(x, y - th / 2), QPointF(x + EmptyWidth, y + th / 2));
    TEquation* row = GetItem(Main);
    if (!row)
        return false;
    row->SetBasePoint(FBasePoint);
    row->Invalidate(canvas);
    return true;
}

// --- TEQScriptedMark -----------------------------------------------------------

void TEQScriptedMark::SetBasePoint(QPointF point)
{
    // Only stores the point, where the base class would move the child rows to it: the row gets it
    // in StartMeasure, and the script has a place of its own that the layout works out.
    FBasePoint = point;
}

void TEQScriptedMark::Add1(std::unique_ptr<TEquationItem> item)
{
    AddToRow(GetItem(Script), std::move(item));
}

void TEQScriptedMark::Fields(TFieldIo& io)
{
    io.I32(FStyle);
    io.U8(FSuper);
    // Hands the value just read to the setter, so that a stored style meets the same limits as one
    // set by code.
    if (io.Reads())
        SetStyle(FStyle);
}

// --- TEQSimpleVectorEx ---------------------------------------------------------

void TEQSimpleVectorEx::Initialize()
{
    TEquationItem::Initialize();
    FStyle = 1;
    FSuper = 0;
    CreateChildList(2);
}

void TEQSimpleVectorEx::SetFontSize(float size)
{
    FFontSize = size;
    if (TEquation* row = GetItem(Main))
        row->SetFontSize(size);
    if (TEquation* script = GetItem(Script))
        script->SetFontSize(size * ScriptScale);
}

void TEQSimpleVectorEx::Measure(TDibCanvas& canvas)
{
    if (!StartMeasure(canvas))
        return;
    TEquation& row = *GetItem(Main);
    TEquation& script = *GetItem(Script);
    const double x = FBasePoint.x(), t = row.Region().top(), s = canvas.ScaleFactor();
    const double mw = canvas.TextWidth(u"m");
    // Only the arrow's height matters here, so a flat rectangle will do. An arrow 10 pixels high
    // at scale 2 gives 10 / 2 * 0.65 = 3.25 units.
    const double rise =
        BuildArrowPath(canvas, QRectF(QPointF(x, t), QPointF(x + EmptyWidth, t)), FStyle).boundingRect().height() /
        s * MarkRise;
    if (FSuper > 0) {
        script.Invalidate(canvas);
        // The script straddles the element's raised top. With t 20, rise 3.25 and AboveHeight 8
        // its base line is at 20.75 and its top at 12.75. AboveHeight comes from the Invalidate
        // before; the one after lays the script out at its new point.
        script.SetBasePoint(QPointF(x + std::max(double(row.Width()), mw) + DefaultCharSpace(),
                                    t - rise + script.AboveHeight() / 2));
        script.Invalidate(canvas);
    }
    FRect = row.Region().normalized();
    if (mw > FRect.width())
        FRect = QRectF(x, FRect.top(), mw, FRect.height());
    FRect.setTop(t - rise);
    if (FSuper > 0) {
        script.SetFontSize(FFontSize * ScriptScale);
        script.Invalidate(canvas);
        TakeInScript(FRect, script);
    }
    canvas.SetFontSize(FFontSize);
    FRect.setRight(FRect.right() + FSpace);
}

void TEQSimpleVectorEx::Paint(TDibCanvas& canvas)
{
    TEquation* row = GetItem(Main);
    if (!row)
        return;
    row->Draw(canvas);
    canvas.SetFontSize(FFontSize);
    QPainterPath arrow = BuildArrowPath(canvas, row->Region(), FStyle);
    // The same share of the height as in Measure, here left in device pixels; the two must agree
    // or the arrow leaves the room made for it.
    arrow.translate(0, -MarkRise * arrow.boundingRect().height());
    FillDevicePath(canvas, arrow, FColor);
    DrawRowIf(canvas, GetItem(Script), FSuper > 0);
    canvas.SetFontSize(FFontSize);
}

// --- TEQSimpleAngleEx ----------------------------------------------------------

void TEQSimpleAngleEx::Initialize()
{
    TEquationItem::Initialize();
    CreateChildList(1);
}

void TEQSimpleAngleEx::Measure(TDibCanvas& canvas)
{
    if (!StartMeasure(canvas))
        return;
    const QRectF row = GetItem(Main)->Region();
    const double h = BuildHatPath(canvas, row).boundingRect().height() / canvas.ScaleFactor();
    FRect = row;
    FRect.setTop(row.top() - MarkRise * h);
    FRect.setRight(FRect.right() + FSpace);
}

void TEQSimpleAngleEx::Paint(TDibCanvas& canvas)
{
    TEquation* row = GetItem(Main);
    if (!row)
        return;
    row->Draw(canvas);
    canvas.SetFontSize(FFontSize);
    // The hat is built on Rect with its raised top, not on the row's region, and without the
    // spacing Measure added at the right.
    FillDevicePath(canvas, BuildHatPath(canvas, LessRight(FRect, FSpace)), FColor);
}

// --- TEQSimpleArcEx ------------------------------------------------------------

void TEQSimpleArcEx::Initialize()
{
    TEquationItem::Initialize();
    FStyle = 0;
    CreateChildList(1);
}

void TEQSimpleArcEx::Fields(TFieldIo& io)
{
    io.I32(FStyle);
}

void TEQSimpleArcEx::Measure(TDibCanvas& canvas)
{
    // Read before StartMeasure, because laying out the row can leave another font size on the
    // canvas.
    const double rise = canvas.BaselineLocal() / 6;
    if (!StartMeasure(canvas))
        return;
    const QRectF row = GetItem(Main)->Region();
    FRect = row;
    FRect.setTop(row.top() - rise);
    FRect.setRight(FRect.right() + FSpace);
}

void TEQSimpleArcEx::Paint(TDibCanvas& canvas)
{
    TEquation* row = GetItem(Main);
    if (!row)
        return;
    const double s = canvas.ScaleFactor();
    const QRectF r = LessRight(FRect, FSpace);
    QRectF target(r.topLeft() * s, r.bottomRight() * s);
    target.setBottom(target.bottom() - canvas.Baseline() / 3.0);
    row->Draw(canvas);
    canvas.SetFontSize(FFontSize);
    const QPainterPath arc = BuildArcPath(canvas, target);
    StrokeDevicePath(canvas, arc, FColor, FFontSize / 200.0 * 18 * s);
    if (FStyle != 1 || arc.elementCount() < 2)
        return;
    // The head sits near the arc's right end, at its last control point.
    const QPointF p = arc.elementAt(arc.elementCount() - 2);
    const QPainterPath head = BuildArrowHeadPath(canvas);
    const QRectF hb = head.boundingRect();
    const double w = hb.right(), h = hb.bottom();
    // Applied from left to right: the head's point (w, h / 2) goes to the origin, the head turns
    // clockwise about it, and that point lands at p + (w / 2, h / 4). For a head with w 12 and h 8
    // that is p + (6, 2).
    const QTransform turn = QTransform::fromTranslate(-w, -h / 2) * QTransform().rotateRadians(ArcHeadTurn) *
        QTransform::fromTranslate(p.x() + w / 2, p.y() + h / 4);
    FillDevicePath(canvas, turn.map(head), FColor);
    QPainterPath square;
    square.addRect(QRectF(p, QSizeF(4, 4)));
    FillDevicePath(canvas, square, FColor);
}

// --- TEQSimpleValueEx ----------------------------------------------------------

void TEQSimpleValueEx::Initialize()
{
    TEquationItem::Initialize();
    FStyle = 1;
    FSuper = 0;
    CreateChildList(2);
}

void TEQSimpleValueEx::SetFontSize(float size)
{
    // The rows are not told here; ArrangeChildren passes the size on at the next layout.
    FFontSize = size;
}

void TEQSimpleValueEx::SetStyle(int32_t style)
{
    // A count from stored data is multiplied in the layout: held to its
    // range, it cannot overflow there.
    FStyle = std::clamp(style, 0, MaxStackedMarks);
}

void TEQSimpleValueEx::ArrangeChildren(TDibCanvas& canvas)
{
    TEquation* row = GetItem(Main);
    TEquation* script = GetItem(Script);
    if (!row || !script)
        return;
    row->SetFontSize(FFontSize);
    row->SetBasePoint(FBasePoint);
    row->Invalidate(canvas);
    if (FSuper > 0) {
        const double sp = DefaultCharSpace(), lift = FStyle * 2 * sp;
        script->SetFontSize(FFontSize * ScriptScale);
        script->SetBasePoint(QPointF(FBasePoint.x() + row->Width() + sp, row->Region().top() - lift + sp));
        script->Invalidate(canvas);
    }
}

void TEQSimpleValueEx::Measure(TDibCanvas& canvas)
{
    // Has to come first: it gives the row its font size, while StartMeasure only places the row
    // and lays it out.
    ArrangeChildren(canvas);
    if (!StartMeasure(canvas))
        return;
    TEquation& row = *GetItem(Main);
    const double t = row.Region().top(), s = canvas.ScaleFactor();
    FRect = row.Region();
    // The setter lets 0 through; the layout counts it as one mark, since g would otherwise be
    // negative.
    if (FStyle < 1)
        FStyle = 1;
    const double m = BuildOverMarkPath(canvas, FRect).boundingRect().height() / s;
    // Three mark heights for each mark, less one. With m 2 and style 3 this is 18 - 2 = 16, so a
    // row top at 50 becomes 34.
    const double g = 3 * m * FStyle - m;
    FRect.setTop(RoundHalfEvenF(std::min(FRect.top(), t - g)));
    if (FSuper > 0) {
        TEquation& script = *GetItem(Script);
        script.SetFontSize(FFontSize * ScriptScale);
        script.Invalidate(canvas);
        TakeInScript(FRect, script);
    }
    canvas.SetFontSize(FFontSize);
    FRect.setRight(FRect.right() + FSpace);
}

void TEQSimpleValueEx::Paint(TDibCanvas& canvas)
{
    TEquation* row = GetItem(Main);
    if (row) {
        row->Draw(canvas);
        canvas.SetFontSize(FFontSize);
        const double s = canvas.ScaleFactor();
        QPainterPath mark = BuildOverMarkPath(canvas, row->Region());
        const double h = mark.boundingRect().height();
        // The moves add up, so the first mark is already one step above where it was built. With h
        // 4 and scale 2 the step is 12 + 1 = 13 and each mark goes up 12 pixels, leaving 8 between
        // neighbours.
        const double step = std::max(RoundHalfEvenF(3 * h) + s * 0.5, s);
        for (int i = 0; i < std::min(FStyle, MaxStackedMarks); ++i) {
            mark.translate(0, -(step - 1));
            FillDevicePath(canvas, mark, FColor);
        }
        DrawRowIf(canvas, GetItem(Script), FSuper > 0);
    }
    canvas.SetFontSize(FFontSize);
}

}  // namespace kv
