#pragma once

#include "objects/interactive/button/dg_obj_button.h"
#include "scene/movement/self_motion.h"
#include "scene/object/object_capabilities.h"

#include <cstdint>
#include <memory>

namespace kv {

class TDGDibContext;
class TPropTextIo;

// A button that moves by itself. It keeps every state, range, group and
// transform rule of the button, and moves inside a region of the scene:
// it drifts by (DX, DY) a tick and bounces off the region's edges and the
// objects it hits, mirroring itself with Flip; or it wanders (AutoMove)
// from one random point of the region to the next along straight or wavy
// (Turbulent) paths, first turning to face each with AutoRotate. Scripts
// move it to a point (MoveTo) or give it a path that the base's PathMoving
// starts (PathTo). A button held by the pointer neither drifts nor wanders;
// its frames and a path it follows go on.
//
// Each tick chooses one motion, in this order: the base's motion path, a
// move to a target, the drift. On a motion path it takes two points a tick:
// one in the button's step and one of its own.
//
// Its settings live in the property text only; the binary record holds
// nothing of its own.
class TDGObjButtonEx : public TDGObjButton, public TObjPen, private TMotionBody {
public:
    static constexpr uint8_t Kind = MovingKind;

    TDGObjButtonEx();
    explicit TDGObjButtonEx(TBlankObject blank) : TDGObjButton(blank) {}

    void Create() override;
    // The button's copy and the movement's settings; not moving, but an
    // active wanderer heads for a new target at once.
    void CopyFrom(const TDGObjBase& source) override;
    // A wave's frequency and amplitude are read held to what a path takes.
    void SetPropFromText(QStringView key, QStringView value) override;
    void SetValue(uint16_t number, double value, const QString& text, TDGObjBase* obj) override;
    uint8_t GetValue(uint16_t number, double& value, QString& text, TDGObjBase*& obj) override;

    // --- passes ---
    // The button's start; an active wanderer then heads for its first target.
    void BeforePlay() override;
    // The button's tick, then a turn or one step of the movement.
    void Action(TDGDibContext& context) override;
    // Switched on, a wanderer heads for a new target.
    void ChangeActive(bool value) override;
    // Scrolled, the region goes with the button unless it is Locked.
    void ChangePosition(TPointF delta) override;
    // OnCollide; a moving button then bounces, a wanderer picks a target
    // away from what it hit.
    void CollideAction(TDGObjBase* other, TCollideEdges edges) override;

    // --- movement; points in view coordinates (scene coordinates when Locked) ---
    void MoveTo(float x, float y);
    // The motion path to (x, y), each point facing its way; not started.
    void PathTo(float x, float y);
    bool GetMoving() const;

    // --- what the scene's pen commands reach ---
    TObjPen* AsPen() override { return this; }
    void PenMoveTo(float x, float y) override { MoveTo(x, y); }
    void PenPathTo(float x, float y) override { PathTo(x, y); }

protected:
    void KindProps(TPropTextIo& io) override;
    void OfferKindProps(TDataStringList& list) override;

private:
    // A random point of the region, without facing it.
    void WanderToRandomTarget();

    TDGObjBase& Moved() override { return *this; }
    TDGPathObject& MotionPath() override { return *FPathObj; }
    void StopPathMover() override { FPathMoving = false; }
    void SetHasCollided(bool value) override { FHasCollided = value; }
    TCollideEdges DriftCollision(float dx, float dy, TDGObjBase*& other) override;
    TPointF ScrollOrigin() const override { return ScrollOffset(); }
    void Wander() override { WanderToRandomTarget(); }
    float MotionAngle() const override { return FAngle; }

    TSelfMotion FMotion;
};

}  // namespace kv
