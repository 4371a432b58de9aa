/*
 * Feeds lists of finger positions to the touch manager and compares the down, move and up events
 * its trackers raise. Fingers carry no identity: a tracker belongs to a place in the list, and a
 * change in their number lifts all trackers and presses them anew. A log turns events into short
 * strings, and taking them empties it, so each check sees only what came since the last one. The
 * last two tests drive a single tracker directly.
 */
#include "scene/touch/touch_manager.h"

#include "scene/object/dg_obj_base.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace kv {
namespace {

// Fingers at the given x positions (y 10), in the platform's order.
QList<QPointF> Fingers(std::initializer_list<double> xs)
{
    QList<QPointF> points;
    for (const double x : xs)
        points.append(QPointF(x, 10));
    return points;
}

// Every event a tracker raised, as "D0@5": kind, tracker, x.
struct TTouchLog {
    // The handlers hold this log's address, so it must stay in place for as long as the manager
    // raises events.
    explicit TTouchLog(TDGToucManager& m) : Manager(m)
    {
        m.SetOnItemDown([this](TDGTouchItem* t) { Note('D', t); });
        m.SetOnItemMove([this](TDGTouchItem* t) { Note('M', t); });
        m.SetOnItemUp([this](TDGTouchItem* t) { Note('U', t); });
    }
    void Note(char kind, TDGTouchItem* t)
    {
        int index = 0;
        // Finds the number by address, so the item must be one of this manager's own trackers or
        // the search has no end.
        while (&Manager.Touch(index) != t)
            ++index;
        Events.push_back(kind + std::to_string(index) + "@" + std::to_string(int(t->Location().x())));
    }
    std::vector<std::string> Take() { return std::exchange(Events, {}); }

    TDGToucManager& Manager;
    std::vector<std::string> Events;
};

using TEvents = std::vector<std::string>;

TEST(TouchManager, FiveTrackersTheFirstForTheFirstFinger)
{
    TDGToucManager m;
    EXPECT_EQ(m.TouchCount(), 0);
    // The trackers exist from the start and can be read while the count is still 0.
    for (int i = 0; i < TDGToucManager::MaxTouches; ++i) {
        EXPECT_EQ(m.Touch(i).FirstFinger(), i == 0);
        EXPECT_FALSE(m.Touch(i).Touched());
    }
}

TEST(TouchManager, OneFingerDownMovedAndUp)
{
    TDGToucManager m;
    TTouchLog log(m);
    m.TouchEvent(Fingers({5}), taDown);
    m.TouchEvent(Fingers({6}), taMove);
    m.TouchEvent(Fingers({7}), taMove);
    EXPECT_EQ(log.Take(), (TEvents{"D0@5", "M0@6", "M0@7"}));
    // The up brings x 8, but the event reports 7: the place of an up is not taken over.
    m.TouchEvent(Fingers({8}), taUp);
    EXPECT_EQ(log.Take(), (TEvents{"U0@7"})) << "one up, at the last place it moved to";
    EXPECT_EQ(m.TouchCount(), 0);
}

TEST(TouchManager, AChangeInTheNumberOfFingersLiftsAllAndPressesAgain)
{
    struct Case {
        const char* name;
        QList<QPointF> before, after;
        int action;
        TEvents events;
        int count;
    };
    // When the number changes, all ups come first, at the old places, then the downs at the new
    // ones. With fingers at 5 and 50 followed by one at 6, tracker 0 gets the remaining finger,
    // whichever it was. An up presses nothing again, and action 4 leaves both events and count
    // alone.
    const Case cases[] = {
        {"a second finger lands while the first moves",
         Fingers({5}),
         Fingers({6, 50}),
         taMove,
         {"U0@5", "D0@6", "D1@50"},
         2},
        {"a finger leaves of two", Fingers({5, 50}), Fingers({6}), taMove, {"U0@5", "U1@50", "D0@6"}, 1},
        {"six fingers: five tracked, all lifted and pressed again",
         Fingers({1, 2, 3, 4, 5}),
         Fingers({11, 12, 13, 14, 15, 16}),
         taMove,
         {"U0@1", "U1@2", "U2@3", "U3@4", "U4@5", "D0@11", "D1@12", "D2@13", "D3@14", "D4@15"},
         5},
        {"an up of two fingers lifts both", Fingers({5, 50}), Fingers({6, 51}), taUp, {"U0@5", "U1@50"}, 0},
        {"another action moves none", Fingers({5}), Fingers({9}), 4, {}, 1},
    };
    for (const Case& c : cases) {
        TDGToucManager m;
        TTouchLog log(m);
        m.TouchEvent(c.before, taDown);
        // Drops the presses of the starting fingers so that only the second call is compared.
        log.Take();
        m.TouchEvent(c.after, c.action);
        EXPECT_EQ(log.Take(), c.events) << c.name;
        EXPECT_EQ(m.TouchCount(), c.count) << c.name;
    }
}

TEST(TouchManager, SixFingersEveryTimeLiftAndPressAllFive)
{
    TDGToucManager m;
    TTouchLog log(m);
    m.TouchEvent(Fingers({1, 2, 3, 4, 5, 6}), taDown);
    log.Take();
    // The places are the same as before, yet 6 fingers against 5 counted reads as a change: five
    // ups and five downs make the 10 events.
    m.TouchEvent(Fingers({1, 2, 3, 4, 5, 6}), taMove);
    EXPECT_EQ(log.Take().size(), 10u) << "six never equals the five counted";
}

TEST(TouchManager, DisablingLiftsWithoutEvents)
{
    TDGToucManager m;
    TTouchLog log(m);
    m.TouchEvent(Fingers({5, 50}), taDown);
    log.Take();
    // Handlers hear nothing of this lift, so work done in an up handler does not happen here.
    m.DisableTouches();
    EXPECT_TRUE(log.Take().empty());
    EXPECT_EQ(m.TouchCount(), 0);
    EXPECT_FALSE(m.Touch(0).Touched());
    EXPECT_FALSE(m.Touch(1).Touched());
}

TEST(TouchItem, DownMoveAndUpOfOneFinger)
{
    TDGTouchItem t;
    TDGObjBase target;
    int downs = 0;
    TDGObjBase* seenAtUp = nullptr;
    t.OnItemDown = [&](TDGTouchItem*) { ++downs; };
    // Control is read inside the handler because it is cleared by the time TouchUp returns.
    t.OnItemUp = [&](TDGTouchItem* sender) { seenAtUp = sender->Control.Get(); };
    t.TouchMove({3, 4});
    EXPECT_EQ(downs, 1) << "a move of a lifted finger presses it";
    // A second down neither raises an event nor moves the tracker, which stays at 3, 4.
    t.TouchDown({9, 9});
    EXPECT_EQ(downs, 1) << "already down";
    EXPECT_EQ(t.Location(), QPointF(3, 4));
    t.Control = &target;
    t.TouchUp({7, 7});
    EXPECT_EQ(seenAtUp, &target) << "the up handler still sees what the finger acted on";
    EXPECT_EQ(t.Control.Get(), nullptr);
    EXPECT_EQ(t.Location(), QPointF(3, 4)) << "the last place it was seen";
}

TEST(TouchItem, AFingerIsFoundAtItsPixel)
{
    TDGTouchItem t;
    // Places are compared after rounding to whole pixels: 3.4, 10.2 becomes 3, 10. A finger at 2.6
    // also rounds to 3 and matches, while 3.6 rounds to 4 and does not, though it is nearer.
    // Cutting off the fraction would turn both answers round.
    t.TouchDown({3.4, 10.2});
    EXPECT_TRUE(t.HasTouch(Fingers({40, 2.6})));
    EXPECT_FALSE(t.HasTouch(Fingers({40, 3.6})));
    EXPECT_FALSE(t.HasTouch({}));
}

}  // namespace
}  // namespace kv
