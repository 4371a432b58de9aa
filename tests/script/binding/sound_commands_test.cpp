/*
 * Plays sounds from scripts and checks which of them are running, for whom and how loud. Run puts
 * the script on a fresh "Runner" object, starts the scene and clicks it; Playing then lists the
 * sound manager's items as text, and Level measures the mix where two sounds would look alike in
 * that list. PlaySound only queues its sound, so the tests call PlayQueuedSounds before they look.
 * Tests that run several scripts delete the runner after each, so that its name is free for the
 * next.
 */
#include "bound_scene_fixture.h"

#include "platform/audio_sounds.h"
#include "scene/media/bass_sound_item.h"
#include "scene/media/bass_sound_manager.h"
#include "scene/media/sound_entry.h"
#include "script/interpreter/event_variables.h"

#include <QFile>

namespace kv::test {
namespace {

// Every sample at `level`, so that the mix tells which sound plays.
QByteArray Tone(int ms, int16_t level = 4096)
{
    // One channel at 44100 samples a second: 200 ms make 8820 samples. The product is formed in
    // int, so the length must stay below about 48 seconds.
    return EncodeSound(std::vector<int16_t>(size_t(44100 * ms / 1000), level), 44100, 1, WavFormat);
}

void WriteFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    // A failed ASSERT returns from this function only; the caller carries on, with the test marked
    // as failed.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// A scene with two sounds, "beep" (0, level 1024) and "boop" (1, level
// 8192), a data folder with
// tone.wav and a file beside it, outside.wav, that scripts must not reach.
struct SoundCommandsTest : TBoundSceneFixture {
    void SetUp() override
    {
        ASSERT_TRUE(QDir(root.path()).mkpath(QStringLiteral("Data")));
        data = root.path() + QStringLiteral("/Data/");
        WriteFile(data + QStringLiteral("tone.wav"), Tone(200));
        // This file really exists, so a row that plays nothing shows a refused name and not a
        // missing file.
        WriteFile(root.path() + QStringLiteral("/outside.wav"), Tone(200));
        scene->SetDataPath(data);
        // The order of these two calls gives the indexes that the scripts use: 0 for beep, 1 for
        // boop.
        scene->AddSound(Tone(200, 1024))->SetSoundName(QStringLiteral("beep"));
        scene->AddSound(Tone(200, 8192))->SetSoundName(QStringLiteral("boop"));
        Add(QStringLiteral("Ball"));
    }

    // The sounds playing, in start order: "Ball:5", "-:3", with "loop" for looping ones
    // and the volume where it is not 100.
    QStringList Playing() const
    {
        QStringList out;
        const TBassSoundManager& manager = *scene->SoundManager();
        for (qsizetype i = 0; i < manager.Count(); ++i) {
            const TBassSoundItem& item = *manager.Item(i);
            // A sound started with NULL as its target has no object and is listed as "-".
            QString line = QStringLiteral("%1:%2")
                               .arg(item.ObjectID ? item.ObjectID->ObjName() : QStringLiteral("-"))
                               .arg(item.EventID);
            if (item.Looping)
                line += QStringLiteral(" loop");
            if (item.Volume() != 100)
                line += QStringLiteral(" vol %1").arg(item.Volume());
            out.append(line);
        }
        return out;
    }

    void Run(const QString& script)
    {
        // The runner must be in the scene before Play, which binds its script.
        TDGObjBase& runner = Add(QStringLiteral("Runner"), {{msClick, script}});
        Play();
        runner.Macro(msClick)->Execute(&runner, msClick);
    }

    // The level of what plays now, in sample units.
    int Level() { return qRound(Mix(mixer, 16)[0] * 32768); }

    QTemporaryDir root;
    QString data;
};

struct Case {
    const char* name;
    QString script;
    qsizetype queued;     // sounds waiting for the tick
    QStringList playing;  // after the tick's queued sounds started
};

TEST_F(SoundCommandsTest, CommandsPlayAndStopTheScenesSounds)
{
    // A sound belongs to a pair of target and event number. Starting a second one for Ball and 2
    // replaces the first, while Ball with 1 and NULL with 1 are separate pairs, so stopping Ball
    // leaves "-:1". PlayFileLoop names "Tone.WAV" and gets tone.wav: the case of the name doesn't
    // matter.
    const Case cases[] = {
        {"PlaySound by index waits for the tick", "PlaySound Ball 1, 5", 1, {"Ball:5"}},
        {"PlaySound by name", "PlaySound NULL \"beep\", 3", 1, {"-:3"}},
        {"PlaySound of a name no sound has", "PlaySound Ball \"nothing\", 5", 0, {}},
        {"PlayMSSound plays at once", "PlayMSSound NULL 1, 7", 0, {"-:7"}},
        {"PlayMSSound by name", "PlayMSSound Ball \"boop\", 2", 0, {"Ball:2"}},
        {"LoopSound loops", "LoopSound Ball 0, 2", 0, {"Ball:2 loop"}},
        {"a new sound of a pair stops the earlier one",
         "PlayMSSound Ball 0, 2\nPlayMSSound Ball 1, 2",
         0,
         {"Ball:2"}},
        {"StopSound stops the target's sounds",
         "PlayMSSound Ball 0, 1\nPlayMSSound NULL 0, 1\nStopSound Ball",
         0,
         {"-:1"}},
        {"StopSound without target stops every sound",
         "LoopSound Ball 0, 1\nPlayMSSound NULL 0, 1\nStopSound NULL",
         0,
         {}},
        {"StopMSSound keeps the looping ones",
         "LoopSound Ball 0, 1\nPlayMSSound NULL 0, 2\nStopMSSound",
         0,
         {"Ball:1 loop"}},
        {"SoundVolume of a pair", "PlayMSSound Ball 0, 4\nSoundVolume Ball 4, 40", 0, {"Ball:4 vol 40"}},
        {"PlayFile of the data folder", "PlayFile Ball \"tone.wav\", 4", 0, {"Ball:4"}},
        {"PlayFileLoop", "PlayFileLoop Ball \"Tone.WAV\", 4", 0, {"Ball:4 loop"}},
        {"StopFile stops nothing", "PlayFile Ball \"tone.wav\", 4\nStopFile", 0, {"Ball:4"}},
        {"PlayFile refuses a name above the data folder", "PlayFile Ball \"..\\outside.wav\", 4", 0, {}},
        {"PlayFile refuses an absolute name", "PlayFile Ball \"" + root.path() + "/outside.wav\", 4", 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Run(c.script);
        // Has to be read before the queued sounds are started: the first row has one sound waiting
        // here and lists it as playing only after the next call.
        EXPECT_EQ(scene->QueuedSounds().Count(), c.queued);
        scene->PlayQueuedSounds();
        EXPECT_EQ(Playing(), c.playing);
        // No sound is stopped by name here, yet each row expects only its own. Stopping the scene
        // and playing it again has to end those of the row before, looping ones included.
        scene->SetPlaying(false);
        scene->DeleteThis(&Obj(QStringLiteral("Runner")));
        scene->ProcessDeletions();
    }
}

TEST_F(SoundCommandsTest, ATextNamesTheSoundAndANumberIndexesIt)
{
    // The expected level tells which sound was picked, 1024 for index 0 and 8192 for index 1. For
    // a variable the value decides: $s holds a text and is looked up by name, whatever its case,
    // and $n holds a number and is used as an index.
    const std::pair<QString, int> cases[] = {
        {"PlaySound Ball \"boop\", 1", 8192},
        {"PlaySound Ball 0, 1", 1024},
        {"$s := \"BOOP\"\nPlayMSSound Ball $s, 1", 8192},
        {"PlayMSSound Ball 1, 1", 8192},
        {"$n := 0\nLoopSound Ball $n, 1", 1024},
        {"LoopSound Ball \"boop\", 1", 8192},
    };
    for (const auto& [script, level] : cases) {
        SCOPED_TRACE(script.toStdString());
        Run(script);
        scene->PlayQueuedSounds();
        // Levels add up in the mix, so this is exact only while a single sound plays; one left
        // from the previous row would raise it.
        EXPECT_EQ(Level(), level);
        scene->SetPlaying(false);
        scene->DeleteThis(&Obj(QStringLiteral("Runner")));
        scene->ProcessDeletions();
    }
}

TEST_F(SoundCommandsTest, PlaySoundDataPlaysAHeldDataItem)
{
    // The second command uses handle + 99, which no held item has. It must start nothing and leave
    // the sound of the first command playing.
    const int32_t handle = scene->ObjectManager().AddDataFromBuffer(Tone(100));
    TDGObjBase& runner =
        Add(QStringLiteral("Runner"),
            {{msClick,
              QStringLiteral("PlaySoundData Ball %1, 6\nPlaySoundData Ball %2, 7").arg(handle).arg(handle + 99)}});
    Play();
    runner.Macro(msClick)->Execute(&runner, msClick);
    EXPECT_EQ(Playing(), QStringList{QStringLiteral("Ball:6")});
}

}  // namespace
}  // namespace kv::test
