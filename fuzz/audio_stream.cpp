#include "platform/audio/audio_stream.h"
#include "platform/audio/audio_mixer.h"
#include "platform/clock.h"

#include <sanitizer/lsan_interface.h>

#include <cstdint>
#include <cstdlib>
#include <vector>

// libsndfile loses the Vorbis header state of every damaged Ogg stream it
// refuses (tests/lsan.supp). libFuzzer's own leak check counts allocations
// against frees around an input and, after a thousand inputs that leave
// more allocations than frees, switches itself off for the rest of the run;
// damaged Ogg streams are a thousand inputs in seconds. So the harness
// checks for leaks itself after every input, with the suppressions, and
// stops at the first leak of ours; libFuzzer's check is off.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    static std::vector<char*> args(*argv, *argv + *argc);
    static char noLeakCount[] = "-detect_leaks=0";
    args.push_back(noLeakCount);
    args.push_back(nullptr);
    *argc = int(args.size()) - 1;
    *argv = args.data();
    return 0;
}

// The suppressed library leak is seen after every damaged Ogg stream; its
// count is no news.
extern "C" const char* __lsan_default_options()
{
    return "print_suppressions=0";
}

// A sound file from scene data is outside input: whatever its bytes, a
// stream is refused or it plays, loops and seeks without reading past them.
namespace {

void Play(QByteArrayView bytes)
{
    static kv::TManualClock clock;
    static kv::TAudioMixer mixer(clock);
    static std::vector<float> out(2 * 2048);
    QString error;
    auto s = mixer.CreateStream(bytes, error);
    if (!s)
        return;
    s->SetLooping(true);
    s->Play(true);
    mixer.Render(out.data(), 2048);
    s->SetPositionBytes(s->LengthBytes() / 2);
    mixer.Render(out.data(), 2048);
    s->SetLooping(false);
    s->SetPositionBytes(s->LengthBytes() - s->MsToBytes(20));
    mixer.Render(out.data(), 2048);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Play(QByteArrayView(reinterpret_cast<const char*>(data), qsizetype(size)));
    if (__lsan_do_recoverable_leak_check() != 0)
        std::abort();
    return 0;
}
