#include "platform/audio/audio_decoder.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cstring>
#include <sndfile.h>

namespace kv {

namespace {

constexpr int MaxChannels = 8;
constexpr int MinRate = 1000;
constexpr int MaxRate = 384000;
// No codec packs more frames than this into one byte (even FLAC's longest
// blocks of constant samples stay below it), so a header that claims more
// is damaged; the bound keeps a few bytes from holding a scene for hours.
constexpr int64_t MaxFramesPerByte = 16384;
constexpr int64_t WideBlockFrames = 256;

}  // namespace

// libsndfile reads a memory stream through these callbacks, over the
// decoder's own copy of the bytes.
struct TMemoryIo {
    static TAudioDecoder& Of(void* user) { return *static_cast<TAudioDecoder*>(user); }

    static sf_count_t Length(void* user) { return Of(user).bytes_.size(); }

    static sf_count_t Seek(sf_count_t offset, int whence, void* user)
    {
        TAudioDecoder& d = Of(user);
        const sf_count_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? d.readPos_ : d.bytes_.size();
        // Offsets come from the file's own fields: keep the sum from overflowing.
        if (offset < -base || offset > d.bytes_.size() - base)
            return -1;
        d.readPos_ = base + offset;
        return d.readPos_;
    }

    static sf_count_t Read(void* out, sf_count_t count, void* user)
    {
        TAudioDecoder& d = Of(user);
        const sf_count_t n = std::clamp<sf_count_t>(count, 0, d.bytes_.size() - d.readPos_);
        std::memcpy(out, d.bytes_.constData() + d.readPos_, size_t(n));
        d.readPos_ += n;
        return n;
    }

    static sf_count_t Write(const void*, sf_count_t, void*) { return 0; }

    static sf_count_t Tell(void* user) { return Of(user).readPos_; }
};

std::unique_ptr<TAudioDecoder> TAudioDecoder::FromMemory(QByteArrayView data, QString& error)
{
    if (data.isEmpty()) {
        error = QStringLiteral("no sound data");
        return nullptr;
    }
    std::unique_ptr<TAudioDecoder> d(new TAudioDecoder);
    d->bytes_ = data.toByteArray();
    static SF_VIRTUAL_IO io = {&TMemoryIo::Length, &TMemoryIo::Seek, &TMemoryIo::Read,
                               &TMemoryIo::Write, &TMemoryIo::Tell};
    SF_INFO info = {};
    SNDFILE* file = sf_open_virtual(&io, SFM_READ, &info, d.get());
    if (!d->Start(file, info, data.size(), error))
        return nullptr;
    return d;
}

std::unique_ptr<TAudioDecoder> TAudioDecoder::FromFile(const QString& path, QString& error)
{
    const QFileInfo fileInfo(path);
    if (!fileInfo.isFile()) {
        error = QStringLiteral("sound file not found: ") + path;
        return nullptr;
    }
    std::unique_ptr<TAudioDecoder> d(new TAudioDecoder);
    SF_INFO info = {};
    SNDFILE* file = sf_open(QFile::encodeName(path).constData(), SFM_READ, &info);
    if (!d->Start(file, info, fileInfo.size(), error)) {
        error += QStringLiteral(": ") + path;
        return nullptr;
    }
    return d;
}

bool TAudioDecoder::Start(SNDFILE* file, const SF_INFO& info, qint64 dataSize, QString& error)
{
    if (!file) {
        error = QStringLiteral("not a sound file that can be played (%1)")
                    .arg(QString::fromUtf8(sf_strerror(nullptr)).trimmed());
        return false;
    }
    file_ = file;
    if (info.channels < 1 || info.channels > MaxChannels) {
        error = QStringLiteral("the sound has %1 channels; 1 to %2 can be played").arg(info.channels).arg(MaxChannels);
        return false;
    }
    if (info.samplerate < MinRate || info.samplerate > MaxRate) {
        error = QStringLiteral("the sound's sample rate of %1 Hz is outside %2 to %3")
                    .arg(info.samplerate).arg(MinRate).arg(MaxRate);
        return false;
    }
    if (!info.seekable || info.frames < 0 || info.frames == SF_COUNT_MAX) {
        error = QStringLiteral("the sound's length cannot be told");
        return false;
    }
    if (info.frames / MaxFramesPerByte >= dataSize) {
        error = QStringLiteral("the sound claims %1 frames, more than its %2 bytes can hold")
                    .arg(info.frames).arg(dataSize);
        return false;
    }
    rate_ = info.samplerate;
    channels_ = info.channels;
    frames_ = info.frames;
    if (channels_ > 2)
        wide_.reset(new float[size_t(WideBlockFrames * channels_)]);
    if (frames_ > 0 && (ReadStereo(first_, 1) != 1 || !Seek(0))) {
        error = QStringLiteral("the sound data cannot be decoded");
        return false;
    }
    return true;
}

TAudioDecoder::~TAudioDecoder()
{
    if (file_)
        sf_close(file_);
}

bool TAudioDecoder::Seek(int64_t frame)
{
    return sf_seek(file_, frame, SEEK_SET) == frame;
}

int64_t TAudioDecoder::ReadStereo(float* stereo, int64_t n)
{
    if (channels_ == 2)
        return std::max<sf_count_t>(0, sf_readf_float(file_, stereo, n));
    if (channels_ == 1) {
        const int64_t got = std::max<sf_count_t>(0, sf_readf_float(file_, stereo, n));
        // Widen in place from the back, so no sample is overwritten before it is read.
        for (int64_t i = got - 1; i >= 0; --i)
            stereo[2 * i] = stereo[2 * i + 1] = stereo[i];
        return got;
    }
    // Beyond front left and right (centre, surrounds, low frequencies) every
    // channel goes to both sides at half level.
    int64_t done = 0;
    while (done < n) {
        const int64_t want = std::min(n - done, WideBlockFrames);
        const int64_t got = std::max<sf_count_t>(0, sf_readf_float(file_, wide_.get(), want));
        for (int64_t i = 0; i < got; ++i) {
            const float* in = wide_.get() + i * channels_;
            float rest = 0;
            for (int c = 2; c < channels_; ++c)
                rest += in[c];
            stereo[2 * (done + i)] = in[0] + 0.5f * rest;
            stereo[2 * (done + i) + 1] = in[1] + 0.5f * rest;
        }
        done += got;
        if (got < want)
            break;
    }
    return done;
}

}  // namespace kv
