// Writing DEX images in the 3.0 forms: PNG at quality 100 and above, a JPEG
// of the colours plus a zlib-compressed alpha plane below it.

#include "graphics/files/data_file_name.h"
#include "graphics/image/dex_frame_list.h"
#include "graphics/image/dib_object.h"
#include "graphics/image/picture_encoders.h"
#include "graphics/image/zlib_buffer.h"
#include "platform/byte_writer.h"
#include "platform/commit_file.h"

#include <QSaveFile>

namespace kv {

namespace {

constexpr int LosslessQuality = 100;

// The colours with the alpha taken out (straight, not premultiplied) and full
// opacity, as the JPEG of the lossy form holds them.
QImage OpaqueColours(const QImage& image)
{
    QImage out(image.size(), QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y) {
        const auto* in = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        auto* row = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < image.width(); ++x)
            row[x] = qUnpremultiply(in[x]) | 0xFF000000;
    }
    return out;
}

}  // namespace

// The encoded blocks of one image; an empty picture block when there is
// nothing to write or the encoder failed.
struct TDibObject::TDexBlocks {
    QByteArray picture;
    QByteArray alpha;
    uint16_t bitDepth = 0;
    qint64 framesSize = 0;

    qint64 Total() const { return DexHeaderSize + picture.size() + alpha.size() + framesSize; }
};

TDibObject::TDexBlocks TDibObject::EncodeBlocks(int quality) const
{
    TDexBlocks blocks;
    if (FImage.isNull())
        return blocks;
    if (quality >= LosslessQuality) {
        blocks.picture = BitmapToPNGStream(FImage);
        blocks.bitDepth = 32;
    } else {
        blocks.picture = BitmapToJPEGStream(OpaqueColours(FImage), quality);
        blocks.bitDepth = 24;
        // An object that keeps its plane writes the plane it holds.
        const std::vector<uint8_t> built =
            FAlphaBufferNeeded ? std::vector<uint8_t>() : AlphaPlaneOf(FImage).Bytes;
        const std::vector<uint8_t>& plane = FAlphaBufferNeeded ? FAlphaBuffer.Bytes : built;
        if (!plane.empty())
            blocks.alpha = ZCompressBuffer(
                QByteArrayView(reinterpret_cast<const char*>(plane.data()), qsizetype(plane.size())));
    }
    blocks.framesSize = FrameCount() > 0 ? FFrames->DataSize() : 0;
    return blocks;
}

qint64 TDibObject::SaveDibEx(TByteWriter& out, int quality) const
{
    const TDexBlocks blocks = EncodeBlocks(quality);
    if (blocks.picture.isEmpty())
        return 0;
    const qint64 total = blocks.Total();
    out.U32(DexMagic);
    out.U32(DexVersion);
    out.U32(uint32_t(total));
    out.U16(blocks.bitDepth);
    out.U32(uint32_t(blocks.picture.size()));
    out.U32(uint32_t(blocks.alpha.size()));
    out.U8(DexHeaderSize);
    out.U8(blocks.framesSize > 0 ? 1 : 0);
    out.Bytes(blocks.picture);
    out.Bytes(blocks.alpha);
    if (blocks.framesSize > 0)
        FFrames->SaveToStream(out);
    return out.Ok() ? total : 0;
}

qint64 TDibObject::SaveDibExToStream(QIODevice& device, int quality) const
{
    TByteWriter out(device);
    return SaveDibEx(out, quality);
}

bool TDibObject::SaveToDexFile(const QString& folder, QStringView name, int quality) const
{
    const QString path = ResolveDataFileName(folder, name);
    if (path.isEmpty())
        return false;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    if (SaveDibExToStream(file, quality) == 0) {
        file.cancelWriting();
        return false;
    }
    return CommitFile(file);
}

qint64 TDibObject::SaveDexToBuffer(QByteArray& buffer, int quality) const
{
    TByteWriter out(buffer);
    return SaveDibEx(out, quality);
}

qint64 TDibObject::GetDEXSize(int quality) const
{
    const TDexBlocks blocks = EncodeBlocks(quality);
    return blocks.picture.isEmpty() ? 0 : blocks.Total();
}

}  // namespace kv
