// The label at play: start, turning, rocking, drifting and bouncing, hit
// tests through its turn and shear, pressing and the hover colour.

#include "objects/interactive/label/dg_obj_label.h"

#include "scene/geometry/object_geometry.h"
#include "scene/object/scene_services.h"

namespace kv {

void TDGObjLabel::BeforePlay()
{
    TDGObjBase::BeforePlay();
    PrepareTextImage();
    // An earlier search, even a failed one, is dropped so that this one sees the scene as it is at
    // the start of play. AfterResize then renders with the result.
    ForgetFontObject();
    FindFontObject();
    AfterResize();
}

void TDGObjLabel::AfterResize()
{
    PrepareTextImage();
    // Changed fits the size to the text before rendering; without auto size the new size is kept
    // and only the text is drawn again.
    if (FAutoSize)
        Changed();
    else
        RenderText();
}

void TDGObjLabel::DibFontChanged()
{
    ForgetFontObject();
    // Found before Changed, so that auto size measures in the new font.
    EnsureFont();
    Changed();
}

void TDGObjLabel::ChangeParent(TDGSceneServices* scene)
{
    TDGObjBase::ChangeParent(scene);
    ForgetFontObject();
}

void TDGObjLabel::Action(TDGDibContext&)
{
    if (!FEnabled || !FActive)
        return;
    if (FDelta != 0) {
        // Rocking needs a minimum below the maximum; otherwise the label goes over to turning full
        // circle.
        if (FRocking && FMinAngle >= FMaxAngle)
            FRocking = false;
        FAngle += FDelta;
        if (!FRocking) {
            // With FDelta 5, an angle of 355 stays and the next step, 360, starts again at 0.
            if (FAngle > 360 - FDelta || FAngle < -(360 - FDelta))
                FAngle = 0;
        } else if ((FDelta > 0 && FAngle >= FMaxAngle) || (FDelta < 0 && FAngle <= FMinAngle)) {
            // The overshoot is kept: with a maximum of 5 and steps of 2, the angle goes 4, 6, 4.
            // Testing the direction as well prevents a second reversal on the way back.
            FDelta = -FDelta;
        }
    }
    // Skips the label's own movement for one frame; the turn above has already been made.
    if (FParentSetPos) {
        FParentSetPos = false;
        return;
    }
    const float oldX = Fx, oldY = Fy;
    if (FPathMoving) {
        StepPathMoving();
    } else if (FDx != 0 || FDy != 0) {
        TDGObjBase* other = nullptr;
        TCollideEdges edges;
        // Asked before the step is added, with the step the label is about to take.
        if (FCollide)
            edges = Collide(FDx, FDy, other);
        Fx += FDx;
        Fy += FDy;
        // The region counts only when no object was hit, and then other stays null. It is compared
        // with the label's position, and the vertical edges are added to a horizontal one, so a
        // corner reverses both directions.
        if (!edges) {
            if (Fx < FRegion.Left)
                edges = ceLeft;
            if (Fx > FRegion.Right)
                edges = ceRight;
            if (Fy < FRegion.Top)
                edges |= ceTop;
            if (Fy > FRegion.Bottom)
                edges |= ceBottom;
        }
        if (edges)
            CollideAction(other, edges);
    }
    if (Fx != oldX || Fy != oldY)
        PositionChanged(oldX, oldY, Fx, Fy);
}

void TDGObjLabel::CollideAction(TDGObjBase* other, TCollideEdges edges)
{
    // A hit from the side also reverses the turn; one from above or below leaves it.
    if (edges.testAnyFlags(ceLeft | ceRight)) {
        FDx = -FDx;
        FDelta = -FDelta;
    }
    if (edges.testAnyFlags(ceTop | ceBottom))
        FDy = -FDy;
    FHasCollided = true;
    TDGObjBase::CollideAction(other, edges);
}

void TDGObjLabel::ChangePosition(TPointF delta)
{
    TDGObjBase::ChangePosition(delta);
    // The region travels along: moved by 10, a range from 0 to 640 becomes 10 to 650.
    if (!FLocked)
        FRegion = FRegion.Moved(delta.X, delta.Y);
}

void TDGObjLabel::UpdateLocalRect()
{
    // These transform arguments must match those in AbsolutePoint, or the box and the hit test
    // would disagree.
    FLocalRect = GetScaleSkewedObjRect(*this, FAngle, {FScaleX, FScaleY}, FSkew, FSkewOrient != 0,
                                       FSkew ? FSkewDistance : 0, {0.5f, 0.5f});
}

TPointF TDGObjLabel::AbsolutePoint(float x, float y) const
{
    return UnscaleSkewObjPoint(x, y, *this, FAngle, {FScaleX, FScaleY}, FSkew, FSkewOrient != 0,
                               FSkew ? FSkewDistance : 0, {0.5f, 0.5f});
}

bool TDGObjLabel::IsSolidAt(float x, float y)
{
    return PtInObject(x + Fx, y + Fy);
}

bool TDGObjLabel::PtInObject(float x, float y)
{
    // The point is turned back into label coordinates, so the region can stay an upright
    // rectangle.
    const TPointF p = AbsolutePoint(x, y);
    return FSensRegion.Contains(p.X, p.Y);
}

void TDGObjLabel::ChangeVisible(bool value)
{
    // Worked out before the base call, from FEnabled as it was.
    const bool shown = value && !FEnabled;
    TDGObjBase::ChangeVisible(value);
    SetMouseIn(false);
    if (shown)
        RenderText();
}

void TDGObjLabel::ChangeSensitive(bool value)
{
    TDGObjBase::ChangeSensitive(value);
    if (!FSensitive && FCurrentColor != FFontColor) {
        FCurrentColor = FFontColor;
        RenderText();
    }
}

void TDGObjLabel::ChangeIgnoreClick(bool value)
{
    TDGObjBase::ChangeIgnoreClick(value);
    if (FSensitive) {
        FCurrentColor = FFontColor;
        RenderText();
    }
}

bool TDGObjLabel::MouseDown(float x, float y)
{
    const bool taken = TDGObjBase::MouseDown(x, y);
    if (taken && FAutoScale != 1)
        SetScaleX(FAutoScale);
    return taken;
}

bool TDGObjLabel::MouseUp(float x, float y, TMouseGestureInfo& gesture)
{
    const bool taken = TDGObjBase::MouseUp(x, y, gesture);
    // Runs whether or not the release was taken, so a press can't leave the label scaled.
    if (FAutoScale != 1)
        SetScaleX(1);
    return taken;
}

void TDGObjLabel::SetMouseIn(bool value)
{
    // Compared before the base call takes over the new state. A colour doesn't alter the text's
    // size, so rendering is enough.
    if (FSensitive && value != FMouseIn) {
        FCurrentColor = value ? FSelColor : FFontColor;
        RenderText();
    }
    TDGObjBase::SetMouseIn(value);
}

}  // namespace kv
