#pragma once

#include <QImage>
#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class QIODevice;
class QPainter;

namespace kv {

class TByteReader;
class TByteWriter;
class TDexFrameItem;
class TDexFrameList;
class TLargeImage;

// The image of every scene object: a bitmap in Format_ARGB32_Premultiplied
// with an optional plane of one alpha byte per pixel (hit tests read it, never
// the bitmap), an optional frame list that makes it a sprite sheet, nine-patch
// cap insets and an optional tiled form. Reads and writes the DEX format.
//
// The bitmap is a QImage, shared implicitly: AssignBitmap never copies pixels
// and the image is never freed behind another holder's back, so there is no
// separate "owns the bitmap" switch.
class TDibObject {
public:
    static constexpr uint32_t DexMagic = 0x0000DE0A;
    static constexpr uint32_t DexVersion = 0x00030000;        // 3.0, the version written
    static constexpr uint32_t DexVersionZipped = 0x00020000;  // 2.0: old blocks zlib-compressed
    static constexpr uint8_t DexHeaderSize = 24;

    // With useAlphaBuffer the object keeps its alpha plane after loading and
    // writing; other objects build one only while writing.
    explicit TDibObject(bool useAlphaBuffer = false);
    ~TDibObject();
    TDibObject(const TDibObject&) = delete;
    TDibObject& operator=(const TDibObject&) = delete;

    // Files are named as data names them, inside a folder: the name goes
    // through ResolveDataFileName, so it never leads out of the folder.

    // ".dex" and ".wui" (any case) are read as DEX images, anything else
    // through Qt's decoders. The object exists also when the file fails: it is
    // then empty, and LastError() says why.
    static std::unique_ptr<TDibObject> CreateFromFile(const QString& folder, QStringView name,
                                                      bool useAlphaBuffer);

    // --- state ---
    int32_t Width() const { return FWidth; }
    int32_t Height() const { return FHeight; }
    int FrameCount() const;
    int32_t FrameWidth() const;
    int32_t FrameHeight() const;
    // Read only: a picture of another size would leave Width(), Height() and
    // the alpha plane behind. Paint draws into it in place.
    const QImage& Image() const { return FImage; }
    bool IsEmpty() const { return FImage.isNull() || FImage.width() == 0 || FImage.height() == 0; }
    bool HasAlphaChannel() const { return !FAlphaBuffer.Bytes.empty(); }
    // Width() × Height() bytes, rows from the top; nullptr without a plane.
    const uint8_t* AlphaBuffer() const { return HasAlphaChannel() ? FAlphaBuffer.Bytes.data() : nullptr; }
    bool AlphaBufferNeeded() const { return FAlphaBufferNeeded; }
    bool UsingLargeImage() const { return FUsingLargeImage; }
    TLargeImage* LargeImage() const { return FLargeImage.get(); }
    // Widths of the left and right columns and heights of the top and bottom
    // rows that a nine-patch drawing does not stretch.
    QMargins CapInsets() const { return FCapInsets; }
    void SetCapInsets(const QMargins& insets) { FCapInsets = insets; }
    bool IsOldFormat() const { return FOldFormat; }
    TDexFrameList* Frames() const { return FFrames.get(); }

    // --- construction ---
    // Drops the picture, plane, frames, tiles and old-format mark; the cap
    // insets stay (a pack sets them after loading).
    void Clear();
    // A bitmap of that size cleared to transparent black, with a plane of zeros.
    void SetSize(int32_t width, int32_t height);
    // Takes the bitmap (converted to premultiplied ARGB when it is not).
    void AssignBitmap(const QImage& bitmap);
    // Decodes a packed device-independent bitmap (a BMP file without its
    // 14-byte file header); false and empty, with LastError(), when it does
    // not decode.
    bool AssignDib(const char* data, qint64 size);
    // Pixels, a fresh alpha plane and the frame list (when it has frames).
    void CopyFrom(const TDibObject* source);
    // Draws into the picture in place, at its size; an alpha plane the object
    // has or keeps is rebuilt after. Nothing without a picture.
    void Paint(const std::function<void(QPainter&)>& draw);
    // Rebuilds the alpha plane from the bitmap; a fully opaque picture has none.
    void CreateAlphaBuffer();
    void UpdateAlphaChannel() { CreateAlphaBuffer(); }
    // Copies a frame list; nullptr drops the object's list.
    void AssignFrameInfo(const TDexFrameList* source);
    // A strip of the pictures of those files side by side, each in a slot as
    // wide as the widest and the strip as high as the highest; files that are
    // missing or do not decode are left out. No frame list is made.
    void MakeFramesFromFiles(const QStringList& files);

    // --- DEX reading: every reader clears first; false leaves the image empty ---
    // One DEX image at the reader's position; on success the reader stands
    // after it. Bytes that are no whole DEX image (a refused header, blocks
    // past the input, a frame block cut short) fail the reader with the
    // reason; a refused header has been read, so a stream stands after its
    // 24 bytes. A picture that does not decode leaves the reader good and
    // after the image, so that what follows can still be read. A frame block
    // with a wrong head is an empty frame list: the image still reads.
    bool LoadFromReader(TByteReader& in);
    bool LoadFromStream(QIODevice& device);
    // On success data and size move past the image; otherwise they stay.
    bool LoadFromBuffer(const char*& data, qint64& size);
    bool LoadFromDEXFile(const QString& folder, QStringView name);
    // Why the last read failed, as "byte N: reason" counted from where the
    // reader began for DEX bytes; after a DEX read that kept the picture but
    // dropped a frame block with a wrong head, why it was dropped; empty
    // otherwise.
    const QString& LastError() const { return FLastError; }
    // Any picture file Qt decodes (PNG, JPEG, BMP …).
    bool LoadFromFile(const QString& folder, QStringView name);

    // --- DEX writing: quality 100 or more gives the PNG form, below it JPEG ---
    // Total bytes written, 0 when there is no picture or a write failed.
    qint64 SaveDibEx(TByteWriter& out, int quality) const;
    qint64 SaveDibExToStream(QIODevice& device, int quality) const;
    bool SaveToDexFile(const QString& folder, QStringView name, int quality) const;
    // Appends one DEX image to the buffer; its size, 0 without a picture.
    qint64 SaveDexToBuffer(QByteArray& buffer, int quality) const;
    qint64 GetDEXSize(int quality) const;

    // --- resampling ---
    void ScaleTo(int32_t width, int32_t height);
    // ScaleTo the rounded scaled size, then the frame list's Scale.
    void Rescale(float scale);
    std::unique_ptr<TDibObject> CreateScale(int32_t width, int32_t height) const;
    // A new canvas size; the old picture stays unscaled at the top left.
    void ResizeTo(int32_t width, int32_t height);

    // --- frames and hit tests ---
    const TDexFrameItem* GetFrameInfo(int index) const;
    // Maps a point of one displayed frame (frame < 0: the whole picture; no
    // frame list: a strip of maxFrame equal frames, stacked when vertical) to
    // bitmap pixels; dx and dy are the displaying object's flips (+1 or -1).
    // False when the point lies outside the frame.
    bool PosInFrame(QPoint source, int frame, int maxFrame, bool vertical, int dx, int dy, QPoint& dest) const;
    // 0 outside the picture, the plane's byte, or 255 without a plane (and
    // where the plane does not reach).
    uint8_t AlphaAt(int x, int y) const;

    // --- tiled form ---
    void RequireForLargeImage(int32_t maxSize);
    // The picture takes the size of the tiles; the plane of the bitmap no
    // longer describes it and goes.
    void AddBitmapForLargeImage(const QImage& bitmap, const QRect& region);
    void ClearSubLargeImage();

private:
    // One alpha byte per pixel of the bitmap it was built from, with that
    // bitmap's size, so that a lookup is bounded by the plane itself.
    struct TAlphaPlane {
        std::vector<uint8_t> Bytes;
        int32_t Width = 0;
        int32_t Height = 0;
    };
    // The picture's alpha bytes; empty when every pixel is opaque.
    static TAlphaPlane AlphaPlaneOf(const QImage& image);
    void TakeImage(QImage image);
    struct TDexBlocks;
    TDexBlocks EncodeBlocks(int quality) const;
    // Empty when the blocks decode, else why not.
    QString DecodeBody(uint32_t version, const QByteArray& image, const QByteArray& alpha);

    int32_t FWidth = 0;
    int32_t FHeight = 0;
    std::unique_ptr<TDexFrameList> FFrames;
    QImage FImage;
    std::unique_ptr<TLargeImage> FLargeImage;
    TAlphaPlane FAlphaBuffer;
    bool FUsingLargeImage = false;
    QMargins FCapInsets;
    bool FAlphaBufferNeeded = false;
    bool FOldFormat = false;
    QString FLastError;
};

}  // namespace kv
