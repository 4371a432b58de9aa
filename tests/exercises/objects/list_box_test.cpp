// The list box: its list text and picture items, the addressed item of
// scripts, taps against Enter, the wheel and page keys, column widths.
#include "exercise_scene.h"

#include "exercises/models/list/yol_list_model.h"
#include "exercises/objects/listbox/dg_obj_list_box.h"
#include "graphics/image/dib_object.h"
#include "objects/interactive/scrollbar/dg_obj_scrollbar.h"
#include "scene/keys/key_map.h"
#include "scene/object/macro_list.h"
#include "scene/object/property_names.h"

#include <QImage>

namespace kv::test {
namespace {

// Stands for a line break inside a record value, since a record keeps the whole text on one line.
const QString Esc(QChar(27));

struct TListScene : TExerciseScene {
    // A list box "List" of 200 × 80 at (20, 10), set up by more.
    TDGObjListBox& LoadList(const std::function<void(TDGObjListBox&)>& more = {})
    {
        Load([&](TDGScene& scene) {
            auto& list = Place<TDGObjListBox>(scene, QStringLiteral("List"));
            list.SetPosition(20, 10);
            list.SetSize(200, 80);
            // Called last, so the caller's settings win over the default position and size, and
            // they are in place before the scene is loaded.
            if (more)
                more(list);
        });
        TDGObjListBox* loaded = Obj<TDGObjListBox>(QStringLiteral("List"));
        EXPECT_NE(loaded, nullptr);
        return *loaded;
    }
};

TEST_F(TListScene, ARecordsTextLineGivesItsItemsAndIsWrittenBackTheSame)
{
    TDGObjListBox& list = LoadList([](TDGObjListBox& l) { l.SetText(QStringLiteral("a\r\nb\r\nc")); });
    ASSERT_EQ(list.List().Count(), 3) << PropLinesOf(list).join(u'|').toStdString();
    EXPECT_EQ(list.GetItemText(0), QStringLiteral("a"));
    EXPECT_EQ(list.GetItemText(2), QStringLiteral("c"));
    // Index 3 is one past the last item and reads as an empty text.
    EXPECT_EQ(list.GetItemText(3), QString());
    EXPECT_TRUE(PropLinesOf(list).contains(QStringLiteral("Text:a%1b%1c").arg(Esc)));
    ExpectRecordRoundTrip(list);
}

TEST_F(TListScene, PictureItemsAreThePicturesOfTheTableTheLastIncluded)
{
    // All ten pictures are 12 high, under the minimum of 44, so the row height expected below is
    // 44 and the pad of 4, not 12 and 4. The table's valid numbers are 0 to 9.
    for (int i = 0; i < 10; ++i) {
        QImage image(10 + i, 12, QImage::Format_ARGB32);
        image.fill(Qt::red);
        AddPicture(image);
    }
    TDGObjListBox& list = LoadList([](TDGObjListBox& l) {
        l.SetPropFromText(u"UseImages", u"1");
        // Of the seven entries, -1 and 10 lie outside the table and x is no number. These are
        // dropped without ending the reading, so the 8 after them still counts and four items
        // remain, in the order written.
        l.SetPropFromText(u"Images", u"2,5,9,-1,10,x,8");
    });
    ASSERT_EQ(list.List().Count(), 4);
    EXPECT_EQ(list.GetItemDataIndex(0), 2);
    EXPECT_EQ(list.GetItemDataIndex(1), 5);
    EXPECT_EQ(list.GetItemDataIndex(2), 9) << "the table's last picture";
    EXPECT_EQ(list.GetItemDataIndex(3), 8);
    Play();
    // A picture item is its picture's height, at least the minimum, and the pad.
    EXPECT_EQ(list.List().GetListItem(0)->Height, 44 + 4);
    ExpectShownAsDrawn();
}

TEST_F(TListScene, AnUnreadableIconIdMeansNoIcons)
{
    for (const char16_t* key : {u"IconID", u"TrailIconID"}) {
        // A new list for each key, so that the first key's result cannot stand in for the
        // second's.
        TDGObjListBox list;
        list.SetPropFromText(QStringView(key), u"none");
        EXPECT_EQ(key == std::u16string_view(u"IconID") ? list.IconID() : list.TrailIconID(), -1)
            << QStringView(key).toString().toStdString();
    }
}

TEST_F(TListScene, TheAddressedItemIsSetByIndexAndNoItemReadsTheDefaults)
{
    TDGObjListBox& list = LoadList([](TDGObjListBox& l) { l.SetText(QStringLiteral("a\r\nb\r\nc\r\nd")); });
    // Nothing addressed: the per-item properties read their defaults and
    // writes do nothing.
    EXPECT_EQ(Number(list, pnItemIcon), -1);
    EXPECT_EQ(Number(list, pnItemTrailIcon), -1);
    EXPECT_EQ(Number(list, pnItemEnable), 1);
    EXPECT_EQ(Number(list, pnItemIndent), list.List().Indent());
    // Made while no item is addressed, so it has no effect. The same write is repeated once item 3
    // is addressed, and only then does it land.
    Set(list, pnItemIcon, 2);
    Set(list, pnIndex, 3);
    Set(list, pnItemIcon, 2);
    Set(list, pnItemTrailIcon, 1);
    EXPECT_EQ(list.GetItemIconIndex(3), 2);
    EXPECT_EQ(list.GetItemTrailIconIndex(3), 1);
    EXPECT_EQ(list.GetItemIconIndex(9), -1);
    // The index reads back as written even though the items end at 3. Reading pnIndex therefore
    // does not prove that an item is addressed; the per-item properties fall back to their
    // defaults.
    Set(list, pnIndex, 9);
    EXPECT_EQ(Number(list, pnIndex), 9);
    EXPECT_EQ(Number(list, pnItemIcon), -1) << "out of range addresses no item";
    // An add that lays nothing out addresses the new item at index 0.
    list.AddItemData(QStringLiteral("e"), 7);
    EXPECT_EQ(Number(list, pnIndex), 0);
    EXPECT_EQ(list.GetItemDataIndex(4), 7);
    // The deleted item is the addressed one. Its address has to go with it, or later per-item
    // reads and writes would refer to an item that no longer exists.
    list.DeleteItem(4);
    EXPECT_EQ(Number(list, pnIndex), -1);
    EXPECT_EQ(list.SelItem(), nullptr);
}

TEST_F(TListScene, InsertsAddressTheNewItemAndMovesKeepIt)
{
    TDGObjListBox& list = LoadList([](TDGObjListBox& l) { l.SetText(QStringLiteral("a\r\nb\r\nc")); });
    // The list becomes a, b, b2, c, and the new item is the addressed one without any write to
    // pnIndex.
    TYolListItem* b = list.InsertItemData(QStringLiteral("b2"), 5, 2);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(list.SelItem(), b);
    EXPECT_EQ(list.GetItemText(2), QStringLiteral("b2"));
    EXPECT_EQ(list.GetItemDataIndex(2), 5);
    // Position 9 is past the end of four items: the insert returns null, adds nothing and keeps
    // the earlier address.
    EXPECT_EQ(list.InsertItem(QStringLiteral("x"), 9), nullptr);
    EXPECT_EQ(list.SelItem(), b) << "a failed insert addresses nothing new";
    EXPECT_EQ(list.List().Count(), 4);
    ASSERT_NE(list.InsertItem(QStringLiteral("first"), 0), nullptr);
    EXPECT_EQ(list.GetItemText(0), QStringLiteral("first"));
    // After the insert at the front the order is first, a, b, b2, c, so 3 addresses b2.
    Set(list, pnIndex, 3);
    ASSERT_TRUE(list.MoveItem(3, 0));
    EXPECT_EQ(list.GetItemText(0), QStringLiteral("b2"));
    // The move made the order b2, first, a, b, c. The address follows the item itself, not
    // position 3, so the icon must turn up at 0.
    Set(list, pnItemIcon, 2);
    EXPECT_EQ(list.GetItemIconIndex(0), 2) << "the addressed item moved with its place";
    // With five items the last valid target is 4, so a move to 5 is refused.
    EXPECT_FALSE(list.MoveItem(0, 5));
    // The search ignores case and accepts the beginning of a text: "B" finds b2 at 0 before it
    // gets to b at 3. No match gives -1.
    EXPECT_EQ(list.SeekNear(u"B"), 0);
    EXPECT_EQ(list.SeekNear(u"c"), 4);
    EXPECT_EQ(list.SeekNear(u"z"), -1);
    // With several selections allowed, selecting item 4 leaves item 1 selected, hence the count of
    // 2. Asking about item 9, which does not exist, gives false.
    list.List().MultiSelect = true;
    list.SetSelected(1, true);
    list.SetSelected(4, true);
    EXPECT_TRUE(list.GetSelected(4));
    EXPECT_FALSE(list.GetSelected(0));
    EXPECT_FALSE(list.GetSelected(9));
    EXPECT_EQ(list.List().SelCount(), 2);
}

TEST_F(TListScene, AnItemsObjectIsForgottenWhenTheObjectGoes)
{
    TDGObjListBox& list = LoadList();
    // Kept outside the scene so that the test decides when it is destroyed.
    auto held = std::make_unique<TDGObjListBox>();
    TYolListItem& item = list.AddItemObject(QStringLiteral("held"), TDGObjRef(held.get()));
    EXPECT_EQ(list.SelItem(), &item);
    EXPECT_EQ(list.GetItemObject(0).Get(), held.get());
    // Inserting at 0 moves the item that refers to held from 0 to 1, where the checks below look
    // for it.
    TYolListItem* other = list.InsertItemObject(QStringLiteral("other"), TDGObjRef(&list), 0);
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(list.SelItem(), other);
    // The item's reference does not keep the object alive. Once the object is destroyed the
    // reference reads null, while the item itself stays in the list and can be given another
    // object.
    held.reset();
    EXPECT_EQ(list.GetItemObject(1).Get(), nullptr);
    list.SetItemObject(1, TDGObjRef(&list));
    EXPECT_EQ(list.GetItemObject(1).Get(), &list);
    EXPECT_EQ(list.GetItemObject(5).Get(), nullptr);
}

TEST_F(TListScene, ANewListTextLeavesNoItemAddressed)
{
    TDGObjListBox& list = LoadList([](TDGObjListBox& l) { l.SetText(QStringLiteral("a\r\nb")); });
    Set(list, pnIndex, 1);
    // Both old items are replaced here, so the address of item 1 must be cleared rather than
    // passed on to whatever now stands at 1.
    Set(list, pnDataText, 0, QStringLiteral("c\r\nd\r\ne"));
    EXPECT_EQ(Number(list, pnIndex), -1);
    EXPECT_EQ(list.SelItem(), nullptr);
    // A write to the addressed item reaches none of the new items.
    Set(list, pnItemIcon, 7);
    for (int i = 0; i < 3; ++i)
        EXPECT_NE(list.GetItemIconIndex(i), 7) << i;
}

// The scene's list commands and item formulas reach the list box.
TEST_F(TListScene, TheScenesListCommandsFillSortAndClearTheList)
{
    // Starting from b, the two adds and the sort give apple, b, pear, so the first report names
    // apple with its data 3. Deleting item 0 brings b to the front for the second report. After
    // Clear the count is 0 and item 0 reads as an empty text, which leaves the third report ending
    // in a space.
    TDGObjListBox& list = LoadList([this](TDGObjListBox& l) {
        l.SetText(QStringLiteral("b"));
        l.SetMacro(msUser,
                   Script(QStringLiteral("AddItem THIS \"pear\", 7\n"
                                         "AddItem THIS \"apple\", 3\n"
                                         "Sort THIS\n"
                                         "RaiseString THIS ITEMDATA(THIS, 0), ITEMS(THIS, 0)\n"
                                         "DeleteItem THIS 0\n"
                                         "RaiseString THIS ITEMICON(THIS, 0), ITEMS(THIS, 0)\n"
                                         "Clear THIS\n"
                                         "RaiseString THIS THIS.Count, ITEMS(THIS, 0)")));
    });
    Play();
    // The test runs the user script itself; play has to be started first.
    list.Macro(msUser)->Execute(&list, msUser);
    EXPECT_EQ(Reports, (QStringList{u"List 3 apple"_qs, u"List 1 b"_qs, u"List 0 "_qs}));
    EXPECT_EQ(list.List().Count(), 0);
}

TEST_F(TListScene, ATapOnTheCurrentItemRunsNoClickScriptButEnterDoes)
{
    TDGObjListBox& list = LoadList([this](TDGObjListBox& l) {
        l.SetText(QStringLiteral("a\r\nb\r\nc"));
        // The script runs on a click only with this switched on, and reports the current item's
        // index.
        l.EnableClickEvent = true;
        l.SetMacro(msClick, Script(QStringLiteral("RaiseEvent THIS THIS.ItemIndex, 0")));
    });
    Play();
    const QRectF first = list.List().GetItemRect(0);
    ASSERT_FALSE(first.isEmpty());
    // The item's rectangle is relative to the list, while a tap is given in scene points, so the
    // list's position is added.
    const QPointF at = first.center() + QPointF(list.XPos(), list.YPos());
    // The first tap makes item 0 current and runs the script. The second hits the item that is
    // already current and adds no report.
    Tap(list, at);
    Tap(list, at);
    EXPECT_EQ(Reports, QStringList{QStringLiteral("List 0 0")});
    // Enter reaches the focused list as the viewer sends it: a typed 13.
    player.KeyPress(u'\r');
    player.KeyPress(u'\r');
    // One report from the taps and one from each of the two Enters.
    EXPECT_EQ(Reports.size(), 3);
    // Moving to another item by key runs the script too, now with index 1.
    list.KeyDown(vkDown, 0);
    EXPECT_EQ(Number(list, pnItemIndex), 1);
    EXPECT_EQ(Reports.last(), QStringLiteral("List 1 0"));
}

TEST_F(TListScene, TheWheelScrollsBySixteenAndPagesByTheHeight)
{
    TDGObjListBox& list = LoadList([](TDGObjListBox& l) {
        QStringList lines;
        // Twenty lines are far taller than the 80 of the list, so neither the page nor the wheel
        // steps below are cut short by the end of the content.
        for (int i = 0; i < 20; ++i)
            lines << QStringLiteral("line %1").arg(i);
        l.SetText(lines.join(QStringLiteral("\r\n")));
    });
    Play();
    ASSERT_GT(list.List().MaxHeight(), 200);
    // One page is the list's height, so the origin goes from 0 to 80. A wheel turn of 120 then
    // takes it back 16 to 64, and -120 returns it to 80.
    list.KeyDown(vkNext, 0);
    EXPECT_EQ(list.List().Origin().y(), 80);
    EXPECT_TRUE(list.MouseWheel(120, 30, 20));
    EXPECT_EQ(list.List().Origin().y(), 64) << "a turn away from the pupil scrolls up";
    EXPECT_TRUE(list.MouseWheel(-120, 30, 20));
    EXPECT_EQ(list.List().Origin().y(), 80);
    // The point is beyond the list's right edge, so the wheel is not taken and is left for others.
    EXPECT_FALSE(list.MouseWheel(-120, 300, 20));
    // A hidden list refuses the wheel even when the point is over it.
    list.ChangeVisible(false);
    EXPECT_FALSE(list.MouseWheel(-120, 30, 20));
}

TEST_F(TListScene, HomeAndEndOnAnEmptyListDoNothing)
{
    TDGObjListBox& list = LoadList();
    Play();
    // There is no first or last item to go to, so the current index must stay at -1 rather than
    // become 0.
    list.KeyDown(vkHome, 0);
    list.KeyDown(vkEnd, 0);
    EXPECT_EQ(list.List().ItemIndex(), -1);
    EXPECT_EQ(list.List().Count(), 0);
}

TEST_F(TListScene, AColumnWidthIsHeldToTwoThirdsOfTheList)
{
    TDGObjListBox& list = LoadList([](TDGObjListBox& l) { l.SetText(QStringLiteral("a\r\nb")); });
    // Two thirds of 200 is 133.3, held as 133, so 190 is cut down. The 50 below is under the limit
    // and is kept as given.
    Set(list, pnColWidth, 190);
    EXPECT_EQ(Number(list, pnColWidth), 133);
    Set(list, pnColWidth, 50);
    EXPECT_EQ(Number(list, pnColWidth), 50);
}

TEST_F(TListScene, ColumnsPutAPlainScrollBarBelowTheListAndTurnItHorizontal)
{
    Load([&](TDGScene& scene) {
        auto& bar = Place<TDGObjScrollbar>(scene, QStringLiteral("Bar"));
        // The bar starts upright, 16 thick and 40 long; only the thickness survives the layouts
        // below.
        bar.SetOrientation(1);
        bar.SetSize(16, 40);
        auto& list = Place<TDGObjListBox>(scene, QStringLiteral("List"));
        list.SetPosition(20, 10);
        list.SetSize(200, 80);
        list.SetScrollbarName(QStringLiteral("Bar"));
        list.SetText(QStringLiteral("a\r\nb"));
    });
    Play();
    auto& list = *Obj<TDGObjListBox>(QStringLiteral("List"));
    auto& bar = *Obj<TDGObjScrollbar>(QStringLiteral("Bar"));
    ASSERT_EQ(list.Scrollbar(), &bar);
    // A column width turns the bar to lie along the list's lower edge at y 90. It takes the list's
    // width of 200 as its length and keeps 16 as its thickness.
    Set(list, pnColWidth, 60);
    EXPECT_EQ(bar.Orientation(), 0);
    EXPECT_EQ(bar.XPos(), 20);
    EXPECT_EQ(bar.YPos(), 10 + 80);
    EXPECT_EQ(bar.Width(), 200);
    EXPECT_EQ(bar.Height(), 16);
    // Zero ends the columns. The bar stands upright again at the right edge, x 220, with the
    // list's height of 80 rather than its first length of 40.
    Set(list, pnColWidth, 0);
    EXPECT_EQ(bar.Orientation(), 1);
    EXPECT_EQ(bar.XPos(), 20 + 200);
    EXPECT_EQ(bar.YPos(), 10);
    EXPECT_EQ(bar.Width(), 16);
    EXPECT_EQ(bar.Height(), 80);
}

TEST_F(TListScene, ACloneKeepsTheLookButNotTheItems)
{
    TDGObjListBox& list = LoadList([](TDGObjListBox& l) {
        l.SetText(QStringLiteral("a\r\nb"));
        l.SetPropFromText(u"Indent", u"12");
        l.SetPropFromText(u"IconID", u"3");
    });
    TDGObjListBox copy;
    // The copy has never been in a scene, so everything it shows below comes from CopyFrom or from
    // its own construction.
    copy.CopyFrom(list);
    EXPECT_EQ(copy.Style(), 39);
    EXPECT_EQ(copy.List().Indent(), 12);
    EXPECT_EQ(copy.IconID(), 3);
    EXPECT_EQ(copy.List().Count(), 0);
    // The opacity for the disabled look is not carried over: the source reads 1 while the copy
    // reads 0.3.
    EXPECT_FLOAT_EQ(copy.List().DisableOpacity, 0.3f);
    EXPECT_FLOAT_EQ(list.List().DisableOpacity, 1.0f);
}

}  // namespace
}  // namespace kv::test
