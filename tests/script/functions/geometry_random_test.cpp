/*
 * Tests the geometry functions against the program's own geometry routines, and the random
 * functions against draws the test controls. The fake host supplies both the view size and the
 * random numbers: "draws" is a list to use up, "always" is one draw repeated for ever, and with
 * neither set the source is fair. The random tests check properties such as range, count and
 * distinctness, since the exact numbers are free. They also require that a stuck source does not
 * keep a function running without end.
 */
#include "../formula_cases.h"

#include "graphics/geometry/geometry_routines.h"

#include <QRegularExpression>
#include <gtest/gtest.h>
#include <set>

namespace kv {
namespace {

using test::Evaluate;
using test::ExpectCases;

// Builds the expected text of a point, two lines parted by CR LF. VALUEOF can pick a coordinate
// out of this form, as the last geometry row does with "X".
QString PointText(const QPoint& p)
{
    return QStringLiteral("X=%1\r\nY=%2").arg(p.x()).arg(p.y());
}

TEST(GeometryFunctions, PointsLinesAndRectangles)
{
    test::TFakeFormulaHost scene;
    // The view is wider than the square used below, so a ray to the right ends elsewhere in each.
    // That shows which rectangle a row used: only all four extra arguments replace the view.
    scene.sceneNumbers[pnViewWidth] = 200;
    scene.sceneNumbers[pnViewHeight] = 100;
    // QRect takes a width and a height here. The ray at 90 degrees ends at X=200, the left edge
    // plus the width, not at QRect::right(), which is 199.
    const QRect view(0, 0, 200, 100), square(0, 0, 100, 100);
    // Rounding comes before the test or the measurement: 9.6 becomes 10, which is the right edge
    // and so outside. ENDLINEPOINTOFANGLE treats its start unevenly: x 50.7 is cut to 50, y 50.5
    // is rounded to the even 50, and the angle 179.6 becomes 180.
    ExpectCases(
        scene,
        {
            {"PTINRECT(10,10,0,0,10,20)", vkBoolean, 0, {}, "the right edge is outside"},
            {"PTINRECT(0,0,0,0,10,20)", vkBoolean, 1, {}, "the left and top edges are inside"},
            {"PTINRECT(9.6,0,0,0,10,20)", vkBoolean, 0, {}, "rounded to 10"},
            {"PTINRECT(1,1,0,0,10)", vkBoolean, 0, {}, "fewer than six"},
            {"PTINRECT(1,\"1\",0,0,10,20)", vkBoolean, 0, {}, "a text"},
            {"ANGLEOFLINE(0,0,10,0)", vkNumber, GetLineAngle(0, 0, 10, 0), {}, ""},
            {"ANGLEOFLINE(0,0,0.4,10.6)", vkNumber, GetLineAngle(0, 0, 0, 11), {}, "rounded"},
            {"LINELENGTH(0,0,3,4)", vkNumber, 5, {}, ""},
            {"LINELENGTH(0,0,3)", vkNumber, 0, {}, "fewer than four"},
            {"ENDLINEPOINTOFANGLE(50,50,90,0,0,100,100)", vkText, 0, PointText(RayExitPoint(90, 50, 50, square)),
             ""},
            {"ENDLINEPOINTOFANGLE(50,50,90)", vkText, 0, PointText(RayExitPoint(90, 50, 50, view)), "the view"},
            {"ENDLINEPOINTOFANGLE(50.7,50.5,179.6)", vkText, 0, PointText(RayExitPoint(180, 50, 50, view)),
             "x cut, y and the angle rounded"},
            {"ENDLINEPOINTOFANGLE(50,50,90,0,0,100)", vkText, 0, PointText(RayExitPoint(90, 50, 50, view)),
             "six arguments use the view"},
            {"ENDLINEPOINTOFANGLE(50,\"a\",90)", vkText, 0, {}, "a text"},
            {"ENDLINEPOINTOFANGLE(50,50)", vkText, 0, {}, "fewer than three"},
            {"VALUEOF(ENDLINEPOINTOFANGLE(50,50,90),\"X\")", vkNumber, 200, {}, "the text VALUEOF reads"},
        });
}

// The expected values fit from + round(draw * (to - from)). For RND(1,3) a draw of 0.2 gives 1 +
// round(0.4) = 1, 0.3 gives 1 + round(0.6) = 2, and 0.75 gives 1 + round(1.5) = 3.
TEST(RandomFunctions, RndDrawsWholeNumbersWithHalfLikelyEnds)
{
    test::TFakeFormulaHost scene;
    scene.draws = {0.2, 0.3, 0.75, 0.9};
    for (const double expected : {1, 2, 3, 3})
        EXPECT_EQ(Evaluate(scene, u"RND(1,3)").value, expected);
    // The middle number takes the draws from 0.25 to 0.75, half of them, and each end only a
    // quarter. In 10000 draws the spread of the count is about 50, so the margin of 300 is six
    // times that and a fair source practically never fails.
    int twos = 0;
    for (int i = 0; i < 10000; ++i) {
        twos += Evaluate(scene, u"RND(1,3)").value == 2;
        ASSERT_EQ(Evaluate(scene, u"RND(1,1)").value, 1);
    }
    EXPECT_NEAR(twos, 5000, 300);
    // With from above to the span is negative: 3 + round(0.1 * -2) = 3.
    scene.draws = {0.1};
    ExpectCases(scene,
                {
                    {"RND(3,1)", vkNumber, 3, {}, "from may lie above to"},
                    {"RND(1)", vkNumber, 0, {}, "a wrong count"},
                    {"RND(\"1\",3)", vkNumber, 0, {}, "a text"},
                });
}

// Reads a list such as "08,11," in which a comma follows every number, the last one too. The width
// is a minimum, because leading zeros fill shorter numbers up. The checks do not stop the test;
// the numbers are returned in any case.
std::vector<int> Numbers(const QString& text, int width)
{
    std::vector<int> numbers;
    EXPECT_TRUE(text.isEmpty() || text.endsWith(u',')) << text.toStdString();
    // The closing comma leaves an empty last piece. Without SkipEmptyParts it would be read as an
    // extra 0.
    for (const QString& part : text.split(u',', Qt::SkipEmptyParts)) {
        EXPECT_GE(part.size(), width) << text.toStdString();
        numbers.push_back(part.toInt());
    }
    return numbers;
}

// Drawing again until a new number turns up would never end with a source stuck at one draw, so
// the function has to find distinct numbers in another way.
TEST(RandomFunctions, RndNumbersAreDistinctAndAlwaysEnd)
{
    test::TFakeFormulaHost scene;
    struct Case {
        QString formula;
        int count, low, high, width, except;
    };
    // The width follows the second argument: 1 to 10 gives two digits, 12 down to 8 only one. A
    // count above what the range holds is cut, so 10 numbers from 1 to 3 become 3. Without a
    // number as fourth argument, -1 is the number left out: from -2 to 0 just -2 and 0 may come.
    const Case cases[] = {
        {"RNDNUMBERS(8,12,2)", 2, 8, 12, 2, -1},  {"RNDNUMBERS(0-2,0,2)", 2, -2, 0, 1, -1},
        {"RNDNUMBERS(1,10,3,5)", 3, 1, 10, 2, 5}, {"RNDNUMBERS(1,10,9,5)", 9, 1, 10, 2, 5},
        {"RNDNUMBERS(1,3,10)", 3, 1, 3, 1, -1},   {"RNDNUMBERS(1,100,1)", 1, 1, 100, 3, -1},
        {"RNDNUMBERS(12,8,5)", 5, 8, 12, 1, -1},  {"RNDNUMBERS(1,10,3,\"5\")", 3, 1, 10, 2, -1},
    };
    // A fair source, sources stuck at one draw, and sources that stray from [0, 1).
    for (const std::optional<double> always :
         {std::optional<double>(), std::optional<double>(0.5), std::optional<double>(0.0),
          std::optional<double>(0.99999), std::optional<double>(5.0), std::optional<double>(-3.0)}) {
        scene.always = always;
        for (const Case& c : cases) {
            SCOPED_TRACE(c.formula.toStdString() + " with draw " + std::to_string(always.value_or(-1)));
            const std::vector<int> numbers = Numbers(Evaluate(scene, c.formula).st, c.width);
            // The count has to be exact, so leaving out a number or meeting a repeated draw must
            // not shorten the list.
            ASSERT_EQ(int(numbers.size()), c.count);
            EXPECT_EQ(std::set<int>(numbers.begin(), numbers.end()).size(), numbers.size());
            for (const int n : numbers) {
                EXPECT_GE(n, c.low);
                EXPECT_LE(n, c.high);
                EXPECT_NE(n, c.except);
            }
        }
    }
    // Back to the fair source, since the last value of the loop above would otherwise stay in
    // force.
    scene.always.reset();
    // Every number ends with a comma, so counting the commas counts the numbers.
    EXPECT_EQ(Evaluate(scene, u"RNDNUMBERS(1,1000000000,1000000000)").st.count(u','), 10000)
        << "no more numbers than the cap";
    ExpectCases(scene,
                {
                    {"RNDNUMBERS(1,\"9\",2)", vkText, 0, {}, "a text"},
                    {"RNDNUMBERS(1,9)", vkText, 0, {}, "fewer than three"},
                    {"RNDNUMBERS(1,9,0)", vkText, 0, {}, "none wanted"},
                });
}

// The result must differ from the input whenever two characters differ, even if the draws never
// change. Where no exchange can change the text, the function has to return it and not search on.
TEST(RandomFunctions, ShuffleStrGivesAnotherOrderAndAlwaysEnds)
{
    test::TFakeFormulaHost scene;
    // 301 characters, over the limit of 255. The final "b" means a shuffle could change the text,
    // so getting it back unchanged shows that the limit was applied.
    const QString longText = QString(300, u'a') + u'b';
    for (const std::optional<double> always : {std::optional<double>(), std::optional<double>(0.5),
                                               std::optional<double>(0.0), std::optional<double>(-3.0)}) {
        scene.always = always;
        // In "aab" exchanging the two equal letters changes nothing, so a single blind exchange
        // would not be enough.
        for (const QString& text :
             {QStringLiteral("abc"), QStringLiteral("ab"), QStringLiteral("aab"), QStringLiteral("Hà Nội")}) {
            const QString shuffled = Evaluate(scene, QStringLiteral("SHUFFLESTR(\"%1\")").arg(text)).st;
            EXPECT_NE(shuffled, text);
            // Sorted copies are equal only if no character was lost, added or doubled.
            QString a = shuffled, b = text;
            std::sort(a.begin(), a.end());
            std::sort(b.begin(), b.end());
            EXPECT_EQ(a, b) << "the same characters";
        }
        ExpectCases(scene,
                    {
                        {"SHUFFLESTR(\"aaa\")", vkText, 0, "aaa", "no exchange can change it"},
                        {"SHUFFLESTR(\"a\")", vkText, 0, "a", ""},
                        {"SHUFFLESTR(\"\")", vkText, 0, {}, ""},
                        {"SHUFFLESTR(5)", vkText, 0, {}, "not a text"},
                        {"SHUFFLESTR(\"" + longText + "\")", vkText, 0, longText, "longer than 255"},
                    });
    }
}

}  // namespace
}  // namespace kv
