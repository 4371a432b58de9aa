// The pointer as the document object forwards it: presses, drags, the
// wheel and double clicks in view coordinates.

#include "documents/editor/editor_processor.h"
#include "documents/model/link_item.h"
#include "documents/objects/editor_objects.h"
#include "documents/objects/image_obj.h"
#include "documents/objects/object_fixture.h"
#include "documents/view/view_fixture.h"

#include <gtest/gtest.h>
#include <vector>

namespace kv {
namespace {

using test::Lines;
using test::NewView;
using test::Painted;

// The origin moves against the pointer: a rise from 150 to 149 gives 1, and one to 100 gives 150 -
// 100 = 50. Each move is measured from the press, and the origin is held to the scroll range.
TEST(DocumentViewInput, AnExternalDragScrollsByItsPixelsAndNoFurther)
{
    auto view = NewView(300, 200);
    view->SetFormatText(Lines(40));  // scrolls 0 .. 456
    // Kept at origin 0, before anything is pressed, as the picture that the overdrag at the end is
    // compared with.
    const QImage top = Painted(*view);
    view->ExternalMouseDown(10, 150);
    EXPECT_TRUE(view->IsLeftDown());
    view->ExternalMouseMove(10, 149);  // no threshold
    EXPECT_EQ(view->Viewport().y(), 1);
    view->ExternalMouseMove(10, 100);
    EXPECT_EQ(view->Viewport().y(), 50);
    EXPECT_TRUE(view->Panning());
    // A release after a fast drag leaves the view where the drag left it:
    // no momentum.
    view->ExternalMouseUp(10, 100);
    EXPECT_FALSE(view->IsLeftDown());
    EXPECT_FALSE(view->Panning());
    EXPECT_EQ(view->Viewport().y(), 50);
    view->ExternalMouseMove(10, 0);  // not pressed: nothing
    EXPECT_EQ(view->Viewport().y(), 50);

    // Pulled 500 pixels past the top, the view stops at the top and shows
    // no overscroll.
    view->ExternalMouseDown(10, 10);
    // From origin 50 the pointer goes 550 down, which would give 50 - 550 = -500; the origin is
    // held at 0.
    view->ExternalMouseMove(10, 560);
    EXPECT_EQ(view->Viewport().y(), 0);
    // The origin alone could read 0 while the text was drawn displaced, so the pixels are compared
    // too, and once more after the release.
    EXPECT_EQ(Painted(*view), top);
    view->ExternalMouseUp(10, 560);
    EXPECT_EQ(Painted(*view), top);
}

// Across, the origin is counted negative, unlike y. A view 100 high takes six 16-pixel lines a
// column, so twenty lines make four columns: 4 × 200 - 300 = 500 to scroll. The drag from 250 to
// 100 gives -150; the one to -1000 would give -1250 and is held at -500.
TEST(DocumentViewInput, AnExternalDragScrollsTheFixedColumnsAcross)
{
    auto view = NewView(300, 100);
    view->SetFormatText(Lines(20));
    view->SetFixColumnWidth(200);  // four columns, scrolls 0 .. 500
    Painted(*view);
    view->ExternalMouseDown(250, 10);
    view->ExternalMouseMove(100, 10);
    EXPECT_EQ(view->Viewport().x(), -150);
    view->ExternalMouseMove(-1000, 10);
    EXPECT_EQ(view->Viewport().x(), -500);
    view->ExternalMouseUp(-1000, 10);
    EXPECT_EQ(view->Viewport().x(), -500);
}

TEST(DocumentViewInput, APressOnALinkOrACommentTellsTheHost)
{
    auto view = NewView(300, 200);
    view->SetFormatText(Lines(3));  // "l0", "l1", "l2" at 0, 4, 8
    view->AddHyperLink(0, 1, u"next", 7);
    view->InsertComment(4, 5, 3, u"note");
    Painted(*view);
    std::vector<int> links;
    std::vector<TCommentInfo> comments;
    view->OnHyperLink = [&](const THyperTextInfo& info) { links.push_back(info.ikData); };
    view->OnCommentClick = [&](int x, int y, const TCommentInfo& info) {
        EXPECT_EQ(x, 8);
        EXPECT_EQ(y, 24);
        comments.push_back(info);
    };
    view->ExternalMouseDown(8, 8);
    EXPECT_FALSE(view->IsLeftDown());  // the link took the press
    view->ExternalMouseUp(8, 8);
    view->ExternalMouseDown(8, 24);
    view->ExternalMouseUp(8, 24);
    view->ExternalMouseDown(8, 40);  // plain text
    EXPECT_TRUE(view->IsLeftDown());
    view->ExternalMouseUp(8, 40);
    view->ExternalMouseDown(200, 8);  // right of the text: no character
    view->ExternalMouseUp(200, 8);
    // One entry for a press and its release: the link is told once, not again when the button
    // comes up.
    EXPECT_EQ(links, std::vector<int>{7});
    ASSERT_EQ(comments.size(), 1u);
    EXPECT_EQ(comments[0].ikStart, 4);
    EXPECT_EQ(comments[0].ikData, 3);
    EXPECT_EQ(comments[0].Text, u"note"_qs);
}

TEST(DocumentViewInput, TheWheelScrollsWhereThereIsSomethingToScroll)
{
    auto view = NewView(300, 100);
    view->SetFormatText(Lines(3));
    // Three lines are 48 pixels in a view of 100. False tells the caller that the wheel was not
    // used.
    EXPECT_FALSE(view->ExternalMouseWheel(-120));  // a document that fits

    view->SetFormatText(Lines(20));
    EXPECT_TRUE(view->ExternalMouseWheel(-120));
    // A negative delta goes down the text; this step of 120 moves one 16-pixel line.
    EXPECT_EQ(view->Viewport().y(), 16);
    EXPECT_TRUE(view->ExternalMouseWheel(120));
    EXPECT_EQ(view->Viewport().y(), 0);

    view->SetViewByPage(true);
    EXPECT_TRUE(view->ExternalMouseWheel(-120));
    EXPECT_EQ(view->PageIndex(), 2);
    std::vector<int> asked;
    // With this handler set, the view asks the host for the page and stays on its own. The delta
    // arrives with its sign turned: -120 from the wheel is asked as 120.
    view->OnQueryNextPage = [&](int delta) { asked.push_back(delta); };
    view->ExternalMouseWheel(-120);
    EXPECT_EQ(asked, std::vector<int>{120});  // the wheel's own step
    EXPECT_EQ(view->PageIndex(), 2);
}

TEST(DocumentViewInput, ADoubleClickSelectsTheWord)
{
    auto view = NewView(300, 200);
    // "one" takes 24 pixels from x = 5 and the space 4, which puts "two" at 33; the comma and a
    // space then put "three" at 69 .. 109, around the click at 90.
    view->SetFormatText(u"<f0>one two, three<e0:0>");  // "two" at 33 .. 57
    Painted(*view);
    int clicks = 0;
    view->OnTextClick = [&] { ++clicks; };
    view->ExternalDblClick(40, 8);
    EXPECT_EQ(view->SelStart(), 4);
    EXPECT_EQ(view->SelLength(), 3);
    // The word alone, not the mark after it.
    EXPECT_EQ(view->SelText(), u"two");
    EXPECT_EQ(clicks, 1);
    view->ExternalDblClick(90, 8);  // "three", the text's last word
    EXPECT_EQ(view->SelText(), u"three");
    view->SetEnableSelecting(false);
    view->ExternalDblClick(40, 8);
    // Still the start of "three"; had the click on "two" selected, this would be 4.
    EXPECT_EQ(view->SelStart(), 9);
}

TEST(DocumentViewInput, AViewOfNoWidthAnswersWithoutDividingByIt)
{
    auto view = NewView(300, 200);
    view->SetFormatText(Lines(3));
    view->SetSize(0, 0);
    view->SetSpacing(0);  // columns of no width, no pitch
    // Stops the test if the pitch is not zero, since the calls below would then prove nothing
    // about dividing by it.
    ASSERT_EQ(view->ColumnPitch(), 0);
    view->ExternalMouseDown(5, 5);
    view->ExternalMouseUp(5, 5);
    view->SetSelect(0, 2);
    view->SetHighlight(0, 2, true);
    int index = 0;
    EXPECT_EQ(view->HitTest(5, 5, index), hkNone);
}

// Twenty lines, then "ab", a 40 × 20 picture and "cd" on line 20.
std::unique_ptr<TDocumentView> ViewWithAPicture()
{
    auto view = test::NewView(300, 200);
    QString markup;
    for (int i = 0; i < 20; ++i)
        markup += QStringLiteral("<f0>l%1<p0:0>").arg(i);
    view->SetFormatText(markup + u"<f0>ab<j1><f0>cd<e0:0>"_qs);
    // The list takes ownership of the picture. Its number 1 is the one in the markup's <j1>, and
    // it joins after the text was set, so the view is refreshed before it is handed out.
    view->Info().eiObjects->Add(std::make_unique<TImageObj>(view->Info(), 1, TObjectInfo{}, test::Filled(40, 20)));
    view->Refresh();
    return view;
}

// With eoObjectClick the object takes the press and the view does not count the button as down;
// without it the press is the view's own, as on plain text, and OnObjClick stays silent.
TEST(DocumentViewInput, APressOnAnObjectReachesItWhereverTheViewScrolled)
{
    for (const TEditorOptions options : {TEditorOptions(eoObjectClick), TEditorOptions(0)}) {
        SCOPED_TRACE(options);
        auto view = ViewWithAPicture();
        view->SetOptions(options);
        // Twenty lines put the picture's line at y = 320, about 70 below the view's top here, so a
        // press that ignored the scroll would miss it.
        view->SetOriginY(250);
        const QImage picture = test::Painted(*view);
        TObjectItem& object = *view->Info().eiObjects->GetObject(0);
        ASSERT_TRUE(object.Showing());
        // Where the picture shows in the view.
        const TRect r = object.GetObjectRect();
        // The rectangle is relative to the object's origin, which is in document coordinates;
        // taking off the viewport's y gives the view's. Nothing is taken off x, as the view is not
        // scrolled across.
        const QPoint centre((r.Left + r.Right) / 2 + object.OriginX(),
                            (r.Top + r.Bottom) / 2 + object.OriginY() - view->Viewport().y());
        // Proves that the computed point lies on the drawn picture before it is pressed.
        EXPECT_EQ(QColor(picture.pixel(centre)), QColor(Qt::red));
        int clicks = 0;
        view->OnObjClick = [&](TObjectItem& clicked, const TObjectInfo& info) {
            EXPECT_EQ(&clicked, &object);
            EXPECT_EQ(info.oiID, 1);
            ++clicks;
        };
        view->ExternalMouseDown(float(centre.x()), float(centre.y()));
        EXPECT_EQ(clicks, options ? 1 : 0);
        EXPECT_EQ(view->IsLeftDown(), !options);
        view->ExternalMouseUp(float(centre.x()), float(centre.y()));
    }
}

}  // namespace
}  // namespace kv
