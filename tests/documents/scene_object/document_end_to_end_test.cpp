// A lesson scene as a course holds one: written by our own writer, with a
// database object over a table whose memo field holds a document with an
// inline equation, shown by a document object with a scroll bar, played on
// the test clock through the real player, interpreter and renderer.

#include "documents/scene_object/document_scene.h"
#include "documents/scene_object/lesson_memo.h"
#include "scene/object/macro_list.h"
#include "test_support.h"

#include <gtest/gtest.h>

namespace kv::test {
namespace {

struct DocumentEndToEnd : TDocumentScene {};

TEST_F(DocumentEndToEnd, ALessonDocumentFromAMemoScrollsBySwipeAndBarAndItsLinkRunsTheScript)
{
    WriteTable({{LessonMemo(), mkCfText}});
    TDGObjDocument* doc = LoadDocument([this](TDGScene& scene, TDGObjDocument& d) {
        d.SetSize(240, 180);
        TDGObjScrollbar& bar = Place<TDGObjScrollbar>(scene, QStringLiteral("Bar"));
        bar.SetPosition(270, 20);
        bar.SetSize(16, 180);
        d.SetPropFromText(u"Scrollbar", u"Bar");
        d.SetCustomMacro(4, Script(QStringLiteral("RaiseString THIS $Data, $Text")));
    });
    ASSERT_TRUE(doc);
    Play();
    Frames(2);
    TDocumentView& view = *doc->View();
    ASSERT_EQ(EmbeddedObjects(view), 1);  // the equation came with the memo
    TDGObjScrollbar* bar = Obj<TDGObjScrollbar>(QStringLiteral("Bar"));
    ASSERT_TRUE(bar);
    EXPECT_TRUE(bar->Visible());
    EXPECT_EQ(bar->Max(), doc->MaxScroll());
    ExpectShownAsDrawn();
    const QImage top = Shown().copy();
    top.save(OutputPath(QStringLiteral("document_end_to_end_top.png")));

    // The link on the first line runs the scene's hyperlink script.
    ASSERT_TRUE(Down(30, 28));
    Up(30, 28);
    EXPECT_EQ(Reports, QStringList({"Doc 7 tiep"}));

    // A flick up runs the document on by itself, tick by tick; the bar follows.
    TMouseGestureInfo flick;
    flick.SwipingY = true;
    flick.VelocityY = -1500;
    ASSERT_TRUE(Down(120, 150));
    Up(120, 150, flick);
    int ticks = 0;
    while (doc->Swiping() && ticks < 200) {
        Frames(1);
        ++ticks;
    }
    EXPECT_EQ(ticks, 76);
    const int swiped = view.Viewport().y();
    EXPECT_GT(swiped, 400);
    EXPECT_EQ(bar->Position(), swiped);

    // Held below its box, the bar scrolls the document on.
    ASSERT_TRUE(Down(278, 195));
    Frames(3);
    Up(278, 195);
    Frames(1);
    EXPECT_GT(view.Viewport().y(), swiped);
    EXPECT_EQ(bar->Position(), view.Viewport().y());
    ExpectShownAsDrawn();
    const QImage scrolled = Shown().copy();
    scrolled.save(OutputPath(QStringLiteral("document_end_to_end_scrolled.png")));
    EXPECT_NE(scrolled.copy(20, 20, 240, 180), top.copy(20, 20, 240, 180));
}

}  // namespace
}  // namespace kv::test
