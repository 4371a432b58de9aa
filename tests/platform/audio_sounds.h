#pragma once

#include "platform/audio/audio_mixer.h"
#include "platform/audio/audio_stream.h"

#include <QByteArray>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <gtest/gtest.h>
#include <numbers>
#include <sndfile.h>
#include <vector>

// Sound files made in the test with libsndfile's own writers, so that every
// test knows exactly what a file holds.
namespace kv::test {

// The file formats the sound layer must read.
constexpr int WavFormat = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
constexpr int FlacFormat = SF_FORMAT_FLAC | SF_FORMAT_PCM_16;
constexpr int OggFormat = SF_FORMAT_OGG | SF_FORMAT_VORBIS;
constexpr int Mp3Format = SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III;

namespace detail {

struct TGrowingFile {
    QByteArray bytes;
    sf_count_t pos = 0;

    static TGrowingFile& Of(void* user) { return *static_cast<TGrowingFile*>(user); }
    static sf_count_t Length(void* user) { return Of(user).bytes.size(); }
    static sf_count_t Seek(sf_count_t offset, int whence, void* user)
    {
        TGrowingFile& f = Of(user);
        const sf_count_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? f.pos : f.bytes.size();
        f.pos = base + offset;
        return f.pos;
    }
    static sf_count_t Read(void* out, sf_count_t count, void* user)
    {
        TGrowingFile& f = Of(user);
        const sf_count_t n = std::max<sf_count_t>(0, std::min<sf_count_t>(count, f.bytes.size() - f.pos));
        std::memcpy(out, f.bytes.constData() + f.pos, size_t(n));
        f.pos += n;
        return n;
    }
    static sf_count_t Write(const void* in, sf_count_t count, void* user)
    {
        TGrowingFile& f = Of(user);
        if (f.pos + count > f.bytes.size())
            f.bytes.resize(f.pos + count);
        std::memcpy(f.bytes.data() + f.pos, in, size_t(count));
        f.pos += count;
        return count;
    }
    static sf_count_t Tell(void* user) { return Of(user).pos; }
};

}  // namespace detail

// A sound file of interleaved samples: 16-bit integers go in unchanged (so a
// WAV decodes to exactly sample / 32768), floats are full scale at 1.
template <typename Sample>
QByteArray EncodeSound(const std::vector<Sample>& samples, int rate, int channels, int format)
{
    detail::TGrowingFile file;
    SF_VIRTUAL_IO io = {&detail::TGrowingFile::Length, &detail::TGrowingFile::Seek, &detail::TGrowingFile::Read,
                        &detail::TGrowingFile::Write, &detail::TGrowingFile::Tell};
    SF_INFO info = {};
    info.samplerate = rate;
    info.channels = channels;
    info.format = format;
    SNDFILE* sf = sf_open_virtual(&io, SFM_WRITE, &info, &file);
    if (!sf)
        return {};
    const sf_count_t frames = sf_count_t(samples.size()) / channels;
    if constexpr (std::is_same_v<Sample, int16_t>)
        sf_writef_short(sf, samples.data(), frames);
    else
        sf_writef_float(sf, samples.data(), frames);
    sf_close(sf);
    return file.bytes;
}

// A sine of `hz` on every channel, `amplitude` of full scale.
inline std::vector<float> Tone(int rate, int channels, int64_t frames, double hz, double amplitude)
{
    std::vector<float> samples(size_t(frames * channels));
    for (int64_t i = 0; i < frames; ++i)
        for (int c = 0; c < channels; ++c)
            samples[size_t(i * channels + c)] =
                float(amplitude * std::sin(2 * std::numbers::pi * hz * double(i) / rate));
    return samples;
}

// 16-bit samples that count up frame by frame, different on each channel,
// so that any dropped, doubled or shifted frame shows.
inline std::vector<int16_t> Ramp(int channels, int64_t frames)
{
    std::vector<int16_t> samples(size_t(frames * channels));
    for (int64_t i = 0; i < frames; ++i)
        for (int c = 0; c < channels; ++c)
            samples[size_t(i * channels + c)] = int16_t((i * 7 + c * 1000) % 20000 - 10000);
    return samples;
}

inline QByteArray WavRamp(int rate, int channels, int64_t frames)
{
    return EncodeSound(Ramp(channels, frames), rate, channels, WavFormat);
}

// A stream the test expects to be made; a refusal fails the test with its reason.
inline std::unique_ptr<TAudioStream> MakeStream(TAudioMixer& mixer, const QByteArray& bytes)
{
    QString error;
    auto stream = mixer.CreateStream(bytes, error);
    if (!stream)
        ADD_FAILURE() << "no stream: " << error.toStdString();
    return stream;
}

// The next `frames` of the mix, rendered in blocks of `block` frames, as the
// output thread would ask for them.
inline std::vector<float> Mix(TAudioMixer& mixer, int64_t frames, int64_t block = 1000)
{
    std::vector<float> out(size_t(2 * frames));
    for (int64_t done = 0; done < frames; done += block)
        mixer.Render(out.data() + 2 * done, std::min(block, frames - done));
    return out;
}

// Plays the stream from where it stands and mixes until it ends (or `most`
// frames have passed).
inline std::vector<float> MixToEnd(TAudioMixer& mixer, TAudioStream& s, int64_t most)
{
    std::vector<float> out;
    s.Play(false);
    while (s.State() == TAudioState::Playing && int64_t(out.size()) < 2 * most) {
        const std::vector<float> block = Mix(mixer, 1000);
        out.insert(out.end(), block.begin(), block.end());
    }
    return out;
}

}  // namespace kv::test
