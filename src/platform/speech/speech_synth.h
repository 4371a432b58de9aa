#pragma once

#include <QString>
#include <atomic>
#include <cstdint>
#include <vector>

namespace kv {

// What a synthesis makes: mono 16-bit samples at the engine's rate.
struct TSpeechPcm {
    int Rate = 0;
    std::vector<int16_t> Samples;
};

// A text-to-speech engine that turns a text into samples. Synthesis is slow
// (a sentence takes a good part of a second), so voices call it from pool
// threads, never from the UI thread; an engine is safe to call from many
// threads at once.
class TSpeechSynth {
public:
    virtual ~TSpeechSynth() = default;

    // The engine can speak at all. The first call may load its data.
    virtual bool Available() = 0;
    // The text spoken in the language, as plain text: no markup or command
    // in it is obeyed. False, with the reason in error, when it cannot be
    // made, or when cancel is set while it is being made (it then stops early).
    virtual bool Synthesize(const QString& text, const QString& language, const std::atomic<bool>& cancel,
                            TSpeechPcm& pcm, QString& error) = 0;
};

}  // namespace kv
