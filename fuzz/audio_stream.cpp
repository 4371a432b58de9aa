#include "platform/audio/audio_mixer.h"
#include "platform/audio/audio_stream.h"
#include "platform/clock.h"

#include <cstdint>
#include <vector>

// A sound file from scene data is outside input: whatever its bytes, a
// stream is refused or it plays, loops and seeks without reading past them.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static kv::TManualClock clock;
    static kv::TAudioMixer mixer(clock);
    static std::vector<float> out(2 * 2048);
    QString error;
    auto s = mixer.CreateStream(QByteArrayView(reinterpret_cast<const char*>(data), qsizetype(size)), error);
    if (!s)
        return 0;
    s->SetLooping(true);
    s->Play(true);
    mixer.Render(out.data(), 2048);
    s->SetPositionBytes(s->LengthBytes() / 2);
    mixer.Render(out.data(), 2048);
    s->SetLooping(false);
    s->SetPositionBytes(s->LengthBytes() - s->MsToBytes(20));
    mixer.Render(out.data(), 2048);
    return 0;
}
