#include "scene/movement/self_motion.h"

#include "graphics/geometry/geometry_routines.h"
#include "platform/rounding.h"
#include "scene/object/dg_obj_base.h"
#include "scene/object/property_names.h"
#include "scene/object/scene_services.h"
#include "scene/path/path_limits.h"
#include "scene/path/path_object.h"

#include <QRandomGenerator>
#include <algorithm>

namespace kv {
namespace {

// A turn towards a MoveTo target takes this many ticks.
constexpr int32_t TurnTicks = 5;

// A number in [0, 1) from the scene's source.
double Chance(TDGSceneServices& scene)
{
    return scene.RandomSource().generateDouble();
}

// Negating works because a flip is held as 1 or -1: 1 turns to -1 and -1 back to 1.
void MirrorX(TDGObjBase& obj)
{
    obj.ChangeFlipX(-obj.FlipX());
}

void MirrorY(TDGObjBase& obj)
{
    obj.ChangeFlipY(-obj.FlipY());
}

}  // namespace

bool TSelfMotion::Turn(float& angle)
{
    if (FAutoRotateCount <= 0)
        return false;
    angle += FAutoRotateDelta;
    --FAutoRotateCount;
    return true;
}

void TSelfMotion::Step(TMotionBody& body)
{
    TDGObjBase& obj = body.Moved();
    // The base's path motion has to come first, since both kinds of path step the same path
    // object. Turn is not consulted here; whoever runs the tick chooses between turning and
    // stepping.
    if (obj.PathMoving())
        obj.StepPathMoving();
    else if (FAutoMoving)
        AutoMoveStep(body);
    else
        DriftStep(body);
}

// --- drift ---

void TSelfMotion::DriftStep(TMotionBody& body)
{
    if (FDx == 0 && FDy == 0)
        return;
    TDGObjBase& obj = body.Moved();
    TDGObjBase* other = nullptr;
    // Asked before the position changes, because the test takes the step still to come as its
    // argument.
    TCollideEdges edges = body.DriftCollision(FDx, FDy, other);
    obj.Fx += FDx;
    obj.Fy += FDy;
    if (!edges) {
        // The plain rectangle at the new place, in double so that a stored
        // size cannot overflow the sum.
        const double x = obj.Fx, y = obj.Fy;
        // An edge counts only while the drift heads for it, so an object already outside and on
        // its way back in is not caught again. With Right at 200, a width of 50 and FDx of 4, the
        // step from 146 to 150 touches the right edge.
        if (FRegion.Left >= x && FDx < 0)
            edges = ceLeft;
        if (x + obj.Width() >= FRegion.Right && FDx > 0)
            edges = ceRight;
        if (FRegion.Top >= y && FDy < 0)
            edges |= ceTop;
        if (y + obj.Height() >= FRegion.Bottom && FDy > 0)
            edges |= ceBottom;
    }
    if (edges)
        obj.CollideAction(other, edges);
    // Comes after CollideAction so that the rectangle also takes in any place the reaction moved
    // the object to.
    obj.UpdateLocalRect();
}

// --- paths ---

float TSelfMotion::MakePath(TMotionBody& body, float x, float y)
{
    TDGObjBase& obj = body.Moved();
    const TPointF origin = body.ScrollOrigin();
    const float fromX = obj.Fx - origin.X, fromY = obj.Fy - origin.Y;
    FStep = std::max(FStep, 1);
    TDGPathObject& path = body.MotionPath();
    if (FTurbulent)
        path.CreateSineLine(fromX, fromY, x, y, FAmplifier, FFreq, FStep);
    else
        path.CreateLinear(RoundHalfEven(fromX), RoundHalfEven(fromY), RoundHalfEven(x), RoundHalfEven(y), FStep);
    return float(GetLineAngle(fromX, fromY, x, y));
}

void TSelfMotion::MoveTo(TMotionBody& body, float x, float y)
{
    body.StopPathMover();
    const float direction = MakePath(body, x, y);
    TDGPathObject& path = body.MotionPath();
    // Drops what is left of an earlier turn, even when the new move does not turn at all.
    FAutoRotateCount = 0;
    if (FAutoRotate) {
        path.SetAngle(direction);
        // The plain difference: a turn from 350 to 10 degrees goes the long way round.
        const float angle = body.MotionAngle();
        if (direction != angle) {
            FAutoRotateCount = TurnTicks;
            // From 350 to 10 degrees this is -68 a tick, which gives 282, 214, 146, 78 and 10.
            FAutoRotateDelta = (direction - angle) / float(TurnTicks);
        }
    }
    path.SetIndex(0);
    // A line too long to sample gives no path, and nothing to follow.
    FAutoMoving = path.MaxPoint() > 0;
}

void TSelfMotion::AutoMoveStep(TMotionBody& body)
{
    TDGObjBase& obj = body.Moved();
    TDGPathObject& path = body.MotionPath();
    const int count = path.MaxPoint();
    // An empty path ends the movement quietly, with neither a move event nor a new target.
    if (count == 0) {
        FAutoMoving = false;
        return;
    }
    const TPointF origin = body.ScrollOrigin();
    // The index is advanced before the point is read. A path of five points visits 1, 2, 3 and 4,
    // and the fifth tick stays on point 4 and ends the movement.
    const bool last = path.Index() >= count - 1;
    path.SetIndex(last ? count - 1 : path.Index() + 1);
    const TPointF point = path.CurrentPoint();
    obj.Fx = point.X + origin.X;
    obj.Fy = point.Y + origin.Y;
    if (last) {
        // Must be cleared before Wander, which may lay a new path and set it again; clearing it
        // afterwards would stop that path at once.
        FAutoMoving = false;
        if (FAutoMove)
            body.Wander();
        else
            obj.DoMoveEvent(0, 0, true);
    }
    obj.UpdateLocalRect();
}

bool TSelfMotion::RandomTarget(TMotionBody& body, TPointF& target)
{
    TDGSceneServices* scene = body.Moved().Parent();
    if (!scene)
        return false;
    const TPointF origin = body.ScrollOrigin();
    // Two declarations in a row fix the order of the draws; as two arguments of one call they
    // could be drawn in either order.
    const double rx = Chance(*scene), ry = Chance(*scene);
    target = {float(FRegion.Left + rx * FRegion.Width() - origin.X),
              float(FRegion.Top + ry * FRegion.Height() - origin.Y)};
    return true;
}

// --- collisions ---

bool TSelfMotion::Collided(TMotionBody& body, TDGObjBase* other, TCollideEdges edges)
{
    TDGObjBase& obj = body.Moved();
    // Set before the event runs. The handler may hide, deactivate or stop the object, so whether
    // it still moves is asked only afterwards.
    body.SetHasCollided(true);
    obj.DoCollideEvent(other, edges);
    if (obj.Enabled() && obj.Active() && GetMoving(obj))
        return true;
    body.SetHasCollided(false);
    obj.UpdateLocalRect();
    return false;
}

void TSelfMotion::BounceDrift(TMotionBody& body, TCollideEdges edges)
{
    TDGObjBase& obj = body.Moved();
    if (edges & (ceLeft | ceRight)) {
        // Turned first, then added, which takes back the step DriftStep made: at 150 with FDx of
        // 4, the drift becomes -4 and the object returns to 146.
        FDx = -FDx;
        obj.Fx += FDx;
        if (FFlip && FEnableFlipX)
            MirrorX(obj);
    }
    if (edges & (ceTop | ceBottom)) {
        FDy = -FDy;
        obj.Fy += FDy;
        if (FFlip && FEnableFlipY)
            MirrorY(obj);
    }
    obj.UpdateLocalRect();
}

void TSelfMotion::BounceAutoMove(TMotionBody& body, TDGObjBase* other, TCollideEdges edges)
{
    TDGObjBase& obj = body.Moved();
    TDGSceneServices* scene = obj.Parent();
    if (!scene)
        return;
    // Both axes are drawn even if an edge below draws one anew. Leaving out the unused draw would
    // shift the later numbers of the scene's source.
    double x = FRegion.Left + Chance(*scene) * FRegion.Width();
    double y = FRegion.Top + Chance(*scene) * FRegion.Height();
    if (edges & ceLeft) {
        // Placed flush against the far side of the object hit, then aimed between there and the
        // region's edge. An object at 100 and 40 wide puts this one at 140; with Right at 400 and
        // a chance of 0.5 the target is 270.
        if (other)
            obj.Fx = float(double(other->Fx) + other->Width());
        x = obj.Fx + Chance(*scene) * (double(FRegion.Right) - obj.Fx);
    }
    if (edges & ceRight) {
        if (other)
            obj.Fx = float(double(other->Fx) - obj.Width());
        x = FRegion.Left + Chance(*scene) * (double(obj.Fx) - FRegion.Left);
    }
    if (edges & ceTop) {
        if (other)
            obj.Fy = float(double(other->Fy) + other->Height());
        y = obj.Fy + Chance(*scene) * (double(FRegion.Bottom) - obj.Fy);
    }
    if (edges & ceBottom) {
        if (other)
            obj.Fy = float(double(other->Fy) - obj.Height());
        y = FRegion.Top + Chance(*scene) * (double(obj.Fy) - FRegion.Top);
    }
    const TPointF origin = body.ScrollOrigin();
    MoveTo(body, float(x - origin.X), float(y - origin.Y));
}

// --- switches ---

bool TSelfMotion::GetMoving(const TDGObjBase& obj) const
{
    if (!obj.Enabled() || !obj.Active())
        return false;
    // Without FAutoMove only the drift counts, so a single MoveTo under way does not show as
    // moving.
    return FAutoMove ? FAutoMoving : FDx != 0 || FDy != 0;
}

void TSelfMotion::SetMoving(TMotionBody& body, bool value)
{
    if (value == GetMoving(body.Moved()))
        return;
    if (!FAutoMove) {
        if (!value)
            FDx = FDy = 0;
        return;
    }
    if (!value) {
        FAutoMoving = false;
        return;
    }
    const TDGPathObject& path = body.MotionPath();
    // Stopping keeps the index, so a wanderer resumes where it held. A finished path still has its
    // index on the last point and passes this test too; the next tick then ends it and wanders on.
    if (path.MaxPoint() > 0 && path.Index() < path.MaxPoint())
        FAutoMoving = true;
    else
        body.Wander();
}

void TSelfMotion::SetAutoMove(bool value)
{
    if (value == FAutoMove)
        return;
    // Switching on only stores the flag; the first target comes from SetMoving or Wander.
    FAutoMove = value;
    if (!value)
        FAutoMoving = false;
}

void TSelfMotion::Shift(TPointF delta)
{
    // A laid path needs no shift, because its points do not contain the scroll.
    FRegion = FRegion.Moved(delta.X, delta.Y);
}

// --- script properties ---

bool TSelfMotion::SetValue(TMotionBody& body, uint16_t number, double value)
{
    const bool on = value != 0;
    // Wandering and Moving go through their setters because they change the run state as well.
    // Moving depends on FAutoMove, so a script has to switch wandering on before it starts the
    // object. The region's edges are stored one at a time and not compared with each other.
    switch (number) {
    case pnDX: FDx = float(value); break;
    case pnDY: FDy = float(value); break;
    case pnRegionLeft: FRegion.Left = float(value); break;
    case pnRegionTop: FRegion.Top = float(value); break;
    case pnRegionRight: FRegion.Right = float(value); break;
    case pnRegionBottom: FRegion.Bottom = float(value); break;
    case pnFlip: FFlip = on; break;
    case pnEnableFlipX: FEnableFlipX = on; break;
    case pnEnableFlipY: FEnableFlipY = on; break;
    case pnTurbulence: FTurbulent = on; break;
    case pnStep: FStep = PathStep(RoundHalfEven(value)); break;
    case pnAutoMove: SetAutoMove(on); break;
    case pnAutoRotate: FAutoRotate = on; break;
    case pnFrequency: FFreq = WaveFrequency(float(value)); break;
    case pnAmplify: FAmplifier = WaveAmplitude(float(value)); break;
    case pnMoving: SetMoving(body, on); break;
    default: return false;
    }
    return true;
}

// Switches come back as 0 or 1, and value is left untouched when the number is not one of these.
bool TSelfMotion::GetValue(const TDGObjBase& obj, uint16_t number, double& value) const
{
    switch (number) {
    case pnDX: value = FDx; break;
    case pnDY: value = FDy; break;
    case pnRegionLeft: value = FRegion.Left; break;
    case pnRegionTop: value = FRegion.Top; break;
    case pnRegionRight: value = FRegion.Right; break;
    case pnRegionBottom: value = FRegion.Bottom; break;
    case pnFlip: value = FFlip; break;
    case pnEnableFlipX: value = FEnableFlipX; break;
    case pnEnableFlipY: value = FEnableFlipY; break;
    case pnTurbulence: value = FTurbulent; break;
    case pnStep: value = FStep; break;
    case pnAutoMove: value = FAutoMove; break;
    case pnAutoRotate: value = FAutoRotate; break;
    case pnFrequency: value = FFreq; break;
    case pnAmplify: value = FAmplifier; break;
    case pnMoving: value = GetMoving(obj); break;
    default: return false;
    }
    return true;
}

}  // namespace kv
