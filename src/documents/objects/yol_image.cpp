/*
 * Holds one picture, normally as premultiplied ARGB, and fills it from an image, a data block, a
 * memo field, a file or a device. Memo and device loading end in SetImageData, which chooses
 * between the DEX decoder and Qt's readers. Replacing the picture goes through Changed, which
 * drops the inverted copy. Drawing takes its image from Shown, which builds that copy when dark
 * mode first needs it.
 */
#include "documents/objects/yol_image.h"

#include "database/table/odf_file.h"
#include "graphics/draw/dib_context.h"
#include "graphics/files/data_file_name.h"
#include "graphics/image/dib_object.h"
#include "platform/byte_reader.h"
#include "platform/rounding.h"

#include <QFileInfo>
#include <QIODevice>
#include <QPainter>
#include <QtEndian>

namespace kv {

namespace {

constexpr qsizetype DexHeadBytes = 24;
constexpr qsizetype DexHeaderSizeAt = 22;

// A DEX block is longer than its head, begins with the magic and gives the
// head's size where the head keeps it; anything else is for Qt's readers.
bool IsDexBlock(QByteArrayView data)
{
    // The size test must stay first: it guards the reads of bytes 0 to 3 and of byte 22.
    return data.size() > DexHeadBytes && qFromLittleEndian<uint32_t>(data.data()) == TDibObject::DexMagic &&
        uint8_t(data[DexHeaderSizeAt]) == TDibObject::DexHeaderSize;
}

}  // namespace

void TYolImage::Changed()
{
    // Dropped before the callback, so a handler that draws at once does not get the inversion of
    // the previous picture.
    FInvertImage = QImage();
    if (OnChanged)
        OnChanged(*this);
}

void TYolImage::SetImage(const QImage& value)
{
    if (!value.isNull())
        FImage = value.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    else if (FImage.isNull())
        FImage = QImage(0, 0, QImage::Format_ARGB32_Premultiplied);
    Changed();
}

void TYolImage::Clear()
{
    FImage = QImage();
    Changed();
}

// A block recognised as DEX that fails to decode is not offered to Qt's readers. FOldFormat
// changes only when a DEX block decodes, so after a PNG it still describes the earlier block.
void TYolImage::SetImageData(QByteArrayView data)
{
    FImage = QImage();
    if (data.isEmpty()) {
        FInvertImage = QImage();
        return;
    }
    if (IsDexBlock(data)) {
        TDibObject dib;
        TByteReader in(data.data(), data.size());
        if (dib.LoadFromReader(in)) {
            FOldFormat = dib.IsOldFormat();
            // The deep copy keeps the picture independent of dib, which ends with this block.
            FImage = dib.Image().copy();
        }
    } else {
        QImage picture;
        if (picture.loadFromData(data))
            FImage = picture.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    }
    Changed();
}

// The old picture goes first, so a closed table, a missing record or an empty field leaves none.
// In those cases OnChanged is not called.
void TYolImage::LoadFromMemo(TODFFile& table, QStringView fieldName, uint32_t recNo)
{
    FImage = QImage();
    FInvertImage = QImage();
    if (table.State() != odfOk || !table.Go(recNo))
        return;
    const QByteArray bytes = table.ReadFromMemo(fieldName);
    if (!bytes.isEmpty())
        SetImageData(bytes);
}

void TYolImage::LoadImageFromFile(const QString& folder, QStringView name)
{
    const QString path = ResolveDataFileName(folder, name);
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return;
    QImage picture;
    // A file that exists but cannot be decoded clears the picture, whereas a missing file has
    // already returned above.
    if (picture.load(path))
        FImage = picture.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    else
        FImage = QImage();
    Changed();
}

void TYolImage::LoadFromStream(QIODevice& device, qint64 size)
{
    FImage = QImage();
    FInvertImage = QImage();
    if (size <= 0)
        return;
    // read() allocates what it is asked for, so ask no more than the device holds.
    const qint64 left = device.isSequential() ? size : std::max<qint64>(device.size() - device.pos(), 0);
    SetImageData(device.read(std::min(size, left)));
}

// Colours must be inverted without premultiplied alpha. White at alpha 128 is stored premultiplied
// as 128, and 255 minus that is 127; in plain ARGB it is 255 and correctly becomes 0.
QImage TYolImage::Inverted(const QImage& picture)
{
    QImage plain = picture.convertToFormat(QImage::Format_ARGB32);
    plain.invertPixels(QImage::InvertRgb);
    return plain.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

// The inverted copy survives turning dark mode off and on, since it depends on FImage alone. The
// reference returned points to a member and holds only until the picture changes.
const QImage& TYolImage::Shown()
{
    if (!FDarkMode)
        return FImage;
    if (FInvertImage.isNull())
        FInvertImage = Inverted(FImage);
    return FInvertImage;
}

void TYolImage::Draw(TDGDibContext& canvas, const QRectF& rt, float opacity)
{
    QPainter* painter = canvas.Canvas();
    if (Empty() || !painter)
        return;
    // The given opacity replaces the painter's own for this picture rather than multiplying it,
    // and the old value is put back afterwards.
    const qreal before = painter->opacity();
    painter->setOpacity(opacity);
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    painter->drawImage(rt, Shown());
    painter->setOpacity(before);
}

QSize TYolImage::ThumbnailSize(QSize picture, int w, int h)
{
    const int pw = picture.width(), ph = picture.height();
    if (pw <= w && ph <= h)
        return picture;
    if (pw > w) {
        // Fits the width first and falls back to the height: 400 × 300 into 100 × 50 would be 100
        // × 75, too tall, so it becomes 67 × 50.
        const int height = RoundHalfEven(double(ph) / pw * w);
        if (height <= h)
            return {w, height};
        return {RoundHalfEven(double(pw) / ph * h), h};
    }
    const int width = RoundHalfEven(double(pw) / ph * h);
    if (width <= w)
        return {width, h};
    return {w, RoundHalfEven(double(ph) / pw * w)};
}

QImage TYolImage::CreateThumbnail(int w, int h)
{
    if (Empty())
        return {};
    const QSize size = ThumbnailSize(FImage.size(), w, h);
    TDGDibContext context(size.width(), size.height());
    if (context.Invalid() || !context.BeginScene())
        return {};
    context.Clear();
    Draw(context, QRectF(QPointF(0, 0), QSizeF(size)), 1);
    context.EndScene();
    // Copied because the context that owns the bitmap ends with this method.
    return context.Bitmap()->copy();
}

QImage TYolImage::CreateThumbnailImage(int w, int h) const
{
    if (Empty())
        return {};
    return FImage.scaled(ThumbnailSize(FImage.size(), w, h), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

}  // namespace kv
