#include "objects/interactive/external/dg_obj_external.h"

#include "graphics/draw/dib_context.h"
#include "objects/interactive/mover_scene.h"
#include "objects/support/picture_scene.h"
#include "scene/object/mouse_gesture_info.h"
#include "scene/scene/dg_scene.h"

#include <QColor>
#include <gtest/gtest.h>

namespace kv::test {
namespace {

// A host that listens to the mouse over external objects: it writes down
// each notice with the object's identifier and answers Takes.
struct THostScene : TPictureScene {
    bool HasExternalMouse() const override { return Listens; }
    bool ExternalMouse(TDGObjBase* obj, TMouseTask task) override
    {
        // The task's value is the index, so the names must follow the order of TMouseTask, and a
        // further task needs a further name here.
        static const char* const names[] = {"move", "down", "up", "over", "leave"};
        Told << QStringLiteral("%1 %2").arg(QString::fromUtf8(names[task])).arg(obj->ExternalID());
        return Takes;
    }
    bool Listens = true;
    bool Takes = true;
    QStringList Told;
};

// A 20 × 10 external object with identifier 7 at (30, 40).
struct ExternalMouse : ::testing::Test {
    ExternalMouse()
    {
        ext->SetPropFromText(u"NameID", u"7");
        ext->SetSize(20, 10);
        ext->SetPosition(30, 40);
        ext->ChangeVisible(true);
        ext->ChangeActive(true);
    }
    THostScene scene;
    // Members are initialised in the order of declaration, so scene must stay above the object
    // that it creates here.
    TDGObjExternal* ext = scene.Add<TDGObjExternal>(QStringLiteral("X"));
    TMouseGestureInfo gesture;
};

TEST_F(ExternalMouse, TheHostHearsOfEnteringMovingLeavingPressingAndReleasing)
{
    const struct {
        float X, Y;
        const char* Told;  // nullptr for no notice
    } moves[] = {
        {10, 10, nullptr},   {35, 45, "over 7"}, {40, 45, "move 7"}, {49, 49, "move 7"},
        {50, 45, "leave 7"}, {60, 45, nullptr},  {31, 41, "over 7"},
    };
    for (const auto& m : moves) {
        scene.Told.clear();
        const bool taken = ext->MouseMove(m.X, m.Y);
        EXPECT_EQ(scene.Told, m.Told ? QStringList{QString::fromUtf8(m.Told)} : QStringList()) << m.X;
        EXPECT_EQ(taken, m.Told != nullptr) << m.X;
    }
    EXPECT_TRUE(ext->MouseIn());
    scene.Told.clear();
    // A press outside the rectangle is not told; the release is, wherever it is.
    EXPECT_FALSE(ext->MouseDown(50, 45));
    EXPECT_TRUE(ext->MouseUp(90, 90, gesture));
    EXPECT_TRUE(ext->MouseDown(30, 40));
    EXPECT_EQ(scene.Told, QStringList({"up 7", "down 7"}));
}

TEST_F(ExternalMouse, AHostThatTakesNothingGetsFalseAndWithoutAHostTheBaseAnswers)
{
    scene.Takes = false;
    EXPECT_FALSE(ext->MouseMove(35, 45));
    EXPECT_FALSE(ext->MouseMove(36, 45));
    EXPECT_FALSE(ext->MouseDown(36, 45));
    EXPECT_FALSE(ext->MouseUp(36, 45, gesture));
    // The answer false does not hold notices back, and the second move is a plain move, so
    // entering was remembered all the same.
    EXPECT_EQ(scene.Told, QStringList({"over 7", "move 7", "down 7", "up 7"}));
    scene.Listens = false;
    scene.Told.clear();
    // The base answers the move: nothing while the object ignores clicks, as
    // a new one does, else the hit test of its rectangle. Press and release
    // are false.
    EXPECT_FALSE(ext->MouseMove(37, 45));
    ext->ChangeIgnoreClick(false);
    EXPECT_TRUE(ext->MouseMove(37, 45));
    EXPECT_FALSE(ext->MouseMove(70, 45));
    EXPECT_FALSE(ext->MouseDown(36, 45));
    EXPECT_FALSE(ext->MouseUp(36, 45, gesture));
    EXPECT_TRUE(scene.Told.isEmpty());
    // Hidden or inactive, nothing is told and nothing taken.
    scene.Listens = true;
    scene.Takes = true;
    ext->ChangeActive(false);
    EXPECT_FALSE(ext->MouseMove(36, 45));
    EXPECT_FALSE(ext->MouseDown(36, 45));
    EXPECT_FALSE(ext->MouseUp(36, 45, gesture));
    EXPECT_TRUE(scene.Told.isEmpty());
}

TEST(ExternalObject, ItsIdentifierIsStoredAsNameIDAndCloned)
{
    TDGObjExternal ext;
    EXPECT_EQ(ext.Style(), 255);
    EXPECT_EQ(ext.ID(), -1);
    EXPECT_EQ(ext.ExternalID(), 0);
    ext.SetPropFromText(u"NameID", u"-12");
    EXPECT_TRUE(PropLinesOf(ext).contains(QStringLiteral("NameID:-12")));
    // Text that is no number sets the identifier to 0; it does not keep the earlier -12.
    ext.SetPropFromText(u"NameID", u"twelve");
    EXPECT_EQ(ext.ExternalID(), 0);
    ext.SetIdentifier(42);
    TDGObjExternal clone(BlankObject);
    clone.CopyFrom(ext);
    EXPECT_EQ(clone.ExternalID(), 42);
}

using ExternalPlay = TMoverScene;

TEST_F(ExternalPlay, TheHostDrawsTheObjectThroughThePlayersTaskAndWithoutItNothingShows)
{
    Load([&](TDGScene& scene) {
        TDGObjExternal& ext = Place<TDGObjExternal>(scene, QStringLiteral("X"));
        ext.SetPropFromText(u"NameID", u"9");
        ext.SetSize(20, 16);
        ext.SetPosition(12, 8);
    });
    QStringList asked;
    player.OnTask = [&](TDGScene*, TDGObjBase* group, TAnimatorTask task, int16_t id, TDGObjBase* obj,
                        TDGDibContext& context) {
        asked << QStringLiteral("%1 %2 %3 %4")
                     .arg(group ? group->ObjName() : QStringLiteral("-"))
                     .arg(int(task))
                     .arg(id)
                     .arg(obj->ObjName());
        const TRectF r = obj->LocalRect();
        context.FillRect(QRectF(r.Left, r.Top, r.Width(), r.Height()), 0x000000FF, 100);
    };
    Play();
    asked.clear();
    Frames(1);
    EXPECT_EQ(asked, QStringList({"- 0 9 X"}));
    EXPECT_EQ(QColor(Shown().pixel(20, 12)), QColor(Qt::red));
    EXPECT_EQ(qAlpha(Shown().pixel(40, 30)), 0);
    Shown().save(OutputPath(QStringLiteral("external_object.png")));
    player.OnTask = nullptr;
    Frames(1);
    EXPECT_EQ(qAlpha(Shown().pixel(20, 12)), 0);
}

}  // namespace
}  // namespace kv::test
