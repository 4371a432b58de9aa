#pragma once

#include "graphics/draw/colors.h"
#include "graphics/draw/rect_drawing.h"
#include "scene/object/dg_obj_base.h"
#include "scene/object/object_capabilities.h"

#include <QBrush>
#include <QPen>
#include <cstdint>
#include <functional>
#include <memory>

namespace kv {

class TDGDibContext;
class TDibObject;
class TPropTextIo;

// A box: a rectangle of the object's size filled with Color, with an
// optional border and rounded corners, turned about its centre point or
// skewed. With UseAsBitmap it keeps a canvas of its own, of its size, that
// holds the box and whatever scripts draw on it with the scene's pen
// (lines, bars, ellipses, clearing, stamping other objects); that canvas is
// drawn every frame, scaled, flipped and turned, or skewed. A new size,
// colour or border draws the canvas anew, and pen drawings go with it.
//
// The pen shares the box's brushes: a new pen colour is the box's colour
// from then on. The program runs on a GPU canvas, so a border is stroked one
// pixel wide and a pen segment shorter than the pen is a turned square.
//
// Its settings live in the property text only; it holds no picture.
class TDGObjBackground final : public TDGObjBase, public TObjPen {
public:
    static constexpr uint8_t Kind = 0;
    // The own canvas is held to this many pixels a side.
    static constexpr int32_t MostCanvasSide = 4096;

    TDGObjBackground();
    explicit TDGObjBackground(TBlankObject blank);
    ~TDGObjBackground() override;

    void Create() override;
    // The settings, and a fresh canvas: pen drawings are not copied.
    void CopyFrom(const TDGObjBase& source) override;
    // The colours reach the brushes as their writers would take them.
    void SetPropFromText(QStringView key, QStringView value) override;
    void SetValue(uint16_t number, double value, const QString& text, TDGObjBase* obj) override;

    void BeforePlay() override;
    // A new size wipes the canvas and draws the box again.
    void AfterResize() override;
    void Action(TDGDibContext& context) override;
    void Draw(TDGDibContext& context) override;
    void UpdateLocalRect() override;
    // In the box, mapped back through its turn or skew.
    bool PtInObject(float x, float y) override;
    bool IsSolidAt(float x, float y) override;
    // The box as it is turned, scaled or sheared, with or without a picture.
    TRectF SolidArea() const override { return DrawnArea(); }

    // --- the scene's pen ---
    TObjPen* AsPen() override { return this; }
    void PenMoveTo(float x, float y) override;
    bool PenLineTo(float x, float y) override;
    bool PenBarTo(float x, float y) override;
    void PenEllipseTo(float x, float y) override;
    // Stamps another object onto the canvas; never itself or a group that holds it.
    void DrawObjectOn(TDGObjBase* obj, bool useLocal) override;
    void SetGraphAttr(TColor color, int16_t width) override;
    // The script command Clear: the canvas emptied, the box too.
    void ClearContents() override;

    // A scene point in the box's own coordinates, as the pen takes them.
    TPointF AbsolutePoint(float x, float y) const;
    // Where the pen commands would draw: the box's own coordinates.
    TPointF PressedPoint(float x, float y) const override { return AbsolutePoint(x, y); }
    TPointF GraphPos() const { return FGraphPos; }
    // The canvas's pixels; null without one.
    const QImage* CanvasImage() const;
    void SetUseBitmap(bool value);

protected:
    void KindProps(TPropTextIo& io) override;
    void KindPropChanged(uint16_t number) override;
    void OfferKindProps(TDataStringList& list) override;

private:
    // The canvas made when missing and sized to the box, then drawn anew.
    void Prepare();
    // The canvas cleared and the box drawn into it; pen drawings are lost.
    void Redraw();
    void DrawBox(QPainter& canvas, float x, float y);
    // Something drawn on the canvas: bracketed, and shown from the next frame.
    void PaintCanvas(const std::function<void(QPainter&)>& paint);
    // The pen's opacity 0 .. 1, the scene's.
    float PenOpacity() const;
    // The skew angle as drawn: stored values beyond the writer's bounds
    // shear no further than a script's may.
    float DrawnSkew() const;
    bool Transformed() const { return FSkew || !FUseBitmap; }
    void SetColor(TColor value);
    void SetBorderColor(TColor value);
    void SetBorderSize(int16_t value);
    // Opaque black fill, an opaque white stroke one pixel wide.
    void NewBrushes();
    void RebuildCorners();

    std::unique_ptr<TDGDibContext> FCanvas;
    // What is drawn of the canvas: its pixels shared, taken after each change.
    std::unique_ptr<TDibObject> FCanvasPicture;
    QBrush FFill;
    QPen FStroke;
    int32_t FRoundSize = 0;
    bool FLeftTop = false;
    bool FRightTop = false;
    bool FLeftBottom = false;
    bool FRightBottom = false;
    TCorners FCorners;
    bool FUseBitmap = false;
    TColor FColor = 0;
    int16_t FBorderSize = 0;
    TColor FBorderColor = 0;
    float FAngle = 0;
    float FScaleX = 0;
    float FScaleY = 0;
    bool FProportional = false;
    TPointF FCenterPos;
    bool FSkew = false;
    uint8_t FSkewOrient = 0;
    float FSkewDistance = 0;
    TPointF FGraphPos;
    bool FFillBox = false;
};

}  // namespace kv
