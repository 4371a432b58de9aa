/*
 * Plays a gesture's frames tick by tick. Action copies FCurrentIndex to FDrawingIndex before
 * advancing, so the last frame stays drawn after the gesture has run out. A new or restarted
 * gesture has no current frame, and Action returns false until Start or Return sets one. Return
 * turns the play backwards and sets FMustStop, which keeps Action from wrapping again at the first
 * frame.
 */
#include "objects/interactive/character/gesture.h"

#include "graphics/image/dib_object.h"

namespace kv {

TGesture::TGesture(TGestureRecord record, QString name, bool canReturn, bool permanent)
    : FFrames(std::move(record.Frames)), FImage(std::move(record.Strip)), FStyle(record.Style),
      FCanReturn(canReturn), FPrevGes(std::move(record.PrevGes)), FNextGes(std::move(record.NextGes)),
      FGestureName(std::move(name)), FPermanent(permanent)
{
}

TGesture::~TGesture() = default;

const TFrameObj* TGesture::Drawing() const
{
    return FDrawingIndex >= 0 && FDrawingIndex < FrameCount() ? &FFrames[size_t(FDrawingIndex)] : nullptr;
}

bool TGesture::Action(float scaleX, float scaleY, bool minimumSpeed)
{
    if (!HasCurrent())
        return false;
    FDrawingIndex = FCurrentIndex;
    FDx = 0;
    FDy = 0;
    TFrameObj& frame = FFrames[size_t(FCurrentIndex)];
    // minimumSpeed gives the frame up after one tick, whatever its FDuring.
    if (frame.Action() && !minimumSpeed)
        return true;
    // Playing backwards undoes the movement: an FDx of 4 at scale 0.5 gives 2 forward and -2
    // backward.
    const float sign = FOrientation < 1 ? -1.0f : 1.0f;
    FDx = sign * float(frame.FDx) * scaleX;
    FDy = sign * float(frame.FDy) * scaleY;
    FCurrentIndex += FOrientation;
    if (!HasCurrent() && (FStyle == StylePingPong || FStyle == StyleLoop) && !FMustStop) {
        ResetFrames();
        if (FStyle == StylePingPong) {
            // Each end frame shows twice in a row at a reversal.
            FOrientation = -FOrientation;
            FCurrentIndex = FOrientation > 0 ? 0 : FrameCount() - 1;
        } else {
            FCurrentIndex = 0;
        }
    }
    return HasCurrent();
}

void TGesture::Start()
{
    for (TFrameObj& f : FFrames)
        f.FCount = 0;
    FCurrentIndex = 0;
    FDrawingIndex = 0;
}

void TGesture::Restart()
{
    FOrientation = 1;
    FMustStop = false;
    FReturning = false;
    FDx = 0;
    FDy = 0;
    FEnableReposition = true;
    for (TFrameObj& f : FFrames)
        f.FCount = 0;
    FCurrentIndex = -1;
}

void TGesture::ResetFrames()
{
    for (TFrameObj& f : FFrames)
        f.FCount = 0;
    FEnableReposition = true;
}

void TGesture::Return()
{
    ResetFrames();
    // After running out forward, 3 frames leave the index at 3, which becomes 2. Without frames it
    // becomes -1 and the next Action returns false at once.
    if (!HasCurrent())
        FCurrentIndex = FrameCount() - 1;
    FOrientation = -1;
    FMustStop = true;
    FReturning = true;
}

}  // namespace kv
