#pragma once

#include <QPointF>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <cstdint>
#include <functional>
#include <memory>

class QIODevice;
class QPainter;

namespace kv {

class TDexFrameItem;
class TDibObject;
class TODFFile;
class TYolResourceFile;

// The holder of one picture of a form or data module, stored as one DEX image
// at quality 100. Its Scale is picture pixels per unit of the holder: a picture
// 200 pixels wide at Scale 2 is 100 units wide. Every loading operation drops
// the held picture first, so a failed load leaves the holder without one, and
// ends with Changed.
class TDEXBitmap {
public:
    TDEXBitmap();
    ~TDEXBitmap();
    TDEXBitmap(const TDEXBitmap&) = delete;
    TDEXBitmap& operator=(const TDEXBitmap&) = delete;

    // Raised by Changed.
    std::function<void()> OnChanged;

    // The picture, nullptr when none is held.
    TDibObject* DEX() const { return FDib.get(); }
    // Takes the picture over (no copy); nullptr drops the held one.
    void SetDEX(std::unique_ptr<TDibObject> dib);
    bool HasData() const { return FDib != nullptr; }
    bool Empty() const { return FDib == nullptr; }
    // The picture's frame list exists: it is a sprite sheet.
    bool HasFrameList() const;
    // The picture when it has pixels to draw, else nullptr.
    const TDibObject* Drawable() const;

    // Frames of the picture's frame list; 0 without picture or list. Writing
    // counts only for a picture without a frame list.
    int32_t FrameCount() const;
    void SetFrameCount(int32_t count);
    float Scale() const { return FScale; }
    void SetScale(float scale) { FScale = scale; }
    // The picture's size in units (divided by Scale, rounded); 0 without picture.
    int32_t Width() const;
    int32_t Height() const;
    // The picture's frame box in pixels (its size without a frame list).
    int32_t FrameWidth() const;
    int32_t FrameHeight() const;
    // nullptr without picture or outside the frame list.
    const TDexFrameItem* GetFrameItem(int index) const;
    // The alpha at a point given in units; 0 without picture.
    uint8_t GetAlphaValue(float x, float y) const;

    // Brings the frame count in step with the picture and raises OnChanged.
    void Changed();
    void Clear();

    bool LoadFromStream(QIODevice& device);
    // False without picture or when the device refuses the bytes.
    bool SaveToStream(QIODevice& device) const;
    bool LoadFromFile(const QString& fileName);
    bool SaveToFile(const QString& fileName) const;
    // Any picture file the image type reads (PNG, JPEG, BMP …).
    bool LoadFromAnyFile(const QString& fileName);
    // Picture `id` of the resource pack in that file.
    bool LoadFromLib(const QString& packFileName, int id);
    // Picture `id` of an open pack; none for a null pack.
    bool LoadFromResource(const TYolResourceFile* pack, int id);
    // The DEX image in a memo field of record `recNo` of the table. Without a
    // table only the picture is dropped.
    bool LoadFromMemo(TODFFile* table, uint32_t recNo, QStringView fieldName);
    // The pictures of those files as the frames of a strip.
    void MakeFromFiles(const QStringList& files);

    // A copy of the picture; none for a null or empty one.
    void AssignDib(const TDibObject* dib);
    // A copy of the other holder's picture, or none when it holds none.
    void Assign(const TDEXBitmap& source);
    // Widens the picture by the added one's width and puts it at the right
    // end; nothing for a null or empty picture.
    void Add(const TDibObject* dib);
    // Cuts `width` pixels off the right end when the picture is that wide.
    void Reduce(int32_t width);

    // --- drawing onto a canvas, smooth; opacity 0..1 unless told otherwise;
    // nothing without a picture that has pixels ---
    // One frame placed in its box, every coordinate times scale / Scale(),
    // moved by (x, y) × scale; an index outside the frames is frame 0. Without
    // a frame list the whole picture in Width() × Height() times scale.
    void DrawFrame(QPainter& canvas, float x, float y, int index, float opacity, float scale) const;
    // One frame's pixels at pt, every coordinate times scale / Scale(); its
    // offset in the box is not used. Nothing outside the frame list.
    void DrawFrameAbsolute(QPainter& canvas, QPointF pt, int index, float opacity, float scale) const;
    void Draw(QPainter& canvas, float x, float y) const { DrawMerge(canvas, x, y, 100); }
    // The whole picture in its unit size at (x, y); merge in percent.
    void DrawMerge(QPainter& canvas, float x, float y, float merge) const;
    void StretchDraw(QPainter& canvas, const QRectF& rect) const;

private:
    // Drops the picture and makes a new one without an alpha plane.
    TDibObject& Renew();
    // What a load leaves: the picture when it loaded, else none; then Changed.
    bool Loaded(bool ok);

    std::unique_ptr<TDibObject> FDib;
    int32_t FFrameCount = 0;
    float FScale = 1.0f;
};

}  // namespace kv
