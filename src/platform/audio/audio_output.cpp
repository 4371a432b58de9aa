/*
 * Plays the mixer's output on the system's default audio device. Open picks a sample format the
 * device supports, starts a thread and builds the source and the sink on it; from then on the sink
 * pulls blocks through readData, which asks the mixer for floats and hands them over in the
 * device's format. The destructor takes the pair down on that same thread before ending it.
 * Ownership of the output object passes between the two threads at each blocking call, marked by
 * HandOver and TakeOver in pairs.
 */
#include "platform/audio/audio_output.h"

#include "platform/audio/audio_mixer.h"
#include "platform/rounding.h"
#include "platform/thread_handover.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QMediaDevices>
#include <cstring>
#include <limits>
#include <vector>

namespace kv {

namespace {

// What the device holds ahead of the ear. Starts, stops and pauses are heard
// this much later; a shorter buffer risks gaps when the machine is busy.
constexpr int BufferMs = 100;

// The mix as an endless device that the sink reads from.
class TMixSource final : public QIODevice {
public:
    TMixSource(TAudioMixer& mixer, const QAudioFormat& format)
        : mixer_(mixer), float_(format.sampleFormat() == QAudioFormat::Float), frameBytes_(format.bytesPerFrame())
    {
        scratch_.resize(size_t(2 * AudioOutputRate));  // a second, more than the sink asks at once
    }

    bool isSequential() const override { return true; }
    // The sink never sees the source run dry: silence is also data here, since Render fills the
    // block with zeros before it adds any stream.
    qint64 bytesAvailable() const override { return std::numeric_limits<int>::max(); }

protected:
    qint64 readData(char* data, qint64 maxSize) override
    {
        // Cuts the request down to whole frames: 4100 bytes at 8 bytes a frame (stereo float) give
        // 512 frames, and 4096 is returned.
        const qint64 frames = maxSize / frameBytes_;
        if (scratch_.size() < size_t(2 * frames))
            scratch_.resize(size_t(2 * frames));
        mixer_.Render(scratch_.data(), frames);
        if (float_) {
            std::memcpy(data, scratch_.data(), size_t(frames * frameBytes_));
        } else {
            for (qint64 i = 0; i < 2 * frames; ++i) {
                // Render has already clipped the samples to -1..1, so 0.5 becomes 16384. The copy
                // goes through memcpy because `data` is a plain byte pointer with no promise of
                // alignment for 16-bit values.
                const int16_t sample = RoundHalfEven<int16_t>(double(scratch_[size_t(i)]) * 32768.0);
                std::memcpy(data + 2 * i, &sample, 2);
            }
        }
        return frames * frameBytes_;
    }

    qint64 writeData(const char*, qint64) override { return -1; }

private:
    TAudioMixer& mixer_;
    const bool float_;
    const qint64 frameBytes_;
    std::vector<float> scratch_;
};

QAudioFormat StereoFormat(QAudioFormat::SampleFormat sampleFormat)
{
    QAudioFormat format;
    format.setSampleRate(AudioOutputRate);
    format.setChannelCount(2);
    format.setChannelConfig(QAudioFormat::ChannelConfigStereo);
    format.setSampleFormat(sampleFormat);
    return format;
}

}  // namespace

// The caller must not hold the mixer's lock: the sink may pull its first block, or report a loss,
// while this call still waits for the output thread, and both paths take that lock.
std::unique_ptr<TAudioOutput> TAudioOutput::Open(TAudioMixer& mixer, std::function<void()> lost)
{
    const QAudioDevice device = QMediaDevices::defaultAudioOutput();
    if (device.isNull())
        return nullptr;
    QAudioFormat format = StereoFormat(QAudioFormat::Float);
    // Float is preferred because the mix then goes out without conversion; 16-bit is the fallback.
    if (!device.isFormatSupported(format))
        format = StereoFormat(QAudioFormat::Int16);
    if (!device.isFormatSupported(format))
        return nullptr;

    std::unique_ptr<TAudioOutput> output(new TAudioOutput);
    TAudioOutput* o = output.get();
    o->thread_.setObjectName(QStringLiteral("audio output"));
    o->thread_.start(QThread::HighPriority);
    // The context has no parent, since an object with one cannot be moved to another thread. Calls
    // queued to it run in the event loop of thread_.
    o->context_ = new QObject;
    o->context_->moveToThread(&o->thread_);
    bool started = false;
    // Each blocking call hands the output to its thread and back; Qt's
    // wait for it is hidden from the thread sanitizer, so it is marked.
    HandOver(o);
    QMetaObject::invokeMethod(
        o->context_,
        [&] {
            TakeOver(o);
            o->source_ = std::make_unique<TMixSource>(mixer, format);
            o->source_->open(QIODevice::ReadOnly);
            o->sink_ = std::make_unique<QAudioSink>(device, format);
            QAudioSink* sink = o->sink_.get();
            // bytesForDuration takes microseconds, hence the factor: 100 ms is 35,280 bytes in
            // float and 17,640 in 16-bit.
            sink->setBufferSize(format.bytesForDuration(BufferMs * 1000));
            // `lost` is captured by value, as the connection outlives this call.
            QObject::connect(sink, &QAudioSink::stateChanged, sink, [sink, lost](QAudio::State state) {
                if (state == QAudio::StoppedState && sink->error() != QAudio::NoError)
                    lost();
            });
            sink->start(o->source_.get());
            started = sink->error() == QAudio::NoError && sink->state() != QAudio::StoppedState;
            HandOver(o);
        },
        Qt::BlockingQueuedConnection);
    TakeOver(o);
    // Dropping `output` here runs the destructor, which ends the sink, the source and the thread
    // even after a failed start.
    if (!started)
        return nullptr;
    return output;
}

// Must not run on the output thread, for instance from within `lost`: a blocking call queued to
// one's own thread never returns.
TAudioOutput::~TAudioOutput()
{
    if (context_) {
        HandOver(this);
        QMetaObject::invokeMethod(
            context_,
            [this] {
                TakeOver(this);
                if (sink_) {
                    // Cut off first, so that this deliberate stop cannot reach the mixer as a lost
                    // device.
                    QObject::disconnect(sink_.get(), nullptr, nullptr, nullptr);
                    sink_->stop();
                }
                // The sink goes before the source it reads from.
                sink_.reset();
                source_.reset();
                delete context_;
                HandOver(this);
            },
            Qt::BlockingQueuedConnection);
        TakeOver(this);
    }
    thread_.quit();
    thread_.wait();
}

}  // namespace kv
