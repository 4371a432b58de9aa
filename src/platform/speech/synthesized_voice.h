#pragma once

#include "platform/speech/speech_voice.h"
#include "platform/ui_thread.h"

#include <QString>
#include <QTimer>
#include <memory>

namespace kv {

class TAudioMixer;
class TAudioStream;
class TSpeechSynth;

// A voice whose speech an engine makes as samples and the mixer plays like
// any sound, so speech follows the same output, the same clock when there is
// no device, and ends at its length. Each text is made by a task of Qt's
// global pool; its samples come back to the UI thread, which plays them and
// notices their end a few milliseconds later. Made and used on the UI thread.
//
// It speaks every text with the engine's voice for one tag, given when it is
// made; the language it is told is stored, and chooses nothing.
class TSynthesizedVoice final : public TSpeechVoice {
public:
    // The mixer must outlive the voice; the engine stays while a task of
    // the voice still uses it.
    TSynthesizedVoice(TAudioMixer& mixer, std::shared_ptr<TSpeechSynth> synth, QString voice);
    ~TSynthesizedVoice() override;

    bool Available() const override;
    void SetLanguage(const QString& language) override { language_ = language; }
    const QString& Language() const { return language_; }
    uint64_t Speak(const QString& text) override;
    void Stop() override;
    bool Speaking() const override;

private:
    struct TJob;
    void Synthesized(const std::shared_ptr<TJob>& job);
    // The utterance under way ends: its notice is posted, the next event
    // loop pass delivers it.
    void Finish();

    TAudioMixer& mixer_;
    std::shared_ptr<TSpeechSynth> synth_;
    const QString voice_;
    QString language_;
    uint64_t last_ = 0;
    uint64_t current_ = 0;                  // 0 while none is under way
    std::shared_ptr<TJob> job_;             // while the current one is being made
    std::unique_ptr<TAudioStream> stream_;  // while it is heard
    QTimer poll_;
    // The pool's results and the posted notices find no voice once it has gone.
    const TUiToken alive_ = MakeUiToken();
};

}  // namespace kv
