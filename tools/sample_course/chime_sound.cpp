/*
 * Synthesises a chime straight into a byte array: the RIFF/WAVE header is written first, with both
 * of its sizes worked out from the frame count, then the samples follow one by one. The sizes and
 * the sample loop must therefore agree on `frames`.
 */
#include "chime_sound.h"

#include "platform/byte_writer.h"

#include <cmath>
#include <cstdint>
#include <numbers>

namespace kv::course {
namespace {

constexpr uint32_t SampleRate = 44100;
constexpr uint16_t Channels = 1;
constexpr uint16_t BitsPerSample = 16;
constexpr uint16_t PcmFormat = 1;

}  // namespace

QByteArray ChimeWav(double pitchHz, int milliseconds)
{
    const uint32_t frames = SampleRate * uint32_t(milliseconds) / 1000;
    const uint32_t dataBytes = frames * Channels * BitsPerSample / 8;
    QByteArray wav;
    TByteWriter out(wav);
    out.Bytes("RIFF", 4);
    // RIFF counts what follows its first 8 bytes: 4 for "WAVE", 24 for the format chunk and 8 for
    // the data header make 36.
    out.U32(36 + dataBytes);
    out.Bytes("WAVE", 4);
    out.Bytes("fmt ", 4);
    out.U32(16);
    out.U16(PcmFormat);
    out.U16(Channels);
    out.U32(SampleRate);
    out.U32(SampleRate * Channels * BitsPerSample / 8);
    out.U16(Channels * BitsPerSample / 8);
    out.U16(BitsPerSample);
    out.Bytes("data", 4);
    out.U32(dataBytes);
    const double seconds = milliseconds / 1000.0;
    for (uint32_t i = 0; i < frames; ++i) {
        const double t = double(i) / SampleRate;
        // A 5 ms strike, then a decay that is quiet by the end.
        const double envelope = std::min(1.0, t / 0.005) * std::exp(-5.0 * t / seconds);
        const double tone = 0.7 * std::sin(2 * std::numbers::pi * pitchHz * t) +
            0.3 * std::sin(2 * std::numbers::pi * pitchHz * 1.5 * t);
        // The partials' weights add up to 1 and the envelope stays within 1, so samples keep
        // within ±19,660.
        out.I16(int16_t(std::lround(0.6 * 32767 * envelope * tone)));
    }
    return wav;
}

}  // namespace kv::course
