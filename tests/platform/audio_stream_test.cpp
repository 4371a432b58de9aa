/*
 * Runs streams through a mixer that has no output device, so a place in the sound moves when the
 * test advances a manual clock and not in real time. Sounds are encoded in memory, turned into
 * streams by the fixture's mixer, then played, paused, sought or looped. State and position are
 * read back between clock steps, which makes the expected milliseconds exact. Several tests walk a
 * table of cases and build a fresh stream for each row, while the clock runs on across rows.
 */
#include "platform/audio/audio_mixer.h"
#include "platform/audio/audio_stream.h"
#include "platform/clock.h"

#include "platform/audio_sounds.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

// Streams without an output device: they advance on a clock the test drives.
namespace kv {
namespace {

using test::WavRamp;

// The mixer is built from the clock, so the clock must stay declared above it: members are
// constructed in order and destroyed in reverse. Streams are locals of the test bodies and are
// gone before either member.
class AudioClockTest : public ::testing::Test {
protected:
    // Gives null after recording a failure when the mixer refuses the bytes, which is why callers
    // assert the result before using it.
    std::unique_ptr<TAudioStream> Make(const QByteArray& bytes) { return test::MakeStream(mixer, bytes); }

    static qint64 PositionMs(const TAudioStream& s) { return s.BytesToMs(s.PositionBytes()); }

    TManualClock clock;
    TAudioMixer mixer{clock};
};

// Play maps to Play(false), which goes on from the current place, and Restart to Play(true), which
// goes back to the start.
enum class Op { Play, Restart, Pause, Stop, Wait };

// One action and what must hold right after it. Steps other than Wait take no clock time, so their
// expected position shows the effect of the call alone.
struct Step {
    Op op;
    int64_t ms;  // for Wait
    TAudioState state;
    int64_t positionMs;  // after the step
};

struct StateCase {
    const char* name;
    std::vector<Step> steps;
};

constexpr auto Playing = TAudioState::Playing;
constexpr auto Paused = TAudioState::Paused;
constexpr auto Stopped = TAudioState::Stopped;

TEST_F(AudioClockTest, EveryStateChangeOfAOneSecondSound)
{
    const StateCase cases[] = {
        {"play advances with the clock", {{Op::Play, 0, Playing, 0}, {Op::Wait, 250, Playing, 250}}},
        {"pause holds the place and play resumes from it",
         {{Op::Play, 0, Playing, 0},
          {Op::Wait, 300, Playing, 300},
          {Op::Pause, 0, Paused, 300},
          {Op::Wait, 500, Paused, 300},
          {Op::Play, 0, Playing, 300},
          {Op::Wait, 100, Playing, 400}}},
        {"stop keeps the place and play goes on from it",
         {{Op::Play, 0, Playing, 0},
          {Op::Wait, 200, Playing, 200},
          {Op::Stop, 0, Stopped, 200},
          {Op::Wait, 300, Stopped, 200},
          {Op::Play, 0, Playing, 200},
          {Op::Wait, 100, Playing, 300}}},
        {"restart while playing starts over",
         {{Op::Play, 0, Playing, 0},
          {Op::Wait, 600, Playing, 600},
          {Op::Restart, 0, Playing, 0},
          {Op::Wait, 100, Playing, 100}}},
        {"play while playing changes nothing",
         {{Op::Play, 0, Playing, 0}, {Op::Wait, 100, Playing, 100}, {Op::Play, 0, Playing, 100}}},
        {"restart of a paused stream plays from the start",
         {{Op::Play, 0, Playing, 0},
          {Op::Wait, 400, Playing, 400},
          {Op::Pause, 0, Paused, 400},
          {Op::Restart, 0, Playing, 0}}},
        {"pause of a stopped stream does nothing", {{Op::Pause, 0, Stopped, 0}, {Op::Wait, 100, Stopped, 0}}},
        {"a paused stream can be stopped",
         {{Op::Play, 0, Playing, 0},
          {Op::Wait, 100, Playing, 100},
          {Op::Pause, 0, Paused, 100},
          {Op::Stop, 0, Stopped, 100},
          {Op::Wait, 100, Stopped, 100}}},
        {"the sound stops by itself at its length",
         {{Op::Play, 0, Playing, 0},
          {Op::Wait, 999, Playing, 999},
          {Op::Wait, 1, Stopped, 1000},
          {Op::Wait, 500, Stopped, 1000}}},
        {"a late look finds it ended at its length", {{Op::Play, 0, Playing, 0}, {Op::Wait, 5000, Stopped, 1000}}},
        {"play after the end starts again",
         {{Op::Play, 0, Playing, 0},
          {Op::Wait, 1500, Stopped, 1000},
          {Op::Play, 0, Playing, 0},
          {Op::Wait, 100, Playing, 100}}},
    };
    for (const StateCase& c : cases) {
        SCOPED_TRACE(c.name);
        // 44100 frames at 44100 Hz last exactly 1000 ms, the end that the tables count on. The
        // clock keeps its reading from the previous case, so a stream has to count from its own
        // start and not from clock zero.
        auto s = Make(WavRamp(44100, 2, 44100));
        ASSERT_TRUE(s);
        EXPECT_EQ(s->State(), Stopped);
        EXPECT_EQ(s->PositionBytes(), 0);
        for (size_t i = 0; i < c.steps.size(); ++i) {
            const Step& step = c.steps[i];
            switch (step.op) {
            case Op::Play: s->Play(false); break;
            case Op::Restart: s->Play(true); break;
            case Op::Pause: s->Pause(); break;
            case Op::Stop: s->Stop(); break;
            case Op::Wait: clock.Advance(step.ms); break;
            }
            EXPECT_EQ(s->State(), step.state) << "after step " << i;
            EXPECT_EQ(PositionMs(*s), step.positionMs) << "after step " << i;
        }
    }
}

TEST_F(AudioClockTest, LoopingSwitchedOnAndOffWhilePlaying)
{
    // At 22.05 kHz every 20 ms is a whole number of frames.
    auto s = Make(WavRamp(22050, 1, 22050));
    ASSERT_TRUE(s);
    s->SetLooping(true);
    EXPECT_TRUE(s->Looping());
    s->Play(true);
    clock.Advance(1260);
    EXPECT_EQ(s->State(), Playing) << "a looping sound passes its end";
    EXPECT_EQ(PositionMs(*s), 260);
    // Ten whole lengths pass between two looks, so the place must wrap by the remainder: 10260
    // modulo 1000 is 260. Taking off a single length would leave it past the end.
    clock.Advance(10000);
    EXPECT_EQ(PositionMs(*s), 260) << "ten more turns in one look";

    s->SetLooping(false);
    EXPECT_FALSE(s->Looping());
    // 260 + 739 = 999, the last millisecond before the end; the next one must stop the stream.
    clock.Advance(739);
    EXPECT_EQ(s->State(), Playing);
    clock.Advance(1);
    EXPECT_EQ(s->State(), Stopped) << "with the loop off the next end stops it";
    // Stopping by itself leaves the place at the full length, not wrapped back to 0.
    EXPECT_EQ(s->PositionBytes(), s->LengthBytes());

    s->Play(true);
    clock.Advance(900);
    s->SetLooping(true);
    // 900 + 200 = 1100, which wraps to 100 because looping is looked at when the end is reached,
    // not when play began.
    clock.Advance(200);
    EXPECT_EQ(s->State(), Playing) << "a loop switched on just before the end";
    EXPECT_EQ(PositionMs(*s), 100);
}

TEST_F(AudioClockTest, PlaceIsTrueToTheClockHoweverOftenItIsAsked)
{
    auto s = Make(WavRamp(44100, 2, 44100 * 2));
    ASSERT_TRUE(s);
    clock.Advance(7);  // the stream starts between two output frames
    s->Play(false);
    // One millisecond is 44.1 frames. A stream that dropped the fraction at every look would lose
    // 0.1 frame each time, about 150 frames or 3 ms by the end of this loop.
    for (int ms = 1; ms <= 1500; ++ms) {
        clock.Advance(1);
        ASSERT_EQ(PositionMs(*s), ms);
    }
}

TEST_F(AudioClockTest, EndsExactlyAtItsLengthInEveryFormatAndRate)
{
    struct Case {
        const char* name;
        int format;
        int rate;
        int channels;
        int64_t ms;
    };
    // Each duration gives a whole number of frames at its rate, such as 22050 * 400 / 1000 = 8820,
    // so the integer division below loses nothing.
    const Case cases[] = {
        {"WAV 44.1 kHz stereo", test::WavFormat, 44100, 2, 1000},
        {"WAV 22.05 kHz mono", test::WavFormat, 22050, 1, 400},
        {"WAV 96 kHz stereo", test::WavFormat, 96000, 2, 125},
        {"FLAC 48 kHz stereo", test::FlacFormat, 48000, 2, 250},
        {"OGG 44.1 kHz mono", test::OggFormat, 44100, 1, 700},
        {"MP3 44.1 kHz stereo", test::Mp3Format, 44100, 2, 1000},
        {"MP3 22.05 kHz mono", test::Mp3Format, 22050, 1, 400},
        {"MP3 8 kHz mono", test::Mp3Format, 8000, 1, 500},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int64_t frames = int64_t(c.rate) * c.ms / 1000;
        auto s = Make(
            test::EncodeSound(test::Tone(c.rate, c.channels, frames, 440, 0.5), c.rate, c.channels, c.format));
        ASSERT_TRUE(s);
        EXPECT_EQ(s->SampleRate(), c.rate);
        EXPECT_EQ(s->Channels(), c.channels);
        // Bytes count decoded 16-bit samples whatever the codec: 125 ms of 96 kHz stereo is 12000
        // frames, or 48000 bytes. MP3 codes fixed blocks of samples, so padding in the last block
        // must not count towards the length.
        EXPECT_EQ(s->LengthBytes(), frames * c.channels * 2) << "the exact length, in 16-bit frames";
        EXPECT_EQ(s->BytesToMs(s->LengthBytes()), c.ms);
        s->Play(false);
        clock.Advance(c.ms - 1);
        EXPECT_EQ(s->State(), Playing);
        clock.Advance(1);
        EXPECT_EQ(s->State(), Stopped);
        EXPECT_EQ(s->PositionBytes(), s->LengthBytes());
    }
}

TEST_F(AudioClockTest, BytesAndMillisecondsConvertInTheStreamsOwnFormat)
{
    struct Case {
        int rate;
        int channels;
        qint64 bytesOf1500ms;
    };
    const Case cases[] = {
        {44100, 2, 66150 * 4}, {44100, 1, 66150 * 2},
        {22050, 1, 33075 * 2}, {11025, 2, 16538 * 4},  // 16537.5 frames: the first whole frame after
        {8000, 1, 12000 * 2},  {48000, 2, 72000 * 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.rate << " Hz, " << c.channels << " channels");
        auto s = Make(WavRamp(c.rate, c.channels, c.rate * 2));
        ASSERT_TRUE(s);
        EXPECT_EQ(s->MsToBytes(1500), c.bytesOf1500ms);
        // If both directions rounded down, 1 ms at 11025 Hz would become 11 frames, which last
        // 0.998 ms, and come back as 0.
        for (qint64 ms = 0; ms <= 2000; ++ms)
            ASSERT_EQ(s->BytesToMs(s->MsToBytes(ms)), ms) << "a time survives the round trip";
        EXPECT_EQ(s->BytesToMs(s->LengthBytes()), 2000);
        EXPECT_EQ(s->BytesToMs(-4), 0);
        EXPECT_EQ(s->MsToBytes(-1), 0);
    }
}

TEST_F(AudioClockTest, ConversionsOfHugeValuesFromScriptsStayDefined)
{
    auto s = Make(WavRamp(44100, 2, 100));
    ASSERT_TRUE(s);
    // Multiplying this by a sample rate or by 1000 overflows 64 bits, which is undefined for
    // signed integers. The checks ask for a positive result, not for a particular value.
    const qint64 huge = std::numeric_limits<qint64>::max();
    EXPECT_GT(s->MsToBytes(huge), 0);
    EXPECT_GT(s->BytesToMs(huge), 0);
    EXPECT_FALSE(s->SetPositionBytes(huge));
}

TEST_F(AudioClockTest, SeekMovesToWholeFramesInsideTheSound)
{
    auto s = Make(WavRamp(44100, 2, 44100));
    ASSERT_TRUE(s);
    EXPECT_TRUE(s->SetPositionBytes(s->MsToBytes(300)));
    EXPECT_EQ(PositionMs(*s), 300);
    EXPECT_EQ(s->State(), Stopped) << "a seek does not start the sound";
    s->Play(false);
    clock.Advance(100);
    EXPECT_EQ(PositionMs(*s), 400) << "play goes on from the place sought";

    EXPECT_TRUE(s->SetPositionBytes(s->MsToBytes(800)));
    EXPECT_EQ(s->State(), Playing) << "a seek while playing plays on from there";
    clock.Advance(100);
    EXPECT_EQ(PositionMs(*s), 900);

    s->Pause();
    EXPECT_TRUE(s->SetPositionBytes(s->MsToBytes(50)));
    clock.Advance(100);
    EXPECT_EQ(s->State(), Paused);
    EXPECT_EQ(PositionMs(*s), 50);

    // Byte 31 lies in the frame that starts at byte 28, as a stereo 16-bit frame takes 4 bytes.
    EXPECT_TRUE(s->SetPositionBytes(4 * 7 + 3)) << "a byte inside a frame";
    EXPECT_EQ(s->PositionBytes(), 4 * 7) << "goes down to the frame's start";

    const qint64 before = s->PositionBytes();
    EXPECT_FALSE(s->SetPositionBytes(s->LengthBytes() + 4));
    EXPECT_FALSE(s->SetPositionBytes(-4));
    EXPECT_EQ(s->PositionBytes(), before) << "a refused seek leaves the place";
    EXPECT_TRUE(s->SetPositionBytes(s->LengthBytes())) << "the very end may be sought";
}

TEST_F(AudioClockTest, GainIsClampedToTwiceTheSoundsOwnLevel)
{
    struct Case {
        float set;
        float stored;
    };
    // NaN compares false with everything, so a plain clamp would let it through. Its row follows
    // one that stores 2, so reading 0 shows that NaN was turned into silence and did not just
    // leave the old gain.
    const Case cases[] = {{-5, 0},
                          {0, 0},
                          {0.75f, 0.75f},
                          {1, 1},
                          {2, 2},
                          {2.5f, 2},
                          {std::numeric_limits<float>::infinity(), 2},
                          {std::nanf(""), 0}};
    auto s = Make(WavRamp(44100, 2, 100));
    ASSERT_TRUE(s);
    EXPECT_EQ(s->Gain(), 1.0f) << "a new stream plays at its own level";
    for (const Case& c : cases) {
        s->SetGain(c.set);
        EXPECT_EQ(s->Gain(), c.stored) << "set " << c.set;
    }
}

TEST_F(AudioClockTest, StreamsAreIndependentAndAFreedOneLeavesTheOthers)
{
    auto a = Make(WavRamp(44100, 2, 44100));
    auto b = Make(WavRamp(22050, 1, 22050));
    ASSERT_TRUE(a && b);
    a->Play(false);
    clock.Advance(200);
    b->Play(false);
    clock.Advance(300);
    EXPECT_EQ(PositionMs(*a), 500);
    EXPECT_EQ(PositionMs(*b), 300);
    // The stream is destroyed while still playing, so the mixer must let go of it before the clock
    // moves again.
    a.reset();
    clock.Advance(100);
    EXPECT_EQ(PositionMs(*b), 400);
}

TEST_F(AudioClockTest, WithoutADeviceTheMixerSaysSo)
{
    // Holds on a machine with sound hardware too, since the fixture never calls OpenDevice.
    EXPECT_FALSE(mixer.HasDevice());
}

TEST_F(AudioClockTest, AnEmptySoundEndsAtOnce)
{
    auto s = Make(WavRamp(44100, 2, 0));
    ASSERT_TRUE(s);
    EXPECT_EQ(s->LengthBytes(), 0);
    // With a length of zero, wrapping by remainder would divide by zero and wrapping by
    // subtraction would never finish, so the empty case has to be settled before any looping.
    s->SetLooping(true);
    s->Play(false);
    clock.Advance(1);
    EXPECT_EQ(s->State(), Stopped) << "even looping, nothing is there to play";
}

}  // namespace
}  // namespace kv
