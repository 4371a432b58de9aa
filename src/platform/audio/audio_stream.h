#pragma once

#include "platform/audio/audio_voice.h"

#include <QtGlobal>
#include <memory>

namespace kv {

class TAudioMixer;

// One sound of the mixer, as the UI thread sees it: made by the mixer from a
// sound file in memory or on disk, freed by its destructor (which silences
// it). Positions and lengths count bytes of the stream's own decoded form,
// 16-bit samples at its own rate and channel count, as the sound objects keep
// them; BytesToMs and MsToBytes convert. A stream must go before its mixer.
class TAudioStream {
public:
    ~TAudioStream();
    TAudioStream(const TAudioStream&) = delete;
    TAudioStream& operator=(const TAudioStream&) = delete;

    // From the start with `restart`; otherwise a paused stream resumes, a
    // stopped one goes on from its position, and one that ran to its end
    // starts again. A playing stream without `restart` plays on.
    void Play(bool restart);
    void Pause();
    // Silences the stream and keeps its position.
    void Stop();
    TAudioState State() const;

    // May change while the stream plays: a loop that is switched off ends
    // the stream at its next end.
    bool Looping() const;
    void SetLooping(bool on);

    // The level, from 0 (silent) to 2 (twice the sound's own); values
    // outside are clamped, and the mix is clipped where it passes full scale.
    float Gain() const;
    void SetGain(float gain);

    int SampleRate() const;
    int Channels() const;
    qint64 LengthBytes() const;
    // Where the mixer stands in the stream; at its length once it has ended.
    qint64 PositionBytes() const;
    // Moves to a byte position (down to a whole frame); false, and no move,
    // when it lies before the start or past the end.
    bool SetPositionBytes(qint64 bytes);

    // Whole milliseconds of a byte count, cut down; and the byte count of the
    // first frame at or after a time, so that a time survives the round trip.
    qint64 BytesToMs(qint64 bytes) const;
    qint64 MsToBytes(qint64 ms) const;

private:
    friend class TAudioMixer;
    TAudioStream(TAudioMixer& mixer, std::shared_ptr<TAudioVoice> voice);
    qint64 FrameBytes() const;
    template <typename Op> auto Locked(Op op) const;

    TAudioMixer& mixer_;
    std::shared_ptr<TAudioVoice> voice_;
};

}  // namespace kv
