/*
 * Renders known samples through the mixer and compares the output with values worked out by hand:
 * unchanged, scaled, summed, clipped, mixed to stereo, resampled, looped or sought. Output is
 * interleaved stereo floats, so frame k has its left sample at 2k and its right one at 2k + 1,
 * while positions of a 16-bit stereo stream count four bytes a frame. Streams of one test share
 * the mixer and add up, so an earlier stream must have ended or be silent before a later one is
 * measured alone. The last test renders on a second thread while the first one changes and frees
 * the streams.
 */
#include "platform/audio/audio_mixer.h"
#include "platform/audio/audio_stream.h"
#include "platform/clock.h"

#include "platform/audio_sounds.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <thread>

// What the mixer hands the output: rendered with a clock that stands still,
// so only Render moves the streams.
namespace kv {
namespace {

using test::EncodeSound;
using test::Mix;
using test::Ramp;
using test::Tone;

class AudioMixTest : public ::testing::Test {
protected:
    std::unique_ptr<TAudioStream> Make(const QByteArray& bytes) { return test::MakeStream(mixer, bytes); }

    // Declared before the mixer, which is constructed from it. Streams are locals of the tests and
    // so are gone before both.
    TManualClock clock;
    TAudioMixer mixer{clock};
};

float S(int16_t sample)
{
    // Dividing by a power of two is exact in a float, so unscaled samples can be compared with
    // ASSERT_EQ: 24576 gives 0.75 and -32768 gives -1.
    return float(sample) / 32768.0f;
}

TEST_F(AudioMixTest, AStreamAtTheOutputRateComesThroughUnchanged)
{
    const std::vector<int16_t> ramp = Ramp(2, 3000);
    auto s = Make(EncodeSound(ramp, 44100, 2, test::WavFormat));
    ASSERT_TRUE(s);
    s->Play(false);
    std::vector<float> out;
    // The blocks add up to 3100 frames, 100 more than the sound has, so the output also shows the
    // silence after the end.
    for (int64_t block : {100, 1000, 2000}) {  // across the decoder's blocks
        const std::vector<float> part = Mix(mixer, block, block);
        out.insert(out.end(), part.begin(), part.end());
    }
    for (size_t i = 0; i < ramp.size(); ++i)
        ASSERT_EQ(out[i], S(ramp[i])) << "sample " << i;
    for (size_t i = ramp.size(); i < out.size(); ++i)
        ASSERT_EQ(out[i], 0.0f) << "silence after the end, sample " << i;
    EXPECT_EQ(s->State(), TAudioState::Stopped);
    EXPECT_EQ(s->PositionBytes(), s->LengthBytes());
}

TEST_F(AudioMixTest, GainScalesAndTheMixIsClippedAtFullScale)
{
    const std::vector<int16_t> loud = {24576, -24576, 8192, -8192};  // 0.75 and 0.25 of full scale
    struct Case {
        float gain;
        float left;
        float right;
    };
    // At gain 2 the first frame would be 1.5 and is cut to 1. Gain 5 gives the same there, so this
    // frame alone cannot tell the two apart.
    const Case cases[] = {{0, 0, 0}, {0.5f, 0.375f, -0.375f}, {1, 0.75f, -0.75f}, {2, 1, -1}, {5, 1, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gain);
        auto s = Make(EncodeSound(loud, 44100, 2, test::WavFormat));
        ASSERT_TRUE(s);
        s->SetGain(c.gain);
        s->Play(false);
        const std::vector<float> out = Mix(mixer, 2);
        EXPECT_FLOAT_EQ(out[0], c.left);
        EXPECT_FLOAT_EQ(out[1], c.right);
        // The quieter second frame shows that gain stops at 2: for a gain of 5 it must read 0.5,
        // where an unlimited gain would give 1.25, cut to 1.
        EXPECT_FLOAT_EQ(out[2], std::min(1.0f, 0.25f * std::min(c.gain, 2.0f)));
    }
}

TEST_F(AudioMixTest, StreamsAddUpAndTheirSumIsClipped)
{
    // Neither stream reaches full scale by itself, so the clipping seen on the left can only come
    // from the sum.
    const std::vector<int16_t> a = {19661, 6554};   // 0.6, 0.2
    const std::vector<int16_t> b = {19661, -6554};  // 0.6, -0.2
    auto first = Make(EncodeSound(a, 44100, 2, test::WavFormat));
    auto second = Make(EncodeSound(b, 44100, 2, test::WavFormat));
    ASSERT_TRUE(first && second);
    first->Play(false);
    second->Play(false);
    const std::vector<float> out = Mix(mixer, 1);
    EXPECT_EQ(out[0], 1.0f) << "0.6 + 0.6 clipped";
    EXPECT_NEAR(out[1], 0.0f, 1e-6);
}

TEST_F(AudioMixTest, APausedOrStoppedStreamIsSilentAndHoldsItsPlace)
{
    const std::vector<int16_t> ramp = Ramp(2, 1000);
    auto s = Make(EncodeSound(ramp, 44100, 2, test::WavFormat));
    ASSERT_TRUE(s);
    s->Play(false);
    Mix(mixer, 100);
    // Pause and Stop get the same checks: neither one rewinds, so the position stays at frame 100,
    // which is 400 bytes.
    for (bool pause : {true, false}) {
        pause ? s->Pause() : s->Stop();
        const std::vector<float> quiet = Mix(mixer, 300);
        EXPECT_TRUE(std::all_of(quiet.begin(), quiet.end(), [](float v) { return v == 0; }));
        EXPECT_EQ(s->PositionBytes(), 100 * 4);
        s->Play(false);
        EXPECT_EQ(Mix(mixer, 1)[0], S(ramp[2 * 100])) << "goes on where it was";
        // The frame just rendered moved the stream to 101; it is put back so that the second pass
        // starts from the same place.
        s->SetPositionBytes(100 * 4);
    }
}

TEST_F(AudioMixTest, ChannelsAreMixedUpOrDownToStereo)
{
    const std::vector<int16_t> mono = Ramp(1, 50);
    auto one = Make(EncodeSound(mono, 44100, 1, test::WavFormat));
    ASSERT_TRUE(one);
    one->Play(false);
    // These 50 frames play the mono stream to its end, so it adds nothing to the three-channel
    // sound measured below.
    std::vector<float> out = Mix(mixer, 50);
    for (size_t i = 0; i < mono.size(); ++i) {
        ASSERT_EQ(out[2 * i], S(mono[i]));
        ASSERT_EQ(out[2 * i + 1], S(mono[i]));
    }

    const std::vector<int16_t> three = Ramp(3, 50);  // left, right, centre
    auto wide = Make(EncodeSound(three, 44100, 3, test::WavFormat));
    ASSERT_TRUE(wide);
    wide->Play(false);
    out = Mix(mixer, 50);
    for (size_t i = 0; i < 50; ++i) {
        // The centre goes into both sides at half its level, while left and right keep theirs.
        ASSERT_FLOAT_EQ(out[2 * i], S(three[3 * i]) + 0.5f * S(three[3 * i + 2]));
        ASSERT_FLOAT_EQ(out[2 * i + 1], S(three[3 * i + 1]) + 0.5f * S(three[3 * i + 2]));
    }
}

TEST_F(AudioMixTest, HalfTheOutputRateIsInterpolatedAndEndsAtItsLength)
{
    const int64_t n = 3000;  // more than one decoder block
    const std::vector<int16_t> ramp = Ramp(1, n);
    auto s = Make(EncodeSound(ramp, 22050, 1, test::WavFormat));
    ASSERT_TRUE(s);
    s->Play(false);
    // Twice the rate makes 6000 output frames, and one is held back to catch the stream still
    // playing. Blocks of 333 divide neither the sound nor its output evenly, so their borders fall
    // at odd places.
    const std::vector<float> out = Mix(mixer, 2 * n - 1, 333);
    for (int64_t i = 0; i < n; ++i) {
        const float next = i + 1 < n ? S(ramp[size_t(i + 1)]) : 0.0f;
        // Source frame i comes out as output frame 2i, whose left sample is at index 4i. The frame
        // after it, at 4i + 2, is the mean of source frames i and i + 1.
        ASSERT_FLOAT_EQ(out[size_t(4 * i)], S(ramp[size_t(i)])) << "frame " << i;
        // Leaves out i = 2999, whose in-between frame 5999 is not rendered yet.
        if (2 * i + 1 < 2 * n - 1) {
            ASSERT_FLOAT_EQ(out[size_t(4 * i + 2)], 0.5f * (S(ramp[size_t(i)]) + next)) << "between " << i;
        }
    }
    EXPECT_EQ(s->State(), TAudioState::Playing);
    Mix(mixer, 1);
    EXPECT_EQ(s->State(), TAudioState::Stopped) << "after exactly twice its frames";
}

// Zero crossings of the left channel, and its root mean square.
std::pair<int, double> CrossingsAndRms(const std::vector<float>& stereo)
{
    int crossings = 0;
    double sum = 0;
    const size_t frames = stereo.size() / 2;
    for (size_t i = 0; i < frames; ++i) {
        sum += double(stereo[2 * i]) * stereo[2 * i];
        // Compares the signs of neighbouring left samples, with zero counted as positive; the
        // first frame has no neighbour before it. The mean below needs at least one frame.
        if (i > 0 && (stereo[2 * i - 2] < 0) != (stereo[2 * i] < 0))
            ++crossings;
    }
    return {crossings, std::sqrt(sum / double(frames))};
}

TEST_F(AudioMixTest, ResampledTonesKeepTheirPitchLevelAndLength)
{
    struct Case {
        int rate;
        int format;
    };
    // Rates above and below the output rate, so that both directions of resampling are covered.
    const Case cases[] = {{48000, test::WavFormat},
                          {32000, test::FlacFormat},
                          {22050, test::Mp3Format},
                          {11025, test::WavFormat},
                          {96000, test::WavFormat}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rate);
        const int64_t n = c.rate;  // one second
        auto s = Make(EncodeSound(Tone(c.rate, 1, n, 1000, 0.5), c.rate, 1, c.format));
        ASSERT_TRUE(s);
        s->Play(false);
        // Output frame k reads source frame k * rate / 44100: the last one
        // that still falls inside the sound is frame 44099.
        const std::vector<float> out = Mix(mixer, AudioOutputRate - 1);
        EXPECT_EQ(s->State(), TAudioState::Playing);
        Mix(mixer, 1);
        EXPECT_EQ(s->State(), TAudioState::Stopped);
        const auto [crossings, rms] = CrossingsAndRms(out);
        // A sine crosses zero twice a period, so 1000 Hz gives 2000 crossings in one second; the
        // margin covers the ends and the resampling.
        EXPECT_NEAR(crossings, 2000, 4) << "1 kHz";
        // The root mean square of a sine is its amplitude divided by the square root of 2, here
        // about 0.354.
        EXPECT_NEAR(rms, 0.5 / std::sqrt(2.0), 0.01);
    }
}

TEST_F(AudioMixTest, ALoopGoesOnSeamlesslyFromItsLastFrameToItsFirst)
{
    const std::vector<int16_t> ramp = Ramp(2, 1000);
    auto s = Make(EncodeSound(ramp, 44100, 2, test::WavFormat));
    ASSERT_TRUE(s);
    s->SetLooping(true);
    s->Play(false);
    // The sound has 1000 frames and a block 700, so the loop turns inside a block: the second one
    // covers frames 700 to 1399.
    const std::vector<float> out = Mix(mixer, 3500, 700);
    for (size_t i = 0; i < out.size(); ++i)
        ASSERT_EQ(out[i], S(ramp[i % ramp.size()])) << "sample " << i;
    // 3500 frames are three full turns and 500 frames more. That leaves 500 to the end, which the
    // 499 + 1 frames below use up.
    EXPECT_EQ(s->PositionBytes(), 500 * 4);

    s->SetLooping(false);
    Mix(mixer, 499);
    EXPECT_EQ(s->State(), TAudioState::Playing);
    Mix(mixer, 1);
    EXPECT_EQ(s->State(), TAudioState::Stopped) << "the loop switched off ends it at the next end";

    const std::vector<int16_t> mono = Ramp(1, 100);
    auto slow = Make(EncodeSound(mono, 22050, 1, test::WavFormat));
    ASSERT_TRUE(slow);
    slow->SetLooping(true);
    slow->Play(false);
    // At half the output rate, 100 frames fill 200 output frames. Frame 199 lies halfway between
    // source frames 99 and 0, and frame 200 is source frame 0 again.
    const std::vector<float> turn = Mix(mixer, 202);
    EXPECT_FLOAT_EQ(turn[2 * 199], 0.5f * (S(mono[99]) + S(mono[0]))) << "the last frame leads into the first";
    EXPECT_FLOAT_EQ(turn[2 * 200], S(mono[0]));
}

TEST_F(AudioMixTest, SeekingLandsOnTheExactSampleInEveryFormat)
{
    const char* formats[] = {"WAV", "FLAC", "OGG", "MP3"};
    const int codes[] = {test::WavFormat, test::FlacFormat, test::OggFormat, test::Mp3Format};
    // Back, far ahead, a little ahead, into the last page of the file, to
    // the start: the moves where libsndfile's own seeks have landed wrong.
    const int64_t targets[] = {12345, 777, 40000, 41000, 130000, 100000, 101500, 131500, 5, 0, 88208, 129177};
    for (int f = 0; f < 4; ++f) {
        SCOPED_TRACE(formats[f]);
        // 437.3 Hz repeats after no whole number of frames, so landing a
        // few frames off shows.
        auto s = Make(EncodeSound(Tone(44100, 2, 3 * 44100, 437.3, 0.5), 44100, 2, codes[f]));
        ASSERT_TRUE(s);
        // One pass without seeks is the reference that each landing is compared with.
        const std::vector<float> whole = test::MixToEnd(mixer, *s, 3 * 44100);
        for (int64_t frame : targets) {
            ASSERT_TRUE(s->SetPositionBytes(frame * 4));
            // Needed for each target: from 131500 only 800 of the 132300 frames remain, so the
            // stream ends within the 1500 rendered and must be started again.
            s->Play(false);
            const std::vector<float> part = Mix(mixer, 1500);
            // The second bound ends the comparison where the reference ends, as frames rendered
            // past the end have nothing to match.
            for (size_t i = 0; i < part.size() && size_t(2 * frame) + i < whole.size(); ++i)
                ASSERT_NEAR(part[i], whole[size_t(2 * frame) + i], 1e-6) << "from frame " << frame << ", " << i;
        }
        s->Stop();
    }
}

TEST_F(AudioMixTest, DataThatBreaksOffEndsTheStreamAtItsLength)
{
    // An MP3 whose header still claims the whole length.
    const QByteArray whole = EncodeSound(Tone(44100, 2, 44100, 440, 0.5), 44100, 2, test::Mp3Format);
    auto s = Make(whole.left(whole.size() / 2));
    ASSERT_TRUE(s);
    // The length comes from the header, not from the data present: 44100 frames of four bytes
    // although half the file is gone.
    EXPECT_EQ(s->LengthBytes(), 44100 * 4);
    const std::vector<float> out = test::MixToEnd(mixer, *s, 44100);
    EXPECT_LT(out.size() / 2, 44100u) << "ended where the data did";
    EXPECT_EQ(s->State(), TAudioState::Stopped);
    EXPECT_EQ(s->PositionBytes(), s->LengthBytes()) << "and stands at its end, as one that played through";
}

// A float file may hold any value. What lies past full scale is cut as it is
// decoded, as a 16-bit decode would; NaN is silence. Neither reaches the sum
// of the other streams.
TEST_F(AudioMixTest, ValuesPastFullScaleInAFloatFileLeaveTheMixIntact)
{
    const float inf = std::numeric_limits<float>::infinity();
    // Three stereo frames: NaN and infinity, minus infinity and 1e30, -3 and 0.5.
    const std::vector<float> wild = {std::nanf(""), inf, -inf, 1e30f, -3.0f, 0.5f};
    auto bad = Make(EncodeSound(wild, 44100, 2, SF_FORMAT_WAV | SF_FORMAT_FLOAT));
    auto quarter = Make(EncodeSound(std::vector<int16_t>(6, 8192), 44100, 2, test::WavFormat));
    ASSERT_TRUE(bad && quarter);
    bad->SetGain(0.5f);
    bad->Play(false);
    quarter->Play(false);
    const std::vector<float> out = Mix(mixer, 3);
    // Each value is cut to the range -1 to 1 first, then halved by the gain, then added to 0.25.
    // So -3 becomes -1, -0.5 and -0.25; cutting after the gain would give -0.75. NaN counts as 0
    // and leaves 0.25.
    const float expected[] = {0.25f, 0.75f, -0.25f, 0.75f, -0.25f, 0.5f};
    for (size_t i = 0; i < 6; ++i)
        EXPECT_FLOAT_EQ(out[i], expected[i]) << "sample " << i;
}

// The UI thread starts, seeks, loops, frees and polls while another thread
// renders, as the output thread does. Run under the sanitizers, a race on a
// stream's decoder or a freed stream shows as a report.
TEST_F(AudioMixTest, TheUiThreadAndTheOutputThreadShareStreamsSafely)
{
    const QByteArray wav = EncodeSound(Ramp(2, 5000), 44100, 2, test::WavFormat);
    const QByteArray mp3 = EncodeSound(Tone(22050, 1, 5000, 440, 0.5), 22050, 1, test::Mp3Format);
    // Both are shared between the threads, hence atomic: done ends the rendering, and blocks shows
    // this thread that rendering goes on.
    std::atomic<bool> done = false;
    std::atomic<int> blocks = 0;
    std::thread output([&] {
        std::vector<float> buffer(2 * 256);
        while (!done) {
            mixer.Render(buffer.data(), 256);
            ++blocks;
        }
    });
    std::vector<std::unique_ptr<TAudioStream>> streams;
    for (int i = 0; i < 400; ++i) {
        // Refilled before use, so the list is not empty when the index below is taken, even after
        // an erase removed the only stream.
        if (streams.size() < 8)
            streams.push_back(Make(i % 2 ? wav : mp3));
        TAudioStream& s = *streams[size_t(i) % streams.size()];
        switch (i % 7) {
        case 0: s.Play(true); break;
        case 1: s.SetLooping(i % 3 == 0); break;
        case 2: s.SetPositionBytes(s.MsToBytes(i % 100)); break;
        case 3: s.Pause(); break;
        case 4: s.Play(false); break;
        case 5: s.SetGain(float(i % 5) / 2); break;
        case 6: EXPECT_LE(s.PositionBytes(), s.LengthBytes()); break;
        }
        // Frees a stream in whatever state it is, perhaps while it is being rendered. The
        // reference s may dangle from here on and is not used again in this turn.
        if (i % 11 == 0)
            streams.erase(streams.begin() + i % int(streams.size()));
        // Let the output thread have a turn now and then.
        const int seen = blocks;
        // Every 50th turn waits until one more block is done; otherwise the loop could finish
        // before the output thread had rendered anything.
        while (i % 50 == 0 && blocks == seen)
            std::this_thread::yield();
    }
    // The last streams are freed while rendering still goes on. The join must come before the
    // mixer and the captured locals go, and a thread destroyed while joinable would end the
    // program.
    streams.clear();
    done = true;
    output.join();
}

}  // namespace
}  // namespace kv
