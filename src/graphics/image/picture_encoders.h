#pragma once

#include <QByteArray>
#include <QImage>

namespace kv {

// Encoding bitmaps into memory, as the DEX writer stores them. A null image
// or an encoder failure gives 0 or an empty array; nothing is raised.

// JPEG at a quality from 1 to 100 (passed on to the encoder unchanged).
QByteArray BitmapToJPEGStream(const QImage& bitmap, int quality);
QByteArray BitmapToPNGStream(const QImage& bitmap);
qint64 GetJPEGSize(const QImage& bitmap, int quality);
qint64 GetPNGSize(const QImage& bitmap);

// Decodes a picture file held in memory (any format Qt reads) into a bitmap in
// Format_ARGB32_Premultiplied; a null image when it does not decode.
QImage BitmapFromBuffer(const char* data, qint64 count);

}  // namespace kv
