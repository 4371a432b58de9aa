#include "platform/audio/audio_decoder.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cmath>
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
constexpr int64_t BlockFrames = 256;

// libsndfile 1.2 does not always land where it is asked: an MP3 decoder
// needs the frames before the target to settle, and the Ogg page search
// sometimes comes out a block off. So a seek lands somewhat before the target
// and decodes up to it, and a target a little ahead is simply decoded to.
constexpr int64_t SettleFrames = 8192;
constexpr int64_t DecodeAheadSeconds = 4;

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

    static SF_VIRTUAL_IO Callbacks;
};

SF_VIRTUAL_IO TMemoryIo::Callbacks = {&TMemoryIo::Length, &TMemoryIo::Seek, &TMemoryIo::Read, &TMemoryIo::Write,
                                      &TMemoryIo::Tell};

std::unique_ptr<TAudioDecoder> TAudioDecoder::FromMemory(QByteArrayView data, QString& error)
{
    if (data.isEmpty()) {
        error = QStringLiteral("no sound data");
        return nullptr;
    }
    std::unique_ptr<TAudioDecoder> d(new TAudioDecoder);
    d->bytes_ = data.toByteArray();
    SF_INFO info;
    d->Open(info);
    if (!d->Start(info, data.size(), error))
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
    d->path_ = path;
    SF_INFO info;
    d->Open(info);
    if (!d->Start(info, fileInfo.size(), error)) {
        error += QStringLiteral(": ") + path;
        return nullptr;
    }
    return d;
}

// Opens the file from its start, again when a seek must begin there.
bool TAudioDecoder::Open(SF_INFO& info)
{
    if (file_)
        sf_close(file_);
    info = {};
    readPos_ = 0;
    file_ = path_.isEmpty() ? sf_open_virtual(&TMemoryIo::Callbacks, SFM_READ, &info, this)
                            : sf_open(QFile::encodeName(path_).constData(), SFM_READ, &info);
    position_ = file_ ? 0 : -1;
    return file_ != nullptr;
}

bool TAudioDecoder::Start(const SF_INFO& info, qint64 dataSize, QString& error)
{
    if (!file_) {
        error = QStringLiteral("not a sound file that can be played (%1)")
                    .arg(QString::fromUtf8(sf_strerror(nullptr)).trimmed());
        return false;
    }
    if (info.channels < 1 || info.channels > MaxChannels) {
        error =
            QStringLiteral("the sound has %1 channels; 1 to %2 can be played").arg(info.channels).arg(MaxChannels);
        return false;
    }
    if (info.samplerate < MinRate || info.samplerate > MaxRate) {
        error = QStringLiteral("the sound's sample rate of %1 Hz is outside %2 to %3")
                    .arg(info.samplerate)
                    .arg(MinRate)
                    .arg(MaxRate);
        return false;
    }
    if (!info.seekable || info.frames < 0 || info.frames == SF_COUNT_MAX) {
        error = QStringLiteral("the sound's length cannot be told");
        return false;
    }
    if (info.frames / MaxFramesPerByte >= dataSize) {
        error = QStringLiteral("the sound claims %1 frames, more than its %2 bytes can hold")
                    .arg(info.frames)
                    .arg(dataSize);
        return false;
    }
    format_ = info.format & SF_FORMAT_TYPEMASK;
    rate_ = info.samplerate;
    channels_ = info.channels;
    frames_ = info.frames;
    discard_.reset(new float[size_t(2 * BlockFrames)]);
    if (channels_ > 2)
        wide_.reset(new float[size_t(BlockFrames * channels_)]);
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
    if (frame < 0 || frame > frames_)
        return false;
    // Ogg seeks are the ones that miss: such a file is decoded from its
    // start, or on from where it stands. That costs time in proportion to
    // the distance, about a millisecond for each second of sound.
    const bool ogg = format_ == SF_FORMAT_OGG;
    if (position_ >= 0 && frame >= position_ && (ogg || frame - position_ <= DecodeAheadSeconds * rate_))
        return Discard(frame - position_);
    if (ogg) {
        // A file on disk may have become another sound since it was opened:
        // read on only in the shape this decoder was made for, or the reads
        // would fill its buffers with more channels than they hold.
        SF_INFO info;
        if (!Open(info) || info.channels != channels_ || info.samplerate != rate_ || info.frames != frames_) {
            if (file_)
                sf_close(file_);
            file_ = nullptr;
            position_ = -1;
            return false;
        }
        return Discard(frame);
    }
    const int64_t from = std::max<int64_t>(0, frame - std::min<int64_t>(SettleFrames, rate_));
    if (sf_seek(file_, from, SEEK_SET) != from) {
        position_ = -1;
        return false;
    }
    position_ = from;
    return Discard(frame - from);
}

bool TAudioDecoder::Discard(int64_t frames)
{
    while (frames > 0) {
        const int64_t want = std::min(frames, BlockFrames);
        if (ReadStereo(discard_.get(), want) != want) {
            position_ = -1;
            return false;
        }
        frames -= want;
    }
    return true;
}

int64_t TAudioDecoder::ReadStereo(float* stereo, int64_t n)
{
    int64_t got = 0;
    if (channels_ <= 2) {
        got = std::max<sf_count_t>(0, sf_readf_float(file_, stereo, n));
        // Mono widens in place from the back, so no sample is overwritten before it is read.
        if (channels_ == 1)
            for (int64_t i = got - 1; i >= 0; --i)
                stereo[2 * i] = stereo[2 * i + 1] = stereo[i];
    } else {
        // Beyond front left and right (centre, surrounds, low frequencies)
        // every channel goes to both sides at half level.
        while (got < n) {
            const int64_t want = std::min(n - got, BlockFrames);
            const int64_t part = std::max<sf_count_t>(0, sf_readf_float(file_, wide_.get(), want));
            for (int64_t i = 0; i < part; ++i) {
                const float* in = wide_.get() + i * channels_;
                float rest = 0;
                for (int c = 2; c < channels_; ++c)
                    rest += in[c];
                stereo[2 * (got + i)] = in[0] + 0.5f * rest;
                stereo[2 * (got + i) + 1] = in[1] + 0.5f * rest;
            }
            got += part;
            if (part < want)
                break;
        }
    }
    // Float files may hold any value, NaN and infinities too. Cut to full
    // scale here, as a 16-bit decode would cut them, none of them reaches the
    // mix, where one would spoil the sum of every stream.
    for (int64_t i = 0; i < 2 * got; ++i) {
        const float v = std::min(std::max(stereo[i], -1.0f), 1.0f);  // NaN passes through
        stereo[i] = std::isnan(v) ? 0.0f : v;
    }
    if (position_ >= 0)
        position_ += got;
    return got;
}

}  // namespace kv
