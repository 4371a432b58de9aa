/*
 * Keeps a picture, its cached size, its alpha plane and its frame list in step while the picture
 * is loaded, redrawn, scaled or replaced. New bitmaps come in through TakeImage, which fixes the
 * pixel format and the size but leaves the plane alone, so callers rebuild the plane afterwards. A
 * hit test takes two steps: PosInFrame turns a displayed point into a bitmap pixel, and AlphaAt
 * answers for that pixel from the plane.
 */
#include "graphics/image/dib_object.h"

#include "graphics/files/data_file_name.h"
#include "graphics/image/dex_frame_list.h"
#include "graphics/image/large_image.h"
#include "platform/rounding.h"

#include <QFileInfo>
#include <QImageReader>
#include <QPainter>

#include <algorithm>

namespace kv {

TDibObject::TDibObject(bool useAlphaBuffer) : FAlphaBufferNeeded(useAlphaBuffer) {}
// Defined here because the header only declares the frame list and tile types, and unique_ptr
// needs them complete to delete them.
TDibObject::~TDibObject() = default;

std::unique_ptr<TDibObject> TDibObject::CreateFromFile(const QString& folder, QStringView name,
                                                       bool useAlphaBuffer)
{
    auto dib = std::make_unique<TDibObject>(useAlphaBuffer);
    const QString suffix = QFileInfo(name.toString()).suffix().toLower();
    if (suffix == u"dex" || suffix == u"wui")
        dib->LoadFromDEXFile(folder, name);
    else
        dib->LoadFromFile(folder, name);
    return dib;
}

int TDibObject::FrameCount() const
{
    return FFrames ? FFrames->Count() : 0;
}

int32_t TDibObject::FrameWidth() const
{
    return FFrames ? FFrames->Width() : FWidth;
}

int32_t TDibObject::FrameHeight() const
{
    return FFrames ? FFrames->Height() : FHeight;
}

void TDibObject::Clear()
{
    // The last error and the wish for an alpha plane survive, so a loader resets the error itself
    // and can clear after setting it.
    FFrames.reset();
    FImage = QImage();
    FAlphaBuffer = {};
    FLargeImage.reset();
    FUsingLargeImage = false;
    FOldFormat = false;
    FWidth = 0;
    FHeight = 0;
}

void TDibObject::TakeImage(QImage image)
{
    // The plane builder and the DEX writer read rows as premultiplied 32-bit pixels, so any other
    // format is converted here.
    if (!image.isNull() && image.format() != QImage::Format_ARGB32_Premultiplied)
        image.convertTo(QImage::Format_ARGB32_Premultiplied);
    FImage = std::move(image);
    FWidth = FImage.width();
    FHeight = FImage.height();
}

TDibObject::TAlphaPlane TDibObject::AlphaPlaneOf(const QImage& image)
{
    if (image.isNull() || image.width() == 0 || image.height() == 0)
        return {};
    Q_ASSERT(image.format() == QImage::Format_ARGB32_Premultiplied);
    const int w = image.width(), h = image.height();
    TAlphaPlane plane{std::vector<uint8_t>(size_t(w) * size_t(h)), w, h};
    bool opaque = true;
    for (int y = 0; y < h; ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        uint8_t* out = plane.Bytes.data() + size_t(y) * size_t(w);
        for (int x = 0; x < w; ++x) {
            out[x] = uint8_t(qAlpha(row[x]));
            opaque &= out[x] == 255;
        }
    }
    // One pixel below 255 is enough to keep the plane. An opaque one is dropped because AlphaAt
    // answers 255 without it.
    return opaque ? TAlphaPlane() : plane;
}

void TDibObject::CreateAlphaBuffer()
{
    FAlphaBuffer = AlphaPlaneOf(FImage);
}

void TDibObject::Paint(const std::function<void(QPainter&)>& draw)
{
    if (IsEmpty())
        return;
    {
        // The inner block ends the painter before the plane is rebuilt from the finished pixels.
        QPainter painter(&FImage);
        draw(painter);
    }
    if (FAlphaBufferNeeded || HasAlphaChannel())
        CreateAlphaBuffer();
}

void TDibObject::SetSize(int32_t width, int32_t height)
{
    // Negative sides become 0, and a bitmap with a zero side is null, so the object then reports 0
    // by 0.
    QImage image(std::max(width, 0), std::max(height, 0), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    TakeImage(std::move(image));
    CreateAlphaBuffer();
}

void TDibObject::AssignBitmap(const QImage& bitmap)
{
    Clear();
    TakeImage(bitmap);
    if (FAlphaBufferNeeded)
        CreateAlphaBuffer();
}

void TDibObject::CopyFrom(const TDibObject* source)
{
    // The source must be another object, since clearing first would empty it too. Tiles and cap
    // insets are not carried over.
    Clear();
    if (!source || source->IsEmpty())
        return;
    TakeImage(source->FImage);
    CreateAlphaBuffer();
    if (source->FrameCount() > 0)
        AssignFrameInfo(source->Frames());
}

void TDibObject::AssignFrameInfo(const TDexFrameList* source)
{
    if (!source) {
        FFrames.reset();
        return;
    }
    // Frames() hands out this very list, so it may come back as the source; it then stays as it
    // is.
    if (source == FFrames.get())
        return;
    if (!FFrames)
        FFrames = std::make_unique<TDexFrameList>();
    FFrames->Assign(*source);
}

bool TDibObject::LoadFromFile(const QString& folder, QStringView name)
{
    Clear();
    FLastError.clear();
    const QString path = ResolveDataFileName(folder, name);
    if (path.isEmpty()) {
        FLastError = RefusedDataFileName(folder, name);
        return false;
    }
    QImageReader reader(path);
    TakeImage(reader.read());
    // A failed read gives a null image, so this one test covers both decoding errors and empty
    // pictures.
    if (IsEmpty()) {
        FLastError = QStringLiteral("%1: %2").arg(path, reader.errorString());
        Clear();
        return false;
    }
    if (FAlphaBufferNeeded)
        CreateAlphaBuffer();
    return true;
}

namespace {

// Drawn stretched over the whole new bitmap with smooth interpolation.
QImage Stretched(const QImage& image, int32_t width, int32_t height)
{
    // A zero or negative side gives a null image, which leaves the receiving object empty.
    return image.scaled(std::max(width, 0), std::max(height, 0), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

}  // namespace

void TDibObject::ScaleTo(int32_t width, int32_t height)
{
    if (FImage.isNull()) {
        SetSize(width, height);
        return;
    }
    TakeImage(Stretched(FImage, width, height));
    CreateAlphaBuffer();
}

void TDibObject::Rescale(float scale)
{
    // Both sizes are worked out before ScaleTo changes FWidth and FHeight. ScaleTo leaves the
    // frame list alone, so it is scaled separately below.
    ScaleTo(RoundHalfEven(FWidth * double(scale)), RoundHalfEven(FHeight * double(scale)));
    if (FFrames)
        FFrames->Scale(scale);
}

std::unique_ptr<TDibObject> TDibObject::CreateScale(int32_t width, int32_t height) const
{
    auto dib = std::make_unique<TDibObject>(FAlphaBufferNeeded);
    // Without a source picture the result stays a transparent bitmap of the requested size. Frames
    // are not copied.
    dib->SetSize(width, height);
    if (!FImage.isNull() && !dib->IsEmpty()) {
        dib->TakeImage(Stretched(FImage, width, height));
        dib->CreateAlphaBuffer();
    }
    return dib;
}

void TDibObject::ResizeTo(int32_t width, int32_t height)
{
    if (FImage.isNull()) {
        SetSize(width, height);
        return;
    }
    QImage image(std::max(width, 0), std::max(height, 0), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    if (!image.isNull()) {
        QPainter painter(&image);
        // Source mode copies pixels with their alpha instead of blending them. A smaller canvas
        // cuts off the right and bottom of the picture.
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.drawImage(0, 0, FImage);
    }
    TakeImage(std::move(image));
    CreateAlphaBuffer();
}

const TDexFrameItem* TDibObject::GetFrameInfo(int index) const
{
    return FFrames ? FFrames->GetFrameItem(index) : nullptr;
}

bool TDibObject::PosInFrame(QPoint source, int frame, int maxFrame, bool vertical, int dx, int dy,
                            QPoint& dest) const
{
    // A mirrored coordinate counts from the far edge: the last pixel of a row
    // of n pixels is n - 1, so the mirror of x is n - 1 - x.
    // Frame places come from files, so the sums are taken wide and pinned.
    const auto place = [dx, dy](QPoint p, qint64 left, qint64 top, QSize box) {
        const qint64 x = dx < 0 ? qint64(box.width()) - 1 - p.x() : p.x();
        const qint64 y = dy < 0 ? qint64(box.height()) - 1 - p.y() : p.y();
        return QPoint(SaturateCast<int32_t>(double(left + x)), SaturateCast<int32_t>(double(top + y)));
    };
    const int x = source.x(), y = source.y();
    if (frame < 0) {
        if (x < 0 || x >= FWidth || y < 0 || y >= FHeight)
            return false;
        dest = place(source, 0, 0, QSize(FWidth, FHeight));
        return true;
    }
    if (FrameCount() > 0) {
        const TDexFrameItem* item = FFrames->GetFrameItem(frame);
        if (!item)
            return false;
        // With Offset 5, Position 100 and width 20, x = 8 gives lx = 3 and lands on 103. Flipped
        // with flipOffset 4, lx is 4, mirrored to 15, and lands on 115.
        const qint64 lx = qint64(x) - (dx > 0 ? item->Offset.x() : item->flipOffset.x());
        const qint64 ly = qint64(y) - (dy > 0 ? item->Offset.y() : item->flipOffset.y());
        // The last column and row of a listed frame have always counted as outside.
        if (lx < 0 || lx >= qint64(item->Size.width()) - 1 || ly < 0 || ly >= qint64(item->Size.height()) - 1)
            return false;
        // The checks above keep lx and ly inside the frame's size, so narrowing them to int loses
        // nothing.
        dest = place(QPoint(int(lx), int(ly)), item->Position.x(), item->Position.y(), item->Size);
        return true;
    }
    if (maxFrame <= 0)
        return false;
    // Division rounds down: 100 pixels in 3 frames give 33 each, frame 2 starts at 66, and the
    // last column belongs to no frame.
    const int fw = vertical ? FWidth : FWidth / maxFrame;
    const int fh = vertical ? FHeight / maxFrame : FHeight;
    if (x < 0 || x >= fw || y < 0 || y >= fh)
        return false;
    dest = place(source, vertical ? 0 : qint64(frame) * fw, vertical ? qint64(frame) * fh : 0, QSize(fw, fh));
    return true;
}

uint8_t TDibObject::AlphaAt(int x, int y) const
{
    if (x < 0 || x >= FWidth || y < 0 || y >= FHeight)
        return 0;
    // No plane has width 0, so this also answers for a picture without one.
    if (x >= FAlphaBuffer.Width || y >= FAlphaBuffer.Height)
        return 255;
    // Rows follow each other without padding: in a plane 4 wide, x = 1, y = 2 is byte 9.
    return FAlphaBuffer.Bytes[size_t(y) * size_t(FAlphaBuffer.Width) + size_t(x)];
}

void TDibObject::RequireForLargeImage(int32_t maxSize)
{
    // While tiles exist, a later call keeps them and their first maxSize.
    if (!FLargeImage)
        FLargeImage = std::make_unique<TLargeImage>(maxSize);
    FUsingLargeImage = true;
}

void TDibObject::AddBitmapForLargeImage(const QImage& bitmap, const QRect& region)
{
    if (!FLargeImage)
        return;
    FLargeImage->AddBitmap(bitmap, region);
    // From here the cached size describes the tiles and may differ from that of FImage, which is
    // not touched.
    FWidth = FLargeImage->Width();
    FHeight = FLargeImage->Height();
    FAlphaBuffer = {};
    FUsingLargeImage = true;
}

void TDibObject::ClearSubLargeImage()
{
    // Only the tiles are emptied; the cached size and the large-image mark keep their values.
    if (FLargeImage)
        FLargeImage->Clear();
}

}  // namespace kv
