/*
 * Encodes short tones and ramps, feeds them to the mixer whole, damaged, cut or replaced on disk,
 * and checks the stream or the error that comes back. A stream that opens is rendered to its end
 * or part of the way, and its samples, state and position are compared with what the encoded sound
 * calls for. Input that must be refused has to give both a null stream and a message with the
 * expected words. The clock stands still, so playback moves only by the frames a test renders.
 */
#include "platform/audio/audio_mixer.h"
#include "platform/audio/audio_stream.h"
#include "platform/clock.h"

#include "platform/audio_sounds.h"

#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// Sound files in and out of the layer: what it reads, from memory and from
// disk, and what it refuses.
namespace kv {
namespace {

using test::EncodeSound;
using test::Tone;

struct TFormatCase {
    const char* name;
    int format;
    int rate;
    int channels;
    int64_t frames;
};

// No two rows share both rate and channel count, so properties taken from the wrong sound would
// show.
const TFormatCase FormatCases[] = {
    {"WAV", test::WavFormat, 44100, 2, 30000},
    {"FLAC", test::FlacFormat, 48000, 1, 30000},
    {"OGG", test::OggFormat, 22050, 2, 30000},
    {"MP3", test::Mp3Format, 44100, 1, 30000},
};

class AudioDecodeTest : public ::testing::Test {
protected:
    std::vector<float> RenderToEnd(TAudioStream& s, int64_t most) { return test::MixToEnd(mixer, s, most); }

    TManualClock clock;  // stands still: only Render moves the streams
    TAudioMixer mixer{clock};
};

TEST_F(AudioDecodeTest, EveryFormatIsToldFromItsDataInMemoryAndOnDisk)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    for (const TFormatCase& c : FormatCases) {
        SCOPED_TRACE(c.name);
        const QByteArray bytes =
            EncodeSound(Tone(c.rate, c.channels, c.frames, 440, 0.5), c.rate, c.channels, c.format);
        ASSERT_FALSE(bytes.isEmpty());
        // No name tells the format: the file on disk has none either.
        const QString path =
            dir.filePath(QStringLiteral("sound ") + QString::fromUtf8(c.name) + QStringLiteral(" âm"));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        // Closed before the mixer opens the path, so that the buffered bytes are on disk by then.
        file.close();

        QString error;
        auto fromMemory = mixer.CreateStream(bytes, error);
        ASSERT_TRUE(fromMemory) << error.toStdString();
        auto fromFile = mixer.CreateStreamFromFile(path, error);
        ASSERT_TRUE(fromFile) << error.toStdString();
        for (TAudioStream* s : {fromMemory.get(), fromFile.get()}) {
            EXPECT_EQ(s->SampleRate(), c.rate);
            EXPECT_EQ(s->Channels(), c.channels);
            // Lengths count 16-bit samples whatever the file's format: 30000 stereo frames are
            // 120000 bytes, 30000 mono frames 60000.
            EXPECT_EQ(s->LengthBytes(), c.frames * c.channels * 2);
        }
        // The limit leaves room for the longest case: 30000 frames at 22050 Hz become 60000 at the
        // output rate.
        const std::vector<float> a = RenderToEnd(*fromMemory, 100000);
        const std::vector<float> b = RenderToEnd(*fromFile, 100000);
        EXPECT_EQ(a, b) << "a file plays as its bytes do";
        // Two silent streams would be equal too, so the peak shows that sound was decoded. The
        // tolerance allows for the lossy formats.
        float peak = 0;
        for (float v : a)
            peak = std::max(peak, std::abs(v));
        EXPECT_NEAR(peak, 0.5, 0.05) << "the tone's level came through";
    }
}

TEST_F(AudioDecodeTest, TheCallersBytesMayGoAtOnce)
{
    const QByteArray original = test::WavRamp(44100, 2, 5000);
    std::vector<char> callers(original.begin(), original.end());
    QString error;
    auto s = mixer.CreateStream(QByteArrayView(callers.data(), qsizetype(callers.size())), error);
    ASSERT_TRUE(s) << error.toStdString();
    // Overwritten before it is released: a stream still pointing into this buffer would play the
    // 0x55 bytes even if the freed memory stayed readable.
    std::fill(callers.begin(), callers.end(), char(0x55));
    callers.clear();
    callers.shrink_to_fit();

    // The reference stream is made from bytes that stay alive, so the two differ if the first one
    // lost its data.
    auto kept = mixer.CreateStream(original, error);
    ASSERT_TRUE(kept);
    EXPECT_EQ(RenderToEnd(*s, 5000), RenderToEnd(*kept, 5000));
}

// The bytes of a small FLAC file with the total length in its header set to
// 2^36 - 1 frames.
QByteArray FlacClaimingAges()
{
    // The signature and the block header take four bytes each, hence the offset of 8 below. A real
    // file is the base, so that only the claimed length is wrong.
    QByteArray bytes = EncodeSound(Tone(44100, 1, 4096, 440, 0.5), 44100, 1, test::FlacFormat);
    // "fLaC", the block header, then STREAMINFO: the 36-bit total begins in
    // the low nibble of its byte 13.
    bytes[8 + 13] = char(bytes[8 + 13] | 0x0F);
    // Bytes 14 to 17 hold the lower 32 bits of the total. The OR above sets the upper four and
    // leaves the high nibble of byte 13, which belongs to the sample size, as it was.
    for (int i = 14; i < 18; ++i)
        bytes[8 + i] = char(0xFF);
    return bytes;
}

QByteArray Garbage(qsizetype n)
{
    QByteArray bytes(n, 0);
    // The fixed seed gives the same bytes on each run, so a failure can be repeated.
    QRandomGenerator random(9);
    for (char& b : bytes)
        b = char(random.bounded(256));
    return bytes;
}

QByteArray WavWithHeaderField(int offset, uint16_t value)
{
    QByteArray bytes = test::WavRamp(44100, 2, 1000);
    // WAV fields are little-endian, low byte first. Only 16 bits are written, which is enough for
    // the 32-bit rate at offset 24: 44100 leaves its upper half zero, so writing 4 there makes it
    // 4 Hz.
    bytes[offset] = char(value & 0xFF);
    bytes[offset + 1] = char(value >> 8);
    return bytes;
}

TEST_F(AudioDecodeTest, DamagedOrUnknownDataGivesNoStreamAndAReason)
{
    const QByteArray wav = test::WavRamp(44100, 2, 1000);
    const QByteArray mp3 = EncodeSound(Tone(44100, 2, 44100, 440, 0.5), 44100, 2, test::Mp3Format);
    struct Case {
        const char* name;
        QByteArray bytes;
        const char* reason;  // part of the message
    };
    // The reasons tell apart data that is not recognised from a sound that is recognised but out
    // of range, such as 12 channels or 4 Hz.
    const Case cases[] = {
        {"no bytes", {}, "no sound data"},
        {"three bytes", QByteArray("RIF"), "not a sound file"},
        {"random bytes", Garbage(4096), "not a sound file"},
        {"text", QByteArray("This is a lesson, not a sound.\r\n").repeated(20), "not a sound file"},
        {"WAV header cut", wav.left(30), "not a sound file"},
        {"WAV signature broken", QByteArray("RIFX") + wav.mid(4), "not a sound file"},
        {"WAV with no channels", WavWithHeaderField(22, 0), "not a sound file"},
        {"WAV with twelve channels", WavWithHeaderField(22, 12), "12 channels"},
        {"WAV at 4 Hz", WavWithHeaderField(24, 4), "sample rate of 4 Hz"},
        {"MP3 without its frames", mp3.left(300), "not a sound file"},
        {"FLAC signature only", QByteArray("fLaC"), "not a sound file"},
        {"FLAC claiming ages", FlacClaimingAges(), "more than its"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Declared anew for each case, so a message left by the case before cannot satisfy the
        // check.
        QString error;
        EXPECT_EQ(mixer.CreateStream(c.bytes, error), nullptr);
        EXPECT_TRUE(error.contains(QString::fromUtf8(c.reason))) << error.toStdString();
    }
}

TEST_F(AudioDecodeTest, DataCutShortPlaysWhatIsThereAndEnds)
{
    struct Case {
        const char* name;
        int format;
    };
    const Case cases[] = {
        {"WAV", test::WavFormat}, {"FLAC", test::FlacFormat}, {"OGG", test::OggFormat}, {"MP3", test::Mp3Format}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QByteArray whole = EncodeSound(Tone(44100, 2, 44100, 440, 0.5), 44100, 2, c.format);
        QString error;
        auto s = mixer.CreateStream(whole.left(whole.size() / 2), error);
        // Both outcomes are accepted: a format may refuse half a file, or open it and play what is
        // there.
        if (!s)
            continue;  // refused at the door is as good
        const std::vector<float> out = RenderToEnd(*s, 200000);
        EXPECT_EQ(s->State(), TAudioState::Stopped) << "the stream ended";
        EXPECT_EQ(s->PositionBytes(), s->LengthBytes()) << "and stands at its length";
        // Two floats make an output frame and four bytes a stream frame. With a full length of
        // 176400 bytes the bound is 44100 + 1000 frames.
        EXPECT_LE(int64_t(out.size()) / 2, s->LengthBytes() / 4 + 1000);
    }
}

// A stream from disk reads the file as it plays; an OGG file is opened anew
// for a seek back. Should the file have become another sound meanwhile (a
// script may write files beside the scene), the stream ends rather than read
// the new sound in the old one's shape.
TEST_F(AudioDecodeTest, AFileThatBecameAnotherSoundEndsItsStream)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("narration.ogg"));
    // Truncating replaces the content under the same path. The ASSERT leaves only the lambda, not
    // the test.
    const auto write = [&](int channels) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(EncodeSound(Tone(44100, channels, 44100, 440, 0.5), 44100, channels, test::OggFormat));
    };
    write(2);
    QString error;
    auto s = mixer.CreateStreamFromFile(path, error);
    ASSERT_TRUE(s) << error.toStdString();
    s->Play(false);
    // 20000 of 44100 frames leave the stream in the middle of the sound, with room to seek back.
    test::Mix(mixer, 20000);
    ASSERT_EQ(s->State(), TAudioState::Playing);

    write(4);
    // 100 ms is frame 4410, behind the 20000 frames already rendered, so this is a seek back. It
    // still succeeds; the changed channel count shows only in the state after the next frames are
    // rendered.
    ASSERT_TRUE(s->SetPositionBytes(s->MsToBytes(100)));
    test::Mix(mixer, 2000);
    EXPECT_EQ(s->State(), TAudioState::Stopped);
}

TEST_F(AudioDecodeTest, AMissingFileGivesNoStreamAndNamesIt)
{
    QString error;
    // The letters outside ASCII check that the path reaches the message unharmed.
    const QString path = QStringLiteral("/nonexistent/Data/bài 1.mp3");
    EXPECT_EQ(mixer.CreateStreamFromFile(path, error), nullptr);
    EXPECT_TRUE(error.contains(path)) << error.toStdString();

    QTemporaryDir dir;
    QFile file(dir.filePath(QStringLiteral("empty.wav")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    EXPECT_EQ(mixer.CreateStreamFromFile(file.fileName(), error), nullptr);
    // error still holds the message about the first path, so looking for this file's name shows
    // that a new one was written.
    EXPECT_TRUE(error.contains(file.fileName())) << error.toStdString();
    EXPECT_EQ(mixer.CreateStreamFromFile(dir.path(), error), nullptr) << "a folder is no sound";
}

}  // namespace
}  // namespace kv
