/*
 * Holds one decoded picture per object and turns it into bytes only when a size or a write asks
 * for them. The ways of making an object set up the record first, then load the picture and take
 * the size from it. A change of the picture clears the validity flag through a callback, so the
 * next request encodes again. GetDataSize and WriteTo share one encoding, which WriteTo drops at
 * the end.
 */
#include "documents/objects/image_obj.h"

#include "documents/model/editor_info.h"
#include "graphics/draw/dib_context.h"
#include "graphics/image/dib_object.h"
#include "platform/byte_reader.h"
#include "platform/byte_writer.h"

namespace kv {

namespace {

constexpr int WrittenQuality = 100;
constexpr uint16_t NoPictureSize = 10;
constexpr TColor PlaceholderColor = 0x000080;  // maroon, drawn opaque

}  // namespace

TImageObj::TImageObj(TEditorInfo& info, const TObjectInfo& record) : TObjectItem(info, record)
{
    // The callback keeps a pointer to this object, which stays valid because the base class
    // deletes copying and so the object never changes its address.
    FImage.OnChanged = [this](TYolImage&) { FEncodedValid = false; };
}

TImageObj::TImageObj(TEditorInfo& info, const TImageObj& source, uint8_t id)
    : TObjectItem(info, source, id), FOldFormat(source.FOldFormat)
{
    FImage.OnChanged = [this](TYolImage&) { FEncodedValid = false; };
    // The copied field counted the source's stored bytes; here it stays 0 until WriteRecord sets
    // it.
    Info.oiSize = 0;
    FImage.SetImage(source.FImage.Image());
}

TImageObj::TImageObj(TEditorInfo& info, uint8_t id, const TObjectInfo& record, QByteArrayView data)
    : TImageObj(info, record)
{
    Info.oiID = id;
    Info.oiAction = 0;
    Normalise();
    // The host is asked with the record itself, so the new id and the normalised kind must be in
    // place before this call. For a linked record the data argument is ignored.
    QByteArray bytes = Info.oiLink ? info.ObjectGetData(Info) : data.toByteArray();
    if (bytes.isEmpty()) {
        Info.oiSize = 0;
        SetSize(NoPictureSize, NoPictureSize);
        return;
    }
    Info.oiSize = uint32_t(bytes.size());
    FImage.SetImageData(bytes);
    FOldFormat = FImage.IsOldFormat();
    TakePictureSize();
}

TImageObj::TImageObj(TEditorInfo& info, uint8_t id, const TObjectInfo& record, const QImage& bitmap)
    : TImageObj(info, record)
{
    Info.oiID = id;
    Info.oiAction = 0;
    Normalise();
    ResetImageFromBitmap(bitmap);
}

std::unique_ptr<TObjectItem> TImageObj::CreateFrom(TEditorInfo& info, const TObjectInfo& record, TByteReader& data)
{
    // A linked record leaves the reader where it is; otherwise everything left in it is taken as
    // the picture.
    const QByteArray bytes = record.oiLink ? QByteArray() : data.Bytes(data.Remaining());
    auto image = std::unique_ptr<TImageObj>(new TImageObj(info, record.oiID, record, bytes));
    return image;
}

std::unique_ptr<TImageObj> TImageObj::CreateFromFile(TEditorInfo& info, const QString& folder, QStringView name,
                                                     uint8_t id, const TObjectInfo& record)
{
    auto image = std::unique_ptr<TImageObj>(new TImageObj(info, record));
    image->Info.oiID = id;
    image->Info.oiAction = 0;
    image->Normalise();
    image->ResetImageFromFile(folder, name);
    return image;
}

std::unique_ptr<TObjectItem> TImageObj::InitFrom(TEditorInfo& info, uint8_t id) const
{
    return std::unique_ptr<TObjectItem>(new TImageObj(info, *this, id));
}

void TImageObj::Normalise()
{
    if (Info.oiStyle != okOldPicture && Info.oiStyle != okOldPicture2)
        Info.oiStyle = okPicture;
    // Only the divisors 1 and 2 are kept for pictures; 0, 3 or more become 1.
    if (Info.oiScale == 0 || Info.oiScale > 2)
        Info.oiScale = 1;
    SetShowContent(true);
}

void TImageObj::TakePictureSize()
{
    SetSize(uint16_t(FImage.Width()), uint16_t(FImage.Height()));
}

void TImageObj::ResetImageFromFile(const QString& folder, QStringView name)
{
    FImage.LoadImageFromFile(folder, name);
    if (!FImage.Empty())
        TakePictureSize();
    SetShowContent(true);
}

void TImageObj::ResetImageFromBitmap(const QImage& bitmap)
{
    if (bitmap.isNull())
        return;
    FImage.SetImage(bitmap);
    Info.oiSize = 0;
    TakePictureSize();
    SetShowContent(true);
}

void TImageObj::SetDarkMode(bool value)
{
    TObjectItem::SetDarkMode(value);
    // The base records the mode in every case, but the picture follows it only when the record
    // asks for that.
    if (Info.oiAutoDark)
        FImage.SetDarkMode(value);
}

void TImageObj::DrawObject(TDGDibContext& canvas, int x, int y, bool isPrint)
{
    TObjectItem::DrawObject(canvas, x, y, isPrint);
    const float s = EditorInfo().eiScale;
    // An inline picture stands on the base line: with y 100 and a height of 40 its top is 60. For
    // a floated one y is the top already. The view scale is applied afterwards, to position and
    // size alike.
    const int top = Info.oiFloated ? y : y - GetHeight();
    const QRectF rt(x * s, top * s, GetDataWidth() * s, GetDataHeight() * s);
    if (ShowContent() && !FImage.Empty())
        FImage.Draw(canvas, rt, EditorInfo().ObjectOpacity);
    else
        canvas.FillRect(rt, PlaceholderColor, 100);
}

const QByteArray& TImageObj::Encoded() const
{
    if (!FEncodedValid) {
        FEncoded.clear();
        if (!FImage.Empty()) {
            TDibObject dib;
            dib.AssignBitmap(FImage.Image());
            dib.SaveDexToBuffer(FEncoded, WrittenQuality);
        }
        // Set for an empty picture too, whose encoding is then an empty array.
        FEncodedValid = true;
    }
    return FEncoded;
}

uint32_t TImageObj::GetDataSize() const
{
    return 200 + (Info.oiLink ? 0 : uint32_t(Encoded().size()));
}

void TImageObj::WriteTo(TByteWriter& out)
{
    if (Info.oiLink) {
        WriteRecord(out, 0);
        return;
    }
    // Fitting may have shrunk the size in the record, so the picture's own size is put back before
    // the head is written. This changes the live record as well; an empty picture keeps the size
    // it has.
    if (!FImage.Empty()) {
        Info.oiWidth = uint16_t(FImage.Width());
        Info.oiHeight = uint16_t(FImage.Height());
        Info.oiBelowHeight = 0;
    }
    // This is a reference to the cached array, so the cache may be cleared only after the bytes
    // are out.
    const QByteArray& bytes = Encoded();
    WriteRecord(out, uint32_t(bytes.size()));
    out.Bytes(bytes);
    // The encoding lives only while it is written.
    FEncoded = QByteArray();
    FEncodedValid = false;
}

}  // namespace kv
