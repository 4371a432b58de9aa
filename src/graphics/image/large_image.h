#pragma once

#include <QImage>
#include <QRect>
#include <QSize>
#include <QStringList>
#include <QStringView>
#include <cstdint>
#include <memory>
#include <vector>

namespace kv {

class TByteReader;
class TByteWriter;
class TDibObject;

// One tile of a large picture: its pixels and where it lies in the whole.
class TLargeImageItem {
public:
    // The region is clipped to the source; the tile copies the source's
    // pixels of it.
    static std::unique_ptr<TLargeImageItem> CreateFromDib(const TDibObject& dib, QRect region);
    static std::unique_ptr<TLargeImageItem> CreateFromBitmap(const QImage& bitmap, QRect region);
    TLargeImageItem() = default;

    QImage Image;  // null after a tile that failed to read
    QRect Region;

    int Width() const { return Image.width(); }
    int Height() const { return Image.height(); }

    // One DEX image, then the region as left, top, right, bottom.
    qint64 DataSize(int quality) const;
    qint64 SaveToStream(TByteWriter& out, int quality) const;
    // False, with the reader failed, when the tile is cut short or holds no
    // DEX image; a picture that does not decode leaves no bitmap, says why in
    // pictureError, and the region after it is still read.
    bool LoadFromStream(TByteReader& in, QString& pictureError);
};

// A picture too large for one bitmap, held as a row or column of tiles no
// longer than a maximum along the split axis. Drawing is the drawing
// context's job; it reads the tiles through Item().
class TLargeImage {
public:
    explicit TLargeImage(int32_t maxDimension);
    ~TLargeImage();
    TLargeImage(const TLargeImage&) = delete;
    TLargeImage& operator=(const TLargeImage&) = delete;

    int32_t Width() const { return FSourceDimension.width(); }
    int32_t Height() const { return FSourceDimension.height(); }
    int32_t MaxDimension() const { return FMaxDimension; }
    uint16_t SubImageCount() const { return uint16_t(List.size()); }
    int Count() const { return int(List.size()); }
    const TLargeImageItem* Item(int index) const;
    bool IsEmpty() const { return List.empty(); }

    // Cut a picture into tiles along one axis and append them.
    void SplitFromDib(const TDibObject& dib);
    void SplitFromBitmap(const QImage& bitmap);
    // Appends one tile cut from the bitmap; tiles stack from the top down.
    void AddBitmap(const QImage& bitmap, const QRect& region);
    // Appends a picture file, named as data names it inside a folder (through
    // ResolveDataFileName), cut into tiles, and lays all tiles out again;
    // false, and LastError() says why, when the file does not decode.
    bool AddBitmapFromFile(const QString& folder, QStringView name, bool vertical);
    // Clears, then appends each named file that exists.
    void LoadBitmapFromSequence(const QString& folder, const QStringList& names, bool vertical);
    // Lays the tiles out one after another; the whole size stays.
    void UpdateItemPositions(bool vertical);
    void Clear();

    // The tile buffer's size at a quality (100: the PNG form).
    qint64 GetImageSize(int quality = 100) const;
    qint64 ImageSize() const { return GetImageSize(100); }
    // Appends the tile buffer; its size.
    qint64 SaveToBuffer(QByteArray& buffer, int quality) const;
    qint64 SaveToStream(TByteWriter& out, int quality) const;
    // Clears, then reads one tile buffer at the reader's position; false (and
    // no tiles, the reader failed) when it is cut short or its count is more
    // than the input holds.
    bool LoadFromStream(TByteReader& in);
    // Why the last read failed, or which tile first lost its picture:
    // "tile N: byte M: reason"; empty after a whole read. Also why the last
    // picture file did not load.
    const QString& LastError() const { return FLastError; }

private:
    // Appends the bitmap whole when it fits, else cut along one axis.
    void AppendCut(const QImage& bitmap, bool alongWidth);
    void Layout(bool vertical, bool recomputeSize);

    std::vector<std::unique_ptr<TLargeImageItem>> List;
    int32_t FMaxDimension = 0;
    QSize FSourceDimension{0, 0};
    QString FLastError;
};

}  // namespace kv
