#include "platform/audio/audio_voice.h"

#include "platform/audio/audio_decoder.h"

#include <algorithm>
#include <cstring>

namespace kv {

namespace {

// About 23 ms of a 44.1 kHz sound: small enough that thirty streams cost
// little, large enough that the decoder is called rarely.
constexpr int64_t WindowFrames = 1024;
constexpr float Silence[2] = {0, 0};
constexpr float PhaseScale = 1.0f / AudioOutputRate;

}  // namespace

TAudioVoice::TAudioVoice(std::unique_ptr<TAudioDecoder> decoder)
    : decoder_(std::move(decoder)), rate_(decoder_->SampleRate()), channels_(decoder_->Channels()),
      frames_(decoder_->Frames()), window_(new float[2 * WindowFrames])
{
}

TAudioVoice::~TAudioVoice() = default;

// Makes the window hold `frame`, and the frame after it when there is one, so
// that a resampled frame has both neighbours. Reading on from where the
// decoder stands costs nothing; only a jump asks the decoder to seek.
bool TAudioVoice::Load(int64_t frame)
{
    const int64_t end = windowStart_ + windowCount_;
    const bool needNext = frame + 1 < frames_;
    if (frame >= windowStart_ && frame + (needNext ? 1 : 0) < end)
        return true;

    int64_t keep = 0;
    if (frame >= windowStart_ && frame < end && decoder_->Position() == end) {
        keep = end - frame;
        std::memmove(window_.get(), window_.get() + 2 * (frame - windowStart_), size_t(2 * keep) * sizeof(float));
    } else if (decoder_->Position() != frame && !decoder_->Seek(frame)) {
        windowCount_ = 0;
        return false;
    }
    windowStart_ = frame;
    const int64_t want = std::min(WindowFrames - keep, frames_ - (frame + keep));
    windowCount_ = keep + decoder_->ReadStereo(window_.get() + 2 * keep, want);
    return windowCount_ > (needNext ? 1 : 0);
}

bool TAudioVoice::Mix(float* out, int64_t count, TAudioCursor& at, float gain, bool loop)
{
    int64_t k = 0;
    while (k < count) {
        if (at.frame >= frames_) {
            if (!loop || frames_ == 0)
                return true;
            at.frame %= frames_;
        }
        if (!Load(at.frame)) {
            if (!loop || at.frame == 0)
                return true;
            at = {};  // damaged data ends early: loop from there
            continue;
        }
        const float* window = window_.get();
        const int64_t end = windowStart_ + windowCount_;
        if (rate_ == AudioOutputRate) {
            const int64_t n = std::min(count - k, end - at.frame);
            const float* in = window + 2 * (at.frame - windowStart_);
            float* o = out + 2 * k;
            for (int64_t i = 0; i < 2 * n; ++i)
                o[i] += gain * in[i];
            k += n;
            at.frame += n;
            continue;
        }
        while (k < count && at.frame < end) {
            const float* a = window + 2 * (at.frame - windowStart_);
            const float* b = a + 2;
            if (at.frame + 1 >= end) {
                if (at.frame + 1 < frames_)
                    break;  // the neighbour starts the next window
                b = loop ? decoder_->FirstFrame() : Silence;
            }
            const float t = float(at.phase) * PhaseScale;
            out[2 * k] += gain * (a[0] + (b[0] - a[0]) * t);
            out[2 * k + 1] += gain * (a[1] + (b[1] - a[1]) * t);
            ++k;
            at.phase += rate_;
            while (at.phase >= AudioOutputRate) {
                at.phase -= AudioOutputRate;
                ++at.frame;
            }
        }
    }
    return false;
}

bool TAudioVoice::Skip(TAudioCursor& at, int64_t count, bool loop) const
{
    const int64_t total = at.phase + count * rate_;
    at.frame += total / AudioOutputRate;
    at.phase = total % AudioOutputRate;
    if (at.frame < frames_)
        return false;
    if (!loop || frames_ == 0)
        return true;
    at.frame %= frames_;
    return false;
}

}  // namespace kv
