#pragma once

#include "platform/audio/audio_voice.h"
#include "platform/clock.h"

#include <QByteArrayView>
#include <QString>
#include <memory>
#include <mutex>
#include <vector>

namespace kv {

class TAudioDecoder;
class TAudioOutput;
class TAudioStream;

// The sound layer: one mixer with one output. With an output device a
// thread of its own pulls the mix (44,100 Hz stereo); without one, or after
// the device is lost, the streams advance on the clock and still end at
// their length, so whatever waits for the end of a sound goes on. The UI
// thread makes, starts, stops and polls streams; the output thread only
// reads what it is handed and calls nothing back.
class TAudioMixer {
public:
    explicit TAudioMixer(TClock& clock = TClock::System());
    ~TAudioMixer();
    TAudioMixer(const TAudioMixer&) = delete;
    TAudioMixer& operator=(const TAudioMixer&) = delete;

    // Starts the output on the default device; answers whether it plays.
    // Without a device the mixer goes on following the clock. Once a device
    // plays, later calls answer true at once.
    bool OpenDevice();
    bool HasDevice() const;

    // A stream of a whole sound file, which the mixer copies (the caller's
    // bytes may go at once) or reads from disk as it plays. Damaged or
    // unknown data gives null, with the reason in `error`.
    std::unique_ptr<TAudioStream> CreateStream(QByteArrayView data, QString& error);
    std::unique_ptr<TAudioStream> CreateStreamFromFile(const QString& path, QString& error);

    // Mixes the next `frames` output frames of every playing stream into the
    // interleaved stereo `out`, clipped to full scale. The output thread
    // calls it; so do tests that examine the mix, with a clock that stands.
    void Render(float* out, qint64 frames);

private:
    friend class TAudioStream;
    struct TJob;

    std::unique_ptr<TAudioStream> Adopt(std::unique_ptr<TAudioDecoder> decoder);
    void Remove(const TAudioVoice* voice);
    // Brings the streams up to the clock when no device drives them; called
    // under the lock by every stream operation.
    void CatchUpLocked();
    // The clock counts a stream's time from now: after it starts or jumps.
    void AnchorLocked(TVoiceControl& control) const;
    void DeviceLost();

    TClock& clock_;
    mutable std::mutex mutex_;  // guards the voice list and every TVoiceControl
    std::vector<std::shared_ptr<TAudioVoice>> voices_;
    bool followClock_ = true;

    std::mutex renderMutex_;  // one Render at a time
    std::vector<TJob> jobs_;

    std::unique_ptr<TAudioOutput> output_;
};

}  // namespace kv
