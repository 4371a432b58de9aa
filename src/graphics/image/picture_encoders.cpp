/*
 * Turns bitmaps into JPEG or PNG bytes and picture bytes back into premultiplied bitmaps; both
 * encoders go through one helper that writes to memory and drops partial output when saving fails.
 */
#include "graphics/image/picture_encoders.h"

#include <QBuffer>

namespace kv {

namespace {

QByteArray Encode(const QImage& bitmap, const char* format, int quality)
{
    if (bitmap.isNull())
        return {};
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!bitmap.save(&buffer, format, quality))
        return {};
    return bytes;
}

}  // namespace

QByteArray BitmapToJPEGStream(const QImage& bitmap, int quality)
{
    return Encode(bitmap, "JPEG", quality);
}

QByteArray BitmapToPNGStream(const QImage& bitmap)
{
    // −1 asks Qt for its default setting; PNG is lossless, so no pixels depend on it.
    return Encode(bitmap, "PNG", -1);
}

qint64 GetJPEGSize(const QImage& bitmap, int quality)
{
    // The size comes from encoding the whole picture and discarding the bytes, so asking for it
    // costs as much as encoding.
    return BitmapToJPEGStream(bitmap, quality).size();
}

qint64 GetPNGSize(const QImage& bitmap)
{
    return BitmapToPNGStream(bitmap).size();
}

QImage BitmapFromBuffer(const char* data, qint64 count)
{
    if (!data || count <= 0)
        return {};
    QImage image = QImage::fromData(QByteArrayView(data, qsizetype(count)));
    if (image.isNull())
        return {};
    // Opaque 32-bit pixels already hold alpha 255, so they are premultiplied
    // as they are; only pictures with alpha need the conversion pass.
    if (image.format() == QImage::Format_RGB32)
        image.reinterpretAsFormat(QImage::Format_ARGB32_Premultiplied);
    else
        image.convertTo(QImage::Format_ARGB32_Premultiplied);
    return image;
}

}  // namespace kv
