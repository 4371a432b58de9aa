/*
 * Turns text into 16-bit samples with espeak-ng, whose state is shared by the whole process. Voice
 * lookup and synthesis both go through Start first, which sets the library up once, and then take
 * mutex_, which guards the voice cache, the current voice and the library calls. A synthesis
 * cleans the text, picks a voice for the tag, loads it if it differs from the last one, and lets
 * Collect gather the samples block by block.
 */
#include "platform/speech/espeak_synth.h"

#include <QLoggingCategory>
#include <espeak-ng/espeak_ng.h>

namespace kv {
namespace {

Q_LOGGING_CATEGORY(lcSpeech, "kv.speech")

// The voice that speaks a tag no voice has.
constexpr char DefaultLanguage[] = "vi";
// Its last resort, where the data lacks Vietnamese.
constexpr char LastLanguage[] = "en";

// What one synthesis hands the sample callback.
struct TCollect {
    std::vector<int16_t>* samples;
    const std::atomic<bool>* cancel;
    size_t most;
    bool tooLong = false;
};

// espeak-ng calls it with each block it makes, on the synthesising thread;
// an answer of 1 stops the synthesis.
int Collect(short* wav, int count, espeak_EVENT* events)
{
    // The TCollect given to espeak_ng_Synthesize comes back in the events' user_data; without it
    // there is nowhere to put samples, so the synthesis stops.
    if (!events || !events->user_data)
        return 1;
    TCollect& c = *static_cast<TCollect*>(events->user_data);
    if (c.cancel->load())
        return 1;
    if (wav && count > 0) {
        // Checked before the copy, so samples never grows past most; the block that would cross
        // the limit is dropped whole. At 22050 samples a second, 600 seconds allow 13,230,000.
        if (c.samples->size() + size_t(count) > c.most) {
            c.tooLong = true;
            return 1;
        }
        c.samples->insert(c.samples->end(), wav, wav + count);
    }
    return 0;
}

QString StatusText(espeak_ng_STATUS status)
{
    char text[512] = {};
    espeak_ng_GetStatusCodeMessage(status, text, sizeof text);
    return QString::fromUtf8(text);
}

// Tags compare in espeak's form: lower case, parts joined by "-".
QString Normalised(const QString& language)
{
    return language.trimmed().toLower().replace(u'_', u'-');
}

// The first voice espeak-ng offers for a tag, in its order of preference:
// none for a tag that no voice speaks. Variants ("!v/") only colour a voice,
// and MBROLA voices need a program that may be missing.
QByteArray FirstVoice(const QString& tag)
{
    if (tag.isEmpty())
        return {};
    const QByteArray utf8 = tag.toUtf8();
    espeak_VOICE spec = {};
    // spec only borrows this pointer, so utf8 has to outlive the espeak_ListVoices call.
    spec.languages = utf8.constData();
    const espeak_VOICE** voices = espeak_ListVoices(&spec);
    for (; voices && *voices; ++voices) {
        const QByteArray id((*voices)->identifier);
        if (!id.startsWith("!v/") && !id.startsWith("mb/"))
            return id;
    }
    return {};
}

// Control characters would reach the engine as its embedded commands.
QString PlainText(const QString& text)
{
    QString plain = text;
    for (QChar& c : plain) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7F)
            c = u' ';
    }
    return plain;
}

}  // namespace

std::shared_ptr<TEspeakSynth> TEspeakSynth::Instance()
{
    static const std::shared_ptr<TEspeakSynth> engine(new TEspeakSynth);
    return engine;
}

bool TEspeakSynth::Start()
{
    // A failed start is not tried again: later calls return false and startError_ keeps the
    // reason. call_once also makes ready_, rate_ and startError_ visible to each thread that
    // passes through here, so they are read without mutex_.
    std::call_once(started_, [this] {
        espeak_ng_InitializePath(nullptr);
        espeak_ng_ERROR_CONTEXT context = nullptr;
        espeak_ng_STATUS status = espeak_ng_Initialize(&context);
        espeak_ng_ClearErrorContext(&context);
        if (status == ENS_OK)
            status = espeak_ng_InitializeOutput(ENOUTPUT_MODE_SYNCHRONOUS, 0, nullptr);
        if (status != ENS_OK) {
            startError_ = QStringLiteral("espeak-ng does not start: ") + StatusText(status);
            qCWarning(lcSpeech).noquote() << startError_;
            return;
        }
        espeak_SetSynthCallback(&Collect);
        rate_ = espeak_ng_GetSampleRate();
        ready_ = rate_ > 0;
        if (!ready_)
            startError_ = QStringLiteral("espeak-ng gives no sample rate");
    });
    return ready_;
}

bool TEspeakSynth::Available()
{
    return Start();
}

QByteArray TEspeakSynth::VoiceFor(const QString& language)
{
    if (!Start())
        return {};
    std::lock_guard lock(mutex_);
    return VoiceForLocked(language);
}

// Expects mutex_ to be held. The mutex is not recursive, so Synthesize, which already holds it,
// calls this and not VoiceFor.
QByteArray TEspeakSynth::VoiceForLocked(const QString& language)
{
    const QString tag = Normalised(language);
    if (const auto found = voices_.constFind(tag); found != voices_.cend())
        return *found;
    QByteArray voice = FirstVoice(tag);
    if (voice.isEmpty()) {
        voice = FirstVoice(QString::fromLatin1(DefaultLanguage));
        if (voice.isEmpty())
            voice = FirstVoice(QString::fromLatin1(LastLanguage));
        qCWarning(lcSpeech).noquote()
            << QStringLiteral("no voice speaks the language \"%1\"; the default voice %2 speaks instead")
                   .arg(language, QString::fromUtf8(voice));
    }
    // A fallback is stored under the requested tag too, so the search and the warning happen once
    // per tag; "vi_VN" and "vi-vn" share one entry.
    voices_.insert(tag, voice);
    return voice;
}

bool TEspeakSynth::Synthesize(const QString& text, const QString& language, const std::atomic<bool>& cancel,
                              TSpeechPcm& pcm, QString& error)
{
    pcm = {};
    if (!Start()) {
        error = startError_;
        return false;
    }
    const QByteArray utf8 = PlainText(text).toUtf8();
    std::lock_guard lock(mutex_);
    const QByteArray voice = VoiceForLocked(language);
    if (voice != currentVoice_) {
        const espeak_ng_STATUS status = espeak_ng_SetVoiceByName(voice.constData());
        if (status != ENS_OK) {
            // Forgetting the name keeps a later call from taking the previous voice as still
            // loaded.
            currentVoice_.clear();
            error =
                QStringLiteral("the voice %1 does not load: %2").arg(QString::fromUtf8(voice), StatusText(status));
            return false;
        }
        currentVoice_ = voice;
    }
    pcm.Rate = rate_;
    TCollect collect{&pcm.Samples, &cancel, size_t(MaxSeconds) * size_t(rate_)};
    // The size includes the terminating zero that QByteArray keeps after its data.
    const espeak_ng_STATUS status = espeak_ng_Synthesize(utf8.constData(), size_t(utf8.size()) + 1, 0,
                                                         POS_CHARACTER, 0, espeakCHARS_UTF8, nullptr, &collect);
    // Collect stops the library both for a cancel and for too much speech, so the two are told
    // apart before the status is looked at; cancel wins when both hold. On false, pcm may still
    // hold part of the samples.
    if (cancel.load()) {
        error = QStringLiteral("stopped");
        return false;
    }
    if (collect.tooLong) {
        error = QStringLiteral("the text would speak for more than %1 seconds").arg(MaxSeconds);
        return false;
    }
    if (status != ENS_OK) {
        error = StatusText(status);
        return false;
    }
    return true;
}

}  // namespace kv
