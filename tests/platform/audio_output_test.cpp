#include "platform/audio/audio_mixer.h"
#include "platform/audio/audio_stream.h"
#include "platform/speech/espeak_synth.h"
#include "platform/speech/synthesized_voice.h"

#include "platform/audio_sounds.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QStandardPaths>
#include <cmath>
#include <cstring>
#include <gtest/gtest.h>
#include <utility>

// Real sound: a tone played through the default output device, recorded back
// from that device's monitor. scripts/test starts a PulseAudio daemon with a
// null sink for this when none runs.
namespace kv {
namespace {

constexpr int ToneFrames = AudioOutputRate / 2;  // half a second
constexpr double ToneHz = 1000;
constexpr double ToneAmplitude = 0.5;
constexpr qint64 RecordedFrameBytes = 2 * sizeof(float);

// parec records the monitor of the default sink, whatever the daemon calls it.
class TMonitorRecorder {
public:
    static QString Parec() { return QStandardPaths::findExecutable(QStringLiteral("parec")); }

    bool Start(QString& why)
    {
        process_.start(Parec(),
                       {QStringLiteral("--device=@DEFAULT_MONITOR@"), QStringLiteral("--format=float32le"),
                        QStringLiteral("--rate=44100"), QStringLiteral("--channels=2"),
                        QStringLiteral("--latency-msec=20"), QStringLiteral("--process-time-msec=10")});
        if (!process_.waitForStarted(5000)) {
            why = QStringLiteral("parec did not start");
            return false;
        }
        // Recording runs once the monitor delivers; it does so in real time.
        if (!RecordUntil([this] { return Frames() > 0; })) {
            why = QStringLiteral("parec recorded nothing: ") +
                QString::fromLocal8Bit(process_.readAllStandardError());
            return false;
        }
        return true;
    }

    ~TMonitorRecorder()
    {
        if (process_.state() != QProcess::NotRunning) {
            process_.kill();
            process_.waitForFinished(5000);
        }
    }

    // Collects what parec records until `done`; false after 15 s without it.
    // The program's events go on meanwhile, as the voice's results come by them.
    template <typename Done> bool RecordUntil(Done done)
    {
        QElapsedTimer waited;
        waited.start();
        while (!done()) {
            if (waited.elapsed() > 15000 || process_.state() == QProcess::NotRunning)
                return false;
            process_.waitForReadyRead(20);
            recorded_ += process_.readAllStandardOutput();
            QCoreApplication::processEvents();
        }
        return true;
    }

    qint64 Frames() const { return recorded_.size() / RecordedFrameBytes; }

    float Left(qint64 frame) const
    {
        float v;
        std::memcpy(&v, recorded_.constData() + frame * RecordedFrameBytes, sizeof v);
        return v;
    }

    // Where the recording is loud from frame `from` on: its first and last
    // frame above the threshold, first -1 when none is.
    std::pair<qint64, qint64> LoudSpan(qint64 from, float threshold) const
    {
        qint64 first = -1;
        qint64 last = -1;
        for (qint64 i = from; i < Frames(); ++i) {
            if (std::abs(Left(i)) > threshold) {
                if (first < 0)
                    first = i;
                last = i;
            }
        }
        return {first, last};
    }

private:
    QProcess process_;
    QByteArray recorded_;
};

// The mixer on the default device and a recorder of that device. The mixer
// plays silence before the recorder starts: a stream that joins the device
// while the monitor records loses its first block from the recording (the
// server re-mixes what it had mixed ahead).
struct AudioOutput : ::testing::Test {
    void SetUp() override
    {
        if (!mixer.OpenDevice())
            GTEST_SKIP() << "no audio output device, so no real-output test (it needs a PulseAudio daemon; "
                            "scripts/test starts one with a null sink)";
        EXPECT_TRUE(mixer.HasDevice());
        if (TMonitorRecorder::Parec().isEmpty())
            GTEST_SKIP() << "parec (pulseaudio-utils) is not installed to record the output device";
        QString why;
        if (!recorder.Start(why))
            FAIL() << "the output device plays but cannot be recorded: " << why.toStdString();
    }

    TAudioMixer mixer;
    TMonitorRecorder recorder;
};

TEST_F(AudioOutput, AToneReachesTheDeviceWholeAndAtItsLevel)
{
    auto tone =
        test::MakeStream(mixer,
                         test::EncodeSound(test::Tone(AudioOutputRate, 2, ToneFrames, ToneHz, ToneAmplitude),
                                           AudioOutputRate, 2, test::WavFormat));
    ASSERT_TRUE(tone);
    const qint64 before = recorder.Frames();
    tone->Play(true);
    ASSERT_TRUE(recorder.RecordUntil([&] { return tone->State() == TAudioState::Stopped; }))
        << "the tone did not end";
    EXPECT_EQ(tone->PositionBytes(), tone->LengthBytes());
    // The device still holds what it was handed last: record a while more.
    const qint64 ended = recorder.Frames();
    ASSERT_TRUE(recorder.RecordUntil([&] { return recorder.Frames() >= ended + AudioOutputRate / 2; }));

    // Where the tone is loud in the recording: from its first sample above a
    // fifth of its amplitude to its last.
    const auto [first, last] = recorder.LoudSpan(before, float(ToneAmplitude / 5));
    ASSERT_GE(first, 0) << "no tone arrived";
    // Within a few periods of 44.1 frames: more would mean a gap or a cut.
    EXPECT_NEAR(double(last - first), double(ToneFrames), 3 * AudioOutputRate / ToneHz);

    double sum = 0;
    float peak = 0;
    int crossings = 0;
    const qint64 from = first + 441;  // leave the edges out
    const qint64 to = last - 441;
    for (qint64 i = from; i < to; ++i) {
        const float v = recorder.Left(i);
        sum += double(v) * v;
        peak = std::max(peak, std::abs(v));
        if ((recorder.Left(i - 1) < 0) != (v < 0))
            ++crossings;
    }
    EXPECT_NEAR(std::sqrt(sum / double(to - from)), ToneAmplitude / std::sqrt(2.0), 0.02) << "the level";
    EXPECT_NEAR(peak, ToneAmplitude, 0.03);
    EXPECT_NEAR(double(crossings) / (double(to - from) / AudioOutputRate), 2 * ToneHz, 10) << "the pitch";
}

TEST_F(AudioOutput, AVietnameseUtteranceIsHeardThroughTheDevice)
{
    if (!TEspeakSynth::Instance()->Available())
        GTEST_SKIP() << "espeak-ng and its data (libespeak-ng1, espeak-ng-data) are not installed";
    TSynthesizedVoice voice(mixer, TEspeakSynth::Instance(), QStringLiteral("vi"));
    int ended = 0;
    voice.OnSpeechFinished = [&](uint64_t) { ++ended; };
    voice.SetLanguage(QStringLiteral("vi-VN"));
    const qint64 before = recorder.Frames();
    voice.Speak(QStringLiteral("Xin chào các em. Hôm nay chúng ta học phân số."));
    ASSERT_TRUE(recorder.RecordUntil([&] { return ended > 0; })) << "the utterance did not end";
    const qint64 endedAt = recorder.Frames();
    ASSERT_TRUE(recorder.RecordUntil([&] { return recorder.Frames() >= endedAt + AudioOutputRate / 2; }));
    EXPECT_EQ(ended, 1);

    // Speech is loud in bursts: where it begins and ends in the recording,
    // and its level in between.
    const auto [first, last] = recorder.LoudSpan(before, 0.02f);
    ASSERT_GE(first, 0) << "no speech arrived";
    const double seconds = double(last - first) / AudioOutputRate;
    EXPECT_GT(seconds, 1.5);
    EXPECT_LT(seconds, 8.0);
    double sum = 0;
    for (qint64 i = first; i <= last; ++i)
        sum += double(recorder.Left(i)) * recorder.Left(i);
    EXPECT_GT(std::sqrt(sum / double(last - first + 1)), 0.02) << "the level of the speech";
}

}  // namespace
}  // namespace kv
