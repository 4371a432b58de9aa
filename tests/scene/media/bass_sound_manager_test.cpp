/*
 * Puts a TBassSoundManager through starting, replacing, stopping, pausing and failing sounds, then
 * checks the events it raised and the sounds it still holds. Time moves only through
 * `clock.Advance`, and a sound that has run out is reported when `Check` next runs, so the tests
 * call the two in that order. `events` records each handler call as text such as "play a:5", for
 * object a and id 5, with "-" for no object. `Take` returns what came since the last `Take`, which
 * is why set-up sounds are followed by one whose result is dropped. `Pairs` lists the held sounds,
 * oldest first.
 */
#include "scene/media/bass_sound_manager.h"

#include "scene/media/bass_sound_item.h"
#include "scene/media/sound_events.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

// The manager on a mixer without a device, whose streams follow a clock the
// test moves: sounds end at their length as they would on a device.
namespace kv {
namespace {

using test::Pairs;
using test::Sound;

// Members refer to ones declared above them: C++ builds them in that order and destroys them in
// reverse, so the recorder goes before the manager and the manager before its mixer and clock.
class SoundManagerTest : public ::testing::Test {
protected:
    // `obj` indexes `keys`, which has 8 places; 0 shows up as "a" in the events, 1 as "b". The
    // result is null when the sound did not start or a handler stopped it at once.
    TBassSoundItem* Start(size_t obj, int32_t id, bool loop = false, int ms = 100)
    {
        return manager.Play(Sound(ms), keys[obj], id, loop);
    }

    // The level of the next output frame.
    float Level()
    {
        // One frame takes two floats; the first stands for the level.
        float out[2] = {};
        mixer.Render(out, 1);
        return out[0];
    }

    TManualClock clock;
    TAudioMixer mixer{clock};
    TBassSoundManager manager{mixer};
    test::TObjectKeys keys;
    test::TSoundEvents events{manager, keys};
};

// Covers the exact end of a 100 ms sound, with an owner and without one, beside a loop of the same
// length.
TEST_F(SoundManagerTest, ASoundEndsOnTheClockAndCheckReportsItOnce)
{
    ASSERT_TRUE(Start(0, 5));
    ASSERT_TRUE(manager.Play(Sound(100), nullptr, 7, false));
    ASSERT_TRUE(Start(1, 2, true));
    EXPECT_EQ(events.Take(), (QStringList{"play a:5", "play -:7", "play b:2"}));
    // One millisecond short of the end: 99 of 100 ms have passed, so nothing may be reported yet.
    clock.Advance(99);
    manager.Check();
    EXPECT_TRUE(events.Take().isEmpty());
    clock.Advance(1);
    manager.Check();
    EXPECT_EQ(events.Take(), (QStringList{"stopped -:7", "stopped a:5"})) << "newest first, without an object too";
    // A hundred lengths of the loop go by, and the two sounds already reported must not come up
    // again.
    clock.Advance(10000);
    manager.Check();
    EXPECT_TRUE(events.Take().isEmpty()) << "reported once; a looping sound does not end";
    EXPECT_EQ(Pairs(manager, events), QStringList{"b:2"});
}

TEST_F(SoundManagerTest, ANewSoundOfAPairReplacesTheEarlierOneBeforeItIsReported)
{
    Start(0, 5);
    Start(0, 6);
    Start(1, 5);
    manager.Play(Sound(100), nullptr, 5, false);
    manager.Play(Sound(100), nullptr, 5, false);
    events.Take();
    // The earlier a:5 stood first in the list. Its replacement joins at the end, so a:6 now leads,
    // and the old sound's end is reported before the new start.
    Start(0, 5);
    EXPECT_EQ(events.Take(), (QStringList{"stopped a:5", "play a:5"}));
    EXPECT_EQ(Pairs(manager, events), (QStringList{"a:6", "b:5", "-:5", "-:5", "a:5"}))
        << "sounds without an object replace nothing";
    // Object a holds a:6 first and a:5 last at this point, with sounds of b and of no object
    // between them. Both go, newest first, and the others keep their order.
    Start(0, 0);
    EXPECT_EQ(events.Take(), (QStringList{"stopped a:5", "stopped a:6", "play a:0"}))
        << "id 0 replaces every sound of the object, wherever it stands";
    EXPECT_EQ(Pairs(manager, events), (QStringList{"b:5", "-:5", "-:5", "a:0"}));
}

// Each case starts from the same five sounds: a:1 looping, a:2, b:1, -:3 and -:4 looping. `events`
// is what the stop must raise and `left` what must still be held.
TEST_F(SoundManagerTest, EachStopTakesItsSoundsAndReportsThem)
{
    struct Case {
        const char* name;
        std::function<void(TBassSoundManager&, test::TObjectKeys&)> stop;
        QStringList events;
        QStringList left;
    };
    // A forced stop reports id 0 whatever the sound's id was, and sounds without an object raise
    // no such event: stopping all five gives three. Stopping one pair reports even when nothing
    // matched, as with id 9.
    const Case cases[] = {
        {"one pair", [](auto& m, auto& k) { m.Stop(k[0], 2); }, {"force a:0"}, {"a:1", "b:1", "-:3", "-:4"}},
        {"a pair that plays nothing",
         [](auto& m, auto& k) { m.Stop(k[0], 9); },
         {"force a:0"},
         {"a:1", "a:2", "b:1", "-:3", "-:4"}},
        {"id 0 matches only id 0",
         [](auto& m, auto& k) { m.Stop(k[0], 0); },
         {"force a:0"},
         {"a:1", "a:2", "b:1", "-:3", "-:4"}},
        {"an object", [](auto& m, auto& k) { m.Stop(k[0]); }, {"force a:0", "force a:0"}, {"b:1", "-:3", "-:4"}},
        {"all", [](auto& m, auto&) { m.StopAll(); }, {"force b:0", "force a:0", "force a:0"}, {}},
        {"all, quietly", [](auto& m, auto&) { m.StopAllNonNotify(); }, {}, {}},
        {"all but the loops",
         [](auto& m, auto&) { m.StopAllWithoutLoop(); },
         {"force b:0", "force a:0"},
         {"a:1", "-:4"}},
        {"all but the loops, as ended",
         [](auto& m, auto&) { m.StopAllWithNotify(); },
         {"stopped -:3", "stopped b:1", "stopped a:2"},
         {"a:1", "-:4"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Start(0, 1, true);
        Start(0, 2);
        Start(1, 1);
        manager.Play(Sound(100), nullptr, 3, false);
        manager.Play(Sound(100), nullptr, 4, true);
        events.Take();
        c.stop(manager, keys);
        EXPECT_EQ(events.Take(), c.events);
        EXPECT_EQ(Pairs(manager, events), c.left);
        // Empties the manager without raising events, so that the next case starts from its own
        // five sounds alone.
        manager.StopAllNonNotify();
    }
}

TEST_F(SoundManagerTest, VolumeIsClampedAndPlaysAtItsLevel)
{
    // `stored` is `volume` held to 0..200. The test sound has a level of 0.25 at volume 100, so 50
    // gives 0.125, and 250 is stored as 200 and gives 0.5.
    struct Case {
        int32_t volume;
        int32_t stored;
    };
    const Case cases[] = {{-5, 0}, {0, 0}, {50, 50}, {100, 100}, {200, 200}, {250, 200}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.volume);
        // The same pair each time, so this start replaces the sound of the previous case. One
        // sound is heard, back at volume 100.
        TBassSoundItem* item = Start(0, 1);
        ASSERT_TRUE(item);
        EXPECT_EQ(item->Volume(), 100);
        EXPECT_FLOAT_EQ(Level(), 0.25f) << "a sound starts at its own level";
        manager.SetVolume(keys[0], 1, c.volume);
        manager.SetVolume(keys[0], 2, 7);  // plays nothing: no change
        EXPECT_EQ(item->Volume(), c.stored);
        EXPECT_FLOAT_EQ(Level(), 0.25f * float(c.stored) / 100);
    }

    // The next start uses this value up and sets it back to 0, so the sound after it begins at 100
    // again.
    manager.AutoSetVolume = 60;
    TBassSoundItem* handed = Start(1, 1);
    ASSERT_TRUE(handed);
    EXPECT_EQ(handed->Volume(), 60) << "a volume handed over is the new sound's";
    EXPECT_EQ(manager.AutoSetVolume, 0);
    TBassSoundItem* next = Start(2, 1);
    ASSERT_TRUE(next);
    EXPECT_EQ(next->Volume(), 100) << "and only that sound's";
}

TEST_F(SoundManagerTest, APausedSoundHoldsItsPlaceAndCountsAsEnded)
{
    Start(0, 1);
    events.Take();
    // 40 ms before the pause and 59 after it make 99 of the 100; the 1000 ms between them must not
    // count.
    clock.Advance(40);
    manager.Pause();
    clock.Advance(1000);
    manager.Resume();
    clock.Advance(59);
    manager.Check();
    EXPECT_TRUE(events.Take().isEmpty()) << "the pause did not count";
    clock.Advance(1);
    manager.Check();
    EXPECT_EQ(events.Take(), QStringList{"stopped a:1"});

    // A loop is used here because it has no end of its own: only the pause can make `Check` report
    // it.
    Start(0, 2, true);
    manager.Pause();
    manager.Check();
    EXPECT_EQ(events.Take(), (QStringList{"play a:2", "stopped a:2"}))
        << "while paused nothing plays, so a check then finds it ended";
}

TEST_F(SoundManagerTest, WhatCannotPlayIsNotKeptAndSaysWhy)
{
    QStringList log;
    manager.OnLog = [&](const QString& msg) { log.append(msg); };
    Start(0, 1);
    events.Take();
    // Empty bytes and a file that cannot be read are turned down before the pair's earlier sound
    // is touched, and without a log line.
    EXPECT_FALSE(manager.Play(QByteArray(), keys[0], 1, false)) << "no bytes";
    EXPECT_FALSE(manager.PlayFile(QStringLiteral("/no/such/sound.wav"), keys[0], 1, false));
    EXPECT_TRUE(events.Take().isEmpty()) << "neither stops the sound of the pair";
    EXPECT_TRUE(log.isEmpty());

    // These bytes are found unplayable only after the earlier sound of the pair has been stopped,
    // so that sound is lost although nothing takes its place.
    EXPECT_FALSE(manager.Play(QByteArray("not a sound at all"), keys[0], 1, false));
    EXPECT_EQ(events.Take(), QStringList{"stopped a:1"}) << "the earlier sound went, and nothing started";
    EXPECT_EQ(manager.Count(), 0) << "a sound that never started is not kept";
    ASSERT_EQ(log.size(), 1);
    EXPECT_TRUE(log[0].startsWith(QStringLiteral("sound for event 1 did not start: "))) << log[0].toStdString();
}

TEST_F(SoundManagerTest, ASoundFilePlaysFromDisk)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("bell.wav"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(Sound(50));
    // Closing writes out what QFile still buffers; the manager then opens the file by its name and
    // needs all of it there.
    file.close();
    // Where "/" is the separator, this name leads to the file only if the manager turns the
    // backslashes back.
    QString windows = path;
    windows.replace(u'/', u'\\');
    ASSERT_TRUE(manager.PlayFile(windows, keys[0], 3, false)) << "\"\\\" separates folders";
    clock.Advance(50);
    manager.Check();
    EXPECT_EQ(events.Take(), (QStringList{"play a:3", "stopped a:3"}));
}

TEST_F(SoundManagerTest, TheSoundsOfAFreedObjectPlayOnWithoutIt)
{
    Start(0, 1);
    Start(1, 1);
    events.Take();
    // The owner is destroyed while its sound plays. The manager must drop its pointer, since the
    // later report hands the owner to a handler.
    keys.Free(0);
    EXPECT_EQ(Pairs(manager, events), (QStringList{"-:1", "b:1"}));
    clock.Advance(100);
    manager.Check();
    EXPECT_EQ(events.Take(), (QStringList{"stopped b:1", "stopped -:1"}));
}

// The scene's handlers run scripts, which start and stop sounds while the
// manager walks its list.
TEST_F(SoundManagerTest, HandlersThatStartSoundsAgainDoNotKeepAWalkGoing)
{
    // A narration that starts again whenever it ends or is stopped.
    const auto again = [this](TBassSoundManager*, TDGObjBase* o, int32_t) {
        // Recorded before the restart, so the log shows the order in which the walk reached the
        // sounds.
        events.Add(u"again", o, 1);
        manager.Play(Sound(100), o, 1, false);
    };
    Start(0, 1);
    Start(1, 1);
    events.Take();
    // Without this the restarts would put "play" entries between the "again" ones.
    manager.OnPlay = nullptr;
    manager.OnStopped = again;
    clock.Advance(100);
    manager.Check();
    EXPECT_EQ(events.Take(), (QStringList{"again b:1", "again a:1"}));
    EXPECT_EQ(Pairs(manager, events), (QStringList{"b:1", "a:1"})) << "the new sounds are not taken for ended";

    manager.OnForceStop = again;
    // Each walk goes newest first and a restarted sound joins at the end. From b, a: `Stop`
    // restarts a and leaves b, a; `StopAll` takes a then b and leaves a, b; the last takes b then
    // a and leaves b, a. A walk that took in the new sounds would not finish.
    manager.Stop(keys[0]);
    manager.StopAll();
    manager.StopAllWithoutLoop();
    EXPECT_EQ(events.Take(), (QStringList{"again a:1", "again a:1", "again b:1", "again b:1", "again a:1"}));
    EXPECT_EQ(Pairs(manager, events), (QStringList{"b:1", "a:1"})) << "every walk ended; what they started plays";
}

TEST_F(SoundManagerTest, HandlersThatStopSoundsDuringAWalkLeaveItWhole)
{
    for (size_t i = 0; i < 4; ++i)
        Start(i, 1);
    Start(4, 1, true);
    events.Take();
    clock.Advance(100);
    // The first end reported stops everything, the loop too.
    manager.OnStopped = [this](TBassSoundManager*, TDGObjBase* o, int32_t id) {
        events.Add(u"stopped", o, id);
        manager.StopAll();
    };
    // The loop e is passed over and d is reported first. It has left the list before its handler
    // runs, so the nested `StopAll` reports e, c, b and a but not d, and the outer walk finds
    // nothing more.
    manager.Check();
    EXPECT_EQ(events.Take(), (QStringList{"stopped d:1", "force e:0", "force c:0", "force b:0", "force a:0"}));
    EXPECT_EQ(manager.Count(), 0);

    // A handler of OnPlay that stops the sound it was told of, and one that
    // takes itself away while it runs.
    manager.OnPlay = [this](TBassSoundManager*, TDGObjBase* o, int32_t) {
        // The handler goes on to use its captured `this` after clearing the member that held it,
        // so the manager must keep the running callable alive until it returns.
        manager.OnPlay = nullptr;
        manager.Stop(o);
    };
    EXPECT_FALSE(Start(0, 1)) << "stopped before Play answered";
    EXPECT_EQ(manager.Count(), 0);
    // With the handler gone, the same start now hands back a sound.
    EXPECT_TRUE(Start(0, 1));
}

TEST_F(SoundManagerTest, TheManagerGoesQuietly)
{
    // A second manager on the fixture's mixer, so that it can be destroyed while the mixer can
    // still be asked for its level.
    auto own = std::make_unique<TBassSoundManager>(mixer);
    bool raised = false;
    own->OnStopped = own->OnForceStop = [&](TBassSoundManager*, TDGObjBase*, int32_t) { raised = true; };
    own->Play(Sound(100), keys[0], 1, true);
    own.reset();
    EXPECT_FALSE(raised);
    EXPECT_EQ(Level(), 0.0f) << "its sounds are silent";
}

}  // namespace
}  // namespace kv
