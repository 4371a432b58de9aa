/*
 * Checks how a list lays itself out, scrolls, selects, searches and sorts, by changing a
 * TYolListModel through its public methods and reading the result back. MakeList supplies a filled
 * model, and MeasuredBy replaces its row heights with chosen ones, so that places can be worked
 * out by hand. Notices to the host are read from a TRecordingHost, whose Take hands over the lines
 * gathered since the last call. The tests at the end draw the model and compare single pixels, to
 * show that changed state also reaches the picture.
 */
#include "exercises/models/list/yol_list_model.h"

#include "model_test_support.h"
#include "recording_host.h"

#include <QRandomGenerator>
#include <gtest/gtest.h>

namespace kv {
namespace {

// A list that lays out as it is filled, with the texts given.
std::unique_ptr<TYolListModel> MakeList(const QRectF& region, const QStringList& texts)
{
    auto model = std::make_unique<TYolListModel>(region);
    model->SetEnableUpdated(true);
    for (const QString& text : texts)
        model->AddItem(text);
    return model;
}

// Items whose heights the host gives: h + 4 units each.
void MeasuredBy(TYolListModel& model, int32_t h)
{
    // The callback stays in the model after this function returns, so h is captured by value.
    // UpdateControl then lays the items out with the new heights.
    model.AutoLineHeight = false;
    model.OnMeasureItem = [h](TYolListModel&, int, TYolListItem&, int32_t& height) { height = h; };
    model.UpdateControl();
}

QStringList Texts(const TYolListModel& model)
{
    QStringList texts;
    for (int i = 0; i < model.Count(); ++i)
        texts << model.GetItem(i);
    return texts;
}

TEST(ListModel, ItemHeightsFollowTheMeasuringRule)
{
    struct TCase {
        const char* why;
        QString text;
        int32_t minimum;
        int32_t measured;  // by the host; 0 for the text's own height
        int32_t height;    // -1: the text's height and 4
    };
    // A host height of 30 becomes 30 + 4 = 34. The separator is given both a minimum of 44 and a
    // host height of 30, so its 8 shows that it overrides the two.
    const TCase cases[] = {
        {"a short text is raised to the minimum", u"a"_qs, 44, 0, 44},
        {"without a minimum, the text and its pad", u"a"_qs, 0, 0, -1},
        {"the host's height and the pad", u"a"_qs, 0, 30, 34},
        {"a separator is 8 units whatever the minimum", u"---"_qs, 44, 30, 8},
        {"an empty text is 4 units and the pad", QString(), 0, 0, 8},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.why);
        auto model = MakeList(QRectF(0, 0, 300, 200), {c.text});
        model->SetMinimumHeight(c.minimum);
        if (c.measured)
            MeasuredBy(*model, c.measured);
        const TYolListItem& item = *model->GetListItem(0);
        EXPECT_EQ(item.Height, c.height < 0 ? item.TextHeight + 4 : c.height);
        if (c.height < 0) {
            EXPECT_GT(item.TextHeight, 4);
        }
    }
}

TEST(ListModel, ASingleListScrollsWithinItsHeight)
{
    // Three rows of 44 make 132 units in a region of 100, which leaves 32 to scroll. The top
    // spacing moves the third item to 98..142 without adding to that range, so the view 32..132
    // ends 10 units short of it.
    auto model = MakeList(QRectF(0, 0, 300, 100), {u"a"_qs, u"b"_qs, u"c"_qs});
    model->SetTopSpacing(10);
    test::TRecordingHost host(*model);
    EXPECT_EQ(model->MaxHeight(), 132) << "the top spacing is not counted";
    EXPECT_EQ(model->GetListItem(2)->y, 10 + 88);
    model->SetOrgY(1000);
    EXPECT_EQ(model->Origin(), QPointF(0, 32)) << "the last 10 units of the third item stay out of view";
    model->UpdateScrollbar();
    EXPECT_EQ(host.Take().last(), u"scroll 32 32 shown"_qs);
    // The origin is 32 already, so nothing moves, yet the host is told to stop. Take above emptied
    // the earlier lines, which allows an exact match.
    model->SetOrgY(32);
    EXPECT_EQ(host.Take(), QStringList{u"stop"_qs}) << "a swipe at the end is stopped";
    model->ChangeOrigin(-12);
    EXPECT_EQ(model->Origin().y(), 20);
}

TEST(ListModel, ColumnSettingsAreClamped)
{
    struct TCase {
        const char* why;
        int32_t width, spacing;
        int32_t storedWidth, storedSpacing;
    };
    const TCase cases[] = {
        {"a column at most two thirds of the region", 500, 8, 400, 8},
        {"no negative column", -5, 8, 0, 8},
        {"spacing at most 50", 100, 80, 100, 50},
        {"no negative spacing", 100, -3, 100, 0},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.why);
        TYolListModel model(QRectF(0, 0, 600, 200));
        model.SetColumnWidth(c.width);
        model.SetColumnSpacing(c.spacing);
        EXPECT_EQ(model.ColumnWidth(), c.storedWidth);
        EXPECT_EQ(model.ColumnSpacing(), c.storedSpacing);
    }
}

TEST(ListModel, ColumnsFillTheHeightAndFlowRight)
{
    // With rows of 56 + 4 = 60 units, two fit in 150 and a third would end at 180. Columns start
    // 100 + 8 = 108 apart, so the five items fall into columns 0, 0, 1, 1 and 2.
    auto model = MakeList(QRectF(0, 0, 300, 150), {u"1"_qs, u"2"_qs, u"3"_qs, u"4"_qs, u"5"_qs});
    EXPECT_EQ(model->ColumnCount(), 1) << "a single list";
    int changes = 0;
    model->OnColumnChanged = [&](TYolListModel&) { ++changes; };
    // At the default minimum of 44, five rows would take 220 units and need a second column at
    // once. Without it the short texts fit in one column until the host's heights arrive.
    model->SetMinimumHeight(0);
    model->SetColumnWidth(100);
    MeasuredBy(*model, 56);
    const int xs[] = {0, 0, 108, 108, 216};
    const int ys[] = {0, 60, 0, 60, 0};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(model->GetListItem(i)->x, xs[i]) << i;
        EXPECT_EQ(model->GetListItem(i)->y, ys[i]) << i;
    }
    EXPECT_EQ(model->ColumnCount(), 3);
    EXPECT_EQ(changes, 2) << "into columns, then from one to three";
    test::TRecordingHost host(*model);
    // Item 4 ends at 216 + 100 = 316, 16 past the region's 300. The scroll range is 3 * 108 - 300
    // = 24, since it also counts the spacing after the last column.
    model->SetItemIndex(4);
    EXPECT_EQ(model->Origin(), QPointF(16, 0)) << "the last column scrolled into view sideways";
    model->UpdateScrollbar();
    EXPECT_EQ(host.Take().last(), u"scroll 24 16 shown"_qs) << "the horizontal origin is reported";
    test::SavePicture(*model, u"list_columns"_qs);

    // An item taller than the region opens a column of its own.
    MeasuredBy(*model, 200);
    // Rows of 204 units do not fit in 150, so even the first item moves on from column 0, and the
    // five items take columns 1 to 5.
    EXPECT_EQ(model->ColumnCount(), 6) << "the first column stays empty";
    EXPECT_EQ(model->GetListItem(0)->x, 108);
}

TEST(ListModel, TheCurrentItemMovesOverEnabledItems)
{
    auto model = MakeList(QRectF(0, 0, 300, 500), {u"a"_qs, u"b"_qs, u"c"_qs, u"d"_qs});
    test::TRecordingHost host(*model);
    model->GetListItem(1)->Enabled = false;
    model->SetItemIndex(0);
    EXPECT_TRUE(model->GetSelected(0));
    EXPECT_EQ(host.Count(u"changed"_qs), 1);
    // The old selection is cleared before the disabled item is refused, so a current item need not
    // be a selected one.
    model->SetItemIndex(1);
    EXPECT_EQ(model->ItemIndex(), 0) << "a disabled item does not become current";
    EXPECT_EQ(model->SelCount(), 0) << "but the selection is gone";
    model->SetItemIndex(0, false, false);
    model->SetItemIndex(-1);
    model->SetItemIndex(0);
    model->MoveDownItem();
    EXPECT_EQ(model->ItemIndex(), 2) << "the disabled item is skipped";
    model->MoveUpItem();
    EXPECT_EQ(model->ItemIndex(), 0);
    model->MoveEndItem();
    EXPECT_EQ(model->ItemIndex(), 3);
    model->GetListItem(3)->Enabled = false;
    model->GetListItem(2)->Enabled = false;
    model->MoveHomeItem();
    model->MoveDownItem();
    EXPECT_EQ(model->ItemIndex(), 0) << "nothing enabled below";
    model->SetItemIndex(9);
    EXPECT_EQ(model->ItemIndex(), 0) << "beyond the list";
}

TEST(ListModel, ACurrentItemIsScrolledIntoViewOnly)
{
    QStringList texts;
    for (int i = 0; i < 10; ++i)
        texts << QString::number(i);
    auto model = MakeList(QRectF(0, 0, 300, 100), texts);
    // Item 5 ends at 6 * 44 = 264, so the origin moves to 264 - 100 = 164. Item 4 at 176..220 then
    // lies within the view, while item 0 lies above it and is brought in by its top edge.
    model->SetItemIndex(5);
    EXPECT_EQ(model->Origin().y(), 6 * 44 - 100) << "its bottom at the region's bottom";
    model->SetItemIndex(4);
    EXPECT_EQ(model->Origin().y(), 6 * 44 - 100) << "a visible item does not scroll";
    model->SetItemIndex(0);
    EXPECT_EQ(model->Origin().y(), 0);
}

TEST(ListModel, ShiftAndControlTapsExtendTheSelection)
{
    auto model = MakeList(QRectF(0, 0, 300, 500), {u"a"_qs, u"b"_qs, u"c"_qs, u"d"_qs, u"e"_qs});
    model->MultiSelect = true;
    model->SetItemIndex(1);
    const auto tap = [&](int i, Qt::KeyboardModifiers keys) {
        model->DoTapped(keys, 10, float(model->GetItemRect(i).center().y()));
    };
    // Shift selects from the current item to the tapped one, here 1..4. Control then drops 2,
    // leaving 1, 3 and 4, and both keys together add 0..1 to those instead of replacing them. The
    // range starts from item 1 both times because it stays current.
    tap(4, Qt::ShiftModifier);
    EXPECT_EQ(model->ItemIndex(), 1) << "the current item stays";
    EXPECT_EQ(model->SelCount(), 4);
    EXPECT_FALSE(model->GetSelected(0));
    tap(2, Qt::ControlModifier);
    EXPECT_FALSE(model->GetSelected(2)) << "control turns one item over";
    EXPECT_EQ(model->SelCount(), 3);
    tap(0, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(model->SelCount(), 4) << "the range 0..1 added";
    tap(3, Qt::NoModifier);
    EXPECT_EQ(model->SelCount(), 1);
    EXPECT_EQ(model->ItemIndex(), 3);
    model->DoTapped(Qt::NoModifier, 10, 400);
    EXPECT_EQ(model->ItemIndex(), 3) << "a tap below the items";
}

TEST(ListModel, TextReadsAndWritesLines)
{
    auto model = MakeList(QRectF(0, 0, 300, 200), {u"a"_qs, u"b"_qs, u"c"_qs});
    EXPECT_EQ(model->Text(), u"a\r\nb\r\nc"_qs);
    model->SetText(u" \t\r\n "_qs);
    EXPECT_EQ(model->Count(), 3) << "a blank text changes nothing";
    model->SetItemIndex(2);
    // A lone \r ends a line too, so two in a row leave an empty item between x and z. The break at
    // the very end adds none.
    model->SetText(u"x\r\rz\n"_qs);
    EXPECT_EQ(Texts(*model), QStringList({u"x"_qs, QString(), u"z"_qs}));
    EXPECT_EQ(model->ItemIndex(), -1);
    EXPECT_GT(model->GetListItem(2)->Height, 0) << "laid out";
}

TEST(ListModel, IndexesOutsideTheListChangeNothing)
{
    auto model = MakeList(QRectF(0, 0, 300, 200), {u"a"_qs, u"b"_qs});
    // An insert position may equal the count, which appends: with two items, 2 is accepted further
    // down and 3 is refused. For a move, 2 is already out of range.
    EXPECT_EQ(model->InsertItem(u"z"_qs, 3), nullptr);
    EXPECT_EQ(model->InsertItem(u"z"_qs, -1), nullptr);
    EXPECT_FALSE(model->MoveItem(0, 2));
    EXPECT_FALSE(model->MoveItem(-1, 0));
    model->DeleteItem(5);
    model->SetItem(2, u"z"_qs);
    model->SetItemData(7, 3);
    EXPECT_EQ(Texts(*model), QStringList({u"a"_qs, u"b"_qs}));
    EXPECT_EQ(model->GetItem(2), QString());
    EXPECT_EQ(model->GetItemData(-1), 0);
    EXPECT_FALSE(model->GetItemObject(2));
    EXPECT_EQ(model->GetListItem(2), nullptr);
    EXPECT_EQ(model->GetItemRect(2), QRectF());

    ASSERT_NE(model->InsertItemData(u"c"_qs, 7, 2), nullptr);
    EXPECT_TRUE(model->MoveItem(2, 0));
    EXPECT_EQ(Texts(*model), QStringList({u"c"_qs, u"a"_qs, u"b"_qs}));
    EXPECT_EQ(model->GetItemData(0), 7);
    EXPECT_EQ(model->GetListItem(0)->Number, 1) << "renumbered";
}

TEST(ListModel, ItemsAreFoundIgnoringCase)
{
    auto model = MakeList(QRectF(0, 0, 300, 200), {u"~Mabc"_qs, u"abc"_qs, u"Điểm"_qs});
    EXPECT_EQ(model->IndexOf(u"ABC"), 1);
    EXPECT_EQ(model->IndexOf(u"điểm"), 2);
    EXPECT_EQ(model->IndexOf(u"ab"), -1);
    EXPECT_EQ(model->SeekNear(u"ab"), 1) << "format codes count as text without UseSpecText";
    // With the option on, the leading ~M is passed over, so item 0 also begins with ab and is
    // found before item 1.
    model->UseSpecText = true;
    EXPECT_EQ(model->SeekNear(u"AB"), 0);
    EXPECT_EQ(model->SeekNear(u"abcd"), -1);
    EXPECT_EQ(model->SeekNear(u"ĐI"), 2);
}

TEST(ListModel, ScrollSeekNearScrollsOnlyForAnItemOutOfView)
{
    QStringList texts;
    for (int i = 0; i < 10; ++i)
        texts << QStringLiteral("item %1").arg(i);
    auto model = MakeList(QRectF(0, 0, 300, 100), texts);
    model->SetOrgY(1000);
    const double end = model->Origin().y();
    EXPECT_EQ(model->ScrollSeekNear(u"item 8"), 8);
    EXPECT_EQ(model->Origin().y(), end) << "partly visible";
    EXPECT_EQ(model->ScrollSeekNear(u"item 1"), 1);
    EXPECT_EQ(model->Origin().y(), 44) << "its top at the region's top";
    EXPECT_EQ(model->ScrollSeekNear(u"none"), -1);
}

TEST(ListModel, SortingMovesEachItemWhole)
{
    auto model = MakeList(QRectF(0, 0, 300, 200), {u"b"_qs, u"A"_qs, u"c"_qs});
    // The states are spread over different items so that a sort moving only the texts would show.
    // Item b takes its selection, data and current index from place 0 to 1, and A takes its
    // disabled state from 1 to 0.
    model->MultiSelect = true;
    model->SetItemIndex(0);
    model->SetSelected(2, true);
    model->GetListItem(1)->Enabled = false;
    model->SetItemData(0, 20);
    model->AutoSort();
    EXPECT_EQ(Texts(*model), QStringList({u"A"_qs, u"b"_qs, u"c"_qs}));
    EXPECT_FALSE(model->GetSelected(0));
    EXPECT_TRUE(model->GetSelected(1)) << "b keeps its selection";
    EXPECT_TRUE(model->GetSelected(2));
    EXPECT_FALSE(model->GetListItem(0)->Enabled) << "A stays disabled";
    EXPECT_TRUE(model->GetListItem(1)->Enabled);
    EXPECT_EQ(model->GetItemData(1), 20);
    EXPECT_EQ(model->ItemIndex(), 1) << "b stays current";
    EXPECT_EQ(model->GetListItem(0)->Number, 1);
}

TEST(ListModel, SortingEndsWhateverTheComparisonSays)
{
    QStringList texts;
    for (int i = 0; i < 300; ++i)
        texts << QString::number(i % 17);
    auto model = MakeList(QRectF(0, 0, 300, 200), texts);
    QRandomGenerator random(7);
    // Answers of -1, 0 or 1 at random follow no order, which std::sort must not be given. Sort
    // still has to end without losing or repeating an item. The fixed seed gives the same answers
    // on every run.
    model->Sort([&](const QString&, const QString&) { return int(random.bounded(3)) - 1; });
    QStringList sorted = Texts(*model), before = texts;
    sorted.sort();
    before.sort();
    EXPECT_EQ(sorted, before) << "every item still there once";
    model->Sort([](const QString& a, const QString& b) { return a.toInt() - b.toInt(); });
    for (int i = 1; i < model->Count(); ++i)
        EXPECT_LE(model->GetItem(i - 1).toInt(), model->GetItem(i).toInt());
}

// The colour of the pixel at (x, y) units of what the host shows.
QRgb PixelAt(const QImage& shot, float scale, double x, double y)
{
    return shot.pixel(int(x * scale), int(y * scale));
}

TEST(ListModel, PicturesShowTheSelectionAsItChanges)
{
    auto model = MakeList(QRectF(0, 0, 300, 150), {u"một"_qs, u"hai"_qs, u"ba"_qs, u"bốn"_qs});
    model->TextColor = 0x00000000;
    const float scale = model->DibCanvas().ScaleFactor();
    const QRgb bar = ColorToAlphaColor(model->HighlightBarColor);
    // Drawing once before the selection gives an unselected picture to compare with, so a stale
    // one would show in the next drawing. The probes at x 290 lie far right of the short texts.
    QImage shot = test::DrawModel(*model);
    EXPECT_NE(PixelAt(shot, scale, 290, 44 + 10), bar);
    model->SetItemIndex(1);
    shot = test::DrawModel(*model);
    EXPECT_EQ(PixelAt(shot, scale, 290, 44 + 10), bar) << "the selected item's picture drawn again";
    EXPECT_NE(PixelAt(shot, scale, 290, 10), bar);
    // Item 1 now starts at 44 - 20 = 24 in the view, so the probe at 26 meets the bar only if the
    // origin is subtracted.
    model->SetOrgY(20);
    shot = test::DrawModel(*model);
    EXPECT_EQ(PixelAt(shot, scale, 290, 44 + 2 - 20), bar) << "drawn at its place less the origin";
    test::SavePicture(*model, u"list_selected"_qs);

    // A disabled item is dimmed by DisableOpacity.
    model->SetOrgY(0);
    model->GetListItem(1)->Enabled = false;
    model->DisableOpacity = 0.3f;
    // The item is still selected, so its bar is drawn at 0.3 opacity, an alpha near 77. Half of
    // 255 leaves room above that.
    shot = test::DrawModel(*model);
    EXPECT_LT(qAlpha(PixelAt(shot, scale, 290, 44 + 10)), 0.5 * 255);
}

TEST(ListModel, IconsTakeThePlaceOfNumbers)
{
    auto model = MakeList(QRectF(0, 0, 300, 150), {u"a"_qs, u"b"_qs});
    const auto icons = test::MakeStrip(2, 16);
    // Number n picks frame n - 1. The numbers run against the order of the items, so an icon
    // chosen by place would fail, and automatic numbering is off because it would number the items
    // by place.
    model->AutoNumbering = false;
    model->SetIcons(icons.get());
    model->GetListItem(0)->Number = 2;
    model->GetListItem(1)->Number = 1;
    model->UpdateControl();
    const QImage shot = test::DrawModel(*model);
    const float scale = model->DibCanvas().ScaleFactor();
    // Frame 1 (grey 40) before the first item, frame 0 (black) before the second.
    EXPECT_EQ(PixelAt(shot, scale, 30 - 4 - 8, 22), qRgb(40, 40, 40));
    EXPECT_EQ(PixelAt(shot, scale, 30 - 4 - 8, 44 + 22), qRgb(0, 0, 0));
}

}  // namespace
}  // namespace kv
