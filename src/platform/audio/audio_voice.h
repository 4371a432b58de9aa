#pragma once

#include <cstdint>
#include <memory>

namespace kv {

class TAudioDecoder;

// The one output format: every stream is resampled and mixed to it.
constexpr int AudioOutputRate = 44100;

enum class TAudioState { Stopped, Playing, Paused };

// Where a stream stands: the next source frame, and how far the output has
// moved on from it, in 1/AudioOutputRate of a source frame. Whole numbers
// keep a resampled stream from drifting off its length.
struct TAudioCursor {
    int64_t frame = 0;
    int64_t phase = 0;
};

// What the UI thread sets and the mixer reads; guarded by the mixer's lock.
struct TVoiceControl {
    TAudioState state = TAudioState::Stopped;
    bool looping = false;
    float gain = 1;
    TAudioCursor at;
    // Counts the UI thread's jumps of `at` (restart, seek), so that a mix in
    // flight, begun before the jump, does not write its old place back.
    uint32_t jumps = 0;
    // Without a device: the clock time of the last start or jump, and the
    // output frames moved since. Counting from there, not from tick to tick,
    // keeps a stream's place true to the clock however often it is asked.
    int64_t sinceMs = 0;
    int64_t sinceFrames = 0;
};

// One stream on the mixer's side: its decoder and a small window of decoded
// stereo frames. Mix and Skip run on whichever thread renders, one at a time.
class TAudioVoice {
public:
    explicit TAudioVoice(std::unique_ptr<TAudioDecoder> decoder);
    ~TAudioVoice();

    int SampleRate() const { return rate_; }
    int Channels() const { return channels_; }
    int64_t Frames() const { return frames_; }

    TVoiceControl control;

    // Adds the next `count` output frames, times `gain`, to the stereo `out`,
    // going on from `at`; answers true when the stream ended among them
    // (also where damaged data ends before the length the file claims).
    bool Mix(float* out, int64_t count, TAudioCursor& at, float gain, bool loop);
    // Moves `at` as `count` output frames would, decoding nothing.
    bool Skip(TAudioCursor& at, int64_t count, bool loop) const;

private:
    bool Load(int64_t frame);

    std::unique_ptr<TAudioDecoder> decoder_;
    const int rate_;
    const int channels_;
    const int64_t frames_;
    std::unique_ptr<float[]> window_;
    int64_t windowStart_ = 0;
    int64_t windowCount_ = 0;
};

}  // namespace kv
