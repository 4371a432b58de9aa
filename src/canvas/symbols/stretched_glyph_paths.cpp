/*
 * Builds the outlines of marks that must span a given width. PlaceMark scales a symbol glyph and
 * aligns it with the target, a builder then moves numbered outline points to the target's sides,
 * and Finish shifts the result and turns it into a painter path. The stretches measure from the
 * placed outline, so placing has to come first and the final shift last. The arc is the exception,
 * drawn straight from its rectangle without a glyph.
 */
#include "canvas/symbols/stretched_glyph_paths.h"

#include "canvas/dib_canvas.h"
#include "canvas/symbols/glyph_path.h"
#include "canvas/symbols/symbol_object.h"

namespace kv {

namespace {

// Record numbers of the mark glyphs in the symbol table.
constexpr int RightArrowSymbol = 21;
constexpr int LeftArrowSymbol = 22;
constexpr int DoubleArrowSymbol = 23;
constexpr int OverMarkSymbol = 26;
constexpr int HatSymbol = 27;
constexpr int ArrowHeadSymbol = 29;
constexpr int HorzBraceSymbol = 38;

// Which side of the glyph's bounds meets the same side of the target, or that the two share a
// centre; the tops meet in each case.
enum class TPlace { LeftTop, RightTop, CentreTop };

// A glyph at the canvas font's size in device pixels, placed in R' = R × s.
struct TPlacedMark {
    TPathDataEx Path;
    QRectF Target;  // R'
    double Scale = 1;
};

TPlacedMark PlaceMark(TDibCanvas& canvas, const QRectF& R, int symbol, TPlace place)
{
    TPlacedMark mark;
    mark.Scale = canvas.ScaleFactor();
    mark.Target = QRectF(R.topLeft() * mark.Scale, R.bottomRight() * mark.Scale);
    mark.Path = TSymbolObject::CreateSymbolPath(symbol, float(canvas.Font().Size * mark.Scale));
    const QRectF b = PathBounds(mark.Path);
    // Bounds are matched, since an outline need not start at 0: with a target from 20 to 60 and a
    // glyph from 3 to 13, left gives 17, right 60 - 13 = 47 and centre 20 + 15 - 3 = 32.
    double x = mark.Target.left() - b.left();
    if (place == TPlace::RightTop)
        x = mark.Target.right() - b.right();
    else if (place == TPlace::CentreTop)
        x = mark.Target.left() + (mark.Target.width() - b.width()) / 2 - b.left();
    TranslatePath(mark.Path, QPointF(x, mark.Target.top() - b.top()));
    return mark;
}

// Moves entry i to an x, keeping its y.
void MovePointToX(TPathDataEx& path, qsizetype i, double x)
{
    // The move is relative, so it is given the distance still to go: 28 for an entry at 12 that
    // belongs at 40.
    path.MoveRelPointTo(i, float(x - path.Points(i).Point.x()), 0);
}

double XOf(const TPathDataEx& path, qsizetype i)
{
    return path.Points(i).Point.x();
}

// The half-pixel shift of the finished mark puts one-pixel strokes on pixel centres.
QPainterPath Finish(TPlacedMark& mark, double dx, double dy)
{
    TranslatePath(mark.Path, QPointF(dx, dy));
    return mark.Path.ToPath();
}

// Arrows and the over-mark: two points end the shaft or bar at an x.
QPainterPath StretchEnd(TDibCanvas& canvas, const QRectF& R, int symbol, TPlace place, bool toRight)
{
    // The place anchors the end that keeps its shape, and toRight names the opposite end, which
    // moves; callers must pass the two as such a pair.
    TPlacedMark mark = PlaceMark(canvas, R, symbol, place);
    if (HasPoints(mark.Path, 3)) {
        const double x = toRight ? mark.Target.right() : mark.Target.left();
        MovePointToX(mark.Path, 1, x);
        MovePointToX(mark.Path, 2, x);
    }
    // Half a canvas unit, which is half a device pixel at scale 1 and a whole one at scale 2.
    return Finish(mark, mark.Scale / 2, 0);
}

}  // namespace

QPainterPath BuildRightArrowPath(TDibCanvas& canvas, const QRectF& R)
{
    return StretchEnd(canvas, R, RightArrowSymbol, TPlace::RightTop, false);
}

QPainterPath BuildLeftArrowPath(TDibCanvas& canvas, const QRectF& R)
{
    return StretchEnd(canvas, R, LeftArrowSymbol, TPlace::LeftTop, true);
}

QPainterPath BuildDoubleArrowPath(TDibCanvas& canvas, const QRectF& R)
{
    TPlacedMark mark = PlaceMark(canvas, R, DoubleArrowSymbol, TPlace::LeftTop);
    if (HasPoints(mark.Path, 25)) {
        // Entry 5 is the one that lands on the right side; entries 0 to 11 and 24 move by the same
        // distance and keep their shape, while 12 to 23 stay as placed.
        const double dx = mark.Target.right() - XOf(mark.Path, 5);
        MovePoints(mark.Path, 0, 11, dx, 0);
        MovePoints(mark.Path, 24, 24, dx, 0);
    }
    return Finish(mark, mark.Scale / 2, 0);
}

QPainterPath BuildArrowPath(TDibCanvas& canvas, const QRectF& R, int32_t style)
{
    if (style == 2)
        return BuildLeftArrowPath(canvas, R);
    if (style == 3)
        return BuildDoubleArrowPath(canvas, R);
    return BuildRightArrowPath(canvas, R);
}

QPainterPath BuildOverMarkPath(TDibCanvas& canvas, const QRectF& R)
{
    return StretchEnd(canvas, R, OverMarkSymbol, TPlace::LeftTop, true);
}

QPainterPath BuildHatPath(TDibCanvas& canvas, const QRectF& R)
{
    TPlacedMark mark = PlaceMark(canvas, R, HatSymbol, TPlace::CentreTop);
    if (HasPoints(mark.Path, 6)) {
        // With entry 1 at 60 and the right side at 100, dx is 40: entry 1 moves by 40 and entry 2
        // by 40 - 5 = 35. The left side mirrors this with entries 5 and 4, and entries 0 and 3
        // stay in the middle.
        const double dx = mark.Target.right() - XOf(mark.Path, 1);
        MovePoints(mark.Path, 1, 1, dx, 0);
        MovePoints(mark.Path, 2, 2, dx - dx / 8, 0);
        const double dl = mark.Target.left() - XOf(mark.Path, 5);
        MovePoints(mark.Path, 4, 4, dl - dl / 8, 0);
        MovePoints(mark.Path, 5, 5, dl, 0);
    }
    return Finish(mark, mark.Scale / 2, mark.Scale / 2);
}

QPainterPath BuildArcPath(TDibCanvas&, const QRectF& R)
{
    // Angles run clockwise on the screen here and counter-clockwise in the painter.
    constexpr double Start = 200, Sweep = 140;
    QPainterPath arc;
    // Moving to the start first keeps arcTo from joining the arc to (0, 0) with a line. In painter
    // angles the arc runs from -200, the same as 160, over the top at 90 to 20.
    arc.arcMoveTo(R, -Start);
    arc.arcTo(R, -Start, -Sweep);
    return arc;
}

QPainterPath BuildArrowHeadPath(TDibCanvas& canvas)
{
    TPathDataEx head =
        TSymbolObject::CreateSymbolPath(ArrowHeadSymbol, float(canvas.Font().Size * canvas.ScaleFactor()));
    const QRectF b = PathBounds(head);
    TranslatePath(head, -b.topLeft());
    return head.ToPath();
}

QPainterPath BuildHorzBracePath(TDibCanvas& canvas, const QRectF& R)
{
    TPlacedMark mark = PlaceMark(canvas, R, HorzBraceSymbol, TPlace::CentreTop);
    if (HasPoints(mark.Path, 28)) {
        // Entries 9 and 23 land on the left and right sides, and their neighbours move with them
        // unbent. Entries 0 to 2 and 14 to 18 stay, which keeps the middle centred.
        MovePoints(mark.Path, 3, 13, mark.Target.left() - XOf(mark.Path, 9), 0);
        MovePoints(mark.Path, 19, 27, mark.Target.right() - XOf(mark.Path, 23), 0);
    }
    return Finish(mark, 0, mark.Scale / 2);
}

}  // namespace kv
