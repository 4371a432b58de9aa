#pragma once

#include "scene/images/dex_bitmap.h"

#include <QImage>
#include <QObject>
#include <QRectF>
#include <cstdint>
#include <functional>

class QPainter;

namespace kv {

class TDGDibContext;
class TDibObject;

// A list of equal pictures held in one picture: the frames of its frame list,
// or Count() pictures of equal width side by side in a strip. Forms, data
// modules and buttons own these (as QObject children); every change of the
// list goes out on TDexImageMessage and through OnChanged.
//
// Sizes are in units: picture pixels divided by Scale().
class TDEXImage : public QObject {
public:
    explicit TDEXImage(QObject* owner = nullptr);
    ~TDEXImage() override;

    std::function<void(TDEXImage& sender)> OnChanged;

    TDEXBitmap& DEXBitmap() { return FBitmap; }
    const TDEXBitmap& DEXBitmap() const { return FBitmap; }
    // A copy of the source's picture, then Changed.
    void SetDEXBitmap(const TDEXBitmap& source);

    // The number of pictures; with a frame list always its frame count.
    int32_t Count() const { return FNum; }
    // Below 1 stores 1; ignored with a frame list.
    void SetCount(int32_t value);
    float Scale() const { return FScale; }
    // Also the bitmap's scale; no change notice.
    void SetScale(float scale);
    // One picture: with a frame list the frame box, else the strip's width
    // divided by Count (integer division).
    int32_t Width() const;
    int32_t Height() const;
    // The bitmap's frame box divided by Scale.
    float FrameWidth() const;
    float FrameHeight() const;

    bool IsEmpty() const { return FBitmap.Empty(); }
    // A copy of the picture, then Changed.
    void AssignDib(const TDibObject* dib);
    // A copy of the picture's pixels; a null image without picture.
    QImage CreateNewBitmap() const;
    // Appends a picture to the strip.
    void Add(const TDibObject* dib);
    // Drops the last `num` pictures of the strip (one stays).
    void Remove(int32_t num);
    // Sends the change notice, then raises OnChanged.
    void Changed();

    // --- drawing picture `index`; nothing outside 0 to Count() - 1 or
    // without a picture that has pixels ---
    // At (x, y) × scale in its size × scale; opacity 0..1.
    void Draw(QPainter& canvas, float x, float y, int index, float opacity = 1, float scale = 1) const;
    // Fitted into rect; opacity in percent. A flip of 0 or less mirrors the
    // picture along that axis about the rectangle's centre.
    void DrawInRect(QPainter& canvas, const QRectF& rect, float opacity, int index, float flipX,
                    float flipY) const;
    void DrawEx(QPainter& canvas, float x, float y, float dx, float dy, int index) const
    {
        DrawMergeEx(canvas, x, y, 100, dx, dy, index);
    }
    // Top-left at (x, y), merge in percent, scaled by dx and dy about the
    // picture's centre (-1 mirrors).
    void DrawMergeEx(QPainter& canvas, float x, float y, float merge, float dx, float dy, int index) const;
    // Picture `index` of the strip through the drawing context's picture
    // drawing, with the flip (dx, dy) and the opacity in percent.
    void DrawOnContext(TDGDibContext& context, float x, float y, uint16_t merge, float dx, float dy,
                       int index) const;

private:
    void BitmapChanged();
    // The strip's picture `index` in picture pixels.
    QRectF StripSource(int index) const;

    TDEXBitmap FBitmap;
    int32_t FNum = 1;
    float FScale = 1.0f;
};

}  // namespace kv
