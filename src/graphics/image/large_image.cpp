#include "graphics/image/large_image.h"

#include "graphics/files/data_file_name.h"
#include "graphics/image/dib_object.h"
#include "platform/byte_reader.h"
#include "platform/byte_writer.h"

#include <QFileInfo>

#include <algorithm>

namespace kv {

namespace {

constexpr qint64 RegionSize = 16;
// Edges are held within ±2^29, so a width or height (right − left + 1) is
// below 2^31 and fits an int.
constexpr int32_t EdgeLimit = 1 << 29;
constexpr qint64 BufferHeadSize = 10;
// The least a stored tile can take: a DEX header, one picture byte, a region.
constexpr qint64 SmallestTile = TDibObject::DexHeaderSize + 1 + RegionSize;

// Regions along one axis of at most `max` pixels each, covering `length`.
std::vector<QRect> Cuts(QSize picture, int32_t max, bool alongWidth)
{
    std::vector<QRect> cuts;
    const int length = alongWidth ? picture.width() : picture.height();
    for (qint64 at = 0; at < length; at += max) {
        const int part = int(std::min<qint64>(max, length - at));
        cuts.push_back(alongWidth ? QRect(int(at), 0, part, picture.height())
                                  : QRect(0, int(at), picture.width(), part));
    }
    return cuts;
}

}  // namespace

std::unique_ptr<TLargeImageItem> TLargeImageItem::CreateFromBitmap(const QImage& bitmap, QRect region)
{
    auto item = std::make_unique<TLargeImageItem>();
    item->Region = region.intersected(bitmap.rect());
    item->Image = bitmap.copy(item->Region);
    return item;
}

std::unique_ptr<TLargeImageItem> TLargeImageItem::CreateFromDib(const TDibObject& dib, QRect region)
{
    return CreateFromBitmap(dib.Image(), region);
}

qint64 TLargeImageItem::DataSize(int quality) const
{
    TDibObject dib;
    dib.AssignBitmap(Image);
    return dib.GetDEXSize(quality) + RegionSize;
}

qint64 TLargeImageItem::SaveToStream(TByteWriter& out, int quality) const
{
    TDibObject dib;
    dib.AssignBitmap(Image);
    const qint64 size = dib.SaveDibEx(out, quality);
    out.I32(Region.left());
    out.I32(Region.top());
    out.I32(Region.left() + Region.width());
    out.I32(Region.top() + Region.height());
    return size + RegionSize;
}

bool TLargeImageItem::LoadFromStream(TByteReader& in, QString& pictureError)
{
    TDibObject dib;
    // Bytes that are no DEX image fail the reader: there is no telling where
    // the region is. A picture that does not decode leaves it after the image.
    if (!dib.LoadFromReader(in) && !in.Ok())
        return false;
    pictureError = dib.IsEmpty() ? dib.LastError() : QString();
    Image = dib.Image();
    const int32_t left = in.I32(), top = in.I32(), right = in.I32(), bottom = in.I32();
    if (!in.Ok())
        return false;
    // Stored edges may hold any numbers; QRect keeps inclusive ones, so they
    // are kept within a range where that arithmetic cannot overflow.
    const auto edge = [](int32_t v) { return std::clamp<int32_t>(v, -EdgeLimit, EdgeLimit); };
    Region = QRect(QPoint(edge(left), edge(top)), QPoint(edge(right) - 1, edge(bottom) - 1));
    return true;
}

TLargeImage::TLargeImage(int32_t maxDimension) : FMaxDimension(std::max(maxDimension, 1)) {}
TLargeImage::~TLargeImage() = default;

const TLargeImageItem* TLargeImage::Item(int index) const
{
    return index >= 0 && index < Count() ? List[size_t(index)].get() : nullptr;
}

void TLargeImage::AppendCut(const QImage& bitmap, bool alongWidth)
{
    const QSize size = bitmap.size();
    std::vector<QRect> regions;
    if (size.width() <= FMaxDimension && size.height() <= FMaxDimension)
        regions.push_back(QRect(QPoint(0, 0), size));
    else
        regions = Cuts(size, FMaxDimension, alongWidth);
    for (const QRect& region : regions)
        List.push_back(TLargeImageItem::CreateFromBitmap(bitmap, region));
}

void TLargeImage::SplitFromBitmap(const QImage& bitmap)
{
    // Only one axis is cut: a picture too large both ways becomes full-height strips.
    AppendCut(bitmap, bitmap.width() > FMaxDimension);
    FSourceDimension = bitmap.size();
}

void TLargeImage::SplitFromDib(const TDibObject& dib)
{
    SplitFromBitmap(dib.Image());
}

void TLargeImage::AddBitmap(const QImage& bitmap, const QRect& region)
{
    List.push_back(TLargeImageItem::CreateFromBitmap(bitmap, region));
    FSourceDimension = QSize(region.width(), FSourceDimension.height() + region.height());
}

bool TLargeImage::AddBitmapFromFile(const QString& folder, QStringView name, bool vertical)
{
    FLastError.clear();
    TDibObject dib;
    if (!dib.LoadFromFile(folder, name)) {
        FLastError = dib.LastError();
        return false;
    }
    AppendCut(dib.Image(), !vertical);
    Layout(vertical, true);
    return true;
}

void TLargeImage::LoadBitmapFromSequence(const QString& folder, const QStringList& names, bool vertical)
{
    Clear();
    for (const QString& name : names)
        if (const QString path = ResolveDataFileName(folder, name); !path.isEmpty() && QFileInfo::exists(path))
            AddBitmapFromFile(folder, name, vertical);
}

void TLargeImage::UpdateItemPositions(bool vertical)
{
    Layout(vertical, false);
}

// Tiles one after another along the axis; across it every region is the
// maximum long, whatever the tile's own size.
void TLargeImage::Layout(bool vertical, bool recomputeSize)
{
    qint64 along = 0;
    int across = 0;
    for (auto& item : List) {
        if (vertical) {
            item->Region = QRect(0, int(along), FMaxDimension, item->Height());
            along += item->Height();
            across = std::max(across, item->Width());
        } else {
            item->Region = QRect(int(along), 0, item->Width(), FMaxDimension);
            along += item->Width();
            across = std::max(across, item->Height());
        }
    }
    if (recomputeSize)
        FSourceDimension = vertical ? QSize(across, int(along)) : QSize(int(along), across);
}

void TLargeImage::Clear()
{
    List.clear();
    FSourceDimension = QSize(0, 0);
}

qint64 TLargeImage::GetImageSize(int quality) const
{
    qint64 size = BufferHeadSize;
    for (const auto& item : List)
        if (!item->Image.isNull())
            size += item->DataSize(quality);
    return size;
}

qint64 TLargeImage::SaveToStream(TByteWriter& out, int quality) const
{
    // A tile left without pixels by a failed read has no DEX image to write.
    const auto stored =
        std::count_if(List.begin(), List.end(), [](const auto& item) { return !item->Image.isNull(); });
    const qint64 start = out.Written();
    out.I32(Width());
    out.I32(Height());
    out.U16(uint16_t(stored));
    for (const auto& item : List)
        if (!item->Image.isNull())
            item->SaveToStream(out, quality);
    return out.Ok() ? out.Written() - start : 0;
}

qint64 TLargeImage::SaveToBuffer(QByteArray& buffer, int quality) const
{
    TByteWriter out(buffer);
    return SaveToStream(out, quality);
}

bool TLargeImage::LoadFromStream(TByteReader& in)
{
    Clear();
    FLastError.clear();
    if (!in.Require(BufferHeadSize, u"tile buffer head")) {
        FLastError = in.Error();
        return false;
    }
    const int32_t width = in.I32(), height = in.I32();
    const uint16_t count = in.U16();
    if (!in.Require(uint64_t(count) * SmallestTile, QStringLiteral("tile count %1").arg(count))) {
        FLastError = in.Error();
        return false;
    }
    List.reserve(count);
    for (int i = 0; i < count; ++i) {
        auto item = std::make_unique<TLargeImageItem>();
        QString pictureError;
        if (!item->LoadFromStream(in, pictureError)) {
            Clear();
            FLastError = QStringLiteral("tile %1: %2").arg(i).arg(in.Error());
            return false;
        }
        if (FLastError.isEmpty() && !pictureError.isEmpty())
            FLastError = QStringLiteral("tile %1: %2").arg(i).arg(pictureError);
        List.push_back(std::move(item));
    }
    FSourceDimension = QSize(width, height);
    return true;
}

}  // namespace kv
