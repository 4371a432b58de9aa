/*
 * Checks the queue that collects sounds and starts them together, seen through the manager's
 * events. Items are added with an object, an id and an entry, and PlayQueued starts them from the
 * last to the first and empties the list.
 */
#include "scene/media/sound_list.h"

#include "scene/media/sound_entry.h"
#include "scene/media/sound_events.h"

#include <gtest/gtest.h>

namespace kv {
namespace {

using test::Pairs;
using test::Sound;

// The two lengths differ so that the clock can tell which sound is left playing.
class SoundListTest : public ::testing::Test {
protected:
    test::TFakeEntryScene scene;
    test::TObjectKeys keys;
    test::TSoundEvents events{scene.manager, keys};
    TSoundEntry short_{scene, Sound(100)};
    TSoundEntry long_{scene, Sound(200)};
    TSoundList list;
};

TEST_F(SoundListTest, QueuedSoundsStartFromTheLastQueued)
{
    list.Add({keys[0], 1, &short_});
    list.Add({keys[1], 1, &long_});
    list.Add({nullptr, 4, &short_});
    list.Add({keys[2], 1, nullptr});  // an item without an entry plays nothing
    ASSERT_EQ(list.Count(), 4);
    EXPECT_EQ(list.GetItem(1)->Obj, keys[1]);
    EXPECT_FALSE(list.GetItem(-1));
    EXPECT_FALSE(list.GetItem(4));
    list.PlayQueued();
    EXPECT_EQ(events.Take(), (QStringList{"play -:4", "play b:1", "play a:1"}));
    EXPECT_EQ(list.Count(), 0);
}

TEST_F(SoundListTest, OfTwoSoundsQueuedForOnePairTheFirstQueuedIsHeard)
{
    list.Add({keys[0], 1, &short_});
    list.Add({keys[0], 1, &long_});
    list.PlayQueued();
    // The long sound starts first and the short one replaces it under the same pair. After 100 ms
    // the short one is over; the long one would have had 100 ms to go.
    EXPECT_EQ(events.Take(), (QStringList{"play a:1", "stopped a:1", "play a:1"}));
    scene.clock.Advance(100);
    scene.manager.Check();
    EXPECT_EQ(events.Take(), QStringList{"stopped a:1"}) << "the short sound, queued first, was the one left";
    EXPECT_EQ(scene.manager.Count(), 0);
}

TEST_F(SoundListTest, SoundsQueuedWhileTheQueueStartsWaitForTheNextTick)
{
    // A script run by the start of a sound queues another.
    scene.manager.OnPlay = [this](TBassSoundManager*, TDGObjBase* o, int32_t id) {
        events.Add(u"play", o, id);
        if (list.Count() < 3)
            list.Add({keys[3], id + 10, &short_});
    };
    list.Add({keys[0], 1, &short_});
    list.Add({keys[1], 2, &short_});
    list.PlayQueued();
    EXPECT_EQ(events.Take(), (QStringList{"play b:2", "play a:1"}));
    // Two starts add at most one item each, so a count of 2 means that both additions, with ids 12
    // and 11, were kept and not played in this pass.
    ASSERT_EQ(list.Count(), 2);
    list.Clear();
    EXPECT_EQ(list.Count(), 0);
}

TEST_F(SoundListTest, TheQueuedSoundsOfAFreedObjectPlayWithoutIt)
{
    list.Add({keys[0], 1, &short_});
    list.Add({keys[1], 1, &short_});
    keys.Free(0);
    list.PlayQueued();
    // The item outlives its object and starts under no object.
    EXPECT_EQ(Pairs(scene.manager, events), (QStringList{"b:1", "-:1"}));
}

}  // namespace
}  // namespace kv
