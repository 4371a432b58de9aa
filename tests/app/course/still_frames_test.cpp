/*
 * Plays the first lesson of the sample course on a clock advanced by hand and checks how often the
 * player draws: not at all while nothing changes, once after a single change, and on each tick
 * while a zoom, a fade or a blinking caret runs. The tests let the lesson settle, run Ticks over a
 * quiet stretch or a change, and then compare the frame count, the repaint calls or the pixels.
 * Players made in one test share the fixture's clock, so time runs on from one to the next.
 */
#include "course/course_fixture.h"
#include "course_spots.h"
#include "graphics/image/dib_object.h"
#include "objects/interactive/label/dg_obj_label.h"
#include "sample_course/course_layout.h"
#include "scene/caret/dib_caret.h"
#include "scene/object/property_names.h"
#include "scene/player/dg_player.h"
#include "scene/render/frame_renderer.h"
#include "widgets/viewer/dg_viewer.h"

#include <QCoreApplication>
#include <QImage>
#include <QPainter>
#include <functional>

namespace kv::test {
namespace {

// A lesson of the sample course that stands still once its start is over:
// two pictures, two labels and a button, none of them moving by itself.
struct StillFrames : TCourseFixture {
    void Play(TDGPlayer& p)
    {
        ASSERT_EQ(p.LoadFromFile(File(course::Lesson1Scene)), 0);
        p.SetActive(true);
        // The start draws frames of its own, so they are spent here; a caller that reads
        // FramesDrawn afterwards counts only what its own change causes.
        Ticks(p, SettleTicks);
    }

    // Each round moves the clock by 30 before the tick, so 100 rounds cover 3000. Waiting for the
    // renderer means a picture read afterwards is finished, and posted events are delivered by
    // hand because no event loop runs here.
    void Ticks(TDGPlayer& p, int count)
    {
        for (int i = 0; i < count; ++i) {
            clock.Advance(30);
            p.Tick();
            p.Renderer().Wait();
            QCoreApplication::sendPostedEvents();
        }
    }

    static TDGObjBase& Object(TDGPlayer& p, const char* name)
    {
        TDGObjBase* obj = p.MainScene().GetObjectName(QString::fromLatin1(name));
        EXPECT_NE(obj, nullptr) << name;
        return *obj;
    }

    // A few ticks for the start: the first frames, the chime.
    static constexpr int SettleTicks = 5;
};

TEST_F(StillFrames, AStillLessonsTicksRecordNothingAndAskForNoPaint)
{
    TDGPlayer p(mixer, engine, registry, clock, TDGPlayer::TFrameTimer::Manual);
    Play(p);
    // A deep copy, so nothing drawn later into the renderer's picture can reach the one kept for
    // comparison.
    const QImage before = p.Renderer().Picture().copy();
    int paints = 0;
    // Set after Play, so that repaints asked for by the start are not counted.
    p.OnRepaint = [&paints](const TFrameResult&) { ++paints; };
    const int64_t drawn = p.FramesDrawn();
    Ticks(p, 100);
    EXPECT_EQ(p.FramesDrawn(), drawn);
    EXPECT_EQ(paints, 0);
    EXPECT_EQ(p.Renderer().Picture(), before);
}

TEST_F(StillFrames, WhatChangedDecidesWhetherTheNextTicksDraw)
{
    struct Case {
        const char* what;
        std::function<void(TDGPlayer&)> change;
        // 0 means the change needs no frame, 1 that it is drawn once and the ticks then skip
        // again, 3 that something keeps running and each tick draws.
        int drawnOfThree;  // of the three ticks after the change
    };
    // Finds the property's number by its name and passes both a number and a text: Opacity is set
    // with 50 and no text, Text with 0 and the new words.
    const auto set = [](TDGObjBase& obj, const char* property, double value, const QString& text = {}) {
        obj.SetValue(uint16_t(GetPropIndex(QString::fromLatin1(property))), value, text, nullptr);
    };
    const Case cases[] = {
        {"nothing", [](TDGPlayer&) {}, 0},
        {"the picture moved", [](TDGPlayer& p) { Object(p, "Picture").SetXPos(Object(p, "Picture").XPos() + 1); },
         1},
        {"a script made the picture half clear", [&](TDGPlayer& p) { set(Object(p, "Picture"), "Opacity", 50); },
         1},
        {"a script changed the explanation's text",
         [&](TDGPlayer& p) { set(Object(p, "Explanation"), "Text", 0, QStringLiteral("Một nửa")); }, 1},
        {"the picture was hidden", [](TDGPlayer& p) { Object(p, "Picture").ChangeVisible(false); }, 1},
        {"the picture object shows another picture",
         [](TDGPlayer& p) { Object(p, "Picture").ChangeDibObject(Object(p, "Background").DibObject()); }, 1},
        {"the picture's pixels were replaced",
         [](TDGPlayer& p) {
             // The object keeps the same TDibObject and only its pixels are replaced, so comparing
             // the object's picture pointer could not reveal this change, unlike in the case
             // before.
             TDibObject* picture = Object(p, "Picture").DibObject();
             QImage painted = picture->Image().copy();
             painted.fill(Qt::red);
             picture->AssignBitmap(painted);
         },
         1},
        {"the window changed its size",
         [](TDGPlayer& p) { p.SetTargetSize(QSize(course::SceneWidth * 2, course::SceneHeight * 2)); }, 1},
        {"a script asked for a redraw", [](TDGPlayer& p) { p.MainScene().SetNeedDrawNow(); }, 1},
        {"the scene zooms", [](TDGPlayer& p) { p.MainScene().SetZoom(2); }, 3},
        {"a fade", [](TDGPlayer& p) { p.MainScene().FadeIn(10, 0); }, 3},
        {"the caret blinks in the explanation",
         [](TDGPlayer& p) {
             // The label becomes the caret's owner and also takes the scene's focus.
             TDGObjBase& label = Object(p, "Explanation");
             p.MainScene().Caret().SetOwner(&label);
             p.MainScene().SetFocus(&label);
         },
         3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new player for each case, so that a zoom or fade left running by one cannot add frames
        // to the next.
        TDGPlayer p(mixer, engine, registry, clock, TDGPlayer::TFrameTimer::Manual);
        Play(p);
        Ticks(p, 2);
        const int64_t drawn = p.FramesDrawn();
        c.change(p);
        Ticks(p, 3);
        // FramesDrawn is a running total, so only its growth over the three ticks counts.
        EXPECT_EQ(p.FramesDrawn() - drawn, c.drawnOfThree);
    }
}

TEST_F(StillFrames, TheChangedPictureIsOnScreenAfterTheTicksThatSkipped)
{
    // Drawn once with the picture moved, and then from a player that drew
    // every frame of the same lesson since: the two pictures agree.
    TDGPlayer still(mixer, engine, registry, clock, TDGPlayer::TFrameTimer::Manual);
    Play(still);
    // A quiet stretch before the move, so the player is already skipping ticks when the picture
    // shifts by 40; the 20 ticks after it must keep the shifted frame.
    Ticks(still, 20);
    Object(still, "Picture").SetXPos(Object(still, "Picture").XPos() + 40);
    Ticks(still, 20);

    TDGPlayer fresh(mixer, engine, registry, clock, TDGPlayer::TFrameTimer::Manual);
    ASSERT_EQ(fresh.LoadFromFile(File(course::Lesson1Scene)), 0);
    fresh.SetActive(true);
    // Moved before the first tick, so this player never draws the picture at its old place.
    Object(fresh, "Picture").SetXPos(Object(fresh, "Picture").XPos() + 40);
    Ticks(fresh, 1);
    EXPECT_EQ(still.Renderer().Picture(), fresh.Renderer().Picture());
}

TEST_F(StillFrames, AnExposeAfterAStillStretchShowsTheLesson)
{
    TDGViewer viewer(mixer, engine, registry, clock, TDGPlayer::TFrameTimer::Manual);
    viewer.resize(course::SceneWidth, course::SceneHeight);
    ASSERT_TRUE(viewer.LoadFromFile(File(course::Lesson1Scene)));
    viewer.Play();
    Ticks(viewer.Player(), 100);
    // The whole control painted anew, as the window system asks when the
    // window comes back from under another.
    const QImage shown = viewer.grab().toImage().convertToFormat(QImage::Format_ARGB32);
    // The spots are scene points read directly as pixels, which holds only when the grab has
    // exactly the scene's size.
    ASSERT_EQ(shown.size(), QSize(course::SceneWidth, course::SceneHeight));
    for (const auto& [at, colour] : Lesson1Spots()) {
        // NearColour allows 24 per channel: against white, a channel of 231 still passes and 230
        // fails.
        const QRgb seen = shown.pixel(at);
        EXPECT_TRUE(NearColour(seen, colour))
            << "at (" << at.x() << ", " << at.y() << "): " << std::hex << seen << " for " << colour;
    }
}

}  // namespace
}  // namespace kv::test
