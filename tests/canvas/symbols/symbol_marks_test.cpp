/*
 * Checks the marks drawn over or under equation parts: arrows, hat, brace, arc and arrow head.
 * Most start as a glyph outline from the symbol table, made at the canvas font size times the
 * scale, and are then stretched by moving single points until they span a target rectangle. The
 * target is given in canvas units and the paths come back in device pixels, so expected positions
 * are target positions times the scale, often with half a pen width of shift. The last tests cover
 * targets narrower than the glyph and outlines with too few points to stretch.
 */
#include "canvas/equation/kinds/equation_kinds_support.h"
#include "canvas/fixed_text_engine.h"
#include "canvas/symbols/glyph_path.h"
#include "canvas/symbols/stretched_glyph_paths.h"
#include "canvas/symbols/symbol_object.h"
#include "canvas/symbols/symbol_table.h"

#include <QPainter>
#include <cmath>
#include <gtest/gtest.h>

namespace kv {
namespace {

using test::TFixedCanvas;

// At 12 points and scale 2 the glyphs are made at 24 points: 0.16 pixels a unit.
constexpr double K = 0.16;
// Device pixels to one canvas unit; half of it is the shift that recurs in the expectations below.
constexpr double S = 2;
// The target, in canvas units, and as device pixels.
const QRectF Target(10, 20, 100, 8);
const QRectF Device(20, 40, 200, 16);

// The size of 24 is the canvas's 12 points times the scale of 2, so these bounds are in the same
// pixels as the built paths.
QRectF GlyphBounds(int record)
{
    return PathBounds(TSymbolObject::CreateSymbolPath(record, 24));
}

void ExpectNear(double actual, double expected, const char* what, double tolerance = 0.01)
{
    EXPECT_NEAR(actual, expected, tolerance) << what;
}

TEST(SymbolMarks, ArrowsAndTheOverMarkSpanTheTarget)
{
    TFixedCanvas c;
    struct Case {
        const char* name;
        QPainterPath path;
        int record;
    };
    const Case cases[] = {
        {"right", BuildRightArrowPath(*c, Target), 21},
        {"left", BuildLeftArrowPath(*c, Target), 22},
        {"double", BuildDoubleArrowPath(*c, Target), 23},
        {"over-mark", BuildOverMarkPath(*c, Target), 26},
    };
    for (const Case& m : cases) {
        SCOPED_TRACE(m.name);
        const QRectF b = m.path.controlPointRect();
        // Half a pixel to the right puts the strokes on pixel centres.
        ExpectNear(b.left(), Device.left() + S / 2, "left");
        ExpectNear(b.right(), Device.right() + S / 2, "right");
        ExpectNear(b.top(), Device.top(), "top");
        // Only the width is stretched; the height stays that of the glyph.
        ExpectNear(b.height(), GlyphBounds(m.record).height(), "height");
    }
}

TEST(SymbolMarks, ArrowStylesPickTheDirection)
{
    TFixedCanvas c;
    const QPainterPath right = BuildRightArrowPath(*c, Target);
    // Only 2 and 3 have a direction of their own. Any other style, negative ones too, falls back
    // to the right arrow.
    for (int32_t style : {0, 1, 4, -7})
        EXPECT_EQ(BuildArrowPath(*c, Target, style), right) << style;
    EXPECT_EQ(BuildArrowPath(*c, Target, 2), BuildLeftArrowPath(*c, Target));
    EXPECT_EQ(BuildArrowPath(*c, Target, 3), BuildDoubleArrowPath(*c, Target));
    EXPECT_NE(BuildArrowPath(*c, Target, 2), right);
}

TEST(SymbolMarks, TheHatKeepsItsShouldersAnEighthShortOfItsTips)
{
    TFixedCanvas c;
    const QPainterPath hat = BuildHatPath(*c, Target);
    const QRectF glyph = GlyphBounds(27);
    // The glyph is centred first; its tips then go to the sides.
    const double shift = Device.left() + (Device.width() - glyph.width()) / 2 - glyph.left();
    const TSymbolGlyph& hatGlyph = *FindSymbolGlyph(27);
    const auto placed = [&](int i) { return hatGlyph.Outline.Points(i).Point.x() * K + shift; };
    // The distances the two tips travel after centring: dx to the right edge, and dl to the left
    // one, negative when the glyph is narrower than the target.
    const double dx = Device.right() - placed(1), dl = Device.left() - placed(5);
    ExpectNear(hat.elementAt(1).x, Device.right() + S / 2, "right tip");
    // A shoulder travels seven eighths of its tip's way: if the tip moves 80 pixels, the shoulder
    // moves 70. This keeps the slope near the tip from being drawn out flat.
    ExpectNear(hat.elementAt(2).x, placed(2) + dx - dx / 8 + S / 2, "right shoulder");
    ExpectNear(hat.elementAt(4).x, placed(4) + dl - dl / 8 + S / 2, "left shoulder");
    ExpectNear(hat.elementAt(5).x, Device.left() + S / 2, "left tip");
    ExpectNear(hat.controlPointRect().top(), Device.top() + S / 2, "top");
}

TEST(SymbolMarks, TheBraceReachesBothSidesWithItsTipCentred)
{
    TFixedCanvas c;
    const QPainterPath brace = BuildHorzBracePath(*c, Target);
    const QRectF b = brace.controlPointRect();
    // Unlike the arrows, the brace has no sideways shift; its half unit goes downwards only.
    ExpectNear(b.left(), Device.left(), "left");
    ExpectNear(b.right(), Device.right(), "right");
    ExpectNear(b.top(), Device.top() + S / 2, "top");
    // The lowest point is the middle tip.
    QPointF tip(0, -1);
    // y grows downwards, so the largest y is the lowest point. The start value of -1 lies above
    // the whole brace and is replaced at once.
    for (int i = 0; i < brace.elementCount(); ++i)
        if (brace.elementAt(i).y > tip.y())
            tip = brace.elementAt(i);
    ExpectNear(tip.x(), Device.center().x(), "tip");
}

TEST(SymbolMarks, TheArcIsTheUpperPartOfTheInscribedEllipse)
{
    TFixedCanvas c;
    // Here the rectangle is taken as it stands, without the scale: centre (100, 50), radii 100 and
    // 50.
    const QRectF r(0, 0, 200, 100);
    const QPainterPath arc = BuildArcPath(*c, r);
    // The arc leaves out 20 degrees at each side. It starts near (6.03, 32.90), passes the top at
    // y = 0 and ends near (193.97, 32.90).
    const double a = 20 * M_PI / 180;
    const QPointF start = arc.elementAt(0);
    const QPointF end = arc.currentPosition();
    // The painter draws ellipses as curves, a few hundredths off.
    ExpectNear(start.x(), 100 - 100 * std::cos(a), "start x", 0.05);
    ExpectNear(start.y(), 50 - 50 * std::sin(a), "start y", 0.05);
    ExpectNear(end.x(), 100 + 100 * std::cos(a), "end x", 0.05);
    ExpectNear(end.y(), 50 - 50 * std::sin(a), "end y", 0.05);
    ExpectNear(arc.boundingRect().top(), 0, "top");
}

TEST(SymbolMarks, TheArrowHeadStartsAtTheOrigin)
{
    TFixedCanvas c;
    const QRectF b = BuildArrowHeadPath(*c).controlPointRect();
    EXPECT_EQ(b.topLeft(), QPointF(0, 0));
    ExpectNear(b.width(), GlyphBounds(29).width(), "width");
}

TEST(SymbolMarks, MarksFollowTheCanvasFontSize)
{
    TFixedCanvas c;
    c->SetFontSize(24);
    // 48 points: 64 pixels to the em, 0.32 a unit.
    ExpectNear(BuildOverMarkPath(*c, Target).controlPointRect().height(),
               PathBounds(TSymbolObject::CreateSymbolPath(26, 48)).height(), "height");
}

TEST(SymbolMarks, ATargetNarrowerThanTheGlyphMovesThePointsInwards)
{
    TFixedCanvas c;
    // One canvas unit is 2 pixels, from 20 to 22, so the points have to move towards each other
    // and may cross.
    const QRectF narrow(10, 20, 1, 8);
    for (int32_t style : {1, 2, 3}) {
        const QPainterPath arrow = BuildArrowPath(*c, narrow, style);
        EXPECT_FALSE(arrow.isEmpty()) << style;
        // Filling the path makes sure that the painter can cope with such a folded outline.
        c->Canvas()->fillPath(arrow, Qt::black);
    }
    const QPainterPath hat = BuildHatPath(*c, narrow);
    // The right edge is at 11 units, or 22 pixels, and the tip lands on 23 with the shift.
    ExpectNear(hat.elementAt(1).x, 2 * 11 + S / 2, "hat tip");
    c->Canvas()->fillPath(hat, Qt::black);
    c->Canvas()->fillPath(BuildHorzBracePath(*c, narrow), Qt::black);
}

TEST(SymbolMarks, OutlinesWithTooFewPointsComeBackUnstretched)
{
    // With an empty table each glyph is the fallback circle, for as long as this object lives.
    test::TScopedSymbolTable none;
    TFixedCanvas c;
    const double circle = PathBounds(FallbackSymbolGlyph().Outline).width() * K;
    // The stand-in circle has six entries: fewer than the double arrow and the brace move.
    ExpectNear(BuildDoubleArrowPath(*c, Target).controlPointRect().width(), circle, "double arrow");
    const QRectF brace = BuildHorzBracePath(*c, Target).controlPointRect();
    ExpectNear(brace.width(), circle, "brace");
    // The brace is still centred on the target, at x = 120, although its points are not moved.
    ExpectNear(brace.center().x(), Device.center().x(), "brace centred");
}

}  // namespace
}  // namespace kv
