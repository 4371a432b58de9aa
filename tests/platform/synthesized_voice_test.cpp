/*
 * Follows utterances from Speak to the one notice that each has ended. The fake engine is called
 * on the global thread pool, its result reaches the voice through the event loop, the mixer plays
 * it for as long as the manual clock says, and OnSpeechFinished is then called from the event
 * loop. So the tests call Settle before they look at what the engine recorded, and process events
 * before they expect a notice.
 */
#include "platform/audio/audio_mixer.h"
#include "platform/clock.h"
#include "platform/speech/program_voice.h"
#include "platform/speech/speech_synth.h"
#include "platform/speech/synthesized_voice.h"

#include <QCoreApplication>
#include <QTest>
#include <QThreadPool>
#include <condition_variable>
#include <gtest/gtest.h>
#include <mutex>

// The voice on a mixer without a device, which follows a clock the test
// drives, with an engine that makes a known length of samples.
namespace kv {
namespace {

constexpr int Rate = 22050;

// Makes `seconds` of a steady level; with Gated it waits, before answering,
// until the test opens the gate or the synthesis is cancelled.
class TFakeSynth final : public TSpeechSynth {
public:
    bool Available() override { return true; }
    bool Synthesize(const QString& text, const QString& language, const std::atomic<bool>& cancel, TSpeechPcm& pcm,
                    QString& error) override
    {
        // Runs on a pool thread. The lock guards the gate and the records against other syntheses;
        // the tests read the records after Settle, when no synthesis is left.
        std::unique_lock lock(mutex_);
        texts.push_back(text);
        languages.push_back(language);
        if (Gated)
            opened_.wait(lock, [&] { return open_ || cancel.load(); });
        // Looked at after the gate and before anything else, so a synthesis cancelled while it
        // waited counts as cancelled even though the gate is now open.
        if (cancel.load()) {
            ++cancelled;
            error = QStringLiteral("stopped");
            return false;
        }
        if (Fails) {
            error = QStringLiteral("no voice");
            return false;
        }
        pcm.Rate = Rate;
        // 1.5 seconds give 33075 samples.
        pcm.Samples.assign(size_t(Seconds * Rate), 8000);
        return true;
    }
    void Open()
    {
        std::lock_guard lock(mutex_);
        open_ = true;
        opened_.notify_all();
    }

    // Tests set these three before they call Speak, because a synthesis reads them on another
    // thread.
    double Seconds = 1;
    bool Gated = false;
    bool Fails = false;
    std::vector<QString> texts, languages;
    int cancelled = 0;

private:
    std::mutex mutex_;
    std::condition_variable opened_;
    bool open_ = false;
};

struct SynthesizedVoiceTest : ::testing::Test {
    SynthesizedVoiceTest()
    {
        voice->OnSpeechFinished = [this](uint64_t utterance) { ended.push_back(utterance); };
    }
    ~SynthesizedVoiceTest() override
    {
        // A test may leave a synthesis waiting at the gate, and the pool would then never be done.
        // This runs while the members still exist, so late notices can still be recorded.
        synth->Open();
        Settle();
    }

    // The pool's syntheses are done and their results are with the voice.
    static void Settle()
    {
        // The order matters: a synthesis posts its result before the pool is done, and the events
        // processed next deliver it.
        ASSERT_TRUE(QThreadPool::globalInstance()->waitForDone(10000));
        QCoreApplication::processEvents();
    }

    TManualClock clock;
    TAudioMixer mixer{clock};
    std::shared_ptr<TFakeSynth> synth = std::make_shared<TFakeSynth>();
    // Declared after the mixer and the engine, so it is destroyed before them.
    std::unique_ptr<TSynthesizedVoice> voice =
        std::make_unique<TSynthesizedVoice>(mixer, synth, QStringLiteral("vi"));
    std::vector<uint64_t> ended;
};

TEST_F(SynthesizedVoiceTest, AnUtteranceIsHeardForItsLengthOnTheClockAndThenToldOnce)
{
    synth->Seconds = 1.5;
    voice->SetLanguage(QStringLiteral("vi-VN"));
    const uint64_t id = voice->Speak(QStringLiteral("Xin chào"));
    EXPECT_TRUE(voice->Speaking()) << "speaking while the samples are made";
    Settle();
    // The engine gets the language given to the constructor, not the vi-VN set above.
    ASSERT_EQ(synth->languages, std::vector<QString>{QStringLiteral("vi")});
    // 33075 samples at 22050 a second last 1500 ms, so one millisecond is left.
    clock.Advance(1499);
    EXPECT_TRUE(voice->Speaking());
    QCoreApplication::processEvents();
    EXPECT_TRUE(ended.empty());
    clock.Advance(1);
    EXPECT_FALSE(voice->Speaking());
    QTRY_COMPARE_WITH_TIMEOUT(ended.size(), size_t(1), 2000);
    EXPECT_EQ(ended.front(), id);
    // Long past the end, to show that no second notice follows.
    clock.Advance(5000);
    Settle();
    EXPECT_EQ(ended.size(), size_t(1));
}

TEST_F(SynthesizedVoiceTest, EveryStoredLanguageSpeaksWithTheProgramsVoice)
{
    EXPECT_EQ(ProgramVoice(), QStringLiteral("vi"));
    auto other = std::make_unique<TSynthesizedVoice>(mixer, synth, ProgramVoice());
    // A lesson's default and a Vietnamese one.
    voice->SetLanguage(QStringLiteral("en-US"));
    other->SetLanguage(QStringLiteral("vi"));
    voice->Speak(QStringLiteral("Xin chào"));
    other->Speak(QStringLiteral("Xin chào"));
    synth->Open();
    Settle();
    // Both entries are the same, so the order in which the pool ran the two does not matter.
    EXPECT_EQ(synth->languages, (std::vector<QString>{QStringLiteral("vi"), QStringLiteral("vi")}));
    EXPECT_EQ(voice->Language(), QStringLiteral("en-US"));
    // The settings may name another voice; none named keeps Vietnamese.
    SetProgramVoice(QStringLiteral(" en "));
    EXPECT_EQ(ProgramVoice(), QStringLiteral("en"));
    // This also restores the default for tests that run later, as the setting belongs to the whole
    // program.
    SetProgramVoice(QString());
    EXPECT_EQ(ProgramVoice(), QStringLiteral("vi"));
}

TEST_F(SynthesizedVoiceTest, TheSamplesPlayThroughTheMixer)
{
    voice->Speak(QStringLiteral("một"));
    Settle();
    // 1000 frames of two interleaved channels: entries 100 and 101 are the two sides of frame 50.
    std::vector<float> out(2000);
    mixer.Render(out.data(), 1000);
    // 8000 of full scale, at both sides.
    EXPECT_NEAR(out[100], 8000.0f / 32768, 1e-3);
    EXPECT_NEAR(out[101], 8000.0f / 32768, 1e-3);
}

TEST_F(SynthesizedVoiceTest, EveryWayAnUtteranceEndsIsToldOnceAndLater)
{
    enum TEnd { Stops, Replaces, Fails };
    struct Case {
        const char* name;
        bool gated;  // still being made when it ends
        TEnd end;
    };
    const Case cases[] = {
        {"stopped while it is made", true, Stops},     {"stopped while it is heard", false, Stops},
        {"replaced while it is made", true, Replaces}, {"replaced while it is heard", false, Replaces},
        {"its samples cannot be made", false, Fails},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto fake = std::make_shared<TFakeSynth>();
        fake->Gated = c.gated;
        fake->Fails = c.end == Fails;
        TSynthesizedVoice v(mixer, fake, QStringLiteral("vi"));
        std::vector<uint64_t> told;
        v.OnSpeechFinished = [&](uint64_t u) { told.push_back(u); };
        const uint64_t first = v.Speak(QStringLiteral("a"));
        // Without a gate the samples are made and playing by the end of this call; the clock has
        // not moved, so the utterance is still being heard.
        if (!c.gated)
            Settle();
        if (c.end == Stops)
            v.Stop();
        if (c.end == Replaces)
            v.Speak(QStringLiteral("b"));
        // A failed synthesis may already have been told by the Settle above, so only the other
        // endings are checked here.
        if (c.end != Fails) {
            EXPECT_TRUE(told.empty()) << "told inside the call";
        }
        fake->Open();
        Settle();
        QTRY_VERIFY_WITH_TIMEOUT(!told.empty(), 2000);
        EXPECT_EQ(told.front(), first);
        // With the gate, the first synthesis was still waiting when it was ended; the replacing
        // one is let through by Open and not cancelled. Without it, the synthesis had finished and
        // there was nothing to cancel.
        EXPECT_EQ(fake->cancelled, c.gated ? 1 : 0) << "a stopped synthesis is cancelled";
        // The replacing utterance ends once too, after the first.
        v.Stop();
        Settle();
        QTRY_COMPARE_WITH_TIMEOUT(told.size(), size_t(c.end == Replaces ? 2 : 1), 2000);
        clock.Advance(5000);
        Settle();
        EXPECT_EQ(told.size(), size_t(c.end == Replaces ? 2 : 1));
        if (told.size() == 2) {
            EXPECT_GT(told[1], told[0]);
        }
    }
}

TEST_F(SynthesizedVoiceTest, AVoiceThatGoesTellsNothingMore)
{
    synth->Gated = true;
    voice->Speak(QStringLiteral("a"));
    voice->Stop();  // its notice is posted
    voice->Speak(QStringLiteral("b"));
    // At this point one notice waits in the event loop and one synthesis waits at the gate. Settle
    // then lets both arrive, and neither may reach the handler.
    voice.reset();
    synth->Open();
    Settle();
    EXPECT_TRUE(ended.empty());
}

}  // namespace
}  // namespace kv
