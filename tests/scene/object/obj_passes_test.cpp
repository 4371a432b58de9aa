/*
 * Takes single objects through the turns a scene gives them: the start of play, the draw turn, the
 * action turn and motion along a path. Small subclasses count calls, change the canvas or offer a
 * path, and the fake scene records the scripts that ran. Path points do not include the scene's
 * scroll, which is added when an object is placed on one. The last test covers how an object
 * takes, keeps and loses a picture and its id.
 */
#include "fake_scene.h"
#include "graphics/draw/dib_context.h"
#include "recording_object.h"
#include "scene/object/property_names.h"
#include "scene/path/path_object.h"

#include <QPainter>
#include <QTransform>
#include <gtest/gtest.h>

namespace kv {
namespace {

using test::Picture;
using test::TFakeScene;
using test::TRecordingObject;

// A kind that notes its per-tick step, its drawing and when it lets its picture go.
class TCountingObject : public TRecordingObject {
public:
    // Counts without calling the base, so what an action test sees beyond the count comes from
    // ActionStep itself.
    void Action(TDGDibContext&) override { ++Actions; }
    void Draw(TDGDibContext& context) override
    {
        ++Draws;
        TRecordingObject::Draw(context);
    }
    // Counts only, so the object keeps its picture even when asked to let it go.
    void ReleaseResource() override { ++Releases; }
    int Actions = 0;
    int Draws = 0;
    int Releases = 0;
};

std::vector<uint8_t> Styles(const TFakeScene& scene)
{
    std::vector<uint8_t> styles;
    for (const TRawMacroRun& run : scene.Runs)
        styles.push_back(run.Style);
    return styles;
}

TEST(ObjPasses, TheDrawTurnCullsByTheView)
{
    struct Case {
        const char* name;
        uint8_t kind;
        TRectF place;
        bool visible;
        bool drawn;
        int releases;
    };
    // A view test skips the draw turn and both of its scripts, but kinds 36 and 57 get their turn
    // wherever they stand. Only kind 1 is told to release its picture when out of view; being
    // hidden or fully transparent releases nothing, and opacity 0 does not even stop the drawing.
    const Case cases[] = {
        {"in view", 2, {10, 10, 50, 50}, true, true, 0},
        {"at opacity 0 still", 2, {10, 10, 50, 50}, true, true, 0},
        {"outside the view", 2, {700, 10, 750, 50}, true, false, 0},
        {"a plain picture outside lets its picture go", 1, {700, 10, 750, 50}, true, false, 1},
        {"a group outside", 36, {700, 10, 750, 50}, true, true, 0},
        {"a scroll box outside", 57, {-300, -300, -100, -100}, true, true, 0},
        {"hidden", 2, {10, 10, 50, 50}, false, false, 0},
    };
    for (const Case& c : cases) {
        TFakeScene scene;
        auto* o = scene.Add<TCountingObject>(QStringLiteral("Ball"));
        o->SetStyle(c.kind);
        o->SetPosition(c.place.Left, c.place.Top);
        o->SetSize(int(c.place.Width()), int(c.place.Height()));
        // The row is known by its name alone, as Case has no field for opacity, so the two texts
        // have to stay the same.
        if (std::string(c.name) == "at opacity 0 still")
            o->ChangeTransparent(0);
        o->ChangeVisible(c.visible);
        scene.SetScript(*o, msBeforeDraw, QStringLiteral("Before"));
        scene.SetScript(*o, msDraw, QStringLiteral("After"));
        scene.Runs.clear();
        TDGDibContext context(64, 64);
        o->DrawStep(context, nullptr);
        EXPECT_EQ(o->Draws, c.drawn ? 1 : 0) << c.name;
        // One script runs before the drawing and one after it, and an object that is passed over
        // runs neither.
        const std::vector<uint8_t> scripts =
            c.drawn ? std::vector<uint8_t>{msBeforeDraw, msDraw} : std::vector<uint8_t>{};
        EXPECT_EQ(Styles(scene), scripts) << c.name;
        EXPECT_EQ(o->Releases, c.releases) << c.name;
    }
}

TEST(ObjPasses, TheBaseDrawsItsPictureOnlyWithASize)
{
    const auto picture = Picture(4, 4, {{0, 0}, {1, 0}, {0, 1}, {1, 1}});
    for (const int size : {0, 2}) {
        TFakeScene scene;
        auto* o = scene.Add<TRecordingObject>(QStringLiteral("Ball"));
        o->SetExternalDib(picture.get());
        // Taking a picture can set the object's size as well, so the size under test is given
        // after it.
        o->SetSize(size, size);
        o->SetPosition(3, 5);
        TDGDibContext context(16, 16);
        context.Clear();
        ASSERT_TRUE(context.BeginScene());
        o->Draw(context);
        context.EndScene();
        // With size 2 the picture's corner falls on the object's position (3, 5); with size 0 the
        // cleared bitmap shows through.
        EXPECT_EQ(qAlpha(context.Bitmap()->pixel(3, 5)), size ? 255 : 0) << size;
    }
}

TEST(ObjPasses, TheHotTrackFramePulses)
{
    TFakeScene scene;
    auto* o = scene.Add<TRecordingObject>(QStringLiteral("Box"));
    o->SetContainer(true);
    o->SetSize(20, 20);
    // The frame is drawn for the container that the scene names as hot.
    scene.Hot = o;
    TDGDibContext context(64, 64);
    std::vector<int> seen;
    // Each value is read before its frame is drawn, so the first is the starting one. Going 10 to
    // 85 in fives takes 16 frames, 80 down to 5 another 16, and two more show the second rise: 34
    // in all.
    for (int frame = 0; frame < 34; ++frame) {
        seen.push_back(o->HotOpacity());
        o->DrawStep(context, nullptr);
    }
    std::vector<int> expected;
    for (int v = 10; v <= 85; v += 5)
        expected.push_back(v);
    // The turning values 85 and 5 come once each, and the low point lies below the value the pulse
    // started from.
    for (int v = 80; v >= 5; v -= 5)
        expected.push_back(v);
    expected.push_back(10);
    expected.push_back(15);
    EXPECT_EQ(seen, expected);

    // Not in a group's pass, nor with the frame switched off.
    const uint16_t now = o->HotOpacity();
    // A second argument other than null marks a group's pass; the object itself serves as the
    // group here.
    o->DrawStep(context, o);
    o->SetValue(pnShowHottrack, 0, {}, nullptr);
    o->DrawStep(context, nullptr);
    EXPECT_EQ(o->HotOpacity(), now);
}

// A kind that leaves its own coordinates in force after drawing, as text
// entries do for the caret drawn next.
class TTurningObject : public TRecordingObject {
public:
    void Draw(TDGDibContext& context) override
    {
        // Left in force on purpose: DrawStep has to draw the caret with this shift and then take
        // it away.
        context.Canvas()->setTransform(QTransform::fromTranslate(10, 20));
    }
};

TEST(ObjPasses, TheCaretIsDrawnInItsOwnersCoordinatesAndTheNextObjectStartsFromNone)
{
    TFakeScene scene;
    auto* o = scene.Add<TTurningObject>(QStringLiteral("Field"));
    o->SetSize(20, 20);
    scene.SetFocus(o);
    o->ShowCaret(10);
    scene.Caret().SetX(2);
    scene.Caret().SetY(3);
    TDGDibContext context(64, 64);
    context.Clear();
    ASSERT_TRUE(context.BeginScene());
    o->DrawStep(context, nullptr);
    EXPECT_TRUE(context.Canvas()->transform().isIdentity());
    context.EndScene();
    // The caret's top at (2, 3) is shifted by (10, 20) to (12, 23), and the pixel looked at lies
    // two rows further down. Without the shift the same spot would be (2, 5), which has to stay
    // clear.
    EXPECT_GT(qAlpha(context.Bitmap()->pixel(12, 25)), 0) << "the caret at (2, 3) of its owner";
    EXPECT_EQ(qAlpha(context.Bitmap()->pixel(2, 5)), 0);
}

TEST(ObjPasses, TheActionTurnOfActiveAndInactiveObjects)
{
    struct Case {
        const char* name;
        bool visible;
        bool active;
        bool scriptWhenInactive;
        int actions;
        bool script;
        bool animated;
    };
    // Three things are decided apart. The per-tick step needs only a visible object, the script
    // needs an active one or a caller that asks for inactive ones too, and animations need an
    // active one whatever the caller asks.
    const Case cases[] = {
        {"active", true, true, false, 1, true, true},
        {"inactive in the scene's pass", true, false, false, 1, false, false},
        {"inactive in a group's pass", true, false, true, 1, true, false},
        {"hidden", false, true, true, 0, false, false},
    };
    for (const Case& c : cases) {
        TFakeScene scene;
        auto* o = scene.Add<TCountingObject>(QStringLiteral("Ball"));
        o->AddAnimationFromText(u"Fade;Opacity;1;0;100;0;10;0;0;0;0;");
        o->BeforePlay();
        o->ChangeVisible(c.visible);
        o->ChangeActive(c.active);
        scene.SetScript(*o, msAction, QStringLiteral("Step"));
        // A value left over from an earlier event, which the action script must not see:
        // ActionStep sets it back to 0.
        scene.Events.Value1 = 7;
        TDGDibContext context(8, 8);
        o->ActionStep(context, c.scriptWhenInactive);
        EXPECT_EQ(o->Actions, c.actions) << c.name;
        const std::vector<uint8_t> scripts = c.script ? std::vector<uint8_t>{msAction} : std::vector<uint8_t>{};
        EXPECT_EQ(Styles(scene), scripts) << c.name;
        // One step of the animation brings the value to 10; an object whose animations stand still
        // keeps 0.
        EXPECT_EQ(o->Transparent(), c.animated ? 10 : 0) << c.name;
        // The other rows have no run to look at.
        if (c.script) {
            EXPECT_EQ(scene.Runs[0].Value1, 0) << c.name;
        }
    }
}

TEST(ObjPasses, BeforePlayTakesTheStartPosition)
{
    TFakeScene scene;
    auto* wall = scene.Add(QStringLiteral("Wall"));
    auto* o = scene.Add<TRecordingObject>(QStringLiteral("Ball"));
    // Only the name is stored here; after BeforePlay the object points to the one that bears it.
    o->SetValue(pnCollidedObj, 0, QStringLiteral("Wall"), nullptr);
    o->SetPosition(12, 34);
    o->BeforePlay();
    // The place held at the start of play is remembered as the original position.
    EXPECT_EQ(o->OrgPos(), (TPointF{12, 34}));
    EXPECT_EQ(o->CollideObj(), wall);
}

TEST(ObjPasses, AFivePointPathEndsWithEndPath)
{
    TFakeScene scene;
    scene.Scroll = {100, 0};
    auto* o = scene.Add<TRecordingObject>(QStringLiteral("Ball"));
    scene.SetScript(*o, msMove, QStringLiteral("Moved"));
    // From 0 to 40 in steps of 10 gives the points 0, 10, 20, 30 and 40. The scroll of 100 is
    // added on placing, so the object is seen at 100 to 140.
    ASSERT_TRUE(o->PathObject().CreateLinear(0, 0, 40, 0, 10));
    ASSERT_EQ(o->PathObject().MaxPoint(), 5);
    o->StartPathMoving();
    EXPECT_EQ(o->XPos(), 100);
    EXPECT_TRUE(o->PathMoving());
    // Whatever the jump to the first point ran is dropped, so that only the steps are counted.
    scene.Runs.clear();
    for (int step = 1; step <= 4; ++step) {
        o->StepPathMoving();
        EXPECT_EQ(o->XPos(), 100 + 10 * step) << step;
    }
    // The fourth step reaches the last point, yet the motion is still on; it takes one more step
    // to notice that no point is left.
    EXPECT_TRUE(o->PathMoving());
    EXPECT_TRUE(scene.Runs.empty()) << "steps run no OnMove";
    o->StepPathMoving();
    EXPECT_EQ(o->XPos(), 140);
    EXPECT_FALSE(o->PathMoving());
    // The end empties the path too, so another motion needs a new one.
    EXPECT_EQ(o->PathObject().MaxPoint(), 0);
    ASSERT_EQ(scene.Runs.size(), 1u);
    EXPECT_EQ(scene.Runs[0].Style, msMove);
    // The last step moves nothing, hence a distance of 0; the third value is what tells the script
    // that the path is over.
    EXPECT_EQ(scene.Runs[0].Value1, 0);
    EXPECT_EQ(scene.Runs[0].Value3, 1) << "$EndPath";
    EXPECT_EQ(o->LocalRect().Left, 140);
}

TEST(ObjPasses, AMotionWithoutAPathStaysWhereItIs)
{
    TFakeScene scene;
    auto* o = scene.Add<TRecordingObject>(QStringLiteral("Ball"));
    o->SetPosition(50, 60);
    o->StartPathMoving();
    EXPECT_FALSE(o->PathMoving());
    // Set through the property, the motion is on although there is no path, a state that
    // StartPathMoving refuses to create.
    o->SetValue(pnPathMoving, 1, {}, nullptr);
    ASSERT_TRUE(o->PathMoving());
    // With no point to go to, the step ends the motion and leaves the position alone.
    o->StepPathMoving();
    EXPECT_EQ(o->XPos(), 50);
    EXPECT_EQ(o->YPos(), 60);
    EXPECT_FALSE(o->PathMoving());
}

TEST(ObjPasses, PathIndexIsHeldToThePath)
{
    struct Case {
        int points;
        int asked;
        int index;
    };
    // A path of ten points has indexes 0 to 9, so 99 becomes 9 and -4 becomes 0.
    const Case cases[] = {{10, 99, 9}, {10, -4, 0}, {10, 3, 3}, {0, 5, 0}};
    for (const Case& c : cases) {
        TFakeScene scene;
        auto* o = scene.Add<TRecordingObject>(QStringLiteral("Ball"));
        // No point of the path lies at -1, so finding the object there proves it was not moved.
        o->SetPosition(-1, -1);
        if (c.points) {
            // Points one apart from 0 make each x equal to its index, which lets one number check
            // both.
            ASSERT_TRUE(o->PathObject().CreateLinear(0, 0, c.points - 1, 0, 1));
        }
        o->PathObject().SetIndex(1);
        o->SetPathIndex(c.asked);
        // Without points the request is dropped: the index stays at the 1 set before and the
        // object does not move.
        EXPECT_EQ(o->PathObject().Index(), c.points ? c.index : 1) << c.asked;
        EXPECT_EQ(o->XPos(), c.points ? float(c.index) : -1.0f) << c.asked;
    }
}

// A path mover as the base sees one: it hands out its drawn path.
class TMoverObject : public TDGObjBase {
public:
    // Hands out a pointer to its own list, which stays with the mover.
    const TPathItemList* MoverPath() const override { return &Path; }
    TPathItemList Path;
};

TEST(ObjPasses, APathFromAPathMoverStartsWhereTheObjectStands)
{
    TFakeScene scene;
    scene.Scroll = {5, 0};
    auto* mover = scene.Add<TMoverObject>(QStringLiteral("Mover"));
    mover->Path.Add({100, 100, 90});
    mover->Path.Add({110, 100, 90});
    auto* o = scene.Add<TRecordingObject>(QStringLiteral("Ball"));
    o->SetPosition(25, 30);
    o->PathFrom(scene.Add(QStringLiteral("Plain")), true);
    EXPECT_EQ(o->PathObject().MaxPoint(), 0) << "only a path mover gives a path";
    // The path is shifted so that its first point falls on the object. Less the scroll of 5, the
    // object at (25, 30) stands at (20, 30), and the second point, 10 further right, becomes (30,
    // 30).
    o->PathFrom(mover, true);
    ASSERT_EQ(o->PathObject().MaxPoint(), 2);
    EXPECT_EQ(o->PathObject().GetPoint(1), (TPointF{30, 30}));
    // Taking over a path does not start the motion.
    EXPECT_FALSE(o->PathMoving());
    o->StartPathMoving();
    o->StepPathMoving();
    // The second point at 30 plus the scroll of 5.
    EXPECT_EQ(o->XPos(), 35);
    // The third number of a path point comes back as the angle written to the object.
    EXPECT_EQ(o->Written.back(), (std::pair<uint16_t, double>{pnAngle, 90})) << "turned along the path";
}

TEST(ObjPasses, PicturesOfTheTable)
{
    TFakeScene scene;
    const auto picture = Picture(6, 4, {});
    auto* own = scene.Add(QStringLiteral("Own"));
    own->ChangeDibObject(picture.get());
    EXPECT_EQ(own->DibObject(), nullptr) << "without an id nothing changes";
    // A picture of its own needs no id, and it gives the object its width.
    own->SetExternalDib(picture.get());
    EXPECT_EQ(own->DibObject(), picture.get());
    EXPECT_EQ(own->Width(), 6);
    own->SetNullImage();
    EXPECT_EQ(own->DibObject(), picture.get()) << "its own picture stays";

    auto* shown = scene.Add(QStringLiteral("Shown"));
    // Id and picture come together here, which is how an object shows a picture of the table.
    shown->AssignDib(3, picture.get());
    EXPECT_EQ(shown->ID(), 3);
    EXPECT_TRUE(shown->UseDib(picture.get()));
    // The second argument is the object left out of the question, so asking on behalf of the shown
    // object itself gives no.
    EXPECT_TRUE(shown->UsedDibID(3, own));
    EXPECT_FALSE(shown->UsedDibID(3, shown));
    // The object is found by its picture and gets the new id.
    shown->ValidateID(picture.get(), 5);
    EXPECT_EQ(shown->ID(), 5);
    // Now it is found by its id, and a null picture takes away the one it shows.
    shown->ValidateID(nullptr, 5);
    EXPECT_EQ(shown->DibObject(), nullptr);
    // The id outlived the loss of the picture, so a new picture for id 5 finds the object again.
    shown->ValidateDibID(picture.get(), 5);
    EXPECT_EQ(shown->DibObject(), picture.get());
    // A hidden object does not count as a user of the id.
    shown->ChangeVisible(false);
    EXPECT_FALSE(shown->UsedDibID(5, own));
}

}  // namespace
}  // namespace kv
