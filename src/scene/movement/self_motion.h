#pragma once

#include "graphics/geometry/collide_edges.h"
#include "scene/geometry/rect_f.h"

#include <cstdint>

namespace kv {

class TDGObjBase;
class TDGPathObject;

// What a movement reaches of the object it moves beyond the base's public
// face. The object's kind answers for it, since only a kind reaches the
// base's own parts.
class TMotionBody {
public:
    virtual TDGObjBase& Moved() = 0;
    // The object's one motion path, which MoveTo and the base's path mover share.
    virtual TDGPathObject& MotionPath() = 0;
    // Ends a motion of the base's path mover (a MoveTo takes the path over).
    virtual void StopPathMover() = 0;
    // The mark that makes the move hook skip its collision test once.
    virtual void SetHasCollided(bool value) = 0;
    // The kind's collision test of a drift step before it is taken: the
    // edges the step (dx, dy) hits with, none for no hit, and the object hit
    // (nullptr for none).
    virtual TCollideEdges DriftCollision(float dx, float dy, TDGObjBase*& other) = 0;
    // The scroll offset that path points lie under: none for a Locked object.
    virtual TPointF ScrollOrigin() const = 0;
    // Picks the next wander target and moves to it, as the kind wanders.
    virtual void Wander() = 0;
    // The angle a MoveTo turns from.
    virtual float MotionAngle() const = 0;

protected:
    ~TMotionBody() = default;
};

// An object's movement of its own: drifting by (FDx, FDy) a tick inside
// FRegion, bouncing at its edges and at the objects it hits; following a
// path of its own to a point (MoveTo), first turning in five ticks to face
// it when FAutoRotate is set; and wandering from a random point of the
// region to the next (FAutoMove). Sprites, extended sprites and moving
// buttons each hold one: their kind keeps the settings in its property
// text, picks each tick's step and reacts to collisions; the movement does
// the rest the same way for all of them.
//
// Positions and the region are scene coordinates. Targets and path points
// are view coordinates, under the scene's scroll offset (none for a Locked
// object). Random numbers come from the scene's random source, each axis in
// turn, x first; an object without a scene does not wander.
class TSelfMotion {
public:
    // --- settings; all 0 until the kind's Create sets its defaults ---
    float FDx = 0;
    float FDy = 0;
    TRectF FRegion;
    // Mirrors the object at a bounce; FEnableFlipX and FEnableFlipY choose the axes.
    bool FFlip = false;
    bool FEnableFlipX = false;
    bool FEnableFlipY = false;
    bool FAutoMove = false;
    bool FAutoRotate = false;
    // Pixels between path points.
    int32_t FStep = 0;
    // Paths are sine waves of FAmplifier pixels and wave-length divisor FFreq.
    bool FTurbulent = false;
    float FAmplifier = 0;
    float FFreq = 0;

    // --- run state ---
    // A MoveTo path is being followed.
    bool FAutoMoving = false;
    float FAutoRotateDelta = 0;
    int32_t FAutoRotateCount = 0;

    // One tick of a turn towards a MoveTo target: the angle goes on by a
    // fifth of the turn, with no writer and no event. False when there is
    // no turn left; the object does not move while it turns.
    bool Turn(float& angle);

    // The tick's one step: along the base's motion path while the object
    // follows it, else along a MoveTo path, else the drift.
    void Step(TMotionBody& body);
    // One tick of drift: the kind's collision test, the step, the region's
    // edges when nothing was hit, the object's CollideAction for any edge,
    // the cached rectangle. Nothing without a drift.
    void DriftStep(TMotionBody& body);
    // One point further along the MoveTo path; at the last point the
    // movement ends with the next wander target, or OnMove with "ended".
    void AutoMoveStep(TMotionBody& body);

    // A new motion path from where the object stands to (x, y), view
    // coordinates: a sine wave when FTurbulent, else a straight line between
    // rounded points, a point every FStep pixels (a step below 1 becomes 1).
    // Answers the direction of the line in degrees.
    float MakePath(TMotionBody& body, float x, float y);
    // Follows a new path to (x, y) with MoveTo's turn; a path mover's motion
    // ends first, so that the two never step one path.
    void MoveTo(TMotionBody& body, float x, float y);
    // A random point of the region, under the scroll offset; false, with no
    // number drawn, for an object without a scene.
    bool RandomTarget(TMotionBody& body, TPointF& target);

    // The start of a reaction to a hit: the mark set, OnCollide. True when
    // the object moves and so bounces; otherwise the mark is dropped.
    bool Collided(TMotionBody& body, TDGObjBase* other, TCollideEdges edges);
    // A drift turned back on each axis hit, the object stepped back, with
    // FFlip mirrored on the axes allowed.
    void BounceDrift(TMotionBody& body, TCollideEdges edges);
    // A wanderer's new target on the free side of each edge hit, set beside
    // the object hit on those axes.
    void BounceAutoMove(TMotionBody& body, TDGObjBase* other, TCollideEdges edges);

    // Visible and active, and wandering on a path or drifting.
    bool GetMoving(const TDGObjBase& obj) const;
    // Started: a wanderer goes on along its path, or to a new target; a
    // drifter cannot start itself. Stopped: a wanderer holds where it is, a
    // drifter's drift becomes 0.
    void SetMoving(TMotionBody& body, bool value);
    // Switched off, a MoveTo under way ends where the object stands.
    void SetAutoMove(bool value);
    // The scene scrolled the object: the region goes with it.
    void Shift(TPointF delta);

    // --- the script properties of the movement, alike in every kind that
    // holds one: the drift, the region, mirroring, the wave, the step,
    // wandering, turning and Moving ---
    // True when number is one of them.
    bool SetValue(TMotionBody& body, uint16_t number, double value);
    bool GetValue(const TDGObjBase& obj, uint16_t number, double& value) const;
};

}  // namespace kv
