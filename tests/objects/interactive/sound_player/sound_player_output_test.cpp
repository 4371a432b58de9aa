// A sound player heard through the real sound device: the stream it makes on
// the scene's mixer reaches the output. Skipped without a PulseAudio daemon
// (scripts/test starts one with a null sink); the suite's name gives it the
// sound device's turn among the tests.
#include "objects/interactive/register_interactive_objects.h"
#include "objects/interactive/sound_player/dg_obj_sound_player.h"
#include "objects/support/kind_harness.h"
#include "platform/audio_sounds.h"
#include "scene/media/sound_entry.h"
#include "window/sink_recorder.h"

#include <gtest/gtest.h>
#include <vector>

namespace kv::test {
namespace {

struct AudioOutput : TKindHarness {
    AudioOutput() : TKindHarness(&registerInteractiveObjects) {}
    void SetUp() override
    {
        if (!TSinkRecorder::Available() || !mixer.OpenDevice())
            GTEST_SKIP() << "no PulseAudio daemon answers (scripts/test starts one with a null sink), "
                            "so the sound player cannot be heard";
    }
};

TEST_F(AudioOutput, ASoundPlayersStreamIsHeardAndItsEndIsReported)
{
    Load([&](TDGScene& scene) {
        const std::vector<float> tone = Tone(44100, 1, 44100 / 2, 440, 0.5);
        scene.AddSound(EncodeSound(tone, 44100, 1, WavFormat))->SetSoundName(QStringLiteral("Tone"));
        TDGObjSoundPlayer& p = Place<TDGObjSoundPlayer>(scene, QStringLiteral("P"));
        p.SetPropFromText(u"SoundName", u"Tone");
        p.SetCustomMacro(2, Script(QStringLiteral("RaiseEvent THIS 2, 0")));
    });
    TDGObjSoundPlayer* p = Obj<TDGObjSoundPlayer>(QStringLiteral("P"));
    ASSERT_TRUE(p);
    Play();
    QString why;
    TSinkRecorder recorder;
    ASSERT_TRUE(recorder.Start(why)) << why.toStdString();
    p->ChangeActive(true);
    ASSERT_TRUE(p->Playing());
    EXPECT_TRUE(recorder.HearsSound(1.5, why)) << why.toStdString();
    // Half a second of tone is over by now: the next check reports it.
    Frames(10);
    EXPECT_FALSE(p->Playing());
    EXPECT_EQ(Reports, QStringList{QStringLiteral("P 2 0")});
}

}  // namespace
}  // namespace kv::test
