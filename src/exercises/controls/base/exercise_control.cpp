/*
 * Keeps a widget and its model in step, and turns mouse events into movements of the model's
 * origin. The constructor hooks the model's events, the scroll bar and the timer to methods here;
 * the Qt mouse handlers pass on to the virtual MouseDown, MouseMove and MouseUp. A drag moves the
 * origin, and the part of it that the model did not take becomes the bounce offset. At release one
 * timer drives both the swipe and the spring-back: FSwiping and FBouncing tell SwipeStep which to
 * advance, and stopping the timer halts both.
 */
#include "exercises/controls/base/exercise_control.h"

#include "canvas/dib_canvas.h"
#include "exercises/models/base/exercise_model.h"
#include "graphics/input/gesture_recognizer.h"
#include "platform/rounding.h"

#include <QMouseEvent>
#include <QScrollBar>
#include <QTimer>
#include <algorithm>
#include <cmath>

namespace kv {

namespace {

constexpr int SwipeInterval = 2;
constexpr double SwipeSlowing = 0.2;  // units per tick less each tick
constexpr int MaxBounce = 80;

// Shows a fifth of the pulled distance, within 80 units each way: a pull of 50 gives 10, and one
// of 400 or more gives 80.
int BounceOf(double pulled)
{
    return std::clamp(RoundHalfEven(pulled / 5), -MaxBounce, MaxBounce);
}

}  // namespace

TExerciseControl::TExerciseControl(std::unique_ptr<TExerciseModel> model, QWidget* parent)
    : QWidget(parent), FModel(std::move(model)), FScrollbar(new QScrollBar(Qt::Vertical, this)),
      FSwipeTimer(new QTimer(this)), FGestures(&GestureRecognizer())
{
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
    FModel->OnRefreshEvent = [this](TExerciseModel&) { RefreshContent(); };
    FModel->OnScrollbarUpdate = [this](TExerciseModel&, int32_t max, int32_t pos, bool visible) {
        ScrollbarUpdate(max, pos, visible);
    };
    FModel->OnStopSwiping = [this](TExerciseModel&) { StopSwipe(); };
    FModel->OnOriginChanged = [this](TExerciseModel&) { OriginChanged(); };
    FModel->SetFont(FFont);
    FScrollbar->hide();
    FScrollbar->setMaximum(0);
    QObject::connect(FScrollbar, &QScrollBar::valueChanged, this, [this](int value) { ScrollbarChanged(value); });
    FSwipeTimer->setInterval(SwipeInterval);
    QObject::connect(FSwipeTimer, &QTimer::timeout, this, [this] { SwipeStep(); });
}

TExerciseControl::~TExerciseControl()
{
    // The model's events point here; none may come while it goes.
    FModel->OnRefreshEvent = nullptr;
    FModel->OnScrollbarUpdate = nullptr;
    FModel->OnStopSwiping = nullptr;
    FModel->OnOriginChanged = nullptr;
}

void TExerciseControl::SetFont(const TCanvasFont& font)
{
    FFont = font;
    FModel->SetFont(font);
}

void TExerciseControl::SetTextColor(TColor color)
{
    if (color == FTextColor)
        return;
    FTextColor = color;
    FModel->TextColor = color;
    RefreshContent();
}

void TExerciseControl::SetScrollbarSize(int value)
{
    value = std::clamp(value, 8, 32);
    if (value == FScrollSize)
        return;
    FScrollSize = value;
    PlaceScrollbar();
}

void TExerciseControl::SetScrollbarOrientation(Qt::Orientation orientation)
{
    FScrollbar->setOrientation(orientation);
    PlaceScrollbar();
}

void TExerciseControl::PlaceScrollbar()
{
    // Inside the model's frame, when it has one.
    const QPen& stroke = FModel->Stroke();
    const int inset = stroke.style() == Qt::NoPen ? 0 : RoundHalfEven(stroke.widthF());
    if (FScrollbar->orientation() == Qt::Vertical)
        FScrollbar->setGeometry(width() - inset - FScrollSize, inset, FScrollSize, height() - 2 * inset);
    else
        FScrollbar->setGeometry(0, height() - inset - FScrollSize, width() - inset, FScrollSize);
}

bool TExerciseControl::SwipeTimerActive() const
{
    return FSwipeTimer->isActive();
}

void TExerciseControl::ScrollbarChanged(int value)
{
    if (FDisableScrollbarEvent)
        return;
    if (FScrollbar->orientation() == Qt::Vertical)
        VertScrollChanged(value);
    else
        HorzScrollChanged(value);
}

void TExerciseControl::ScrollbarUpdate(int32_t max, int32_t pos, bool visible)
{
    // Kept even when the bar is hidden, because CanPan looks at this range and not at the bar.
    FScrollRange = max;
    // The model already stands where the bar is put.
    const bool quiet = FDisableScrollbarEvent;
    // Both setMaximum and setValue can emit valueChanged, which would send the position back to
    // the model as a scroll. The earlier flag is put back at the end, so a caller that had already
    // set it stays guarded.
    FDisableScrollbarEvent = true;
    if (visible) {
        // The maximum comes first, since the bar limits a value to its current range.
        FScrollbar->setMaximum(std::max(max, 0));
        FScrollbar->setValue(pos);
        FScrollbar->show();
    } else {
        FScrollbar->setMaximum(0);
        FScrollbar->hide();
    }
    FDisableScrollbarEvent = quiet;
}

void TExerciseControl::RefreshContent()
{
    TDibCanvas& canvas = FModel->DibCanvas();
    if (!FModel->Visible() || !canvas.BeginScene())
        return;
    canvas.SetViewPort(0, 0);
    canvas.Clear();
    FModel->DrawControl(canvas);
    canvas.EndScene();
    update();
}

void TExerciseControl::UpdateModelBounds()
{
    FModel->SetVisible(isVisible());
    FModel->Resize(QRectF(0, 0, width(), height()));
}

bool TExerciseControl::CanPan() const
{
    return FEnablePanning && FScrollRange > 0;
}

TShiftState TExerciseControl::ShiftOf(const QMouseEvent& event, bool doubleClick)
{
    // At a release Qt has already taken the button out of buttons(), so button() is added to keep
    // it in the shift state.
    return TShiftState{event.modifiers(), event.buttons() | event.button(), doubleClick};
}

void TExerciseControl::mousePressEvent(QMouseEvent* event)
{
    FDoubleClicked = false;
    MouseDown(event->button(), ShiftOf(*event, false), float(event->position().x()), float(event->position().y()));
}

void TExerciseControl::mouseDoubleClickEvent(QMouseEvent* event)
{
    FDoubleClicked = true;
    MouseDown(event->button(), ShiftOf(*event, true), float(event->position().x()), float(event->position().y()));
}

void TExerciseControl::mouseMoveEvent(QMouseEvent* event)
{
    MouseMove(ShiftOf(*event, false), float(event->position().x()), float(event->position().y()));
}

void TExerciseControl::mouseReleaseEvent(QMouseEvent* event)
{
    // Qt reports the end of a double click as a plain release; the flag left by the second press
    // marks it once, so MouseUp does not take it for a tap.
    const bool doubleClick = std::exchange(FDoubleClicked, false);
    MouseUp(event->button(), ShiftOf(*event, doubleClick), float(event->position().x()),
            float(event->position().y()));
}

void TExerciseControl::MouseDown(Qt::MouseButton button, TShiftState shift, float x, float y)
{
    if (shift.DoubleClick && button == Qt::RightButton)
        return;
    StopSwipe();
    if (shift.DoubleClick)
        return;
    Fx = x;
    Fy = y;
    FBouncingOrg = FModel->Origin();
    FGestures->MouseDown(x, y, [this](TGestureRecognizer*) { DoLongPressed(); });
    // Set for whichever button was pressed; it means that a press is being followed.
    FLeftDown = true;
}

void TExerciseControl::MouseMove(TShiftState, float x, float y)
{
    if (FSwipeTimer->isActive())
        return;
    FGestures->MouseMove(x, y);
    if (!FLeftDown)
        return;
    if (CanPan()) {
        // The origin moves against the pointer: a drag from y 100 to 90 adds 10 to it.
        const QPointF pulled(Fx - x, Fy - y);
        FModel->SetOrigin(FModel->Origin() + pulled);
        // FBouncingOrg adds up where the drag wanted the origin, regardless of where the model put
        // it.
        UpdateBouncing(FBouncingOrg + pulled);
    }
    Fx = x;
    Fy = y;
}

void TExerciseControl::UpdateBouncing(QPointF wanted)
{
    const QPointF o = FModel->Origin();
    FBouncingOrg = wanted;
    // The axis that does not bounce takes the rounded origin, leaving at most half a unit of
    // difference, which BounceOf turns into 0.
    if (FVerticalScroll)
        FBouncingOrg.setX(RoundHalfEven(o.x()));
    else
        FBouncingOrg.setY(RoundHalfEven(o.y()));
    if (FBouncingOrg.y() != o.y()) {
        // With the origin at 0 and -50 wanted, the offset is 10: the picture follows the pointer
        // at a fifth of its distance.
        FBouncingPos.setY(BounceOf(o.y() - FBouncingOrg.y()));
        update();
        OriginChanged();
    }
    if (FBouncingOrg.x() != o.x()) {
        FBouncingPos.setX(BounceOf(o.x() - FBouncingOrg.x()));
        update();
        OriginChanged();
    }
}

void TExerciseControl::MouseUp(Qt::MouseButton button, TShiftState shift, float x, float y)
{
    if (!FLeftDown)
        return;
    FLeftDown = false;
    FGestures->MouseUp(x, y);
    if (shift.DoubleClick)
        return;
    if (!FBouncingPos.isNull()) {
        const int p = FVerticalScroll ? FBouncingPos.y() : FBouncingPos.x();
        // A fifth of the offset per tick, towards zero: 10 gives -2 and passes through 8, 6, 4 and
        // 2 to 0.
        FBouncingDirection = p > 0 ? -p / 5.0f : std::abs(p) / 5.0f;
        FBouncing = true;
        FSwipeTimer->start();
    }
    if (FGestures->JustTapped() && button != Qt::RightButton) {
        DoMouseClicked(shift, x, y);
        return;
    }
    const bool swipeX = FGestures->SwipedX(), swipeY = FGestures->SwipedY();
    if ((swipeX || swipeY) && OnSwiping)
        OnSwiping(*this, x, y, swipeX, float(FGestures->VelocityX()), swipeY, float(FGestures->VelocityY()));
    // A swipe along both axes runs vertically only.
    if (swipeY)
        StartVertSwipe();
    else if (swipeX)
        StartHorzSwipe();
}

void TExerciseControl::DoMouseClicked(TShiftState shift, float x, float y)
{
    if (!shift.DoubleClick && OnMouseClicked)
        OnMouseClicked(this, x, y, shift);
}

void TExerciseControl::DoLongPressed()
{
    if (!OnLongPressed)
        return;
    // Cleared before the handlers run, so that the release still to come returns at once in
    // MouseUp.
    FLeftDown = false;
    LongPressed(Fx, Fy);
    OnLongPressed(*this);
}

void TExerciseControl::StartHorzSwipe()
{
    StartSwipe(FGestures->VelocityX(), 1);
}

void TExerciseControl::StartVertSwipe()
{
    StartSwipe(FGestures->VelocityY(), 2);
}

// A velocity of 500 gives a first step of 5 units; losing 0.2 each tick, the swipe covers about 65
// units in some 25 ticks. A negative velocity moves the origin forward, a positive one back.
void TExerciseControl::StartSwipe(double velocity, int orientation)
{
    FSwipeDirection = velocity < 0 ? 1 : -1;
    FSwipeDistance = std::fabs(velocity) / 100;
    FSwipeOrientation = orientation;
    if (!FBouncingPos.isNull())
        DropBounce();
    FSwipeTimer->start();
    FSwiping = true;
}

void TExerciseControl::DropBounce()
{
    FBouncingPos = QPoint();
    FBouncing = false;
    update();
    OriginChanged();
}

void TExerciseControl::StopSwipe()
{
    // The timer is shared, so a bounce under way halts too; its offset stays, and a later MouseUp
    // can start it again.
    FSwipeTimer->stop();
    FSwiping = false;
}

void TExerciseControl::StopBouncing()
{
    FBouncingPos = QPoint();
    FBouncing = false;
    FSwipeTimer->stop();
    OriginChanged();
}

void TExerciseControl::SwipeStep()
{
    if (FSwiping) {
        const double step = FSwipeDistance * FSwipeDirection;
        const QPointF o = FModel->Origin();
        FModel->SetOrigin(FSwipeOrientation == 1 ? QPointF(o.x() + step, o.y()) : QPointF(o.x(), o.y() + step));
        FSwipeDistance -= SwipeSlowing;
        if (FSwipeDistance <= 0)
            StopSwipe();
    }
    if (FBouncing) {
        int& offset = FVerticalScroll ? FBouncingPos.ry() : FBouncingPos.rx();
        offset = RoundHalfEven(offset + FBouncingDirection);
        if ((FBouncingDirection > 0 && offset >= 0) || (FBouncingDirection <= 0 && offset <= 0))
            StopBouncing();
        update();
    }
    if (FBouncingPos.isNull())
        FBouncing = false;
}

void TExerciseControl::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    PlaceScrollbar();
    // Both motions end before the model gets its new region, and the bounce offset is reset, since
    // it was measured against the old one.
    StopSwipe();
    StopBouncing();
    UpdateModelBounds();
}

void TExerciseControl::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    FModel->SetVisible(true);
}

void TExerciseControl::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    FModel->SetVisible(false);
}

}  // namespace kv
