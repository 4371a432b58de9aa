#pragma once

#include "canvas/canvas_font.h"
#include "graphics/draw/colors.h"
#include "graphics/input/input_events.h"

#include <QPoint>
#include <QPointF>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <memory>

class QScrollBar;
class QTimer;

namespace kv {

class TExerciseModel;
class TGestureRecognizer;

// A window control that hosts one exercise model outside the scenes: the
// model's region follows the control's size and its visibility the
// control's, its canvas is redrawn on its requests, and pointer input
// becomes panning, swipes that slow down, taps, long presses and a spring
// back (bounce) when the pupil drags past the end of the scroll range. It
// paints nothing itself: a descendant paints the canvas, shifted by
// BouncingPos().
//
// The descendant makes the model and hands it in, as a constructor cannot
// ask a descendant for it. Positions reach the model as they arrive here;
// a descendant that scales its picture converts them first.
class TExerciseControl : public QWidget {
public:
    ~TExerciseControl() override;

    TExerciseModel& Model() const { return *FModel; }
    // Handed to the model's canvas.
    const TCanvasFont& Font() const { return FFont; }
    void SetFont(const TCanvasFont& font);
    TColor TextColor() const { return FTextColor; }
    void SetTextColor(TColor color);
    bool EnablePanning() const { return FEnablePanning; }
    void SetEnablePanning(bool value) { FEnablePanning = value; }
    int ScrollbarSize() const { return FScrollSize; }
    // Kept within 8 to 32 pixels.
    void SetScrollbarSize(int value);
    QScrollBar& Scrollbar() const { return *FScrollbar; }
    int32_t ScrollRange() const { return FScrollRange; }
    // The spring-back offset in units, at most 80 each way.
    QPoint BouncingPos() const { return FBouncingPos; }
    bool Swiping() const { return FSwiping; }
    bool Bouncing() const { return FBouncing; }
    // The swipe and bounce timer (2 ms) runs.
    bool SwipeTimerActive() const;
    // Tests give their own recogniser on their own clock; by default the
    // program's one.
    void SetGestures(TGestureRecognizer& gestures) { FGestures = &gestures; }

    // A tap (not of the right button, not a double click) at (x, y).
    TExtendedClickedEvent OnMouseClicked;
    // A long press; with a handler the press ends there (no pan, tap or swipe).
    std::function<void(TExerciseControl&)> OnLongPressed;
    // A fast swipe at release: which axes and their velocities (units/s).
    std::function<void(TExerciseControl&, float x, float y, bool swipeX, float velocityX, bool swipeY,
                       float velocityY)>
        OnSwiping;

    // One tick of the swipe timer: the swipe moves the origin on, the
    // bounce springs back. Public so that tests tick without waiting.
    virtual void SwipeStep();
    // Draws the model's canvas again and repaints.
    virtual void RefreshContent();

protected:
    TExerciseControl(std::unique_ptr<TExerciseModel> model, QWidget* parent);

    // Input in the control's units (a descendant converts before calling).
    virtual void MouseDown(Qt::MouseButton button, TShiftState shift, float x, float y);
    virtual void MouseMove(TShiftState shift, float x, float y);
    virtual void MouseUp(Qt::MouseButton button, TShiftState shift, float x, float y);

    // The model's region and visibility from the control's.
    virtual void UpdateModelBounds();
    virtual bool CanPan() const;
    virtual void LongPressed(float, float) {}
    virtual void StartHorzSwipe();
    virtual void StartVertSwipe();
    virtual void StopSwipe();
    virtual void DoMouseClicked(TShiftState shift, float x, float y);
    virtual void ScrollbarUpdate(int32_t max, int32_t pos, bool visible);
    virtual void HorzScrollChanged(int) {}
    virtual void VertScrollChanged(int) {}
    virtual void OriginChanged() {}
    void StopBouncing();
    // The scroll bar along the bottom (horizontal) or the right edge.
    void SetScrollbarOrientation(Qt::Orientation orientation);
    TGestureRecognizer& Gestures() const { return *FGestures; }
    // The axis along which the control bounces.
    bool FVerticalScroll = true;
    // Set while a descendant moves the scroll bar itself.
    bool FDisableScrollbarEvent = false;

    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void ScrollbarChanged(int value);
    void PlaceScrollbar();
    void StartSwipe(double velocity, int orientation);
    void DropBounce();
    void UpdateBouncing(QPointF wanted);
    void DoLongPressed();
    static TShiftState ShiftOf(const QMouseEvent& event, bool doubleClick);

    std::unique_ptr<TExerciseModel> FModel;
    int FScrollSize = 10;
    TCanvasFont FFont;
    TColor FTextColor = 0;
    QScrollBar* FScrollbar;
    QTimer* FSwipeTimer;
    TGestureRecognizer* FGestures;
    int32_t FScrollRange = 0;
    bool FLeftDown = false;
    // The second press of a double click and the release after it.
    bool FDoubleClicked = false;
    bool FEnablePanning = true;
    float Fx = 0;
    float Fy = 0;
    double FSwipeDistance = 0;
    int FSwipeDirection = 1;
    int FSwipeOrientation = 1;  // 1 horizontal, 2 vertical
    bool FSwiping = false;
    QPointF FBouncingOrg;
    QPoint FBouncingPos;
    float FBouncingDirection = 1;
    bool FBouncing = false;
};

}  // namespace kv
