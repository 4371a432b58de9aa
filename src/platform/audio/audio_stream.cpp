/*
 * Turns the UI thread's calls into changes of the TVoiceControl it shares with the mixer, which a
 * Render copies when it begins and writes back when it is done. State, position, gain and looping
 * pass through Locked, while rate, channel count and length are fixed with the voice and read
 * without the lock. Byte positions become whole frames here.
 */
#include "platform/audio/audio_stream.h"

#include "platform/audio/audio_mixer.h"

#include <algorithm>
#include <cmath>

namespace kv {

namespace {

constexpr qint64 BytesPerSample = 2;  // the decoded form counts 16-bit samples
// Times and byte counts come from scripts: bounds far past any sound keep the
// conversions clear of overflow.
constexpr qint64 MaxMs = qint64(1) << 40;
constexpr qint64 MaxBytes = qint64(1) << 52;

}  // namespace

TAudioStream::TAudioStream(TAudioMixer& mixer, std::shared_ptr<TAudioVoice> voice)
    : mixer_(mixer), voice_(std::move(voice))
{
}

TAudioStream::~TAudioStream()
{
    // A Render in progress may still hold the voice in its job list, so the voice can outlive this
    // stream until that list is cleared.
    mixer_.Remove(voice_.get());
}

// Every operation first brings the streams up to the clock (when no device
// drives them), then reads or changes the control under the mixer's lock.
template <typename Op> auto TAudioStream::Locked(Op op) const
{
    std::lock_guard lock(mixer_.mutex_);
    mixer_.CatchUpLocked();
    return op(voice_->control);
}

void TAudioStream::Play(bool restart)
{
    const int64_t frames = voice_->Frames();
    Locked([&](TVoiceControl& c) {
        // A stream that ran out stands at Frames(), where Mix would end it again at once, so it
        // goes back to frame 0 even without restart.
        const bool jump = restart || c.at.frame >= frames;
        if (jump) {
            c.at = {};
            ++c.jumps;
        }
        // The anchor of a stream that was not playing is out of date: after a 5 s pause the next
        // catch-up would skip 220,500 output frames.
        if (jump || c.state != TAudioState::Playing)
            mixer_.AnchorLocked(c);
        c.state = TAudioState::Playing;
    });
}

void TAudioStream::Pause()
{
    Locked([](TVoiceControl& c) {
        if (c.state == TAudioState::Playing)
            c.state = TAudioState::Paused;
    });
}

void TAudioStream::Stop()
{
    Locked([](TVoiceControl& c) { c.state = TAudioState::Stopped; });
}

TAudioState TAudioStream::State() const
{
    return Locked([](const TVoiceControl& c) { return c.state; });
}

bool TAudioStream::Looping() const
{
    return Locked([](const TVoiceControl& c) { return c.looping; });
}

void TAudioStream::SetLooping(bool on)
{
    Locked([on](TVoiceControl& c) { c.looping = on; });
}

float TAudioStream::Gain() const
{
    return Locked([](const TVoiceControl& c) { return c.gain; });
}

void TAudioStream::SetGain(float gain)
{
    // std::clamp lets NaN through, and one NaN gain would spoil the sum of all streams in the mix.
    const float level = std::isnan(gain) ? 0.0f : std::clamp(gain, 0.0f, 2.0f);
    Locked([level](TVoiceControl& c) { c.gain = level; });
}

int TAudioStream::SampleRate() const
{
    return voice_->SampleRate();
}

int TAudioStream::Channels() const
{
    return voice_->Channels();
}

qint64 TAudioStream::FrameBytes() const
{
    return voice_->Channels() * BytesPerSample;
}

qint64 TAudioStream::LengthBytes() const
{
    return voice_->Frames() * FrameBytes();
}

qint64 TAudioStream::PositionBytes() const
{
    return Locked([](const TVoiceControl& c) { return c.at.frame; }) * FrameBytes();
}

bool TAudioStream::SetPositionBytes(qint64 bytes)
{
    // The length itself is allowed and puts the stream at its end.
    if (bytes < 0 || bytes > LengthBytes())
        return false;
    const int64_t frame = bytes / FrameBytes();
    Locked([&](TVoiceControl& c) {
        c.at = {frame, 0};
        ++c.jumps;
        mixer_.AnchorLocked(c);
    });
    return true;
}

qint64 TAudioStream::BytesToMs(qint64 bytes) const
{
    // Dividing down to frames before multiplying by 1000 keeps the product in range.
    return std::clamp<qint64>(bytes, 0, MaxBytes) / FrameBytes() * 1000 / voice_->SampleRate();
}

qint64 TAudioStream::MsToBytes(qint64 ms) const
{
    const qint64 rate = voice_->SampleRate();
    // Rounds up to a frame: 1 ms at 44,100 Hz is 44.1 frames, so 45, which BytesToMs turns back
    // into 1; 44 would give 0.
    return (std::clamp<qint64>(ms, 0, MaxMs) * rate + 999) / 1000 * FrameBytes();
}

}  // namespace kv
