/*
 * Steps a timer object by hand and compares the exact tick numbers at which its script ran. The
 * helper scene hooks the scene's macro runner, so a script run adds entries to lists that the
 * tests read afterwards. Steps taken while the timer is inactive bring no run, so the firing tests
 * set the interval, switch the timer on and then run ticks. Other tests use timers outside that
 * helper to compare settings that were written, read from text, cloned or read back from a record.
 */
#include "objects/interactive/timer/dg_obj_timer.h"

#include "graphics/draw/dib_context.h"
#include "objects/support/picture_scene.h"
#include "objects/support/property_access.h"
#include "scene/object/macro_list.h"
#include "scene/object/property_names.h"

#include <functional>
#include <gtest/gtest.h>
#include <vector>

namespace kv::test {
namespace {

// A timer in a scene that notes, for each OnTimer run, the tick it ran at
// and whether the timer was active while it ran.
struct TTimerScene {
    TTimerScene()
    {
        scene.SetScript(*timer, msUser, QStringLiteral("fired"));
        // The hook captures this, so a TTimerScene must stay where it was built: a copy's hook
        // would still write to the first object's lists.
        scene.Macros.OnRun = [this](const TRawMacroRun& run) {
            if (run.Style != msUser)
                return;
            fired.push_back(tick);
            activeWhileRunning.push_back(timer->Active());
            // Called after both notes are taken, so a hook that switches the timer back on cannot
            // change the active state recorded for this run.
            if (whileRunning)
                whileRunning();
        };
    }
    // Runs count ticks as the scene's action pass does.
    void Ticks(int count)
    {
        for (int i = 0; i < count; ++i) {
            // Raised before the step, so the first step after a reset to 0 is tick 1.
            ++tick;
            timer->ActionStep(context, false);
        }
    }

    // Declared before timer because timer's initialiser calls scene.Add, and members are built in
    // declaration order.
    TPictureScene scene;
    TDGObjTimer* timer = scene.Add<TDGObjTimer>(QStringLiteral("T"));
    TDGDibContext context{1, 1};
    int tick = 0;
    std::vector<int> fired;
    std::vector<bool> activeWhileRunning;
    std::function<void()> whileRunning;
};

struct TimerTicks : ::testing::Test, TTimerScene {};

TEST(TimerObject, ANewTimerWaitsAHundredTicksOnceAndReadsItsSettings)
{
    TDGObjTimer t;
    EXPECT_EQ(t.Style(), 37);
    EXPECT_FALSE(t.Active());
    EXPECT_EQ(t.ID(), -1);
    EXPECT_EQ(t.macroUserName, QStringLiteral("OnTimer"));
    EXPECT_EQ(Number(t, pnInterval), 100);
    EXPECT_EQ(Number(t, pnAutoDie), 1);
    ExpectPropertyNames({{pnAutoDie, u"AutoDie"}, {pnInterval, u"Interval"}});
    ExpectOffersLast(t, {pnInterval, pnAutoDie});
    // A row holds the property, the number written and the number read back. This path raises an
    // interval below 1 to 1.
    ExpectWritesRead<TDGObjTimer>({
        {"interval rounded half to even", pnInterval, 2.5, 2},
        {"interval 0 becomes 1", pnInterval, 0, 1},
        {"a negative interval becomes 1", pnInterval, -7, 1},
        {"AutoDie off", pnAutoDie, 0, 0},
        {"AutoDie from any other number", pnAutoDie, -3, 1},
    });
    // Stored text skips the lower limit that the property writer applies, so 0 and -4 stay.
    // Unreadable text gives 10, not the 100 of a new timer.
    ExpectTextReads<TDGObjTimer>({
        {"interval as stored", "Interval", "250", pnInterval, 250},
        {"an interval of 0 is kept", "Interval", "0", pnInterval, 0},
        {"a negative interval is kept", "Interval", "-4", pnInterval, -4},
        {"unreadable text gives 10", "Interval", "soon", pnInterval, 10},
        {"AutoDie off", "AutoDie", "0", pnAutoDie, 0},
    });
}

TEST_F(TimerTicks, TheScriptRunsWhenTheIntervalHasPassed)
{
    const struct {
        const char* Name;
        const char* Interval;  // as the property text stores it
        bool AutoDie;
        int Ticks;
        std::vector<int> Fired;
    } cases[] = {
        {"AutoDie fires once", "4", true, 12, {4}},
        {"without AutoDie it fires every interval", "3", false, 10, {3, 6, 9}},
        {"interval 1 fires at every tick", "1", false, 4, {1, 2, 3, 4}},
        {"a stored interval of 0 fires at every tick", "0", false, 3, {1, 2, 3}},
        {"a stored negative interval fires at every tick", "-2", false, 3, {1, 2, 3}},
    };
    for (const auto& c : cases) {
        // A new scene for each case, so no earlier runs or leftover count reach the next row.
        TTimerScene f;
        f.timer->SetPropFromText(u"Interval", QString::fromUtf8(c.Interval));
        Set(*f.timer, pnAutoDie, c.AutoDie);
        f.Ticks(2);
        EXPECT_TRUE(f.fired.empty()) << c.Name << ": fired while inactive";
        // Drops the two inactive ticks, so the expected numbers count from activation. With
        // interval 3 and ten ticks the script runs at 3, 6 and 9, and tick 10 starts a fourth
        // wait.
        f.tick = 0;
        f.timer->ChangeActive(true);
        f.Ticks(c.Ticks);
        EXPECT_EQ(f.fired, c.Fired) << c.Name;
        // AutoDie is off before its script runs.
        for (const bool active : f.activeWhileRunning)
            EXPECT_EQ(active, !c.AutoDie) << c.Name;
        EXPECT_EQ(f.timer->Active(), !c.AutoDie) << c.Name;
    }
}

TEST_F(TimerTicks, ASwitchRestartsTheCountAndHidingHoldsIt)
{
    Set(*timer, pnInterval, 3);
    Set(*timer, pnAutoDie, 0);
    timer->ChangeActive(true);
    Ticks(2);
    timer->ChangeActive(false);
    // Two of three ticks had passed. Going off and on starts the wait afresh, so ticks 3 and 4
    // stay silent and tick 5 is the third.
    timer->ChangeActive(true);
    Ticks(2);
    EXPECT_TRUE(fired.empty());
    Ticks(1);
    EXPECT_EQ(fired, std::vector<int>({5}));
    // Hidden for a while after two more ticks: the third tick once shown fires.
    Ticks(2);
    timer->ChangeVisible(false);
    // Ticks 8 to 12 pass while hidden and are not counted. Ticks 6 and 7 still stand, which makes
    // 13 the third.
    Ticks(5);
    timer->ChangeVisible(true);
    Ticks(1);
    EXPECT_EQ(fired, std::vector<int>({5, 13}));
}

TEST_F(TimerTicks, AScriptThatStartsAnAutoDieTimerAgainWaitsAWholeInterval)
{
    Set(*timer, pnInterval, 2);
    // AutoDie is still on here and switches the timer off before its script runs, so this call
    // starts a new wait of two ticks.
    whileRunning = [this] { timer->ChangeActive(true); };
    timer->ChangeActive(true);
    Ticks(6);
    EXPECT_EQ(fired, std::vector<int>({2, 4, 6}));
}

TEST_F(TimerTicks, AnActiveTimersCloneFiresAtItsFirstTick)
{
    Set(*timer, pnInterval, 5);
    Set(*timer, pnAutoDie, 0);
    timer->ChangeActive(true);
    TDGObjTimer clone(BlankObject);
    // The active state and the settings are copied but the running count is not. It starts at 0,
    // so the first step fires and reloads it to the interval, 5.
    clone.CopyFrom(*timer);
    EXPECT_TRUE(clone.Active());
    EXPECT_EQ(clone.CountTime(), 0);
    EXPECT_EQ(clone.Interval(), 5);
    EXPECT_FALSE(clone.AutoDie());
    clone.ChangeParent(&scene);
    // The clone is stepped directly, not through Ticks, so the tick to be noted is set by hand.
    tick = 1;
    clone.ActionStep(context, false);
    ASSERT_EQ(fired, std::vector<int>({1}));
    EXPECT_EQ(clone.CountTime(), 5);
}

TEST(TimerObject, ATimerReadFromASceneIsInactiveWithoutAPicture)
{
    TPictureScene scene;
    TDGObjTimer stored;
    // Switched on before the record is made, so the inactive state found after reading comes from
    // the read and not from the source.
    stored.ChangeActive(true);
    stored.SetPropFromText(u"Interval", u"7");
    std::unique_ptr<TDGObjTimer> back = ReadRecordOf<TDGObjTimer>(scene, RecordOf(stored), nullptr);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->Style(), 37);
    EXPECT_FALSE(back->Active());
    EXPECT_EQ(back->Interval(), 7);
}

}  // namespace
}  // namespace kv::test
