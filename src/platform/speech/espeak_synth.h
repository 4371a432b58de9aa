#pragma once

#include "platform/speech/speech_synth.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <memory>
#include <mutex>

namespace kv {

// Speech by espeak-ng (its "vi" and "en" voices among many). The library
// keeps one state for the whole process, so there is one engine, and its
// syntheses take turns. The language tag picks the voice; a tag that no
// voice speaks gets the Vietnamese voice, the lessons' own language, and a
// log line says so once for that tag.
class TEspeakSynth final : public TSpeechSynth {
public:
    // The process's engine.
    static std::shared_ptr<TEspeakSynth> Instance();

    bool Available() override;
    bool Synthesize(const QString& text, const QString& language, const std::atomic<bool>& cancel, TSpeechPcm& pcm,
                    QString& error) override;

    // The identifier of the voice that speaks the tag ("aav/vi" for "vi-VN");
    // empty when the engine is not available.
    QByteArray VoiceFor(const QString& language);

    // Longer speech is cut off with an error: a text that would speak for
    // hours is a mistake, and its samples would fill the memory.
    static constexpr int MaxSeconds = 600;

private:
    TEspeakSynth() = default;
    bool Start();
    QByteArray VoiceForLocked(const QString& language);

    std::once_flag started_;
    bool ready_ = false;
    QString startError_;
    int rate_ = 0;

    std::mutex mutex_;                   // one synthesis, voice choice or voice list at a time
    QHash<QString, QByteArray> voices_;  // by normalised tag
    QByteArray currentVoice_;
};

}  // namespace kv
