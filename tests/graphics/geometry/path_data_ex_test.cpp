/*
 * Checks the path class that turns SVG-style path text into a list of points and back. SetData
 * resolves relative, shorthand, quadratic and arc commands into absolute moves, lines, cubic
 * curves and closes; Data writes that list out, and ToPath and PathFrom exchange it with
 * QPainterPath. Coordinates are held to single precision, which shows in the written text. Points
 * are edited by index after parsing, so the tests also fix how entries are numbered.
 */
#include "graphics/geometry/path_data_ex.h"
#include "graphics/geometry/path_text.h"

#include <QLocale>
#include <QPainterPath>
#include <clocale>
#include <gtest/gtest.h>
#include <limits>

namespace kv {
namespace {

using K = TPathPointKind;

// The built-in round glyph that stands in for a missing symbol, as written by
// the editor that made the symbol table.
const QString RoundGlyph = QStringLiteral(
    "M81.73828125,144.7265625 C81.73828125,154.622406005859 78.2552032470703,163.05339050293 "
    "71.2890625,170.01953125 C64.3229141235352,176.98567199707 55.9244766235352,180.46875 46.09375,180.46875 "
    "C36.1979141235352,180.46875 27.7669258117676,176.98567199707 20.80078125,170.01953125 "
    "C13.8346347808838,163.05339050293 10.3515625,154.622406005859 10.3515625,144.7265625 "
    "C10.3515625,134.895843505859 13.8346347808838,126.497398376465 20.80078125,119.53125 "
    "C27.7669258117676,112.56510925293 36.1979141235352,109.08203125 46.09375,109.08203125 "
    "C55.9244766235352,109.08203125 64.3229141235352,112.56510925293 71.2890625,119.53125 "
    "C78.2552032470703,126.497398376465 81.73828125,134.895843505859 81.73828125,144.7265625 Z ");

// The check is not fatal: a failed parse is reported with its text, and the path is still
// returned, so callers that index into it assert the count first where it matters.
TPathDataEx Parsed(const QString& text)
{
    TPathDataEx path;
    EXPECT_TRUE(path.SetData(text)) << text.toStdString();
    return path;
}

TEST(PathText, NumbersInGeneralForm)
{
    struct Case {
        double value;
        const char16_t* text;
    };
    // Up to 15 significant digits are written. 123456789012345 still fits, while 1e15 needs a
    // sixteenth digit and switches to an exponent; on the small side 0.00001 stays plain and
    // 0.0000015 does not. Negative zero loses its sign.
    const Case cases[] = {
        {0, u"0"},
        {-0.0, u"0"},
        {3.5, u"3.5"},
        {-2.25, u"-2.25"},
        {100, u"100"},
        {float(0.1), u"0.100000001490116"},  // the single widened, all 15 digits
        {float(154.622406005859), u"154.622406005859"},
        {123456789012345, u"123456789012345"},
        {1e15, u"1E15"},
        {1.5e20, u"1.5E20"},
        {0.00001, u"0.00001"},
        {0.0000015, u"1.5E-6"},
        {-1e-10, u"-1E-10"},
        {0.000123, u"0.000123"},
        {std::numeric_limits<double>::infinity(), u"INF"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GeneralFloatText(c.value), QStringView(c.text)) << c.value;
}

TEST(PathText, DecimalPointWhateverTheLocale)
{
    QLocale::setDefault(QLocale(QLocale::German));
    const char* old = std::setlocale(LC_NUMERIC, nullptr);
    // Copied into a string because a later setlocale call may overwrite the buffer it returned.
    const std::string saved = old ? old : "C";
    // The locale belongs to the whole process, so it has to be put back for the tests that follow.
    // The checks in between are not fatal, so the restoring lines run even when one fails. If the
    // locale is not installed, the call changes nothing.
    std::setlocale(LC_NUMERIC, "de_DE.UTF-8");  // where installed
    TPathDataEx path = Parsed(u"M1.5,2.25 L-0.5,3"_qs);
    EXPECT_EQ(path.Data(), u"M1.5,2.25 L-0.5,3 ");
    std::setlocale(LC_NUMERIC, saved.c_str());
    QLocale::setDefault(QLocale::c());
}

TEST(PathText, MoveAndLineRoundTrip)
{
    TPathDataEx path = Parsed(u"M1,2 L3.5,4 "_qs);
    ASSERT_EQ(path.Count(), 2);
    EXPECT_EQ(path.Points(0).Kind, K::MoveTo);
    EXPECT_EQ(path.Points(0).Point, QPointF(1, 2));
    EXPECT_EQ(path.Points(1).Kind, K::LineTo);
    EXPECT_EQ(path.Points(1).Point, QPointF(3.5, 4));
    EXPECT_EQ(path.Data(), u"M1,2 L3.5,4 ");
}

TEST(PathText, GlyphTextComesBackUnchanged)
{
    TPathDataEx path = Parsed(RoundGlyph);
    // One move, eight curves and the close. The text survives because its numbers are already
    // 15-digit forms of single-precision values.
    EXPECT_EQ(path.Count(), 10);
    EXPECT_EQ(path.Points(9).Kind, K::Close);
    EXPECT_EQ(path.Data(), RoundGlyph);
}

TEST(PathText, SinglePrecisionShowsInTheText)
{
    EXPECT_EQ(Parsed(u"M0.1,0.25"_qs).Data(), u"M0.100000001490116,0.25 ");
}

TEST(PathText, CommandsAndTheirPoints)
{
    struct Case {
        const char16_t* text;
        const char16_t* data;
    };
    // Numbers need no separator where a sign or a second decimal point starts a new one, so
    // "1.5.5" reads as 1.5 and .5. A smooth curve mirrors the last control point about the current
    // point: 10,10 about 10,0 gives 10,-10. A quadratic is raised to a cubic with controls two
    // thirds of the way to its own: 30,30 gives 20,20 and 40,20. For T that control is mirrored
    // first, to 90,-30, which leads to 80,-20 and 100,-20.
    const Case cases[] = {
        {u"m10,10 l5,0 h5 v5 z", u"M10,10 L15,10 L20,10 L20,15 Z "},
        {u"M10 10 H0 V-5", u"M10,10 L0,10 L0,-5 "},
        {u"M0 0 10 0 10 10", u"M0,0 L10,0 L10,10 "},  // pairs after a move are lines
        {u"m1,1 2,2", u"M1,1 L3,3 "},
        {u"M1e2,-.5L1.5.5", u"M100,-0.5 L1.5,0.5 "},
        {u"M-1-2", u"M-1,-2 "},
        {u"M+1,+2E1", u"M1,20 "},
        {u"M0,0 C0,10 10,10 10,0", u"M0,0 C0,10 10,10 10,0 "},
        {u"M0,0 c0,10 10,10 10,0 s10,-10 10,0", u"M0,0 C0,10 10,10 10,0 C10,-10 20,-10 20,0 "},
        {u"M0,0 S5,5 10,0", u"M0,0 C0,0 5,5 10,0 "},  // no curve before: the current point
        {u"M0,0 Q30,30 60,0", u"M0,0 C20,20 40,20 60,0 "},
        {u"M0,0 Q30,30 60,0 T120,0", u"M0,0 C20,20 40,20 60,0 C80,-20 100,-20 120,0 "},
        {u"M0,0 L5,5 Z L1,1", u"M0,0 L5,5 Z L1,1 "},
        {u"M5,5 A0,3 0 0 1 9,9", u"M5,5 L9,9 "},  // zero radius: a line
        {u"M5,5 A3,3 0 0 1 5,5", u"M5,5 "},       // to its own start: nothing
        {u"", u""},
        {u"  \n", u""},
    };
    for (const Case& c : cases) {
        TPathDataEx path;
        EXPECT_TRUE(path.SetData(QStringView(c.text))) << QStringView(c.text).toString().toStdString();
        EXPECT_EQ(path.Data(), QStringView(c.data)) << QStringView(c.text).toString().toStdString();
    }
}

TEST(PathText, ArcsBecomeQuarterCurves)
{
    // The second text packs the two arc flags and the x value into "0120". Each flag is a single
    // digit, so this reads as 0, 1 and 20.
    for (const char16_t* text : {u"M0,0 A10,10 0 0,1 20,0", u"M0,0 a10 10 0 0120 0"}) {
        TPathDataEx path = Parsed(QString::fromUtf16(text));
        ASSERT_EQ(path.Count(), 3) << "a half turn in two quarters";
        EXPECT_EQ(path.Points(1).Kind, K::CurveTo);
        EXPECT_NEAR(path.Points(1).Point.x(), 10, 1e-4);
        EXPECT_NEAR(path.Points(1).Point.y(), -10, 1e-4) << "sweeping clockwise on the screen goes over the top";
        EXPECT_NEAR(path.Points(1).CtrPoint1.x(), 0, 1e-4);
        // A quarter circle of radius 10 puts its control points about 0.5523 × 10 along the
        // tangent, which points straight up at the start.
        EXPECT_NEAR(path.Points(1).CtrPoint1.y(), -5.5228, 1e-3);
        EXPECT_EQ(path.Points(2).Point, QPointF(20, 0));
    }
    // The ends are 20 apart, so the radius has to grow from 1 to 10 to reach both. With the sweep
    // flag at 0 the arc passes below, at y = 10.
    TPathDataEx small = Parsed(u"M0,0 A1,1 0 0,0 20,0"_qs);  // radius too small: scaled up
    ASSERT_EQ(small.Count(), 3);
    EXPECT_NEAR(small.Points(1).Point.y(), 10, 1e-4);
}

TEST(PathText, MalformedTextLeavesNoPoints)
{
    const char16_t* texts[] = {
        u"M1",
        u"X1,2",
        u"M1,2 L",
        u"M1,2Z3",
        u"M1e,2",
        u"1,2",
        u"M1,2 C1,2 3,4",
        u"M1e40,0",
        u"M.,1",
        u"M1,2 A1,1 0 2 0 3,3",
        u"M1,2 -",
        // Every number fits a single, the points they lead to do not, so
        // their written text ("INF") could never be read back.
        u"m3e38,0 3e38,0",
        u"M0,0 h3e38 h3e38",
        u"M0,0 A3e38,1e-45 33 0 1 1e-45,3e38",
    };
    for (const char16_t* text : texts) {
        // Starts from a path with two points, so a count of 0 proves that the failed parse cleared
        // the old content and kept nothing of what it had read.
        TPathDataEx path = Parsed(u"M0,0 L1,1"_qs);
        EXPECT_FALSE(path.SetData(QStringView(text))) << QStringView(text).toString().toStdString();
        EXPECT_EQ(path.Count(), 0) << QStringView(text).toString().toStdString();
    }
}

TEST(PathDataEx, ClosesKeepTheirIndexes)
{
    // Point i of a glyph is entry i, closes counted, so edits made for one
    // figure land on the same points in every figure after it.
    TPathDataEx path = Parsed(u"M0,0 L10,0 L10,10 Z M20,20 L30,20 Z"_qs);
    // Four entries for the first figure and three for the second. Skipping closes in the count
    // would shift the second figure by one.
    ASSERT_EQ(path.Count(), 7);
    EXPECT_EQ(path.Points(3).Kind, K::Close);
    EXPECT_EQ(path.Points(3).Point, QPointF(0, 0)) << "a close holds its figure's start";
    EXPECT_EQ(path.Points(4).Kind, K::MoveTo);
    EXPECT_EQ(path.Points(4).Point, QPointF(20, 20));
    EXPECT_EQ(path.Points(5).Point, QPointF(30, 20));
    EXPECT_EQ(path.Points(6).Kind, K::Close);
    EXPECT_EQ(path.Points(6).Point, QPointF(20, 20));
}

TEST(PathDataEx, FromAndToPainterPath)
{
    QPainterPath source;
    source.moveTo(1, 2);
    source.lineTo(3, 4);
    // QPainterPath stores a cubic as three elements, so the source has six. PathFrom folds those
    // three into one curve entry, leaving four.
    source.cubicTo(5, 6, 7, 8, 9, 10);
    source.lineTo(11, 12);
    TPathDataEx path;
    path.PathFrom(source);
    ASSERT_EQ(path.Count(), 4);
    EXPECT_EQ(path.Points(2).Kind, K::CurveTo);
    EXPECT_EQ(path.Points(2).CtrPoint1, QPointF(5, 6));
    EXPECT_EQ(path.Points(2).CtrPoint2, QPointF(7, 8));
    EXPECT_EQ(path.Points(2).Point, QPointF(9, 10));
    EXPECT_EQ(path.Points(3).Point, QPointF(11, 12));
    EXPECT_EQ(path.Data(), u"M1,2 L3,4 C5,6 7,8 9,10 L11,12 ");
    EXPECT_EQ(path.ToPath(), source);

    TPathDataEx closed = Parsed(u"M0,0 L10,0 L10,10 Z"_qs);
    const QPainterPath drawn = closed.ToPath();
    EXPECT_EQ(drawn.elementCount(), 4) << "the close draws the line back to the start";
    EXPECT_EQ(QPointF(drawn.elementAt(3)), QPointF(0, 0));
    // An empty source clears the points from the earlier call instead of adding to them.
    path.PathFrom(QPainterPath());
    EXPECT_EQ(path.Count(), 0);
}

TEST(PathDataEx, MovesTakeCurvesWithTheirControls)
{
    TPathDataEx path = Parsed(u"M0,0 C1,2 3,4 5,6 L7,8"_qs);
    // The arguments are an index and an offset. End point and both controls shift by the same 5,
    // 0, so the curve's own handles keep their place relative to its end.
    path.MoveRelPointTo(1, 5, 0);
    EXPECT_EQ(path.Points(1).CtrPoint1, QPointF(6, 2));
    EXPECT_EQ(path.Points(1).CtrPoint2, QPointF(8, 4));
    EXPECT_EQ(path.Points(1).Point, QPointF(10, 6));
    path.MoveRelPointTo(2, -1, 1);
    EXPECT_EQ(path.Points(2).Point, QPointF(6, 9));
    EXPECT_EQ(path.Points(2).CtrPoint1, QPointF()) << "a line has no controls to move";
    // Takes a target rather than an offset. The end goes from 10,6 to 20,6, and the controls
    // follow by that difference of 10, from 6,2 to 16,2 and from 8,4 to 18,4.
    path.MovePointTo(1, QPointF(20, 6));
    EXPECT_EQ(path.Points(1).Point, QPointF(20, 6));
    EXPECT_EQ(path.Points(1).CtrPoint1, QPointF(16, 2));
    EXPECT_EQ(path.Data(), u"M0,0 C16,2 18,4 20,6 L6,9 ");
}

TEST(PathDataEx, MovesOutsideTheListChangeNothing)
{
    TPathDataEx path = Parsed(u"M1,2 L3,4"_qs);
    const QString before = path.Data();
    // Valid indexes run from 0 to Count() − 1, so both neighbours of that range are tried.
    // Comparing the written text covers all points at once.
    path.MovePointTo(-1, QPointF(9, 9));
    path.MovePointTo(path.Count(), QPointF(9, 9));
    path.MoveRelPointTo(-1, 1, 1);
    path.MoveRelPointTo(2, 1, 1);
    EXPECT_EQ(path.Data(), before);
}

TEST(PathDataEx, MovesAddAtSinglePrecision)
{
    TPathDataEx path = Parsed(u"M0.1,0"_qs);
    path.MoveRelPointTo(0, 0.2f, 0);
    // The sum has to be rounded to single precision, about 0.3000000119. Adding the same two
    // singles as doubles would give about 0.3000000045 and fail here.
    EXPECT_EQ(path.Points(0).Point.x(), double(0.1f + 0.2f));
}

}  // namespace
}  // namespace kv
