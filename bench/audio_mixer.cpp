// The mixer's cost: CPU for 32 streams at once as a share of real time, the
// memory of 32 five-minute MP3 streams, and the time to make one.
#include "platform/audio/audio_mixer.h"
#include "platform/audio/audio_stream.h"
#include "platform/clock.h"

#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cmath>
#include <ctime>
#include <malloc.h>
#include <numbers>
#include <sndfile.h>
#include <vector>

namespace {

using kv::AudioOutputRate;

// A sound file of `seconds` of two tones, made by libsndfile's writer.
QByteArray MakeSound(int rate, int channels, int seconds, int format)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("sound"));
    SF_INFO info = {};
    info.samplerate = rate;
    info.channels = channels;
    info.format = format;
    SNDFILE* file = sf_open(QFile::encodeName(path).constData(), SFM_WRITE, &info);
    std::vector<float> second(size_t(rate * channels));
    for (int s = 0; s < seconds; ++s) {
        for (int i = 0; i < rate; ++i)
            for (int c = 0; c < channels; ++c)
                second[size_t(i * channels + c)] =
                    float(0.3 * std::sin(2 * std::numbers::pi * (440 + 110 * c) * i / rate) +
                          0.1 * std::sin(2 * std::numbers::pi * (1000 + s) * i / rate));
        sf_writef_float(file, second.data(), rate);
    }
    sf_close(file);
    QFile in(path);
    in.open(QIODevice::ReadOnly);
    return in.readAll();
}

const QByteArray& LongMp3()
{
    static const QByteArray bytes = MakeSound(44100, 2, 300, SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III);
    return bytes;
}

double ThreadCpuSeconds()
{
    timespec t;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

size_t HeapBytes()
{
    const struct mallinfo2 m = mallinfo2();
    return m.uordblks + m.hblkhd;
}

// 32 streams, half MP3 and half WAV, half of each at 44.1 kHz stereo and
// half at 22.05 kHz mono (so resampled and widened), looping, mixed for ten
// seconds in the 20 ms blocks the output thread asks for.
void BM_Mix32StreamsFor10Seconds(benchmark::State& state)
{
    const int mp3 = SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III;
    const int wav = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    const QByteArray sounds[] = {MakeSound(44100, 2, 20, mp3), MakeSound(22050, 1, 20, mp3),
                                 MakeSound(44100, 2, 20, wav), MakeSound(22050, 1, 20, wav)};
    kv::TManualClock clock;
    kv::TAudioMixer mixer(clock);
    std::vector<std::unique_ptr<kv::TAudioStream>> streams;
    for (int i = 0; i < 32; ++i) {
        QString error;
        streams.push_back(mixer.CreateStream(sounds[i % 4], error));
        streams.back()->SetLooping(true);
        streams.back()->SetGain(0.05f);
        streams.back()->SetPositionBytes(streams.back()->MsToBytes(i * 500));
        streams.back()->Play(false);
    }
    constexpr int Block = AudioOutputRate / 50;
    std::vector<float> out(2 * Block);
    double cpu = 0;
    for (auto _ : state) {
        const double start = ThreadCpuSeconds();
        for (int done = 0; done < 10 * AudioOutputRate; done += Block)
            mixer.Render(out.data(), Block);
        cpu += ThreadCpuSeconds() - start;
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["cpu_%_of_one_core"] = 100 * cpu / 10 / double(state.iterations());
    streams.clear();
}
BENCHMARK(BM_Mix32StreamsFor10Seconds)->Unit(benchmark::kMillisecond)->Iterations(3);

// The heap that 32 playing five-minute MP3 streams take beyond the 32 copies
// of the file's bytes.
void BM_MemoryOf32FiveMinuteMp3Streams(benchmark::State& state)
{
    const QByteArray& bytes = LongMp3();
    kv::TManualClock clock;
    for (auto _ : state) {
        kv::TAudioMixer mixer(clock);
        const size_t before = HeapBytes();
        std::vector<std::unique_ptr<kv::TAudioStream>> streams;
        for (int i = 0; i < 32; ++i) {
            QString error;
            streams.push_back(mixer.CreateStream(bytes, error));
            streams.back()->SetPositionBytes(streams.back()->MsToBytes(i * 9000));
            streams.back()->Play(false);
        }
        std::vector<float> out(2 * 882);
        for (int i = 0; i < 50; ++i)
            mixer.Render(out.data(), 882);
        const double extra = double(HeapBytes() - before) - 32.0 * double(bytes.size());
        state.counters["file_MB"] = double(bytes.size()) / 1e6;
        state.counters["extra_MB_for_32"] = extra / 1e6;
        state.counters["extra_KB_per_stream"] = extra / 32 / 1e3;
        streams.clear();
    }
}
BENCHMARK(BM_MemoryOf32FiveMinuteMp3Streams)->Unit(benchmark::kMillisecond)->Iterations(1);

// Making a stream of a five-minute MP3 on the UI thread: copy, open, length.
void BM_CreateFiveMinuteMp3Stream(benchmark::State& state)
{
    const QByteArray& bytes = LongMp3();
    kv::TManualClock clock;
    kv::TAudioMixer mixer(clock);
    for (auto _ : state) {
        QString error;
        auto stream = mixer.CreateStream(bytes, error);
        benchmark::DoNotOptimize(stream.get());
    }
}
BENCHMARK(BM_CreateFiveMinuteMp3Stream)->Unit(benchmark::kMillisecond);

}  // namespace
