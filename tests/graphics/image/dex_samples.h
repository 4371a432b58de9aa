#pragma once

// Pictures and hand-made DEX bytes for the image tests.

#include "graphics/image/dib_object.h"
#include "platform/byte_writer.h"

#include <QByteArray>
#include <QImage>

namespace kv::test {

// A picture whose every pixel differs, fully opaque unless told otherwise.
inline QImage Gradient(int width, int height)
{
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, qRgb((x * 37) & 0xFF, (y * 53) & 0xFF, ((x + y) * 11) & 0xFF));
    return image;
}

// A picture as a DEX file stores it, at quality 100.
inline QByteArray Dex(const QImage& image)
{
    TDibObject dib;
    dib.AssignBitmap(image);
    QByteArray out;
    dib.SaveDexToBuffer(out, 100);
    return out;
}

// The fields of a DEX header; the defaults describe a valid 3.0 image whose
// sizes match the blocks handed to Bytes().
struct TDexHead {
    uint32_t magic = TDibObject::DexMagic;
    uint32_t version = TDibObject::DexVersion;
    uint16_t bitDepth = 32;
    qint64 imageBytes = -1;  // -1: the size of the picture block
    qint64 alphaBytes = -1;  // -1: the size of the alpha block
    uint8_t headerSize = TDibObject::DexHeaderSize;
    uint8_t frames = 0;

    QByteArray Bytes(const QByteArray& picture, const QByteArray& alpha = {}, const QByteArray& tail = {}) const
    {
        QByteArray out;
        TByteWriter w(out);
        const uint32_t image = uint32_t(imageBytes < 0 ? picture.size() : imageBytes);
        const uint32_t alphas = uint32_t(alphaBytes < 0 ? alpha.size() : alphaBytes);
        w.U32(magic);
        w.U32(version);
        w.U32(uint32_t(24 + picture.size() + alpha.size() + tail.size()));
        w.U16(bitDepth);
        w.U32(image);
        w.U32(alphas);
        w.U8(headerSize);
        w.U8(frames);
        w.Bytes(picture);
        w.Bytes(alpha);
        w.Bytes(tail);
        return out;
    }
};

// A packed device-independent bitmap (BMP without its file header): 24-bit
// colour rows, or 8-bit rows of a grey palette holding the given values.
inline QByteArray PackedDib(const QImage& image)
{
    QByteArray out;
    TByteWriter w(out);
    const int rowBytes = (image.width() * 3 + 3) / 4 * 4;
    w.U32(40);
    w.I32(image.width());
    w.I32(image.height());
    w.U16(1);
    w.U16(24);
    w.U32(0);
    w.U32(uint32_t(rowBytes * image.height()));
    w.I32(2835);
    w.I32(2835);
    w.U32(0);
    w.U32(0);
    for (int y = image.height() - 1; y >= 0; --y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            w.U8(uint8_t(qBlue(p)));
            w.U8(uint8_t(qGreen(p)));
            w.U8(uint8_t(qRed(p)));
        }
        w.Zeros(rowBytes - image.width() * 3);
    }
    return out;
}

inline QByteArray PackedAlphaDib(int width, int height, const std::vector<uint8_t>& alphas)
{
    QByteArray out;
    TByteWriter w(out);
    const int rowBytes = (width + 3) / 4 * 4;
    w.U32(40);
    w.I32(width);
    w.I32(height);
    w.U16(1);
    w.U16(8);
    w.U32(0);
    w.U32(uint32_t(rowBytes * height));
    w.I32(0);
    w.I32(0);
    w.U32(0);  // 0 colours used: the full 256-entry palette
    w.U32(0);
    for (int i = 0; i < 256; ++i)
        w.U32(uint32_t(i * 0x010101));
    for (int y = height - 1; y >= 0; --y) {
        for (int x = 0; x < width; ++x)
            w.U8(alphas[size_t(y * width + x)]);
        w.Zeros(rowBytes - width);
    }
    return out;
}

}  // namespace kv::test
