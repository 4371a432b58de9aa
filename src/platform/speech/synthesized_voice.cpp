#include "platform/speech/synthesized_voice.h"

#include "platform/audio/audio_mixer.h"
#include "platform/audio/audio_stream.h"
#include "platform/byte_writer.h"
#include "platform/speech/speech_synth.h"
#include "platform/thread_handover.h"
#include "platform/ui_thread.h"

#include <QLoggingCategory>
#include <QThreadPool>
#include <functional>

namespace kv {
namespace {

Q_LOGGING_CATEGORY(lcSpeech, "kv.speech")

// How often the end of what is heard is looked for.
constexpr int PollMs = 15;

// The hand-over of a synthesis to the pool, marked as the pool's queue
// orders it: on one address, which the task takes over before it reads
// anything the pool holds for it.
char SynthesisStart;

// The samples as a WAV file in memory, the form the mixer reads.
QByteArray WaveFile(const TSpeechPcm& pcm)
{
    const uint32_t dataBytes = uint32_t(pcm.Samples.size() * sizeof(int16_t));
    QByteArray wave;
    TByteWriter out(wave);
    out.Bytes("RIFF", 4);
    out.U32(36 + dataBytes);
    out.Bytes("WAVEfmt ", 8);
    out.U32(16);
    out.U16(1);  // integer PCM
    out.U16(1);  // mono
    out.U32(uint32_t(pcm.Rate));
    out.U32(uint32_t(pcm.Rate) * 2);
    out.U16(2);
    out.U16(16);
    out.Bytes("data", 4);
    out.U32(dataBytes);
    for (const int16_t s : pcm.Samples)
        out.I16(s);
    return wave;
}

}  // namespace

// One text on its way through the pool: what it was given and what came of it.
struct TSynthesizedVoice::TJob {
    QString text;
    QString language;
    std::atomic<bool> cancel = false;
    bool ok = false;
    TSpeechPcm pcm;
    QString error;
};

TSynthesizedVoice::TSynthesizedVoice(TAudioMixer& mixer, std::shared_ptr<TSpeechSynth> synth, QString voice)
    : mixer_(mixer), synth_(std::move(synth)), voice_(std::move(voice))
{
    Q_ASSERT(OnUiThread());
    poll_.setInterval(PollMs);
    QObject::connect(&poll_, &QTimer::timeout, &poll_, [this] {
        if (!Speaking())
            Finish();
    });
}

TSynthesizedVoice::~TSynthesizedVoice()
{
    if (job_)
        job_->cancel = true;
}

bool TSynthesizedVoice::Available() const
{
    return synth_->Available();
}

uint64_t TSynthesizedVoice::Speak(const QString& text)
{
    Stop();
    current_ = ++last_;
    job_ = std::make_shared<TJob>();
    job_->text = text;
    job_->language = voice_;
    std::function<void()> task = [job = job_, synth = synth_, voice = this, alive = std::weak_ptr(alive_)] {
        TakeOver(&SynthesisStart);
        job->ok = synth->Synthesize(job->text, job->language, job->cancel, job->pcm, job->error);
        PostToUiThread(alive, [job, voice] { voice->Synthesized(job); });
    };
    // The job and the task are the pool thread's from its start, once made;
    // the results come back through the posted call, which marks its own
    // hand-over.
    HandOver(&SynthesisStart);
    QThreadPool::globalInstance()->start(std::move(task));
    poll_.start();
    return current_;
}

void TSynthesizedVoice::Synthesized(const std::shared_ptr<TJob>& job)
{
    if (job != job_)
        return;  // stopped or replaced, and told so already
    job_.reset();
    if (!job->ok) {
        qCWarning(lcSpeech).noquote() << "speech not made:" << job->error;
        Finish();
        return;
    }
    if (job->pcm.Samples.empty()) {
        Finish();
        return;
    }
    QString error;
    stream_ = mixer_.CreateStream(WaveFile(job->pcm), error);
    if (!stream_) {
        qCWarning(lcSpeech).noquote() << "speech not played:" << error;
        Finish();
        return;
    }
    stream_->Play(true);
}

void TSynthesizedVoice::Stop()
{
    if (current_ == 0)
        return;
    if (job_)
        job_->cancel = true;
    Finish();
}

bool TSynthesizedVoice::Speaking() const
{
    return current_ != 0 && (job_ || (stream_ && stream_->State() == TAudioState::Playing));
}

void TSynthesizedVoice::Finish()
{
    const uint64_t ended = current_;
    current_ = 0;
    job_.reset();
    stream_.reset();
    poll_.stop();
    PostToUiThread(alive_, [this, ended] {
        if (OnSpeechFinished)
            OnSpeechFinished(ended);
    });
}

}  // namespace kv
