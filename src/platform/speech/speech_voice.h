#pragma once

#include <QString>
#include <cstdint>
#include <functional>

namespace kv {

// A voice that speaks one text at a time. Speak returns at once. Every
// utterance ends exactly once, whether it was heard to its end, stopped,
// replaced by the next one or could not be made, and its end is told
// through OnSpeechFinished on the UI thread, always later than the call that
// started or stopped it, never from inside one. A voice that goes tells
// nothing more.
class TSpeechVoice {
public:
    virtual ~TSpeechVoice() = default;

    // The voice can speak at all: its engine and data are there.
    virtual bool Available() const = 0;
    // A language tag ("vi", "vi-VN", "en-US") for the utterances that follow.
    virtual void SetLanguage(const QString& language) = 0;
    // Starts speaking the text, first stopping one under way; answers the
    // utterance's number, which its end notice carries.
    virtual uint64_t Speak(const QString& text) = 0;
    // Ends the utterance under way, if any.
    virtual void Stop() = 0;
    // An utterance is under way: being made or being heard.
    virtual bool Speaking() const = 0;

    std::function<void(uint64_t utterance)> OnSpeechFinished;
};

}  // namespace kv
