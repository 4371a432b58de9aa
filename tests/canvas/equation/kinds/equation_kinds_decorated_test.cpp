/*
 * Checks where rows marked with a vector arrow, an angle hat, an arc or stacked bars are laid out,
 * and what ink the marks leave. AddMarked puts one marked item into a row, LayOut gives it its
 * place, and only then are its Rect and Region compared with values worked out on the fixed font.
 * Drawn runs the same steps on a canvas of its own, so that pictures of different styles can be
 * compared. Layout works in units and the picture has two pixels to a unit, hence the factor 2 in
 * the ink checks.
 */
#include "canvas/equation/kinds/decorated_row_elements.h"
#include "canvas/equation/kinds/equation_kinds_support.h"
#include "canvas/equation/kinds/script_elements.h"
#include "canvas/fixed_text_engine.h"
#include "canvas/symbols/stretched_glyph_paths.h"

#include <gtest/gtest.h>

namespace kv {
namespace {

using test::LayOut;
using test::TFixedCanvas;

constexpr double X = 10, Y = 60, Top = 48;
constexpr QRgb Red = qRgb(255, 0, 0);

// A negative style leaves the item as it was created. The row takes the item over, so the returned
// pointer is good only while the row lives.
template <class T> T* AddMarked(TEquation& row, std::unique_ptr<TEquationItem> content, int32_t style = -1)
{
    auto item = TEquationItem::Create<T>();
    item->Add(std::move(content));
    // The style call is compiled out for TEQSimpleAngleEx, so a style passed with that type is
    // ignored.
    if constexpr (!std::is_same_v<T, TEQSimpleAngleEx>)
        if (style >= 0)
            item->SetStyle(style);
    item->SetColor(0x0000FF);
    T* raw = item.get();
    row.Add(std::move(item));
    return raw;
}

// Red ink, drawn on a fresh canvas.
template <class T> QImage Drawn(const QString& text, int32_t style)
{
    TFixedCanvas c;
    TEquation row;
    AddMarked<T>(row, test::Text(text), style);
    LayOut(row, *c);
    row.Draw(*c);
    return c.Pixels();
}

TEST(EquationKindsVector, TheArrowSpansTheRowAboveIt)
{
    TFixedCanvas c;
    TEquation row;
    auto* vector = AddMarked<TEQSimpleVectorEx>(row, test::Text("AB"));
    LayOut(row, *c);
    // The path is measured in pixels, so half its height is the height in units.
    const double rise = BuildArrowPath(*c, QRectF(X, Top, 16, 0), 1).boundingRect().height() / 2 * 0.65;
    EXPECT_NEAR(vector->Rect().top(), Top - rise, 1e-4);
    EXPECT_EQ(vector->Rect().right(), X + 16 + 4);
    row.Draw(*c);
    const QRect ink = test::InkBounds(c.Pixels(), Red);
    EXPECT_NEAR(ink.left(), 2 * X + 1, 1);
    // QRect::right() is the last pixel inside the rectangle; adding 1 gives the outer edge, here
    // about 2 * 26 + 1 = 53.
    EXPECT_NEAR(ink.right() + 1, 2 * (X + 16) + 1, 1.5);
    // The arrow starts at 0.65 of its height above the row.
    EXPECT_NEAR(ink.top(), 2 * (Top - rise), 2.5);  // the barbs end in points
}

TEST(EquationKindsVector, AVectorIsAtLeastAsWideAsTheLetterM)
{
    TFixedCanvas c;
    TEquation row;
    auto narrow = TEquationItem::Create<TEQSimpleSubscript>();  // a letter at 8 points, 16/3 wide
    narrow->Add(test::Text("i"));
    auto* vector = AddMarked<TEQSimpleVectorEx>(row, std::move(narrow));
    LayOut(row, *c);
    // The row inside keeps its own 5.33 units. Only the vector around it widens to 8, which puts
    // its right edge at 10 + 8 + 4 = 22.
    EXPECT_NEAR(vector->GetItem(0)->Width(), 16.0 / 3, 1e-4);
    EXPECT_EQ(vector->Rect().left(), X);
    EXPECT_NEAR(vector->Rect().right(), X + 8 + 4, 1e-4);
}

TEST(EquationKindsVector, StylesChooseTheHeads)
{
    const QImage right = Drawn<TEQSimpleVectorEx>("AB", 1);
    // Styles 0 and 9 fall back to the picture of style 1.
    EXPECT_EQ(Drawn<TEQSimpleVectorEx>("AB", 0), right);
    EXPECT_EQ(Drawn<TEQSimpleVectorEx>("AB", 9), right);
    // Both ways the arrow has a head at its left end too: taller ink there.
    const QImage both = Drawn<TEQSimpleVectorEx>("AB", 3);
    // Pixel columns 20 to 24, where an arrow with a single head shows only its shaft.
    const QRect tail(QPoint(int(2 * X), 0), QPoint(int(2 * X) + 4, 200));
    EXPECT_GT(test::InkBounds(both, Red, tail).height(), test::InkBounds(right, Red, tail).height());
}

TEST(EquationKindsVector, ASquaredVectorHangsItsScriptAtTheArrow)
{
    TFixedCanvas c;
    TEquation row;
    auto* vector = AddMarked<TEQSimpleVectorEx>(row, test::Text("AB"));
    vector->SetSuper(1);
    vector->Add1(test::Text("2"));
    LayOut(row, *c);
    // The script stands one gap of 1.33 right of the row: 10 + 16 + 1.33 = 27.33.
    EXPECT_NEAR(vector->GetItem(1)->BasePoint().x(), X + 16 + 16.0 / 12, 1e-4);
    EXPECT_EQ(vector->Rect().right(), vector->GetItem(1)->Region().right() + 4);
}

TEST(EquationKindsAngle, TheHatRisesAboveTheRowBy065OfItsHeight)
{
    TFixedCanvas c;
    TEquation row;
    auto* angle = AddMarked<TEQSimpleAngleEx>(row, test::Text("ABC"));
    LayOut(row, *c);
    // The hat is built over the region of the row, which holds its final place only after LayOut.
    const double h = BuildHatPath(*c, angle->GetItem(0)->Region()).boundingRect().height() / 2;
    EXPECT_NEAR(angle->Rect().top(), Top - 0.65 * h, 1e-4);
    EXPECT_EQ(angle->Rect().right(), X + 24 + 4);
    row.Draw(*c);
    const QRect ink = test::InkBounds(c.Pixels(), Red);
    EXPECT_NEAR(ink.top(), 2 * angle->Rect().top() + 1, 1);
    // The tips taper to less than half a pixel at their very ends.
    EXPECT_NEAR(ink.left(), 2 * X + 1, 3);
    EXPECT_NEAR(ink.right() + 1, 2 * (X + 24) + 1, 3);
}

TEST(EquationKindsArc, TheArcRisesASixthOfTheAscentAndOnlyStyle1HasAHead)
{
    TFixedCanvas c;
    TEquation row;
    auto* arc = AddMarked<TEQSimpleArcEx>(row, test::Text("AB"));
    LayOut(row, *c);
    // A sixth of the ascent of 12 is 2, so the top moves from 48 to 46 while the bottom stays at
    // the row's 64.
    EXPECT_EQ(arc->Rect(), QRectF(QPointF(X, Top - 2), QPointF(X + 16 + 4, 64)));
    // The head adds ink at the arc's right end.
    const QImage plain = Drawn<TEQSimpleArcEx>("AB", 0), headed = Drawn<TEQSimpleArcEx>("AB", 1);
    EXPECT_EQ(Drawn<TEQSimpleArcEx>("AB", 2), plain);
    // Pixel columns 44 to 60, around the arc's right end at 2 * 26 = 52.
    const QRect end(QPoint(int(2 * (X + 12)), 0), QPoint(int(2 * (X + 20)), 200));
    EXPECT_TRUE(test::InkBounds(plain, Red).contains(test::InkBounds(plain, Red, end)));
    EXPECT_GT(test::InkBounds(headed, Red, end).height(), test::InkBounds(plain, Red, end).height());
}

TEST(EquationKindsValue, StyleStacksOverMarksOneStepApart)
{
    for (int32_t style : {1, 2, 3}) {
        const QImage pixels = Drawn<TEQSimpleValueEx>("abc", style);
        // Count the bars from the top down the middle column.
        int bars = 0;
        bool inBar = false;
        const int x = int(2 * (X + 12));
        // The scan stops at pixel 96, the top of the row, so the letters are not counted as bars.
        for (int y = 0; y < int(2 * Top); ++y) {
            const bool ink = !test::InkBounds(pixels, Red, QRect(x, y, 1, 1)).isEmpty();
            // A bar counts where ink begins after a blank pixel; marks that touched each other
            // would count as one.
            bars += ink && !inBar;
            inBar = ink;
        }
        EXPECT_EQ(bars, style);
    }
}

TEST(EquationKindsValue, AStyleBelowOneBecomesOne)
{
    TFixedCanvas c;
    TEquation row;
    auto* value = AddMarked<TEQSimpleValueEx>(row, test::Text("abc"), 0);
    LayOut(row, *c);
    EXPECT_EQ(value->Style(), 1);
    // One mark of height m rises 2m above the row, to a whole unit.
    const double m = BuildOverMarkPath(*c, value->GetItem(0)->Region()).boundingRect().height() / 2;
    // nearbyint rounds to the nearest whole number, so the top is a whole unit whatever the height
    // of the mark.
    EXPECT_EQ(value->Rect().top(), std::nearbyint(Top - 2 * m));
}

TEST(EquationKindsValue, MarksStackNoHigherThanSixteen)
{
    auto value = TEquationItem::Create<TEQSimpleValueEx>();
    // The limit is applied by the setter itself; no layout is needed to see it.
    value->SetStyle(1'000'000);
    EXPECT_EQ(value->Style(), 16);
}

TEST(EquationKindsDecorated, ElementsWithoutRowsAreSixteenWideAndALineHigh)
{
    TFixedCanvas c;
    TEquation row;
    auto vector = TEquationItem::Create<TEQSimpleVectorEx>();
    // Deleting from the back keeps index 0 valid for the second call.
    vector->Delete(1);
    vector->Delete(0);
    TEquationItem* raw = vector.get();
    row.Add(std::move(vector));
    LayOut(row, *c);
    EXPECT_EQ(raw->Rect(), QRectF(QPointF(X, Y - 8), QPointF(X + 16, Y + 8)));
    // Nothing is compared after this; drawing an element without rows just has to succeed.
    row.Draw(*c);
}

}  // namespace
}  // namespace kv
