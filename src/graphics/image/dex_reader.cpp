// Reading DEX images: the 3.0 PNG and JPEG-plus-alpha forms and the packed
// device-independent bitmaps of older versions.

#include "graphics/files/data_file_name.h"
#include "graphics/image/dex_frame_list.h"
#include "graphics/image/dib_object.h"
#include "graphics/image/picture_encoders.h"
#include "graphics/image/zlib_buffer.h"
#include "platform/byte_reader.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <QtEndian>

#include <cstring>
#include <future>
#include <system_error>

namespace kv {

namespace {

constexpr qint64 BitmapFileHeaderSize = 14;
constexpr uint32_t BitFields = 3;       // compression: three colour masks follow the header
constexpr uint32_t AlphaBitFields = 6;  // compression: four masks follow it

// Fields of a packed bitmap; 0 when the block is too short to hold them.
uint32_t U32At(QByteArrayView block, qsizetype offset)
{
    return offset + 4 <= block.size() ? qFromLittleEndian<uint32_t>(block.data() + offset) : 0;
}

uint16_t U16At(QByteArrayView block, qsizetype offset)
{
    return offset + 2 <= block.size() ? qFromLittleEndian<uint16_t>(block.data() + offset) : 0;
}

// Where the pixel rows of a packed bitmap begin, counted from its info
// header; 0 when the header is not one a bitmap can have.
qint64 PixelOffset(QByteArrayView dib)
{
    const uint32_t headerSize = U32At(dib, 0);
    if (headerSize < 12 || headerSize > uint32_t(dib.size()))
        return 0;
    if (headerSize == 12) {  // the old core header: 3-byte colour entries
        const uint16_t bits = U16At(dib, 10);
        return 12 + (bits <= 8 ? qint64(3) << bits : 0);
    }
    if (headerSize < 40)
        return 0;
    const uint16_t bits = U16At(dib, 14);
    const uint32_t compression = U32At(dib, 16);
    const uint32_t used = U32At(dib, 32);
    const qint64 colours = used != 0 ? qint64(used) : bits <= 8 ? qint64(1) << bits : 0;
    qint64 masks = 0;
    if (headerSize == 40 && compression == BitFields)
        masks = 12;
    else if (headerSize == 40 && compression == AlphaBitFields)
        masks = 16;
    return qint64(headerSize) + masks + 4 * colours;
}

// A packed bitmap decoded by Qt's BMP reader, with the 14-byte file header
// put in front. Qt seeks to the header's pixel offset, so it gets the real one.
QImage DecodePackedDib(QByteArrayView dib)
{
    const qint64 offset = PixelOffset(dib);
    if (offset == 0 || offset > dib.size())
        return {};
    QByteArray file;
    file.reserve(BitmapFileHeaderSize + dib.size());
    const auto u16 = [&file](uint16_t v) { file.append(char(v & 0xFF)).append(char(v >> 8)); };
    const auto u32 = [&u16](uint32_t v) { u16(uint16_t(v)), u16(uint16_t(v >> 16)); };
    file.append("BM", 2);
    u32(uint32_t(BitmapFileHeaderSize + dib.size()));
    u16(0);
    u16(0);
    u32(uint32_t(BitmapFileHeaderSize + offset));
    file.append(dib.data(), dib.size());
    QImage image = QImage::fromData(file, "BMP");
    if (!image.isNull())
        image.convertTo(QImage::Format_ARGB32_Premultiplied);
    return image;
}

// The alpha plane of an old image: an 8-bit packed bitmap of the picture's
// size whose pixel values are alphas, rows bottom-up. Empty when the bitmap
// is of another size or shorter than its rows.
std::vector<uint8_t> AlphaFromPackedDib(QByteArrayView dib, int width, int height)
{
    const uint32_t headerSize = U32At(dib, 0);
    if (dib.size() < 40 || headerSize < 40)
        return {};
    const int32_t dibWidth = int32_t(U32At(dib, 4)), dibHeight = int32_t(U32At(dib, 8));
    const uint16_t bits = U16At(dib, 14);
    const uint32_t used = U32At(dib, 32);
    if (dibWidth != width || dibHeight != height || bits < 8)
        return {};
    const uint64_t start = uint64_t(headerSize) + 4 * uint64_t(used != 0 ? used : 256);
    const uint64_t rowBytes = (uint64_t(width) * bits + 31) / 32 * 4;
    if (start + rowBytes * uint64_t(height) > uint64_t(dib.size()))
        return {};
    std::vector<uint8_t> plane(size_t(width) * size_t(height));
    for (int y = 0; y < height; ++y) {
        const char* row = dib.data() + start + rowBytes * uint64_t(height - 1 - y);
        std::copy(row, row + width, plane.begin() + ptrdiff_t(size_t(y) * size_t(width)));
    }
    return plane;
}

// Every pixel whose plane byte is below 255 takes it as its alpha; the
// decoded colours are opaque, so they are premultiplied by it.
// Most of a plane is 255, so it is scanned eight bytes at a time.
void ApplyAlpha(QImage& image, const std::vector<uint8_t>& plane)
{
    const size_t w = size_t(image.width()), h = size_t(image.height());
    for (size_t y = 0; y < h; ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(int(y)));
        const uint8_t* alpha = plane.data() + y * w;
        size_t x = 0;
        while (x < w) {
            uint64_t eight;
            if (x + 8 <= w && (std::memcpy(&eight, alpha + x, 8), eight == ~uint64_t(0))) {
                x += 8;
                continue;
            }
            if (alpha[x] != 255)
                row[x] = qPremultiply((row[x] & 0x00FFFFFF) | (QRgb(alpha[x]) << 24));
            ++x;
        }
    }
}

// The plane is exactly one byte a pixel; one that inflates to another size,
// or not at all, leaves the picture opaque (an empty plane).
std::vector<uint8_t> InflatePlane(const QByteArray& alpha, qint64 size)
{
    QByteArray inflated;
    if (size <= 0 || !ZDecompressBuffer(alpha, inflated, size) || inflated.size() != size)
        return {};
    return std::vector<uint8_t>(inflated.cbegin(), inflated.cend());
}

// For a full-screen picture inflating the plane takes about as long as
// decoding the JPEG, and the two are independent: the plane inflates on a
// helper thread that the reader joins before it returns. Nothing but the
// zlib stream and the new plane is touched there.
constexpr qint64 ParallelPlaneSize = 256 * 1024;

std::future<std::vector<uint8_t>> InflateAside(const QByteArray& alpha, qint64 size)
{
    try {
        return std::async(std::launch::async, InflatePlane, alpha, size);
    } catch (const std::system_error&) {
        return {};  // no thread to be had: the caller inflates in line
    }
}

// Width × height from the picture file's header, without decoding it; 0 when
// the header gives none or a picture larger than Qt's decoders will allocate,
// so that a few bytes claiming a huge picture start no inflating of their own.
qint64 PictureArea(const QByteArray& picture)
{
    QBuffer buffer;
    buffer.setData(picture);
    buffer.open(QIODevice::ReadOnly);
    const QSize size = QImageReader(&buffer).size();
    if (!size.isValid())
        return 0;
    const qint64 area = qint64(size.width()) * size.height();
    const qint64 limit = qint64(QImageReader::allocationLimit()) << 20;
    return limit > 0 && area * 4 > limit ? 0 : area;
}

}  // namespace

bool TDibObject::AssignDib(const char* data, qint64 size)
{
    Clear();
    FLastError.clear();
    if (data && size > 0)
        TakeImage(DecodePackedDib(QByteArrayView(data, qsizetype(size))));
    if (IsEmpty()) {
        FLastError =
            QStringLiteral("the packed bitmap of %1 bytes does not decode").arg(std::max<qint64>(size, 0));
        return false;
    }
    if (FAlphaBufferNeeded)
        CreateAlphaBuffer();
    return true;
}

QString TDibObject::DecodeBody(uint32_t version, const QByteArray& image, const QByteArray& alpha)
{
    std::vector<uint8_t> plane;
    if (version < DexVersion) {
        QByteArray pixels = image, alphas = alpha;
        if (version == DexVersionZipped) {
            if (!ZDecompressBuffer(image, pixels))
                return QStringLiteral("the bitmap block of a version 2.0 image does not inflate");
            // An alpha block that does not inflate leaves the picture opaque.
            if (!alpha.isEmpty() && !ZDecompressBuffer(alpha, alphas))
                alphas.clear();
        }
        TakeImage(DecodePackedDib(pixels));
        if (IsEmpty())
            return QStringLiteral("the packed bitmap of an old image does not decode");
        if (!alphas.isEmpty())
            plane = AlphaFromPackedDib(alphas, FWidth, FHeight);
        FOldFormat = true;
    } else {
        // The PNG form (no alpha block) holds its alpha in the picture.
        std::future<std::vector<uint8_t>> pending;
        if (!alpha.isEmpty()) {
            const qint64 area = PictureArea(image);
            if (area >= ParallelPlaneSize)
                pending = InflateAside(alpha, area);
        }
        TakeImage(BitmapFromBuffer(image.constData(), image.size()));
        const qint64 planeSize = qint64(FWidth) * FHeight;
        if (!alpha.isEmpty())
            plane = pending.valid() ? pending.get() : InflatePlane(alpha, planeSize);
        if (IsEmpty())
            return QStringLiteral("the picture of %1 bytes does not decode").arg(image.size());
        if (qint64(plane.size()) != planeSize)
            plane.clear();
    }
    if (!plane.empty())
        ApplyAlpha(FImage, plane);
    if (FAlphaBufferNeeded)
        FAlphaBuffer = plane.empty() ? AlphaPlaneOf(FImage) : TAlphaPlane{std::move(plane), FWidth, FHeight};
    return {};
}

bool TDibObject::LoadFromReader(TByteReader& in)
{
    Clear();
    FLastError.clear();
    const auto fail = [this, &in] {
        Clear();
        FLastError = in.Error();
        return false;
    };
    const qint64 start = in.Pos();
    if (!in.Require(DexHeaderSize, u"DEX header"))
        return fail();
    const uint32_t magic = in.U32();
    const uint32_t version = in.U32();
    in.U32();  // the total size: the blocks give their own sizes
    in.U16();  // the bit depth: whether an alpha block follows says the same
    const uint32_t imageBytes = in.U32();
    const uint32_t alphaBytes = in.U32();
    const uint8_t headerSize = in.U8();
    const uint8_t hasFrames = in.U8();
    // A header that is refused has still been read: a stream stands after it.
    const auto refuse = [&](qint64 field, const QString& reason) {
        in.FailAt(start + field, reason);
        return fail();
    };
    if (magic != DexMagic)
        return refuse(0, QStringLiteral("magic 0x%1 is no DEX image's").arg(magic, 8, 16, QChar(u'0')));
    if (headerSize != DexHeaderSize)
        return refuse(22, QStringLiteral("header size %1, not 24").arg(headerSize));
    if (imageBytes == 0)
        return refuse(14, QStringLiteral("image bytes 0"));
    if (!in.Require(uint64_t(imageBytes) + alphaBytes,
                    QStringLiteral("image blocks of %1 + %2 bytes").arg(imageBytes).arg(alphaBytes)))
        return fail();
    const qint64 imageStart = in.Pos();
    const QByteArray image = in.Bytes(imageBytes);
    const QByteArray alpha = in.Bytes(alphaBytes);
    std::unique_ptr<TDexFrameList> frames;
    if (hasFrames) {
        frames = std::make_unique<TDexFrameList>();
        if (frames->LoadFromStream(in) == 0) {
            if (!in.Ok())
                return fail();
            // A block with a wrong head is an empty frame list; the picture
            // before it is good.
            FLastError = frames->LastError();
            frames.reset();
        }
    }
    // From here on the image's extent is known: a picture that does not
    // decode leaves the reader after it, still good.
    const QString bad = DecodeBody(version, image, alpha);
    if (!bad.isEmpty()) {
        Clear();
        FLastError = TByteReader::ErrorAt(imageStart, bad);
        return false;
    }
    FFrames = std::move(frames);
    return true;
}

bool TDibObject::LoadFromStream(QIODevice& device)
{
    TByteReader in(device);
    return LoadFromReader(in);
}

bool TDibObject::LoadFromBuffer(const char*& data, qint64& size)
{
    TByteReader in(data, size);
    if (!LoadFromReader(in))
        return false;
    data += in.Pos();
    size -= in.Pos();
    return true;
}

bool TDibObject::LoadFromDEXFile(const QString& folder, QStringView name)
{
    Clear();
    const QString path = ResolveDataFileName(folder, name);
    if (path.isEmpty()) {
        FLastError = RefusedDataFileName(folder, name);
        return false;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        FLastError = QStringLiteral("cannot open %1").arg(path);
        return false;
    }
    if (LoadFromStream(file))
        return true;
    FLastError = QStringLiteral("%1: %2").arg(path, FLastError);
    return false;
}

}  // namespace kv
