// The tracker data buffer: both forms read through one bounded cursor, the
// current form written.
#include "exercises/models/tracker/tracker_model.h"

#include "canvas/dib_canvas.h"
#include "exercises/models/base/data_text.h"
#include "exercises/models/base/layout_length.h"
#include "graphics/image/dib_object.h"
#include "graphics/image/large_image.h"
#include "graphics/text/number_text.h"
#include "platform/byte_reader.h"
#include "platform/byte_writer.h"
#include "platform/rounding.h"

#include <QImage>

namespace kv {

namespace {

// A record of the current form opens with four 4-byte edges and a 2-byte text length, 4 * 4 + 2 =
// 18 bytes, so this is also the size of a whole record with no text.
constexpr int VariableRecordHead = 18;
// A fixed record takes 16 bytes of edges and 21 of text. The last text byte is read to keep the
// cursor in step but is not part of the text.
constexpr int FixedTextBytes = 21;
constexpr int FixedTextChars = 20;

// The most characters a 16-bit byte count holds with the NUL.
constexpr qsizetype MaxStoredText = 32766;

// The edges are read in separate declarators because those run left to right; as arguments of one
// call their order would be unspecified.
QRect ReadRect(TByteReader& in)
{
    const int32_t left = in.I32(), top = in.I32(), right = in.I32(), bottom = in.I32();
    // Stored edges may be anything: kept within what the model draws.
    return LayoutRect(QRect(QPoint(left, top), QPoint(right, bottom)));
}

// QRect's right() and bottom() are the last points inside it, which is what ReadRect passes back
// as the second corner. A region at left 10 with width 5 is stored with right 14 and read back 5
// wide.
void WriteRect(TByteWriter& out, const QRect& r)
{
    out.I32(r.left());
    out.I32(r.top());
    out.I32(r.right());
    out.I32(r.bottom());
}

// The count is 16 bits: a longer text is stored cut where it still fits.
QString StoredText(const QString& text)
{
    // At 32766 characters the byte count is 2 * 32767 = 65534. One character more would make
    // 65536, which becomes 0 in 16 bits and puts the reader out of step.
    return text.left(MaxStoredText);
}

// The bytes of one stored region text: UTF-16 with its NUL, none when empty.
qint64 TextBytes(const QString& text)
{
    // Measured on the cut text, so the length matches what is written: "ab" takes 2 * 3 = 6 bytes.
    const qsizetype length = StoredText(text).size();
    return length == 0 ? 0 : 2 * (qint64(length) + 1);
}

// A tile buffer of exactly `size` bytes: the cursor moves past all of them.
bool ReadTiles(TByteReader& in, uint32_t size, TLargeImage& image, QStringView what)
{
    if (!in.Require(size, what))
        return false;
    const qint64 at = in.Pos();
    const QByteArray bytes = in.Bytes(size);
    // The inner reader counts from 0 within its own bytes, so its failure position is moved by the
    // block's start: position 5 in a block that starts at 27 is reported as 32.
    TByteReader tiles(bytes);
    if (!image.LoadFromStream(tiles))
        return in.FailAt(at + tiles.FailPos(), QStringLiteral("%1: %2").arg(what, tiles.FailReason()));
    // A tile count says the picture is tiled: one without a tile to show is
    // none, and would be written back as no tiles at all.
    for (int i = 0; i < image.Count(); ++i) {
        // One decoded tile is enough to accept the picture; others may stay null.
        if (!image.Item(i)->Image.isNull())
            return true;
    }
    return in.FailAt(at,
                     image.IsEmpty() ? QStringLiteral("%1: a tile buffer without tiles").arg(what)
                                     : QStringLiteral("%1: no tile decodes (%2)").arg(what, image.LastError()));
}

}  // namespace

// Replaces the whole content. Null data skips the read and so leaves the model cleared without
// reporting a read error.
bool TTrackerModel::SetDataBuffer(const char* data, qint64 size)
{
    DoStopSwiping();
    FEditMode = false;
    FCurrentEditItem = nullptr;
    Clear();
    FLastError.clear();
    // A read can fail after the pictures and some regions are already installed, so a failure
    // takes everything back and no half-loaded exercise remains.
    if (data && !ReadBuffer(data, size, true)) {
        LogReadFailure();
        ReleaseImages();
        FList.clear();
        FScrollOrient = TTrackerOrientation::dtoVertical;
    }
    // The digits before the first colon name the sound: "12:dog" passes "12" on. A text without a
    // colon leaves SoundID as it was.
    for (const auto& item : FList) {
        const qsizetype colon = item->Text().indexOf(u':');
        if (colon >= 0)
            item->SoundID = StrValueToInt(QStringView(item->Text()).left(colon));
    }
    PictureChanged();
    UpdateScrollbar();
    DoRefreshEvent();
    return FLastError.isEmpty();
}

void TTrackerModel::LogReadFailure() const
{
    qCWarning(lcExercises).noquote() << (LogName.isEmpty() ? QStringLiteral("hot-region picture") : LogName) +
            QStringLiteral(": ") + FLastError;
}

// Reads the pictures with regions off, so FList is not touched. After a failure the pictures are
// released but the regions are still there.
bool TTrackerModel::ReloadImagesFrom(const QByteArray& buffer)
{
    FLastError.clear();
    const bool read = ReadBuffer(buffer.constData(), buffer.size(), false);
    if (!read) {
        LogReadFailure();
        ReleaseImages();
    }
    // The same pictures again: the regions and the scroll offset stay.
    CalculateSizes();
    UpdateScrollbar();
    DoRefreshEvent();
    return read;
}

// Chooses the form by the first four bytes. The old form is read again from 0 and bounded by the
// buffer; the current form is bounded by the total it announces, once that is known to cover the
// header and fit the buffer.
bool TTrackerModel::ReadBuffer(const char* data, qint64 size, bool regions)
{
    TByteReader head(data, size);
    const uint32_t magic = head.U32();
    const uint32_t total = magic == Magic ? head.U32() : 0;
    if (magic == OldMagic) {
        head.Seek(0);
        const bool read = ReadOldForm(head, regions);
        FLastError = head.Error();
        return read;
    }
    if (magic != Magic)
        head.FailAt(0, QStringLiteral("no hot-region picture (magic 0x%1)").arg(magic, 8, 16, QChar(u'0')));
    else if (total > uint64_t(size))
        head.FailAt(4, QStringLiteral("total size %1, but the buffer holds %2 bytes").arg(total).arg(size));
    else if (total < uint32_t(HeaderSize))
        head.FailAt(4, QStringLiteral("total size %1 is less than the header").arg(total));
    if (!head.Ok()) {
        FLastError = head.Error();
        return false;
    }
    // Bytes after the announced end belong to whatever holds the buffer.
    TByteReader in(data, total);
    const bool read = ReadCurrentForm(in, regions);
    FLastError = in.Error();
    return read;
}

bool TTrackerModel::ReadCurrentForm(TByteReader& in, bool regions)
{
    // The first 8 bytes are the magic and the total, which ReadBuffer has already checked.
    in.Skip(8);
    // The picture's size comes first in the header, yet the background's bytes come first after
    // it. GetDataBuffer keeps the same crossed order.
    const uint32_t pictureSize = in.U32(), backgroundSize = in.U32();
    const uint8_t orientation = in.U8();
    const uint16_t count = in.U16(), form = in.U16(), backgroundTiles = in.U16(), pictureTiles = in.U16();
    const uint16_t scale = in.U16();
    if (!in.Ok())
        return false;
    FScrollOrient = orientation == 1 ? TTrackerOrientation::dtoHorizontal : TTrackerOrientation::dtoVertical;
    // A background with a tile count is a tile buffer; with a size but no tiles it is one encoded
    // image, which is split into tiles here.
    if (backgroundSize != 0) {
        auto background = std::make_unique<TLargeImage>(TileLimit);
        if (backgroundTiles != 0) {
            if (!ReadTiles(in, backgroundSize, *background, u"background"))
                return false;
        } else {
            if (!in.Require(backgroundSize, u"background"))
                return false;
            const qint64 at = in.Pos();
            const QImage bitmap = QImage::fromData(in.Bytes(backgroundSize));
            if (bitmap.isNull())
                return in.FailAt(at, QStringLiteral("background: no picture the decoders read"));
            background->SplitFromBitmap(bitmap);
        }
        FBkImage = std::move(background);
    }
    auto picture = std::make_unique<TLargeImage>(TileLimit);
    // Without tiles the picture is a single bitmap whose own reader finds its end, so pictureSize
    // is not used on that path.
    if (pictureTiles != 0) {
        if (!ReadTiles(in, pictureSize, *picture, u"picture"))
            return false;
    } else if (!ReadDexPicture(in, *picture)) {
        return false;
    }
    FDib = std::move(picture);
    // A stored 0 or 1 both give 1. The scale must not become 0, since DrawPicture divides by it.
    FDibScale = scale > 1 ? float(scale) : 1.0f;
    if (regions && !ReadRegions(in, count, form != 0))
        return false;
    if (FDibScale != DibCanvas().ScaleFactor()) {
        DibCanvas().SetScaleFactor(FDibScale);
        PrepareContext();
    }
    return true;
}

// The old form has 12 leading bytes, magic included, and a 16-bit count, so its picture starts at
// byte 14. It has no background or scale, and its records are the fixed ones.
bool TTrackerModel::ReadOldForm(TByteReader& in, bool regions)
{
    in.Skip(12);
    const uint16_t count = in.U16();
    if (!in.Ok())
        return false;
    auto picture = std::make_unique<TLargeImage>(TileLimit);
    if (!ReadDexPicture(in, *picture))
        return false;
    FDib = std::move(picture);
    FDibScale = 1.0f;
    return !regions || ReadRegions(in, count, false);
}

bool TTrackerModel::ReadDexPicture(TByteReader& in, TLargeImage& picture)
{
    TDibObject dib;
    const qint64 at = in.Pos();
    // If the reader itself failed, its error stands. Otherwise the bytes were there but made no
    // picture, and the bitmap's reason is reported at the picture's start.
    if (!dib.LoadFromReader(in))
        return in.Ok() ? in.FailAt(at, QStringLiteral("picture: ") + dib.LastError()) : false;
    picture.SplitFromDib(dib);
    return true;
}

bool TTrackerModel::ReadRegions(TByteReader& in, int count, bool variable)
{
    const int smallest = variable ? VariableRecordHead : FixedRecordSize;
    // Checked before the reserve, so a damaged count fails here instead of asking for memory: 1000
    // variable records need at least 18000 bytes.
    if (!in.Require(uint64_t(count) * smallest, u"regions"))
        return false;
    FList.reserve(size_t(count));
    for (int i = 0; i < count; ++i) {
        const QRect region = ReadRect(in);
        QString text;
        if (variable) {
            const uint16_t n = in.U16();
            if (!in.Require(n, QStringLiteral("region %1 text").arg(i + 1)))
                return false;
            const QByteArray bytes = in.Bytes(n);
            // An odd length still consumes its n bytes but drops the last from the text: 5 bytes
            // give 2 characters.
            text = QString::fromUtf16(reinterpret_cast<const char16_t*>(bytes.constData()), n / 2);
        } else {
            const QByteArray bytes = in.Bytes(FixedTextBytes);
            text = QString::fromLatin1(bytes.left(FixedTextChars));
        }
        if (!in.Ok())
            return false;
        // The text ends at the first NUL, which removes the stored terminator as well as any
        // filler after it.
        const qsizetype nul = text.indexOf(QChar(u'\0'));
        if (nul >= 0)
            text.truncate(nul);
        auto item = std::make_unique<TTrackerItem>();
        item->Region = region;
        item->UseExtentText = UseExtentText;
        item->SetText(text);
        FList.push_back(std::move(item));
    }
    return true;
}

// Returns an empty array when there is no picture, even if there are regions. The images are
// encoded first because the header needs their sizes.
QByteArray TTrackerModel::GetDataBuffer(int quality) const
{
    QByteArray buffer;
    if (!FDib)
        return buffer;
    QByteArray picture, background;
    FDib->SaveToBuffer(picture, quality);
    if (FBkImage)
        FBkImage->SaveToBuffer(background, quality);
    qint64 regions = 0;
    // This sum must match what the loop below writes, or the total cuts off records: "ab" adds 18
    // + 6 = 24 bytes, an empty text 18.
    for (const auto& item : FList)
        regions += VariableRecordHead + TextBytes(item->Text());
    TByteWriter out(buffer);
    out.U32(Magic);
    out.U32(uint32_t(HeaderSize + picture.size() + background.size() + regions));
    out.U32(uint32_t(picture.size()));
    out.U32(uint32_t(background.size()));
    out.U8(Horizontal() ? 1 : 0);
    out.U16(uint16_t(FList.size()));
    // A non-zero form tells ReadCurrentForm that the records have variable length.
    out.U16(1);
    out.U16(FBkImage ? FBkImage->SubImageCount() : 0);
    out.U16(FDib->SubImageCount());
    out.U16(RoundHalfEven<uint16_t>(FDibScale));
    out.Bytes(background);
    out.Bytes(picture);
    for (const auto& item : FList) {
        WriteRect(out, item->Region);
        const QString text = StoredText(item->Text());
        // The length includes the NUL written after the characters: for "ab" it is 6, followed by
        // 4 bytes of text and 2 of zero. An empty text writes a length of 0 and no NUL.
        out.U16(uint16_t(TextBytes(text)));
        if (!text.isEmpty()) {
            out.Bytes(reinterpret_cast<const char*>(text.utf16()), 2 * qint64(text.size()));
            out.U16(0);
        }
    }
    return buffer;
}

// Adds up the size without building the buffer, taking the images at 100. Without a picture it
// still counts the header and regions, where GetDataBuffer returns nothing.
qint64 TTrackerModel::DataSize() const
{
    qint64 size = HeaderSize;
    if (FDib)
        size += FDib->GetImageSize(100);
    if (FBkImage)
        size += FBkImage->GetImageSize(100);
    for (const auto& item : FList)
        size += VariableRecordHead + TextBytes(item->Text());
    return size;
}

}  // namespace kv
