// The animation object in a playing scene: its run over another object's
// property, its OnProcess and OnEnd scripts, its target's life, its record.
#include "motion_scene.h"

#include "graphics/text/data_string_list.h"
#include "objects/motion/animation/dg_obj_animation.h"
#include "scene/object/macro_list.h"
#include "scene/object/property_names.h"

namespace kv::test {
namespace {

using AnimationObject = TMotionScene;

// The fixture made concrete: with an empty TestBody it can be created as a local, so each row of a
// case table gets a scene of its own and starts with no reports left over from the row before.
struct TRow : TMotionScene {
    void TestBody() override {}
};

// An animation "A" of the XPos of a sprite "T" standing at (30, 40), from 0
// to 100 in 10 ticks, that reports each value and its end; set changes it.
TDGObjAnimation* LoadAnimation(TMotionScene& f, const std::function<void(TDGObjAnimation&)>& set = {})
{
    // Added before Load because the sprite is placed inside the callback with the index of this
    // picture.
    const int strip = f.AddPicture(SheetImage(1, 10, 10));
    f.Load([&](TDGScene& scene) {
        f.Sprite(scene, QStringLiteral("T"), strip, 30, 40, 1);
        TDGObjAnimation& a = f.Place<TDGObjAnimation>(scene, QStringLiteral("A"));
        // Lower case on purpose: the sprite is "T", and the run has to find it without regard to
        // case.
        Set(a, pnAffectObject, 0, QStringLiteral("t"));
        Set(a, pnProperty, 0, QStringLiteral("XPos"));
        // With the stop at 100, 10 ticks make steps of 10, so value and percent are the same
        // number in the reports.
        Set(a, pnDuration, 10);
        Set(a, pnStopValue, 100);
        Set(a, pnActive, 1);
        // Script slots count from 1. Slot 1 is OnProcess, and each of its calls arrives in Reports
        // as "A value percent", for example "A 30 30".
        a.SetCustomMacro(1, f.Script(QStringLiteral("RaiseEvent THIS $Value, $Percent")));
        f.On(a, msEnd, "RaiseString THIS 0, \"end\"");
        // Runs after the defaults above, so a test can override any of them.
        if (set)
            set(a);
    });
    // Looked up by name in the loaded scene. Callers assert the pointer before they use it.
    return f.Obj<TDGObjAnimation>(QStringLiteral("A"));
}

TEST(Animation, ANewOneIsAnInvisibleInactiveKind59WithItsOwnScript)
{
    TDGObjAnimation a;
    EXPECT_EQ(a.Style(), 59);
    EXPECT_EQ(a.ID(), -1);
    EXPECT_FALSE(a.Active());
    EXPECT_EQ(a.GetCustomMacroCount(), 1);
    EXPECT_EQ(a.GetCustomMacroName(1), QStringLiteral("OnProcess"));
    EXPECT_EQ(a.GetCustomMacroPrototype(1), QStringLiteral("OnProcess($Value, $Percent)"));
    // Slot 2 lies just past the single script: its name reads as empty and setting it is refused.
    EXPECT_TRUE(a.GetCustomMacroName(2).isEmpty());
    EXPECT_FALSE(a.SetCustomMacro(2, nullptr));
    EXPECT_FALSE(a.MouseDown(0, 0));
    TDataStringList list;
    a.GetPropsToList(list);
    // The tail of the property list, in order. Only the end is compared, so what a base kind lists
    // ahead of it does not matter here.
    const int32_t last[] = {239, 334, 333, 335, 336, 337, 338, 339, 340, 341, 342, 176};
    const int n = int(std::size(last));
    // Stops the test when the list is too short, since Count() - n would otherwise give a negative
    // index below.
    ASSERT_GE(list.Count(), n);
    for (int i = 0; i < n; ++i)
        EXPECT_EQ(list.Data(list.Count() - n + i), last[i]);
    for (const auto& [number, name] :
         {std::pair{239, u"AffectObject"}, {333, u"Duration"}, {342, u"Interpolation"}})
        EXPECT_EQ(PropertyName(number), QStringView(name));
}

// A run of 10 ticks gives 11 values, both ends included: 0, 10, ... 100. Inverse runs through the
// same values from 100 down to 0, so the target ends at 0 instead.
TEST_F(AnimationObject, ValueAndPercentRunFromStartToStopThenOnEndOnce)
{
    const struct {
        const char* Name;
        bool Inverse;
        QStringList Reports;
    } cases[] = {
        {"forwards",
         false,
         {"A 0 0", "A 10 10", "A 20 20", "A 30 30", "A 40 40", "A 50 50", "A 60 60", "A 70 70", "A 80 80",
          "A 90 90", "A 100 100", "A 0 end"}},
        {"Inverse counts down",
         true,
         {"A 100 100", "A 90 90", "A 80 80", "A 70 70", "A 60 60", "A 50 50", "A 40 40", "A 30 30", "A 20 20",
          "A 10 10", "A 0 0", "A 0 end"}},
    };
    for (const auto& c : cases) {
        TRow f;
        TDGObjAnimation* a = LoadAnimation(f, [&](TDGObjAnimation& a) { Set(a, pnInverse, c.Inverse); });
        ASSERT_TRUE(a) << c.Name;
        f.Play();
        // Play already reports the start value, so 10 frames reach the stop. The frames beyond
        // that would show a second OnEnd or a value reported after the end.
        f.Frames(12);
        EXPECT_EQ(f.Reports, c.Reports) << c.Name;
        EXPECT_FALSE(a->Active()) << c.Name;
        EXPECT_EQ(f.Obj<TDGObjSprite>(QStringLiteral("T"))->XPos(), c.Inverse ? 0 : 100) << c.Name;
    }
}

TEST_F(AnimationObject, SwitchedOffItEndsOnceAndSwitchedOnItStartsAgain)
{
    TDGObjAnimation* a = LoadAnimation(*this);
    ASSERT_TRUE(a);
    Play();
    Frames(3);
    Set(*a, pnActive, 0);
    Frames(2);
    // Four values for three frames, the first of them from Play. Switching off adds the end once,
    // and the idle frames after it add nothing.
    EXPECT_EQ(Reports, QStringList({"A 0 0", "A 10 10", "A 20 20", "A 30 30", "A 0 end"}));
    Reports.clear();
    Set(*a, pnActive, 1);
    Frames(1);
    // One frame, two reports: the start value does not wait for a tick. The run begins again at 0
    // and does not go on from 30.
    EXPECT_EQ(Reports, QStringList({"A 0 0", "A 10 10"}));
    // Held, it reports nothing.
    Set(*a, pnPausing, 1);
    Frames(2);
    // Still the two reports from before the hold.
    EXPECT_EQ(Reports.size(), 2);
    EXPECT_EQ(Number(*a, pnPausing), 1);
}

TEST_F(AnimationObject, ATargetFreedMidRunStopsTheRun)
{
    TDGObjAnimation* a = LoadAnimation(*this);
    ASSERT_TRUE(a);
    Play();
    Frames(3);
    TDGObjBase* target = Obj<TDGObjSprite>(QStringLiteral("T"));
    ASSERT_TRUE(target);
    ASSERT_EQ(a->Target(), target);
    // The local pointer to the target is not used after this; only the animation's own pointer is
    // checked, which must have become null.
    Scene().DeleteThis(target);
    Frames(3);
    EXPECT_EQ(a->Target(), nullptr);
    EXPECT_FALSE(a->Active());
    // The run stopped by the loss of its target still raises OnEnd, once, and reports no further
    // value.
    EXPECT_EQ(Reports, QStringList({"A 0 0", "A 10 10", "A 20 20", "A 30 30", "A 0 end"}));
}

TEST_F(AnimationObject, ANewTargetNameCountsFromTheNextStart)
{
    const int strip = AddPicture(SheetImage(1, 10, 10));
    Load([&](TDGScene& scene) {
        Sprite(scene, QStringLiteral("T"), strip, 0, 0, 1);
        Sprite(scene, QStringLiteral("U"), strip, 0, 0, 1);
        TDGObjAnimation& a = Place<TDGObjAnimation>(scene, QStringLiteral("A"));
        Set(a, pnAffectObject, 0, QStringLiteral("T"));
        Set(a, pnProperty, 0, QStringLiteral("YPos"));
        Set(a, pnStopValue, 50);
        Set(a, pnActive, 1);
    });
    TDGObjAnimation* a = Obj<TDGObjAnimation>(QStringLiteral("A"));
    TDGObjBase* t = Obj<TDGObjSprite>(QStringLiteral("T"));
    TDGObjBase* u = Obj<TDGObjSprite>(QStringLiteral("U"));
    ASSERT_TRUE(a && t && u);
    Play();
    Frames(1);
    // Renamed in the middle of a run: the name changes now, but the run keeps the object it
    // started with.
    Set(*a, pnAffectObject, 0, QStringLiteral("U"));
    Frames(1);
    // Two ticks at 5 each, the second after the rename, and both moved T.
    EXPECT_EQ(t->YPos(), 10);
    EXPECT_EQ(u->YPos(), 0);
    Set(*a, pnActive, 0);
    Set(*a, pnActive, 1);
    // No frame has passed: switching on looks the new name up at once.
    EXPECT_EQ(a->Target(), u);
}

TEST_F(AnimationObject, PositionsAnimateInViewCoordinates)
{
    const struct {
        const char* Name;
        bool StartFromCurrent;
        bool Locked;
        // The start value 0 plus the offset of -50 gives -50, and the sprite at 30 stands at 30 -
        // 50 = -20 once scrolled. A locked target gets the plain 0.
        float FirstX;
    } cases[] = {
        {"the scroll offset is added", false, false, -50},
        {"a locked target takes the value as it is", false, true, 0},
        {"StartFromCurrent starts where the target stands", true, false, 30 - 50},
    };
    for (const auto& c : cases) {
        TRow f;
        TDGObjAnimation* a =
            LoadAnimation(f, [&](TDGObjAnimation& a) { Set(a, pnStartFromCurrent, c.StartFromCurrent); });
        ASSERT_TRUE(a) << c.Name;
        TDGObjBase* t = f.Obj<TDGObjSprite>(QStringLiteral("T"));
        Set(*t, pnLocked, c.Locked);
        // Scrolled 50 to the right: what is not locked moves 50 to the left.
        f.Scene().SetDibAttr(400, 300);
        f.Scene().Scroll(nullptr, 50, 0);
        // Makes sure the scroll took effect, as the expected positions below all rest on this
        // offset.
        ASSERT_EQ(f.Scene().PositionX(), -50) << c.Name;
        // No frame follows, so the position checked is the one Play itself writes.
        f.Play();
        EXPECT_EQ(t->XPos(), c.FirstX) << c.Name;
    }
}

TEST(Animation, AStoredDurationOfMinusOneIsTheLongestRunAndOtherNegativesTheShortest)
{
    const struct {
        const char16_t* Text;
        // A double, because 4294967295 (the largest unsigned 32-bit number) does not fit a signed
        // 32-bit one.
        double Duration;
        const char* Written;
    } cases[] = {
        {u"-1", 4294967295.0, "Duration:-1"},
        {u"-7", 5, "Duration:5"},
        {u"3", 5, "Duration:5"},
        {u"40", 40, "Duration:40"},
    };
    for (const auto& c : cases) {
        TDGObjAnimation a;
        a.SetPropFromText(u"Duration", QStringView(c.Text));
        EXPECT_EQ(Number(a, pnDuration), c.Duration) << c.Written;
        EXPECT_EQ(PropLinesOf(a).filter(QStringLiteral("Duration:")), QStringList{QString::fromLatin1(c.Written)});
        // The whole text is read into a fresh object: the longest run is written as -1 and has to
        // come back as 4294967295, not as the minimum of 5.
        TDGObjAnimation back;
        back.SetPropsFromText(a.PropsToText());
        EXPECT_EQ(Number(back, pnDuration), c.Duration) << c.Written;
    }
}

TEST_F(AnimationObject, ARecordRoundTripsAndACloneIsInactive)
{
    TDGObjAnimation* a = LoadAnimation(*this, [](TDGObjAnimation& a) {
        const struct {
            uint16_t Number;
            double Value;
        } values[] = {{335, 1}, {pnInverse, 1}, {337, 1},       {pnStartValue, -12.5}, {pnStartFromCurrent, 1},
                      {341, 2}, {342, 7},       {pnDuration, 3}};
        for (const auto& v : values)
            Set(a, v.Number, v.Value);
    });
    ASSERT_TRUE(a);
    // The 3 set above was raised to the shortest run, so a written number meets the same minimum
    // as a stored text.
    EXPECT_EQ(Number(*a, pnDuration), 5);
    EXPECT_EQ(a->AffectObjName(), QStringLiteral("t"));
    ASSERT_TRUE(a->GetCustomMacroIndex(1));
    ExpectRecordRoundTrip(*a);
    // Active is left out of the comparison because a clone comes up switched off even when its
    // source is running.
    ExpectCloneKeeps(*a, {QStringLiteral("Active")});
    const std::unique_ptr<TDGObjBase> clone = Scene().CreateNewFrom(*a);
    EXPECT_FALSE(clone->Active());
    EXPECT_EQ(clone->ID(), -1);
    EXPECT_TRUE(clone->GetCustomMacroIndex(1));
}

}  // namespace
}  // namespace kv::test
