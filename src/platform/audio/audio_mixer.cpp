#include "platform/audio/audio_mixer.h"

#include "platform/audio/audio_decoder.h"
#include "platform/audio/audio_output.h"
#include "platform/audio/audio_stream.h"

#include <algorithm>

namespace kv {

// A playing stream as the mixer took it at the start of a Render.
struct TAudioMixer::TJob {
    std::shared_ptr<TAudioVoice> voice;
    TAudioCursor at;
    float gain;
    bool looping;
    uint32_t jumps;
    bool ended;
};

namespace {

// Output frames that begin within `ms`: a stream at 44.1 kHz then reads back
// exactly the milliseconds that passed.
int64_t OutputFramesIn(int64_t ms)
{
    return (ms * AudioOutputRate + 999) / 1000;
}

void EndLocked(TAudioVoice& voice)
{
    voice.control.state = TAudioState::Stopped;
    voice.control.at = {voice.Frames(), 0};
}

}  // namespace

TAudioMixer::TAudioMixer(TClock& clock) : clock_(clock)
{
    // The output thread should not allocate while it mixes.
    jobs_.reserve(64);
}

TAudioMixer::~TAudioMixer()
{
    output_.reset();
    Q_ASSERT(voices_.empty());
}

bool TAudioMixer::OpenDevice()
{
    if (HasDevice())
        return true;
    output_.reset();  // one that was lost
    {
        std::lock_guard lock(mutex_);
        CatchUpLocked();
        followClock_ = false;
    }
    output_ = TAudioOutput::Open(*this, [this] { DeviceLost(); });
    if (output_)
        return true;
    // The clock goes on from where it stood, as if the attempt had not been.
    std::lock_guard lock(mutex_);
    followClock_ = true;
    return false;
}

bool TAudioMixer::HasDevice() const
{
    std::lock_guard lock(mutex_);
    return !followClock_;
}

std::unique_ptr<TAudioStream> TAudioMixer::CreateStream(QByteArrayView data, QString& error)
{
    return Adopt(TAudioDecoder::FromMemory(data, error));
}

std::unique_ptr<TAudioStream> TAudioMixer::CreateStreamFromFile(const QString& path, QString& error)
{
    return Adopt(TAudioDecoder::FromFile(path, error));
}

std::unique_ptr<TAudioStream> TAudioMixer::Adopt(std::unique_ptr<TAudioDecoder> decoder)
{
    if (!decoder)
        return nullptr;
    auto voice = std::make_shared<TAudioVoice>(std::move(decoder));
    {
        std::lock_guard lock(mutex_);
        CatchUpLocked();
        voices_.push_back(voice);
    }
    return std::unique_ptr<TAudioStream>(new TAudioStream(*this, std::move(voice)));
}

void TAudioMixer::Remove(const TAudioVoice* voice)
{
    std::shared_ptr<TAudioVoice> gone;  // freed after the lock, unless a Render still holds it
    std::lock_guard lock(mutex_);
    const auto it =
        std::find_if(voices_.begin(), voices_.end(), [voice](const auto& v) { return v.get() == voice; });
    Q_ASSERT(it != voices_.end());
    gone = std::move(*it);
    voices_.erase(it);
}

void TAudioMixer::CatchUpLocked()
{
    if (!followClock_)
        return;
    const int64_t now = clock_.NowMs();
    for (const auto& voice : voices_) {
        TVoiceControl& c = voice->control;
        if (c.state != TAudioState::Playing)
            continue;
        const int64_t due = OutputFramesIn(now - c.sinceMs);
        if (voice->Skip(c.at, due - c.sinceFrames, c.looping))
            EndLocked(*voice);
        c.sinceFrames = due;
    }
}

void TAudioMixer::AnchorLocked(TVoiceControl& control) const
{
    control.sinceMs = clock_.NowMs();
    control.sinceFrames = 0;
}

void TAudioMixer::DeviceLost()
{
    std::lock_guard lock(mutex_);
    followClock_ = true;
    for (const auto& voice : voices_)
        AnchorLocked(voice->control);
}

void TAudioMixer::Render(float* out, qint64 frames)
{
    if (frames <= 0)
        return;
    std::lock_guard render(renderMutex_);
    std::fill(out, out + 2 * frames, 0.0f);
    {
        std::lock_guard lock(mutex_);
        for (const auto& voice : voices_) {
            const TVoiceControl& c = voice->control;
            if (c.state == TAudioState::Playing)
                jobs_.push_back({voice, c.at, c.gain, c.looping, c.jumps, false});
        }
    }
    // Decoding and mixing run outside the lock, so the UI thread never waits for them.
    for (TJob& job : jobs_)
        job.ended = job.voice->Mix(out, frames, job.at, job.gain, job.looping);
    {
        std::lock_guard lock(mutex_);
        for (const TJob& job : jobs_) {
            TVoiceControl& c = job.voice->control;
            if (c.jumps != job.jumps)
                continue;
            c.at = job.at;
            if (job.ended)
                EndLocked(*job.voice);
        }
    }
    jobs_.clear();  // may free the last hold on a stream that went meanwhile
    for (qint64 i = 0; i < 2 * frames; ++i)
        out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

}  // namespace kv
