#pragma once

#include "graphics/draw/colors.h"
#include "scene/images/dex_image.h"

#include <QImage>
#include <QMetaObject>
#include <QPointF>
#include <QPointer>
#include <QRectF>
#include <QTransform>
#include <QWidget>
#include <cstdint>
#include <functional>

namespace kv {

enum class TGrabHandle {
    None,
    LeftTop,
    RightTop,
    LeftBottom,
    RightBottom,
    MiddleLeft,
    MiddleTop,
    MiddleRight,
    MiddleBottom
};
enum TSkewOrientation { skewHorizontal, skewVertical };
// Vertical moves keep X, Horizontal moves keep Y.
enum class TSelectionConstrain { Anywhere, Vertical, Horizontal };

// A handle the user drags to move it or, by eight grips on its frame, to
// resize it: the text-selection handles of the document view and of the font
// text edit. It shows one frame of a picture list, a bitmap, or a dashed
// frame, and can draw and take input through a horizontal or vertical skew.
//
// The selection is a rectangle in the parent's coordinates (BoundsRect); the
// widget itself is larger by the grips that stick out of it. "Local"
// coordinates have their origin at the selection's top-left corner.
class TSelectionControl : public QWidget {
public:
    explicit TSelectionControl(QWidget* parent = nullptr);

    // After a drag ends, unless the start of the move was refused.
    std::function<void(TSelectionControl& sender)> OnChange;
    // After every step of a move or resize.
    std::function<void(TSelectionControl& sender)> OnTrack;
    // Before a move starts, with the press in the parent's coordinates; the
    // handler clears continueMove to drop the press.
    std::function<void(TSelectionControl& sender, float x, float y, bool& continueMove)> OnStartMoving;

    const QRectF& BoundsRect() const { return FBounds; }
    void SetBoundsRect(const QRectF& rect);

    TDEXImage* Picture() const { return FPicture; }
    // Takes the picture's size; the control is told when the list goes.
    void SetPicture(TDEXImage* picture);
    int32_t FrameIndex() const { return FPictureIndex; }
    void SetFrameIndex(int32_t index);
    // Shown without a picture; takes its size in device-independent pixels.
    const QImage& Bitmap() const { return FBitmap; }
    void SetBitmap(const QImage& bitmap);

    TAlphaColor Color() const { return FColor; }
    void SetColor(TAlphaColor color);
    TAlphaColor LineColor() const { return FLineColor; }
    void SetLineColor(TAlphaColor color);
    TAlphaColor SelColor() const { return FSelColor; }
    void SetSelColor(TAlphaColor color) { FSelColor = color; }
    bool HideSelection() const { return FHideSelection; }
    void SetHideSelection(bool value);
    bool CanResize() const { return FCanResize; }
    void SetCanResize(bool value);
    bool Proportional() const { return FProportional; }
    void SetProportional(bool value) { FProportional = value; }
    bool DisableMoving() const { return FDisableMoving; }
    void SetDisableMoving(bool value) { FDisableMoving = value; }
    TSelectionConstrain Constraint() const { return FConstraint; }
    void SetConstraint(TSelectionConstrain value) { FConstraint = value; }
    // At least 1.
    int32_t MinSize() const { return FMinSize; }
    void SetMinSize(int32_t value) { FMinSize = value > 0 ? value : 1; }
    // Half the side of a grip square, 1..20.
    float GripSize() const { return FGripSize; }
    void SetGripSize(float value);
    bool ParentBounds() const { return FParentBounds; }
    void SetParentBounds(bool value) { FParentBounds = value; }
    bool UseCustomBounds() const { return FUseCustomBounds; }
    void SetUseCustomBounds(bool value) { FUseCustomBounds = value; }
    // In the parent's coordinates.
    const QRectF& CustomBounds() const { return FCustomBounds; }
    void SetCustomBounds(const QRectF& rect) { FCustomBounds = rect; }

    bool Skew() const { return FSkew; }
    void SetSkew(bool value);
    TSkewOrientation SkewOrientation() const { return FSkewOrient; }
    void SetSkewOrientation(TSkewOrientation value);
    // Degrees.
    float SkewDistance() const { return FSkewDistance; }
    void SetSkewDistance(float value);

    TGrabHandle HotHandle() const { return FHotHandle; }
    // Inside the selection or a grip, for a point in skewed local coordinates.
    bool PointInObjectLocal(float x, float y) const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    // The shear of the skew at `degrees`, about the selection's centre; the
    // identity while skewing is off.
    QTransform Shear(double degrees) const;
    // A widget position in unskewed local coordinates.
    QPointF Unskewed(QPointF widgetPos) const;
    QRectF GripRect(TGrabHandle handle) const;
    TGrabHandle GripAt(QPointF p) const;
    // The area a move stays in; empty when there is none.
    QRectF BoundsArea() const;
    void MoveBy(QPointF offset);
    void ResizeTo(QPointF p);
    // Lays the widget around the selection and its grips.
    void Place();
    void Repaint(bool changed);

    QRectF FBounds;
    // Where local (0, 0) lies in the widget.
    QPointF FOrigin;
    QImage FBitmap;
    QPointer<TDEXImage> FPicture;
    QMetaObject::Connection FPictureGone;
    int32_t FPictureIndex = 0;
    bool FParentBounds = true;
    bool FUseCustomBounds = false;
    QRectF FCustomBounds;
    bool FHideSelection = false;
    int32_t FMinSize = 15;
    bool FProportional = false;
    float FGripSize = 3;
    float FRatio = 1;
    TGrabHandle FActiveHandle = TGrabHandle::None;
    TGrabHandle FHotHandle = TGrabHandle::None;
    QPointF FDownPos;
    bool FPressed = false;
    bool FCanResize = true;
    TAlphaColor FLineColor = 0xFF1072C5;
    bool FDisableChangeEvent = false;
    TAlphaColor FColor = 0xFFFFFFFF;
    TAlphaColor FSelColor = 0xFFFF0000;
    bool FSkew = false;
    TSkewOrientation FSkewOrient = skewHorizontal;
    float FSkewDistance = 0;
    bool FDisableMoving = false;
    TSelectionConstrain FConstraint = TSelectionConstrain::Anywhere;
};

}  // namespace kv
