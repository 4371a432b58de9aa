#pragma once

#include "platform/byte_reader.h"
#include "platform/field_io.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QRect>
#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

namespace kv {

class TByteReader;
class TByteWriter;
class TLargeImage;

// What the complex, picture matcher and questioner data buffers share: the
// item record, the picture block, the signature field and the captions.
// Every reader takes the bytes it is given and no more; a failure is the
// cursor's, "byte N: what", and the caller reports it.

// One item of a picture with items: its kind (the complex model's item
// type), its rectangle in content coordinates, a number and a text.
struct TExerItemRecord {
    uint8_t Type = 0;
    int32_t Left = 0, Top = 0, Right = 0, Bottom = 0;
    int32_t Data = 0;
    QString Text;

    void Fields(TFieldIo& io);
    QRect Rect() const { return QRect(QPoint(Left, Top), QPoint(Right - 1, Bottom - 1)); }
    // 23 bytes and the text's: 2 a character and its NUL, none when empty.
    qint64 Size() const;
    // Left not beyond Right, Top not below Bottom.
    void Normalise();
};

// The text fields of these buffers: a 16-bit byte size, then as many bytes
// of UTF-16 ending with a NUL; size 0 for an empty text. A size that is odd
// or holds no NUL at its end fails the reader.
extern const TTextLayout ExerciseBufferTexts;
qint64 ExerciseTextSize(QStringView text);
// The text of `size` bytes at the reader (size as stored, from a header of
// its own), up to its first NUL.
QString ReadSizedText(TByteReader& in, uint32_t size, QStringView what);
// The text with its NUL; texts longer than a 16-bit size holds are cut.
void WriteSizedText(TByteWriter& out, QStringView text);
uint16_t SizedTextBytes(QStringView text);

// `count` item records.
bool ReadItemRecords(TByteReader& in, uint32_t count, std::vector<TExerItemRecord>& items);
void WriteItemRecords(TByteWriter& out, const std::vector<TExerItemRecord>& items);
qint64 ItemRecordsSize(const std::vector<TExerItemRecord>& items);

// The signature field: `bytes` bytes holding an ANSI text and a NUL; the
// text before the NUL.
QByteArray ReadSignature(TByteReader& in, int bytes);
void WriteSignature(TByteWriter& out, const char* text, int bytes);
// True when the counts fit their 16-bit fields; a log line when not.
bool CountsFit(size_t items, size_t buttons);

// The signature field of `bytes` bytes and the version (1..3) it names
// among the three of a format, oldest first, case ignored; 0, with the
// reader failed at the field, for none, naming `what` the format holds.
int ReadVersion(TByteReader& in, int bytes, const char* const (&signatures)[3], const char* what);

// What a writer made, or nothing, with a log line naming `what`, when it is
// not the `total` bytes its header announced.
QByteArray Finished(QByteArray buffer, const TByteWriter& out, qint64 total, const char* what);

// The frame of every buffer reader: body reads the fields into a fresh
// data and answers whether the reader is still good; only a whole read
// replaces the target, and a failed one leaves the reason in error.
template <typename TData, typename TBody>
bool ReadBuffer(TData& target, QByteArrayView bytes, QString& error, TBody body)
{
    TByteReader in(bytes.data(), bytes.size());
    TData data;
    if (!body(in, data) || !in.Ok()) {
        error = in.Error();
        return false;
    }
    target = std::move(data);
    error.clear();
    return true;
}

// The picture: with tiles, a tile buffer of blockSize bytes; with none, one
// DEX image that finds its own end, cut into tiles of at most tileLimit
// pixels. A picture that reads as nothing, or with a tile that does not
// decode, is a failure.
std::unique_ptr<TLargeImage> ReadPictureBlock(TByteReader& in, uint32_t tiles, uint32_t blockSize,
                                              int32_t tileLimit);

}  // namespace kv
