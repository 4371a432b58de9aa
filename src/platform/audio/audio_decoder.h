#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <cstdint>
#include <memory>

struct sf_private_tag;
struct SF_INFO;

namespace kv {

// One sound file read through libsndfile, which tells the format from the
// data (WAV, MP3, OGG, FLAC and the rest it knows). Frames come on demand in
// small blocks, already up- or down-mixed to stereo floats, so a long
// narration never sits decoded in memory. Used by one thread at a time.
class TAudioDecoder {
public:
    // The decoder keeps its own copy of the bytes. On failure: null, and
    // `error` says why.
    static std::unique_ptr<TAudioDecoder> FromMemory(QByteArrayView data, QString& error);
    static std::unique_ptr<TAudioDecoder> FromFile(const QString& path, QString& error);
    ~TAudioDecoder();

    int SampleRate() const { return rate_; }
    int Channels() const { return channels_; }
    int64_t Frames() const { return frames_; }
    // The first frame, which follows the last one when the sound loops.
    const float* FirstFrame() const { return first_; }

    // The frame read next; -1 once a read or seek has failed.
    int64_t Position() const { return position_; }
    // Lands on exactly that frame, whatever the format.
    bool Seek(int64_t frame);
    // Reads up to n frames into interleaved stereo; answers how many came
    // (fewer at the end of the data or where it is damaged).
    int64_t ReadStereo(float* stereo, int64_t n);

private:
    TAudioDecoder() = default;
    bool Open(SF_INFO& info);
    bool Start(const SF_INFO& info, qint64 dataSize, QString& error);
    bool Discard(int64_t frames);

    QByteArray bytes_;  // the memory copy a memory stream reads from
    qint64 readPos_ = 0;
    QString path_;  // or the file a file stream reads from
    sf_private_tag* file_ = nullptr;
    int format_ = 0;
    int rate_ = 0;
    int channels_ = 0;
    int64_t frames_ = 0;
    int64_t position_ = 0;
    float first_[2] = {0, 0};
    std::unique_ptr<float[]> wide_;  // source frames of a file with more than two channels
    std::unique_ptr<float[]> discard_;

    friend struct TMemoryIo;
};

}  // namespace kv
