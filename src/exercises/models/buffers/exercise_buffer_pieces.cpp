/*
 * Reads and writes the pieces exercise buffers are made of: signatures, sized UTF-16 texts, item
 * records and picture blocks. TExerItemRecord::Fields is the one list of an item's fields, and
 * reading, writing and counting all pass through it, so they stay in step. Failed reads leave
 * their reason in the reader and give back an empty, zero, false or null result. On the writing
 * side, texts too long for a 16-bit size are cut, and CountsFit and Finished report what cannot be
 * stored.
 */
#include "exercises/models/buffers/exercise_buffer_pieces.h"

#include "exercises/models/base/data_text.h"
#include "graphics/image/dib_object.h"
#include "graphics/image/large_image.h"
#include "graphics/text/case_fold.h"
#include "platform/byte_reader.h"
#include "platform/byte_writer.h"

#include <algorithm>

namespace kv {

namespace {

// The most characters a 16-bit byte size counts with its NUL.
constexpr qsizetype MaxSizedText = (0xFFFF - 2) / 2;

// The size and the characters both go through this cut, so they agree for long texts: 40000
// characters are stored as 32766, with a size of 32766 × 2 + 2 = 65534.
QStringView Storable(QStringView text)
{
    return text.left(MaxSizedText);
}

QString ReadItemText(TByteReader& in)
{
    // A size of 0 stands for an empty text without even a NUL; ReadSizedText would refuse it.
    const uint16_t size = in.U16();
    return size == 0 ? QString() : ReadSizedText(in, size, u"an item text");
}

void WriteItemText(TByteWriter& out, QStringView text)
{
    text = Storable(text);
    if (text.isEmpty()) {
        out.U16(0);
        return;
    }
    out.U16(SizedTextBytes(text));
    WriteSizedText(out, text);
}

qint64 ItemTextSize(QStringView text)
{
    // Must match WriteItemText byte for byte: "abc" takes 2 + 8 = 10 bytes, an empty text only the
    // 2 of its size.
    return 2 + (text.isEmpty() ? 0 : SizedTextBytes(text));
}

// An item is 23 bytes at the least.
constexpr qint64 SmallestItem = 23;

}  // namespace

const TTextLayout ExerciseBufferTexts = {ReadItemText, WriteItemText};

qint64 ExerciseTextSize(QStringView text)
{
    return ItemTextSize(text);
}

uint16_t SizedTextBytes(QStringView text)
{
    return uint16_t(Storable(text).size() * 2 + 2);
}

QString ReadSizedText(TByteReader& in, uint32_t size, QStringView what)
{
    // The size includes the two-byte NUL, so the smallest is 2, and an odd one cannot be whole
    // UTF-16 units.
    if (size < 2 || size % 2 != 0) {
        in.Fail(QStringLiteral("%1 of %2 bytes is no UTF-16 text with its end").arg(what).arg(size));
        return {};
    }
    if (!in.Require(size, what))
        return {};
    const QByteArray bytes = in.Bytes(size);
    if (bytes.at(size - 1) != 0 || bytes.at(size - 2) != 0) {
        in.FailAt(in.Pos() - 2, QStringLiteral("%1 does not end with its NUL").arg(what));
        return {};
    }
    // The closing NUL is left out, so 8 bytes give 3 characters. The storage starts uninitialised
    // and the loop fills all of it.
    QString text(qsizetype(size / 2 - 1), Qt::Uninitialized);
    // Low byte first: 0x41 0x04 becomes 0x0441. Without the uint8_t casts a byte above 0x7F could
    // be sign-extended and spoil the high bits.
    for (qsizetype i = 0; i < text.size(); ++i)
        text[i] = QChar(char16_t(uint8_t(bytes[2 * i]) | uint8_t(bytes[2 * i + 1]) << 8));
    // An earlier NUL ends the text, but the whole block has been consumed, so the reader stands at
    // the next field.
    const qsizetype nul = text.indexOf(QChar(0));
    if (nul >= 0)
        text.truncate(nul);
    return text;
}

void WriteSizedText(TByteWriter& out, QStringView text)
{
    for (QChar c : Storable(text))
        out.U16(c.unicode());
    out.U16(0);
}

// The order of these calls is the stored layout. Only a read puts swapped edges right; counting
// and writing take the values as they are.
void TExerItemRecord::Fields(TFieldIo& io)
{
    io.U8(Type);
    io.I32(Left);
    io.I32(Top);
    io.I32(Right);
    io.I32(Bottom);
    io.I32(Data);
    io.Text(Text);
    if (io.Reads())
        Normalise();
}

qint64 TExerItemRecord::Size() const
{
    TFieldSize size(ItemTextSize);
    // Counting only looks at the fields.
    const_cast<TExerItemRecord*>(this)->Fields(size);
    return size.Bytes();
}

void TExerItemRecord::Normalise()
{
    if (Left > Right)
        std::swap(Left, Right);
    if (Top > Bottom)
        std::swap(Top, Bottom);
}

bool ReadItemRecords(TByteReader& in, uint32_t count, std::vector<TExerItemRecord>& items)
{
    items.clear();
    // An item takes at least 1 + 5 × 4 + 2 = 23 bytes, so a count the buffer cannot hold is
    // refused before memory is taken for it: 65535 items need 1507305 bytes. The product is made
    // in 64 bits so that it cannot wrap.
    if (!in.Require(uint64_t(count) * SmallestItem, QStringLiteral("%1 items").arg(count)))
        return false;
    items.resize(count);
    TFieldReader reader(in, ExerciseBufferTexts);
    for (uint32_t i = 0; i < count && in.Ok(); ++i)
        items[i].Fields(reader);
    if (!in.Ok())
        items.clear();
    return in.Ok();
}

void WriteItemRecords(TByteWriter& out, const std::vector<TExerItemRecord>& items)
{
    TFieldWriter writer(out, ExerciseBufferTexts);
    // Copied because Fields needs a record it may change, while the list is const.
    for (TExerItemRecord item : items)
        item.Fields(writer);
}

qint64 ItemRecordsSize(const std::vector<TExerItemRecord>& items)
{
    qint64 size = 0;
    for (const TExerItemRecord& item : items)
        size += item.Size();
    return size;
}

QByteArray ReadSignature(TByteReader& in, int bytes)
{
    QByteArray field = in.Bytes(bytes);
    // Cut at the NUL so that callers can compare with plain text. A field without one comes back
    // whole, so "YOLDFX" does not pass for "YOLDF".
    const qsizetype nul = field.indexOf('\0');
    if (nul >= 0)
        field.truncate(nul);
    return field;
}

void WriteSignature(TByteWriter& out, const char* text, int bytes)
{
    QByteArray field(text);
    // Pads a short text with NULs and cuts a long one, so the field has exactly the given width.
    field.resize(bytes, '\0');
    out.Bytes(field);
}

// The version is the matching signature's place in the array plus one, which leaves 0 free to mean
// that none matched.
int ReadVersion(TByteReader& in, int bytes, const char* const (&signatures)[3], const char* what)
{
    const qint64 at = in.Pos();
    const QString signature = QString::fromLatin1(ReadSignature(in, bytes));
    for (int v = 0; v < 3; ++v) {
        if (SameTextIgnoringCase(signature, QString::fromLatin1(signatures[v])))
            return v + 1;
    }
    in.FailAt(at, QStringLiteral("signature \"%1\" is no %2").arg(signature.left(bytes - 1), QLatin1String(what)));
    return 0;
}

bool CountsFit(size_t items, size_t buttons)
{
    if (items <= 0xFFFF && buttons <= 0xFFFF)
        return true;
    qCWarning(lcExercises) << "a picture of" << items << "items and" << buttons
                           << "buttons is more than a buffer counts";
    return false;
}

QByteArray Finished(QByteArray buffer, const TByteWriter& out, qint64 total, const char* what)
{
    // The total was computed before writing, so a different length means that the counting and the
    // writing disagree.
    if (out.Ok() && buffer.size() == total)
        return buffer;
    qCWarning(lcExercises) << what << ": the buffer took" << buffer.size() << "bytes of" << total;
    return {};
}

std::unique_ptr<TLargeImage> ReadPictureBlock(TByteReader& in, uint32_t tiles, uint32_t blockSize,
                                              int32_t tileLimit)
{
    auto picture = std::make_unique<TLargeImage>(tileLimit);
    // With no tiles the picture is one image read straight from the reader and cut into tiles
    // here; blockSize is not used on this path.
    if (tiles == 0) {
        TDibObject dib;
        if (!dib.LoadFromReader(in) || dib.IsEmpty()) {
            // A failure the reader has already recorded is kept, as it is closer to the cause.
            if (in.Ok())
                in.Fail(QStringLiteral("the picture does not decode: %1").arg(dib.LastError()));
            return nullptr;
        }
        picture->SplitFromDib(dib);
        return picture;
    }
    if (!in.Require(blockSize, u"the picture block"))
        return nullptr;
    const qint64 start = in.Pos();
    const QByteArray block = in.Bytes(blockSize);
    // The tiles get a reader of their own over the block, so decoding cannot run on into the item
    // records, and the outer reader stands behind the block however much was used. The block has
    // to live as long as this reader.
    TByteReader tilesIn(block);
    // A tile whose picture does not decode would leave a hole, and could
    // not be written again.
    if (!picture->LoadFromStream(tilesIn) || picture->IsEmpty() || !picture->LastError().isEmpty()) {
        in.FailAt(start,
                  QStringLiteral("the picture block: %1")
                      .arg(picture->LastError().isEmpty() ? QStringLiteral("no tiles") : picture->LastError()));
        return nullptr;
    }
    return picture;
}

}  // namespace kv
