#pragma once

#include "graphics/draw/colors.h"
#include "graphics/draw/picture_strips.h"

#include <QImage>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QTransform>
#include <array>
#include <cstdint>
#include <memory>

class QPainter;

namespace kv {

class TDibObject;
class TGradientMask;
class TImageRecorder;
struct TShear;

// What the canvas is asked for when it is made: HighPerformance draws shapes
// and text without antialiasing, the others with it. Image sampling is chosen
// per operation (nearest or smooth), never by the quality.
enum class TCanvasQuality { SystemDefault, HighPerformance, HighQuality };

// Column or row offsets of the line distortions, in pixels. Entry 2048 exists
// but is never read: indexes wrap at 2048.
using TLinePoint = std::array<int16_t, 2049>;
using PLinePoint = const TLinePoint*;

// The off-screen drawing surface: a QImage (ARGB32 premultiplied) and the
// QPainter on it. The scene draws each frame into one, every scene object draws
// through it, and objects that prepare pictures wrap one around their own
// image for a while.
//
// The canvas is the QPainter itself. Callers set its transform, clip, pen,
// brush, font and viewport (the canvas offset) directly, save and restore its
// state, and draw paths, text and images on it between BeginScene and
// EndScene. The image operations below replace, reset or inherit the canvas
// transform as each one says; opacity and sampling are not canvas state: each
// operation sets them for its own draw and leaves them so, and a caller that
// draws directly sets its own. No operation touches the viewport, the clip or
// the composition mode. Stored object matrices are row-vector products like
// QTransform's: multiplying one onto the canvas is setTransform(m, true), with
// m applied first; the canvas offset is the viewport, which survives a new
// transform as the original offset survived a new matrix.
//
// The transparency of a drawn picture is the alpha of its bitmap; a picture's
// separate alpha plane is for hit tests and is never read here. A draw from a
// sub-rectangle (a frame, a strip) never samples pixels outside it, also when
// smooth: the raster engine clamps its filter to the whole-pixel source
// rectangle, and every smooth source here is whole pixels.
class TDGDibContext {
public:
    // Makes and owns an image of that size. Width() and Height() are the asked
    // size even when the image cannot be made (no memory, a side not in
    // 1..16384); Invalid() then tells.
    TDGDibContext(int width, int height, TCanvasQuality quality = TCanvasQuality::HighQuality);
    // Draws into an image that stays the caller's: the context never frees it.
    static std::unique_ptr<TDGDibContext> CreateFrom(QImage* bitmap,
                                                     TCanvasQuality quality = TCanvasQuality::HighQuality);
    ~TDGDibContext();
    TDGDibContext(const TDGDibContext&) = delete;
    TDGDibContext& operator=(const TDGDibContext&) = delete;

    QImage* Bitmap() const { return FBitmap; }
    // Ends drawing, drops an owned image and draws from now on into `bitmap`
    // (nullptr: none), which stays the caller's.
    void SetBitmap(QImage* bitmap);
    // The painter, made on first use; nullptr without an image. It draws only
    // between BeginScene and EndScene.
    QPainter* Canvas();
    QImage::Format PixelFormat() const;
    bool Invalid() const { return FInvalidData; }
    int Width() const { return FWidth; }
    int Height() const { return FHeight; }

    // Scenes nest: only the outermost pair begins and ends the painter.
    // False when there is no image or the painter cannot begin on it.
    bool BeginScene();
    void EndScene();
    // The whole image to transparent black, whatever the clip, transform and
    // viewport.
    void Clear();

    // The whole surface onto another canvas, smooth, under its own transform.
    void DrawOn(QPainter& canvas, float x, float y, float opacity) const;
    void DrawStretchOn(QPainter& canvas, float x, float y, float w, float h, float opacity) const;
    // Shifts the content by whole pixels into a new image that the context owns.
    void ScrollContent(int dx, int dy);

    // Plain shapes in stored colours drawn opaque; opacity in percent.
    // FillRect and Rectangle reset the transform (never the canvas offset);
    // Line keeps it.
    void FillRect(const QRectF& rt, TColor color, uint16_t opacity);
    void Line(float x1, float y1, float x2, float y2, float lineWidth, TColor color, uint16_t opacity);
    // lineWidth nested one-pixel outlines, each a pixel inside the one before.
    void Rectangle(float x1, float y1, float x2, float y2, int lineWidth, TColor color, uint16_t opacity);
    void Rectangle(QPointF pt, float width, float height, int lineWidth, TColor color, uint16_t opacity);
    void Rectangle(const QRectF& rt, int lineWidth, TColor color, uint16_t opacity);

    // --- pictures, nearest sampling (dib_context_images.cpp) ---
    // Under the current transform, no flip; opacity 0..1.
    void NormalDrawDib(const TDibObject* dib, QPointF pt, QPointF orgPt, QSizeF size, float opacity);
    void NormalDrawFrame(const TDibObject* dib, QPointF pt, int frameIdx, float opacity);
    // The part at orgPt of that size, its top-left at pt, mirrored about its
    // own centre by the flip factors. Replaces the transform.
    void DrawDib(const TDibObject* dib, QPointF pt, QPointF orgPt, QSizeF size, QPointF flip, uint16_t opacity);
    void DrawDib(const TDibObject* dib, float x, float y, uint16_t opacity);
    // One frame placed in its untrimmed box; mirrored frames land where the
    // mirror image of the box puts them.
    void DrawFrame(const TDibObject* dib, QPointF pt, int frameIdx, QPointF flip, uint16_t opacity);
    // The part at orgPt of that size of one frame's untrimmed box, its top-left
    // at pt; only the frame's trimmed pixels inside the part are drawn.
    void DrawFrameEx(const TDibObject* dib, QPointF pt, int frameIdx, QPoint orgPt, QSize size, QPoint flip,
                     uint16_t opacity);

    // --- pictures, smooth sampling (dib_context_transforms.cpp); angles in
    // degrees, clockwise on screen; centres are fractions of the size ---
    void DrawRotate(const TDibObject* dib, float x, float y, double angle, uint16_t opacity);
    void DrawRotate(const TDibObject* dib, float x, float y, QPointF flip, QPointF centerPos, double angle,
                    uint16_t opacity);
    void DrawScaleRotate(const TDibObject* dib, float x, float y, double sx, double sy, double angle,
                         uint16_t opacity);
    void DrawScaleRotate(const TDibObject* dib, float x, float y, double sx, double sy, double angle, QPointF flip,
                         QPointF center, uint16_t opacity);
    void DrawFrameRotate(const TDibObject* dib, int frameIdx, float x, float y, float angle, QPointF center,
                         uint16_t opacity, QPointF flip = QPointF(1, 1));
    void DrawFrameScaleRotate(const TDibObject* dib, int frameIdx, float x, float y, float sx, float sy,
                              float angle, QPointF center, uint16_t opacity, QPointF flip = QPointF(1, 1));
    // Scaled about centerPos, which stays where it lies unscaled; mirrored
    // about the drawn rectangle's centre. Leaves the identity transform.
    void DrawScale(const TDibObject* dib, float x, float y, float sx, float sy, uint16_t opacity,
                   QPointF centerPos, QPointF flip = QPointF(1, 1));
    // Sheared about orgPt (image pixels) by shearAngle (degrees: width =
    // horizontal, height = vertical), one row or column strip at a time under
    // the identity transform.
    void DrawSkew(const TDibObject* dib, QPointF pt, QPointF orgPt, QSizeF shearAngle, uint16_t opacity);
    // The same strips of a plain image under the transform the caller set,
    // which it keeps.
    void DrawSkewMultiply(const QImage& image, QPointF pt, QPointF orgPt, QSizeF shearAngle, uint16_t opacity);
    // Each column shifted down by its table entry (delta wraps around the
    // table, negative too), faded by the mask across the width; multiplied
    // onto the current transform. Rate is the opacity in percent.
    void DrawOnLineX(const TDibObject* dib, float x, float y, QPoint flip, PLinePoint lines, int delta, int rate,
                     const TGradientMask* mask);
    // Each row shifted right by its entry; replaces the transform.
    void DrawOnLineY(const TDibObject* dib, float x, float y, QPoint flip, PLinePoint lines, int delta, int rate);
    // Strips of the picture, sampled nearest, under the transform the caller
    // set, each at its own opacity: one operation where the bitmap records
    // and takes it, else strip by strip. Every source lies inside the
    // picture.
    void DrawPictureStrips(const TDibObject* dib, const TPictureStrips& strips);
    // A layer of that size (TImageRecorder::NewLayer) where the bitmap
    // records, else null: a picture drawn every frame is then drawn by the
    // replay, off this thread.
    std::unique_ptr<QImage> NewLayer(QSize size) const;
    // The strips of what was drawn on the layer, as DrawPictureStrips; false,
    // with nothing drawn, where the bitmap does not take them as they stand.
    bool DrawLayerStrips(QImage& layer, const TPictureStrips& strips);

private:
    TDGDibContext(QImage* bitmap, TCanvasQuality quality);
    // The painter when a scene is open, else nullptr.
    QPainter* Drawing() const;
    // src of image into dst under m; src is first clipped to the image, dst
    // following in proportion. Nothing when the clipped source is empty. A dst
    // of negative width or height mirrors the picture along that axis.
    void DrawImage(const QImage& image, const QRectF& src, const QRectF& dst, const QTransform& m, float opacity,
                   bool smooth);
    void DrawImage(const QImage& image, const QRectF& src, const QRectF& dst, float opacity, bool smooth);
    // The strips of a shear, recorded as one operation where the bitmap
    // records and takes it.
    void DrawStrips(const QImage& image, const TShear& shear, float opacity);
    void ReleaseCanvas();
    // The identity matrix; the canvas offset stays.
    static void ResetMatrix(QPainter& canvas);

    TCanvasQuality FQuality;
    QImage* FBitmap = nullptr;
    // FBitmap when it records pictures itself, else nullptr.
    TImageRecorder* FRecorder = nullptr;
    std::unique_ptr<QImage> FOwnBitmap;
    std::unique_ptr<QPainter> FCanvas;
    int FWidth = 0;
    int FHeight = 0;
    bool FInvalidData = false;
    int FSceneCount = 0;
};

}  // namespace kv
