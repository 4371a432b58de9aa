// The exercise object in play: where a point falls, what it draws, and the
// pointer's presses, drags, taps and swipes.
#include "exercises/objects/base/dg_obj_exercise.h"

#include "canvas/dib_canvas.h"
#include "exercises/models/base/exercise_model.h"
#include "graphics/draw/dib_context.h"
#include "graphics/image/dib_object.h"
#include "objects/interactive/scrollbar/dg_obj_scrollbar.h"
#include "platform/rounding.h"
#include "scene/geometry/object_geometry.h"
#include "scene/object/mouse_gesture_info.h"
#include "scene/object/scene_services.h"

#include <QPainter>
#include <cmath>

namespace kv {

namespace {
// Keeps a picture of what the model draws and hands it, turned and sheared, to the drawing
// context. RefreshContent draws the model into its canvas and copies the result into FContentDib,
// which FDib borrows for Draw. Pointer positions pass through AbsolutePoint first, so drags move
// the model's origin in object units. A press sets FLeftDown and takes the capture, moves pan, and
// the release becomes a tap or a swipe that Action advances tick by tick.
constexpr double SwipeSlowing = 0.2;  // units per tick less each tick
constexpr double SwipeVelocityUnit = 100;
// As large as the model's canvas may be.
constexpr int32_t MaxPictureSide = 4096;
}  // namespace

// --- geometry ---

QPointF TDGObjExercise::AbsolutePoint(float x, float y) const
{
    const TPointF p = UnskewObjPointCentered(x, y, *this, FAngle, FSkew, FSkewOrient != 0, FSkewDistance);
    return QPointF(p.X, p.Y);
}

void TDGObjExercise::UpdateLocalRect()
{
    FLocalRect = GetSkewedObjRectCentered(*this, FAngle, FSkew, FSkewOrient != 0, FSkewDistance);
}

// The test runs on the straightened point, so a turned object is hit by its own shape and not by
// its bounding box. Left and top edges are inside, right and bottom are not: at width 100, x = 0
// hits and x = 100 misses.
bool TDGObjExercise::PtInObject(float x, float y)
{
    const QPointF p = AbsolutePoint(x, y);
    return p.x() >= 0 && p.y() >= 0 && p.x() < FWidth && p.y() < FHeight;
}

bool TDGObjExercise::IsSolidAt(float x, float y)
{
    // The point comes relative to the object's place, while PtInObject expects scene coordinates.
    return PtInObject(x + Fx, y + Fy);
}

// --- the picture ---

void TDGObjExercise::RecreateContentDib()
{
    // Without a size, or with a side above 4096, no picture is made and FDib ends up null, which
    // Draw takes as nothing to show.
    FContentDib.reset();
    if (FWidth > 0 && FHeight > 0 && FWidth <= MaxPictureSide && FHeight <= MaxPictureSide) {
        FContentDib = std::make_unique<TDibObject>();
        FContentDib->SetSize(FWidth, FHeight);
    }
    // FDib does not own the picture, so it must be set again whenever FContentDib is replaced, or
    // it would point at freed memory.
    FDib = FContentDib.get();
}

void TDGObjExercise::RefreshContent()
{
    TDibCanvas& canvas = FModel->DibCanvas();
    ApplyFont();
    if (!canvas.BeginScene())
        return;
    canvas.SetViewPort(0, 0);
    canvas.Clear();
    FModel->DrawControl(canvas);
    canvas.EndScene();
    // Hiding drops the picture, so it may have to be made anew here.
    if (!FContentDib)
        RecreateContentDib();
    const QImage* drawn = canvas.Bitmap();
    if (!FContentDib || !drawn)
        return;
    // A one-unit border stays clear, as the stored lessons were drawn.
    FContentDib->SetSize(FWidth, FHeight);
    FContentDib->Paint([&](QPainter& painter) {
        painter.setClipRect(QRectF(1, 1, FWidth - 2, FHeight - 2));
        painter.drawImage(QRectF(0, 0, FWidth, FHeight), *drawn);
    });
    FDib = FContentDib.get();
    if (FParent)
        FParent->SetNeedDrawNow();
}

void TDGObjExercise::DrawPlaceholder(const QString& text)
{
    if (!FContentDib)
        RecreateContentDib();
    if (!FContentDib)
        return;
    const QRectF bounds(0, 0, FWidth, FHeight);
    const QRectF label(0, 0, 150, 32);
    FContentDib->Paint([&](QPainter& painter) {
        // Source mode overwrites the old pixels with transparent ones; normal blending would leave
        // them showing.
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.fillRect(bounds, Qt::transparent);
        painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
        painter.setOpacity(0.2);
        painter.fillRect(bounds, Qt::white);
        painter.setOpacity(0.8);
        painter.fillRect(label, QColor::fromRgba(0xFF002080));
        painter.setOpacity(1);
        painter.setPen(Qt::white);
        painter.drawText(label, Qt::AlignCenter | Qt::TextSingleLine, text);
        painter.setOpacity(0.75);
        painter.setPen(QPen(Qt::black, 1));
        // The half-unit inset keeps the one-unit line inside the picture: at width 100 it is
        // centred on 0.5 and 99.5.
        painter.drawRect(bounds.adjusted(0.5, 0.5, -0.5, -0.5));
    });
    FDib = FContentDib.get();
    if (FParent)
        FParent->SetNeedDrawNow();
}

void TDGObjExercise::Draw(TDGDibContext& context)
{
    QPainter* painter = context.Canvas();
    if (!FEnabled || !FDib || FDib->IsEmpty() || !painter)
        return;
    const float w = float(FWidth), h = float(FHeight);
    // Qt applies the leftmost transform first: middle to the zero point, turn, then out to the
    // scene. For a 100 x 50 object at (10, 20) the middle (50, 25) goes to (0, 0) and lands on
    // (60, 45) at any angle.
    painter->setTransform(QTransform::fromTranslate(-w / 2, -h / 2) * QTransform().rotate(FAngle) *
                          QTransform::fromTranslate(Fx + w / 2, Fy + h / 2));
    if (FSkew) {
        const bool horizontal = FSkewOrient == 0;
        const QPointF about = horizontal ? QPointF(0, FHeight / 2) : QPointF(FWidth / 2, 0);
        const QSizeF shear = horizontal ? QSizeF(FSkewDistance, 0) : QSizeF(0, FSkewDistance);
        context.DrawSkewMultiply(FDib->Image(), QPointF(0, 0), about, shear, uint16_t(FTrans));
    } else {
        // This call takes a fraction, FTrans 40 becoming 0.4, while the skewed one gets the number
        // as it is.
        context.NormalDrawDib(FDib, QPointF(0, 0), QPointF(0, 0), QSizeF(w, h), float(FTrans) / 100);
    }
    // Objects drawn after it must not inherit its turn.
    painter->setTransform(QTransform());
}

// --- play ---

void TDGObjExercise::BeforePlay()
{
    TDGObjBase::BeforePlay();
    FInitialized = true;
    LinkScrollbar();
    // Font mode and visibility go to the model before AfterResize, which already draws it.
    FModel->SetUseDibFont(FUseDibFont);
    FModel->SetVisible(FEnabled);
    AfterResize();
    if (FEnabled)
        RefreshContent();
    FModel->UpdateScrollbar();
}

void TDGObjExercise::AfterResize()
{
    TDGObjBase::AfterResize();
    RecreateContentDib();
    if ((FWidth > MaxPictureSide || FHeight > MaxPictureSide) && FParent)
        FParent->Log(
            QStringLiteral("exercise %1 is %2 x %3 pixels, larger than its picture can be: it shows nothing")
                .arg(FName)
                .arg(FWidth)
                .arg(FHeight));
    // The model needs the new size before RefreshContent draws it.
    FModel->Resize(QRectF(0, 0, FWidth, FHeight));
    PlaceScrollbar();
    UpdateLocalRect();
    RefreshContent();
}

void TDGObjExercise::ChangeVisible(bool value)
{
    TDGObjBase::ChangeVisible(value);
    // The bar shows only beside content that scrolls: a holder's bar shared
    // by its exercises would otherwise stand beside pages that all fit.
    if (TDGObjScrollbar* bar = FScrollbar.Get())
        bar->ChangeVisible(value && FMaxScrolling > 0);
    if (!FParent)
        return;
    FModel->SetVisible(value);
    // A hidden exercise holds no picture until it is drawn again.
    if (!value) {
        FContentDib.reset();
        // FDib pointed into the picture just freed; null makes Draw skip the object.
        FDib = nullptr;
    }
}

void TDGObjExercise::Action(TDGDibContext&)
{
    if (FPathMoving) {
        const float oldX = Fx, oldY = Fy;
        StepPathMoving();
        if (Fx != oldX || Fy != oldY)
            PositionChanged(oldX, oldY, Fx, Fy);
    }
    if (FSwiping)
        SwipeStep();
}

void TDGObjExercise::VScroll(float dy)
{
    FModel->ChangeOrigin(RoundHalfEven(dy));
}

bool TDGObjExercise::WheelScroll(float x, float y, int32_t change)
{
    if (!PtInObject(x, y))
        return false;
    FModel->ChangeOrigin(change);
    return true;
}

// --- the pointer ---

bool TDGObjExercise::MouseDown(float x, float y)
{
    if (FIgnoreClick || !PtInObject(x, y))
        return false;
    StopSwipe();
    const QPointF p = AbsolutePoint(x, y);
    if (CanPan()) {
        FMouseX = float(p.x());
        FMouseY = float(p.y());
    }
    FLeftDown = true;
    if (FParent) {
        // MouseMove pans while this object holds the capture and does not test the bounds, so a
        // drag may run on outside them.
        FParent->SetCaptureMouseObj(this);
        FParent->SetFocus(this);
    }
    return true;
}

bool TDGObjExercise::MouseMove(float x, float y)
{
    if (FIgnoreClick || !FLeftDown || !CanPan() || !FParent || FParent->CaptureMouseObj() != this)
        return false;
    const QPointF p = AbsolutePoint(x, y);
    const QPointF origin = FModel->Origin();
    // The origin moves against the pointer so that the content follows it: going from y 80 to 70
    // adds 10. The new point is stored afterwards, or the next move would count this distance
    // again.
    FModel->SetOrigin(QPointF(origin.x() + (FMouseX - p.x()), origin.y() + (FMouseY - p.y())));
    FMouseX = float(p.x());
    FMouseY = float(p.y());
    return true;
}

bool TDGObjExercise::MouseUp(float x, float y, TMouseGestureInfo& gesture)
{
    const bool pressed = FLeftDown;
    FLeftDown = false;
    if (pressed) {
        const QPointF p = AbsolutePoint(x, y);
        // A tap wins over a swipe, and a vertical swipe over a horizontal one.
        if (gesture.JustTapped)
            Tapped(p);
        else if (gesture.SwipingY)
            StartVertSwipe(gesture.VelocityY);
        else if (gesture.SwipingX)
            StartHorzSwipe(gesture.VelocityX);
    }
    // A press the model took does not pan, yet the pointer was held for it
    // all the same; a finger's release is not followed by the scene's own.
    if (FParent && FParent->CaptureMouseObj() == this)
        FParent->SetCaptureMouseObj(nullptr);
    return pressed;
}

void TDGObjExercise::Tapped(QPointF p)
{
    // The release may lie outside the object even though the press did not.
    if (p.x() >= 0 && p.y() >= 0 && p.x() < FWidth && p.y() < FHeight)
        DoClickEvent();
}

// --- swipes ---

void TDGObjExercise::StartSwipe(double velocity, int orientation)
{
    // The sense is that of a drag: a negative velocity raises the origin. At -500 the direction is
    // 1 and the first step 5 units.
    FSwipeDirection = velocity < 0 ? 1 : -1;
    FSwipeDistance = std::abs(velocity) / SwipeVelocityUnit;
    FSwipeOrientation = orientation;
    FSwiping = true;
}

void TDGObjExercise::SwipeStep()
{
    const double step = FSwipeDistance * FSwipeDirection;
    const QPointF origin = FModel->Origin();
    if (FSwipeOrientation == 1)
        FModel->SetOrigin(QPointF(origin.x() + step, origin.y()));
    else
        FModel->SetOrigin(QPointF(origin.x(), origin.y() + step));
    // A swipe starting at 5 moves 5, 4.8, 4.6 and so on, about 65 units over some 25 ticks. It
    // ends at zero, before a negative step could send the content back.
    FSwipeDistance -= SwipeSlowing;
    if (FSwipeDistance <= 0)
        StopSwipe();
}

}  // namespace kv
