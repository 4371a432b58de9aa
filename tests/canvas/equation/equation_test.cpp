#include "canvas/equation/equation.h"

#include "canvas/equation/kinds/text_elements.h"
#include "canvas/fixed_text_engine.h"

#include <gtest/gtest.h>

namespace kv {
namespace {

using test::TFixedCanvas;

std::unique_ptr<TEQSimpleExpression> Text(const QString& text)
{
    auto item = TEquationItem::Create<TEQSimpleExpression>();
    item->SetExpression(text);
    return item;
}

// A structure kind with one child row, framing it one unit wide; it records
// the canvas font size it was measured at.
class TFrameItem : public TEquationItem {
public:
    using TEquationItem::TEquationItem;
    void Initialize() override
    {
        // The base part runs first, then the list gets its one child row. Measure uses GetItem(0)
        // without a check and relies on that row.
        TEquationItem::Initialize();
        CreateChildList(1);
    }
    void Measure(TDibCanvas& canvas) override
    {
        MeasuredAt = canvas.Font().Size;
        // The child is placed before it is invalidated, because its region is computed from its
        // base point. The one-unit margin added below then puts the frame's left edge back at its
        // own base point.
        GetItem(0)->SetBasePoint(FBasePoint + QPointF(1, 0));
        GetItem(0)->Invalidate(canvas);
        FRect = GetItem(0)->Region().adjusted(-1, -1, 1, 1);
    }
    void Paint(TDibCanvas&) override {}
    float MeasuredAt = 0;
};

// Registered under ids no real kind uses, so that they can be made.
template <class T> std::unique_ptr<T> Make(int32_t typeId)
{
    // Create is given no id, so the kind has to be in the factory first. The entry is added again
    // on each call.
    EquationFactory().Add(typeId, &TEquationItem::CreateBlank<T>);
    return TEquationItem::Create<T>();
}

std::unique_ptr<TFrameItem> Frame()
{
    return Make<TFrameItem>(96);
}

// Measures inverted, as a faulty kind might.
class TInvertedItem : public TEquationItem {
public:
    using TEquationItem::TEquationItem;
    // The corners give a width of 5 - 10 = -5 and a height of 4 - 10 = -6, whatever the base point
    // is.
    void Measure(TDibCanvas&) override { FRect = QRectF(QPointF(10, 10), QPointF(5, 4)); }
    void Paint(TDibCanvas&) override {}
};

TEST(EquationRow, NewRowIsEmptyAndMeasuresOneLineSixteenWide)
{
    TFixedCanvas c;
    TEquation row;
    EXPECT_FLOAT_EQ(row.FontSize(), 12);
    EXPECT_EQ(row.Count(), 0);
    row.SetBasePoint(QPointF(5, 40));
    row.Invalidate(*c);
    EXPECT_FLOAT_EQ(row.Width(), 16);
    EXPECT_FLOAT_EQ(row.Height(), c->TextHeight());
    EXPECT_FLOAT_EQ(row.AboveHeight(), c->BaselineLocal());
    EXPECT_EQ(row.Baseline(), 24);
}

TEST(EquationRow, ElementsFollowEachOtherOnTheRowsBaseLine)
{
    TFixedCanvas c;
    TEquation row;
    row.Add(Text("ab"));
    row.Add(Text("c"));
    row.SetFontSize(12);
    row.UpdateSpacing(c->SpaceWidth());
    row.SetBasePoint(QPointF(10, 50));
    row.Invalidate(*c);
    // "ab" is 2 * 8 = 16 wide from x 10, so "c" begins at 26. With the base line at 50, both run
    // from 50 - 12 = 38 to 50 + 4 = 54.
    EXPECT_EQ(row.GetItem(0)->Rect(), QRectF(QPointF(10, 38), QPointF(26, 54)));
    EXPECT_EQ(row.GetItem(1)->Rect(), QRectF(QPointF(26, 38), QPointF(34, 54)));
    EXPECT_EQ(row.GetItem(1)->BasePoint(), QPointF(26, 50));
    EXPECT_EQ(row.Region(), QRectF(QPointF(10, 38), QPointF(34, 54)));
    EXPECT_FLOAT_EQ(row.Width(), 24);
    EXPECT_FLOAT_EQ(row.Height(), 16);
    EXPECT_FLOAT_EQ(row.AboveHeight(), 12);
    EXPECT_FLOAT_EQ(row.BelowHeight(), 4);
    EXPECT_EQ(row.BoundsRect(), row.Region());
    row.SetBoundsRect(QRectF(0, 0, 5, 5));
    EXPECT_EQ(row.BoundsRect(), QRectF(0, 0, 5, 5));
}

TEST(EquationRow, RegionCoversTheTallestElement)
{
    TFixedCanvas c;
    TEquation row;
    row.Add(Text("a"));
    auto frame = Frame();
    frame->GetItem(0)->Add(Text("b"));
    row.Add(std::move(frame));
    row.SetFontSize(12);
    row.Invalidate(*c);
    // "b" reaches from -12 to 4 around a base line at 0, and the frame adds one unit on each side.
    // Its width is likewise 8 + 2 = 10.
    EXPECT_FLOAT_EQ(row.Region().top(), -13);
    EXPECT_FLOAT_EQ(row.Region().bottom(), 5);
    EXPECT_FLOAT_EQ(row.Width(), 8 + 10);
}

TEST(EquationRow, AddAndInsertPlaceElementsAndClampIndexes)
{
    TEquation row;
    row.SetBasePoint(QPointF(3, 7));
    row.Add(nullptr);
    EXPECT_EQ(row.Count(), 0);
    row.Add(Text("a"));
    // Before a layout, an added element gets a provisional place one unit right of the row's base
    // point, 3 + 1 = 4. Invalidate later moves the first element to the base point itself.
    EXPECT_EQ(row.GetItem(0)->BasePoint(), QPointF(4, 7));
    EXPECT_EQ(row.GetItem(0)->ParentObj(), &row);
    row.Add(Text("b"));
    // Index 5 is past the two elements and goes to the end, -3 goes to the front: first, a, b,
    // end. Delete, in contrast, ignores an index outside the row.
    row.Insert(5, Text("end"));
    row.Insert(-3, Text("first"));
    ASSERT_EQ(row.Count(), 4);
    EXPECT_EQ(row.GetItem(0)->Expression(), "first");
    EXPECT_EQ(row.GetItem(3)->Expression(), "end");
    EXPECT_EQ(row.GetItem(-1), nullptr);
    EXPECT_EQ(row.GetItem(4), nullptr);
    row.Delete(-1);
    row.Delete(4);
    EXPECT_EQ(row.Count(), 4);
    EXPECT_EQ(row.IndexOf(row.GetItem(2)), 2);
    row.Delete(0);
    EXPECT_EQ(row.Count(), 3);
    EXPECT_EQ(row.IndexOf(nullptr), -1);
}

TEST(EquationItemRows, TextElementsHaveNoChildListAndGiveRowsBack)
{
    auto text = Text("x");
    auto row = std::make_unique<TEquation>();
    TEquation* kept = row.get();
    // A row comes back when the element has no list to hold it, so the caller keeps ownership. A
    // null result, as from the frame below, means that the row was taken.
    std::unique_ptr<TEquation> back = text->AddItem(std::move(row));
    EXPECT_EQ(back.get(), kept);
    EXPECT_EQ(text->Count(), 0);
    EXPECT_EQ(text->GetItem(0), nullptr);
    EXPECT_EQ(text->IndexOf(kept), -1);

    auto frame = Frame();
    EXPECT_EQ(frame->AddItem(std::move(back)), nullptr);
    // One row comes from Initialize, the other from AddItem. Deleting row 0 later moves the added
    // one down to index 0.
    EXPECT_EQ(frame->Count(), 2);
    EXPECT_EQ(frame->GetItem(1), kept);
    EXPECT_EQ(kept->ParentObj(), frame.get());
    frame->Delete(7);
    EXPECT_EQ(frame->Count(), 2);
    frame->Delete(0);
    EXPECT_EQ(frame->GetItem(0), kept);
}

TEST(EquationItemRows, SettingsWalkTheChildRowsOnlyWhenTheyChange)
{
    auto frame = Frame();
    frame->GetItem(0)->Add(Text("a"));
    frame->SetColor(0x123456);
    EXPECT_EQ(frame->GetItem(0)->GetItem(0)->Color(), 0x123456u);
    // The row gets a colour of its own so that the next call can tell a walk from no walk: a walk
    // would overwrite 0x111111.
    frame->GetItem(0)->SetColor(0x111111);
    frame->SetColor(0x123456);  // unchanged: the rows are not walked
    EXPECT_EQ(frame->GetItem(0)->Color(), 0x111111u);
    frame->SetTextColor(0xABCDEF);
    EXPECT_EQ(frame->GetItem(0)->GetItem(0)->TextColor(), 0xABCDEFu);
    frame->UpdateSpacing(3);
    EXPECT_FLOAT_EQ(frame->GetItem(0)->GetItem(0)->Spacing(), 3);
    frame->SetFontSize(20);
    EXPECT_FLOAT_EQ(frame->GetItem(0)->FontSize(), 20);
    EXPECT_FLOAT_EQ(frame->GetItem(0)->GetItem(0)->FontSize(), 20);
    frame->SetBasePoint(QPointF(4, 5));
    EXPECT_EQ(frame->GetItem(0)->BasePoint(), QPointF(4, 5));
    int calls = 0;
    // The handler is set on the frame, yet drawing the nested element raises it, so it has to be
    // passed down through the child row.
    frame->SetDrawRegionEvent([&](TEquationItem*, const QRectF&) { ++calls; });
    TFixedCanvas c;
    frame->GetItem(0)->GetItem(0)->SetExpression(" ");
    frame->GetItem(0)->GetItem(0)->Invalidate(*c);
    frame->GetItem(0)->GetItem(0)->Draw(*c);
    EXPECT_EQ(calls, 1);
}

TEST(EquationItemRows, InvalidateLeavesTheElementsOwnSizeOnTheCanvas)
{
    TFixedCanvas c;
    auto frame = Frame();
    auto small = Text("s");
    frame->GetItem(0)->Add(std::move(small));
    // The nested text has size 6 while the frame keeps 12, so a size left behind by the text would
    // show in MeasuredAt.
    frame->GetItem(0)->GetItem(0)->SetFontSize(6);
    frame->Invalidate(*c);
    EXPECT_FLOAT_EQ(frame->MeasuredAt, 12);
}

TEST(EquationItemMetrics, RectanglesThatAreInvertedMeasureNothing)
{
    TFixedCanvas c;
    auto item = Make<TInvertedItem>(95);
    item->SetBasePoint(QPointF(0, 100));
    item->Invalidate(*c);
    EXPECT_FLOAT_EQ(item->Width(), 0);
    EXPECT_FLOAT_EQ(item->Height(), 0);
    // Negative extents count as 0. The top edge still gives 100 - 10 = 90 above the base line,
    // while 4 - 100 = -96 below it becomes 0.
    EXPECT_FLOAT_EQ(item->AboveHeight(), 90);
    EXPECT_FLOAT_EQ(item->BelowHeight(), 0);
}

TEST(EquationItemMetrics, LineWidthAndCharSpaceFollowTheFontSize)
{
    // The values fit a line width of size / 20 with a floor of 1 (12 gives 0.6, raised to 1) and a
    // character space of size / 9 without a floor.
    const struct {
        float size, lineWidth, charSpace;
    } cases[] = {{12, 1, 1.3333334f}, {20, 1, 2.2222223f}, {30, 1.5f, 3.3333333f}, {0, 1, 0}};
    for (const auto& k : cases) {
        auto item = Text("a");
        item->SetFontSize(k.size);
        EXPECT_FLOAT_EQ(item->DefaultLineWidth(), k.lineWidth) << k.size;
        EXPECT_FLOAT_EQ(item->DefaultCharSpace(), k.charSpace) << k.size;
    }
}

TEST(EquationItemMetrics, NewAndReadElementsStartFromDifferentDefaults)
{
    auto made = Text("a");
    EXPECT_FLOAT_EQ(made->FontSize(), 12);
    EXPECT_FLOAT_EQ(made->Spacing(), 8);
    EXPECT_EQ(made->ItemStyle(), 1);
    auto read = EquationFactory().CreateBlank(1);
    EXPECT_FLOAT_EQ(read->FontSize(), 0);
    EXPECT_FLOAT_EQ(read->Spacing(), 0);
    EXPECT_EQ(read->ItemStyle(), 1);
}

TEST(EquationHitTest, FindsThePlainTextElementUnderThePoint)
{
    TFixedCanvas c;
    TEquation row;
    row.Add(Text("ab"));
    auto frame = Frame();
    frame->GetItem(0)->Add(Text("cd"));
    TEquationItem* inner = frame->GetItem(0)->GetItem(0);
    row.Add(std::move(frame));
    row.SetBasePoint(QPointF(0, 20));
    row.Invalidate(*c);
    // "ab" covers x 0 to 16 and the nested "cd" 17 to 33, both from y 8 to 24. So x 16.5 lies
    // inside the frame but outside its text.
    EXPECT_EQ(row.PtInExpression(QPointF(4, 15)), row.GetItem(0));
    EXPECT_EQ(row.PtInExpression(QPointF(20, 15)), inner);
    EXPECT_EQ(row.PtInExpression(QPointF(16.5, 15)), nullptr);  // the frame's own margin
    EXPECT_EQ(row.PtInExpression(QPointF(4, 60)), nullptr);
}

}  // namespace
}  // namespace kv
