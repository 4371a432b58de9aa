/*
 * Runs the installed speech engine and judges the result by what can be measured: length, level,
 * the voice picked and the lines logged. Speak makes one whole utterance and fails the test on an
 * error; ExpectSameSpeech then compares two of them by rate and length. The later tests cancel a
 * synthesis, or run several at once, and use such a comparison to show that the speech is still
 * complete.
 */
#include "platform/speech/espeak_synth.h"

#include <cmath>
#include <future>
#include <gtest/gtest.h>
#include <vector>

// The real engine, with its Vietnamese and English voices.
namespace kv {
namespace {

const QString Sentence = QStringLiteral("Một phần hai cộng một phần ba bằng năm phần sáu.");

struct EspeakSynthTest : ::testing::Test {
    void SetUp() override
    {
        // A skip in SetUp keeps the test body from running, so the bodies need no check of their
        // own.
        if (!engine->Available())
            GTEST_SKIP() << "espeak-ng and its data (libespeak-ng1, espeak-ng-data) are not installed";
    }

    TSpeechPcm Speak(const QString& text, const QString& language = QStringLiteral("vi"))
    {
        TSpeechPcm pcm;
        QString error;
        // Stays false for the whole call, so the synthesis runs to its end.
        const std::atomic<bool> cancel = false;
        EXPECT_TRUE(engine->Synthesize(text, language, cancel, pcm, error)) << error.toStdString();
        return pcm;
    }
    // One sample is one moment of sound: 44100 samples at 22050 a second are 2 seconds.
    static double Seconds(const TSpeechPcm& pcm) { return double(pcm.Samples.size()) / pcm.Rate; }
    // The engine adds a little noise of its own, so two syntheses of a text
    // are never quite the same: the same length within a percent.
    static void ExpectSameSpeech(const TSpeechPcm& a, const TSpeechPcm& b)
    {
        EXPECT_EQ(a.Rate, b.Rate);
        EXPECT_NEAR(double(a.Samples.size()), double(b.Samples.size()), 0.01 * double(b.Samples.size()));
    }

    std::shared_ptr<TEspeakSynth> engine = TEspeakSynth::Instance();
};

TEST_F(EspeakSynthTest, AVietnameseSentenceIsSpokenAudibly)
{
    const TSpeechPcm pcm = Speak(Sentence);
    EXPECT_EQ(pcm.Rate, 22050);
    EXPECT_GT(Seconds(pcm), 1.0);
    EXPECT_LT(Seconds(pcm), 10.0);
    // The root of the mean square; near silence of the right length would pass the checks above
    // but not this one. The sum is a double because the squares of a few loud samples already
    // overflow 32 bits.
    double sum = 0;
    for (const int16_t s : pcm.Samples)
        sum += double(s) * s;
    EXPECT_GT(std::sqrt(sum / double(pcm.Samples.size())), 500.0) << "the level of the speech";
}

TEST_F(EspeakSynthTest, TheLanguageTagPicksTheVoiceAndAnUnknownOneTheVietnameseVoice)
{
    struct Case {
        const char* tag;
        const char* voice;
    };
    // Case, outer spaces and an underscore for the hyphen make no difference. A region with a
    // voice of its own gets it, as en-US does; vi-VN falls back to plain vi.
    const Case cases[] = {
        {"vi", "aav/vi"}, {"vi-VN", "aav/vi"}, {" VI_vn ", "aav/vi"}, {"en-US", "gmw/en-US"},
        {"en", "gmw/en"}, {"xx-YY", "aav/vi"}, {"", "aav/vi"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(engine->VoiceFor(QString::fromUtf8(c.tag)), QByteArray(c.voice)) << c.tag;
}

TEST_F(EspeakSynthTest, AnUnknownLanguageIsLoggedOnce)
{
    // Static because a message handler is a plain function pointer, so the lambda cannot capture.
    // It outlives the test, hence the clear.
    static QStringList lines;
    lines.clear();
    const QtMessageHandler previous =
        qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& m) { lines.append(m); });
    engine->VoiceFor(QStringLiteral("qq-unknown"));
    engine->VoiceFor(QStringLiteral("qq-unknown"));
    engine->VoiceFor(QStringLiteral("vi"));
    // Put back before the checks, since a failing ASSERT leaves the function at once.
    qInstallMessageHandler(previous);
    ASSERT_EQ(lines.size(), 1) << lines.join(u'\n').toStdString();
    EXPECT_TRUE(lines[0].contains(QStringLiteral("\"qq-unknown\""))) << lines[0].toStdString();
    EXPECT_TRUE(lines[0].contains(QStringLiteral("aav/vi"))) << lines[0].toStdString();
}

TEST_F(EspeakSynthTest, MarkupInTheTextIsReadNotObeyed)
{
    // As markup this would be twenty seconds of silence.
    const TSpeechPcm pcm = Speak(QStringLiteral("a <break time=\"20s\"/> b"), QStringLiteral("en"));
    EXPECT_LT(Seconds(pcm), 10.0);
    EXPECT_GT(Seconds(pcm), 0.5);
}

TEST_F(EspeakSynthTest, ACancelledSynthesisStopsAndTheNextIsWhole)
{
    TSpeechPcm pcm;
    QString error;
    const std::atomic<bool> cancel = true;
    EXPECT_FALSE(engine->Synthesize(Sentence, QStringLiteral("vi"), cancel, pcm, error));
    EXPECT_EQ(error, QStringLiteral("stopped"));
    // Less than half a second of sound, where the whole sentence takes over a second.
    EXPECT_LT(pcm.Samples.size(), size_t(pcm.Rate) / 2);
    const TSpeechPcm next = Speak(Sentence);
    ExpectSameSpeech(next, Speak(Sentence));
}

TEST_F(EspeakSynthTest, SynthesesFromManyThreadsAtOnceAreEachWhole)
{
    const TSpeechPcm alone = Speak(Sentence);
    const TSpeechPcm english = Speak(QStringLiteral("one half"), QStringLiteral("en-US"));
    std::vector<std::future<TSpeechPcm>> runs;
    for (int i = 0; i < 6; ++i) {
        const bool vietnamese = i % 2 == 0;
        // The language flag is captured by value because the loop variable changes before the task
        // may run. Each task has its own buffer, error and cancel flag, so the engine is all they
        // share.
        runs.push_back(std::async(std::launch::async, [this, vietnamese] {
            TSpeechPcm pcm;
            QString error;
            const std::atomic<bool> cancel = false;
            engine->Synthesize(vietnamese ? Sentence : QStringLiteral("one half"),
                               vietnamese ? QStringLiteral("vi") : QStringLiteral("en-US"), cancel, pcm, error);
            return pcm;
        }));
    }
    for (size_t i = 0; i < runs.size(); ++i) {
        SCOPED_TRACE(i);
        // Waits for the run, so the checks happen on the test's own thread; even runs are the
        // Vietnamese ones.
        ExpectSameSpeech(runs[i].get(), i % 2 == 0 ? alone : english);
    }
}

}  // namespace
}  // namespace kv
