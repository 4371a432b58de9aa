/*
 * Plays a lesson scene in a real player whose time is moved by hand, then checks both the object
 * state and the rendered pixels. The fixture loads the scene and finds the document and its scroll
 * bar. The test then runs as one chain: the first screen, a flick, and a hold on the bar, each
 * step starting from the scroll position the last one left. Pictures taken along the way are
 * compared with each other, so the steps cannot be reordered freely.
 */
#include "course/course_fixture.h"
#include "course/document_objects.h"
#include "course_spots.h"
#include "documents/scene_object/dg_obj_document.h"
#include "documents/view/document_view.h"
#include "objects/interactive/scrollbar/dg_obj_scrollbar.h"
#include "sample_course/course_layout.h"
#include "scene/object/mouse_gesture_info.h"
#include "scene/player/dg_player.h"
#include "scene/render/frame_renderer.h"
#include "scene/scene/dg_scene.h"
#include "test_support.h"

#include <QFileInfo>
#include <QImage>

namespace kv::test {
namespace {

// Ids by which the embedded objects are looked up in the document's view; they have to match those
// in the memo.
constexpr int EquationId = 1, PictureId = 2;

// The reading page played by the real player on the test clock, swiped and
// scrolled where a pupil does.
struct FractionDocumentPage : TCourseFixture {
    // A failed ASSERT here keeps the test body from running, so the body can use doc and bar
    // without null checks.
    void SetUp() override
    {
        TCourseFixture::SetUp();
        player.SetDataPath(Folder());
        ASSERT_EQ(player.LoadFromFile(File(course::Lesson4Scene)), 0);
        player.SetActive(true);
        Frames(2);
        doc = dynamic_cast<TDGObjDocument*>(player.MainScene().GetObjectName(u"Doc"));
        bar = dynamic_cast<TDGObjScrollbar*>(player.MainScene().GetObjectName(u"Bar"));
        ASSERT_TRUE(doc && bar);
        ASSERT_TRUE(doc->View()) << "the document was not shown";
    }

    // The clock moves before each tick, so every tick sees a new time; Frames(60) covers 1800
    // clock units.
    void Frames(int count)
    {
        for (int i = 0; i < count; ++i) {
            clock.Advance(30);
            player.Tick();
        }
    }

    QImage Frame(const char* name)
    {
        player.Renderer().Wait();
        // One common format matters because QImage counts images of different formats as unequal,
        // whatever their pixels.
        QImage frame = player.Renderer().Picture().convertToFormat(QImage::Format_ARGB32);
        frame.save(OutputPath(QLatin1String(name)));
        return frame;
    }

    // Where an embedded object stands in the scene now.
    QRect OnScene(int id) const
    {
        // Document to scene coordinates: with the page's top at 100 and the view scrolled to 200,
        // an object at y 500 lands at 400. The result goes stale once the document scrolls.
        return EmbeddedObjectRect(*doc->View(), id)
            .translated(course::DocumentRect.topLeft() - doc->View()->Viewport());
    }

    TDGPlayer player{mixer, engine, registry, clock, TDGPlayer::TFrameTimer::Manual};
    // Both pointers are borrowed from the player's scene and are not deleted here.
    TDGObjDocument* doc = nullptr;
    TDGObjScrollbar* bar = nullptr;
};

// Pixels of a box darker than mid grey: the strokes of what is drawn there.
int Ink(const QImage& frame, const QRect& box)
{
    // QRect's bottom and right are inclusive, hence <= in the loops. The box must lie inside the
    // frame, as pixel() has no valid result outside it.
    int dark = 0;
    for (int y = box.top(); y <= box.bottom(); ++y)
        for (int x = box.left(); x <= box.right(); ++x)
            dark += qGray(frame.pixel(x, y)) < 128;
    return dark;
}

TEST_F(FractionDocumentPage, TheMemoShowsItsFractionAndPictureAndScrollsBySwipeAndBar)
{
    EXPECT_TRUE(QFileInfo(File(course::Lesson4Table)).isFile());
    EXPECT_TRUE(QFileInfo(File(course::Lesson4Memo)).isFile());
    ASSERT_EQ(EmbeddedObjects(*doc->View()), 2) << "the equation and the pie did not come with the memo";
    EXPECT_GT(doc->MaxScroll(), 0) << "the explanation fits without scrolling";
    EXPECT_TRUE(bar->Visible());
    EXPECT_EQ(bar->Max(), doc->MaxScroll());

    const QImage top = Frame("lesson4_top.png");
    const QRect fraction = OnScene(EquationId);
    ASSERT_TRUE(course::DocumentRect.contains(fraction)) << "the fraction is not on the first screen";
    // Two digits over a bar: ink in the upper half, the lower half and across.
    const QRect upper(fraction.x(), fraction.y(), fraction.width(), fraction.height() / 2);
    EXPECT_GT(Ink(top, upper), 10);
    // Integer halves: a height of 41 gives rows 0-19 and 20-39, leaving out the last row.
    EXPECT_GT(Ink(top, upper.translated(0, fraction.height() / 2)), 10);
    // Seven rows around the centre tolerate a bar slightly off the middle; a width of 40 needs
    // more than 20 dark pixels.
    EXPECT_GT(Ink(top, QRect(fraction.x(), fraction.center().y() - 3, fraction.width(), 7)), fraction.width() / 2);
    const QRect pie = OnScene(PictureId);
    ASSERT_TRUE(course::DocumentRect.contains(pie)) << "the pie is not on the first screen";
    EXPECT_GT(CountColour(top, pie, course::PieFill), pie.width() * pie.height() / 12);  // every fourth pixel

    // A flick up runs the document on by itself; the bar follows.
    TMouseGestureInfo flick;
    flick.SwipingY = true;
    flick.VelocityY = -1500;
    const QPoint middle = course::DocumentRect.center();
    // Press and release share one point, so the movement comes from the flick's velocity, not from
    // a drag.
    player.GestureDown(middle);
    player.GestureUp(middle, flick);
    // The cap of 300 ticks ends the loop if the swipe never settles; the check after it then
    // fails.
    for (int ticks = 0; doc->Swiping() && ticks < 300; ++ticks)
        Frames(1);
    EXPECT_FALSE(doc->Swiping());
    const int swiped = doc->View()->Viewport().y();
    EXPECT_GT(swiped, 0);
    EXPECT_EQ(bar->Position(), swiped);
    const QImage afterSwipe = Frame("lesson4_swiped.png");
    EXPECT_NE(afterSwipe.copy(course::DocumentRect), top.copy(course::DocumentRect));
    // The pie's rectangle still dates from before the flick, so less fill colour there means the
    // picture has moved away.
    EXPECT_LT(CountColour(afterSwipe, pie, course::PieFill), CountColour(top, pie, course::PieFill))
        << "the pie did not move up";

    // Held above its box, the bar scrolls the document back towards its start.
    const QPoint barTop(course::DocumentBarRect.center().x(), course::DocumentBarRect.top() + 4);
    player.GestureDown(barTop);
    Frames(60);
    // A default gesture carries no flick set by the test, unlike the release above.
    TMouseGestureInfo still;
    player.GestureUp(barTop, still);
    Frames(1);
    EXPECT_LT(doc->View()->Viewport().y(), swiped);
    EXPECT_EQ(bar->Position(), doc->View()->Viewport().y());
    const QImage back = Frame("lesson4_bar.png");
    EXPECT_NE(back.copy(course::DocumentRect), afterSwipe.copy(course::DocumentRect));
}

}  // namespace
}  // namespace kv::test
