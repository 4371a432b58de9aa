// The character's rectangles, its falling body and its own collision tests.

#include "objects/interactive/character/dg_obj_character.h"

#include "objects/interactive/character/dib_character.h"
#include "platform/rounding.h"
#include "scene/geometry/object_geometry.h"
#include "scene/object/scene_services.h"

#include <algorithm>
#include <cmath>

namespace kv {

namespace {

// Kinds a character stands on: the background and pictures.
bool IsPlatformKind(uint8_t kind)
{
    return kind == 0 || kind == 1;
}

TRectF Overlap(const TRectF& a, const TRectF& b)
{
    return {std::max(a.Left, b.Left), std::max(a.Top, b.Top), std::min(a.Right, b.Right),
            std::min(a.Bottom, b.Bottom)};
}

// Coordinates from the data can be so large that a small overlap no longer
// moves a single-precision edge: every push stops after this many tries.
constexpr int MaxPushes = 64;

// One axis of the body rectangle, so that the vertical and the horizontal
// pushes are one routine.
struct TAxis {
    float TRectF::*Low;
    float TRectF::*High;
    float Size(const TRectF& r) const { return r.*High - r.*Low; }
    TRectF Moved(const TRectF& r, float by) const
    {
        TRectF m = r;
        m.*Low += by;
        m.*High += by;
        return m;
    }
};
constexpr TAxis Horizontal{&TRectF::Left, &TRectF::Right};
constexpr TAxis Vertical{&TRectF::Top, &TRectF::Bottom};

// Pushes r out of p along the axis, against its move: a move toward the low
// side is pushed to the high side and the other way round; without a move,
// toward the high side, then the low side, else not at all.
void PushOut(TRectF& r, const TRectF& p, TAxis axis, float move)
{
    const auto push = [&](TRectF start, float sign) {
        TRectF m = axis.Moved(start, sign * axis.Size(Overlap(start, p)));
        for (int i = 0; i < MaxPushes && m.IntersectsWith(p); ++i)
            m = axis.Moved(m, sign * axis.Size(Overlap(m, p)));
        return m;
    };
    if (move != 0) {
        r = push(r, move < 0 ? 1.0f : -1.0f);
        return;
    }
    const TRectF start = r;
    const float size = axis.Size(Overlap(start, p));
    r = axis.Moved(start, size);
    if (!r.IntersectsWith(p))
        return;
    r = axis.Moved(start, -size);
    if (r.IntersectsWith(p))
        r = start;
}

}  // namespace

TRectF TDGObjCharacter::ObjRect() const
{
    return {Fx + float(FMarginLeft), Fy + float(FMarginTop), Fx + float(FWidth - FMarginRight),
            Fy + float(FHeight - FMarginBottom)};
}

void TDGObjCharacter::UpdateLocalRect()
{
    FLocalRect = GetTransformedObjRect(*this, FCenterPos, FAngle, FScaleX, FScaleY);
}

void TDGObjCharacter::PositionChanged(float oldX, float oldY, float newX, float newY)
{
    TDGObjBase::PositionChanged(oldX, oldY, newX, newY);
    if (FDibChar) {
        FDibChar->SetXPos(Fx);
        FDibChar->SetYPos(Fy);
    }
}

void TDGObjCharacter::ChangePosition(TPointF delta)
{
    TDGObjBase::ChangePosition(delta);
    if (FDibChar) {
        FDibChar->SetXPos(Fx);
        FDibChar->SetYPos(Fy);
    }
}

void TDGObjCharacter::CollideAction(TDGObjBase* other, TCollideEdges edges)
{
    TDGObjBase::CollideAction(other, edges);
    // Its own step handled the hit: the move hook's test skips it once.
    FHasCollided = true;
}

void TDGObjCharacter::UpdateCollideRegion()
{
    if (!FDibChar)
        return;
    if (FHotRegions.empty()) {
        FCollideRegion = QRect(0, 0, FDibChar->Width(), FDibChar->Height());
        return;
    }
    const THotRegionInfo& first = FHotRegions.front();
    FCollideRegion = QRect(first.Left, first.Top, first.Width(), first.Height());
}

void TDGObjCharacter::CollectPlatforms(TDGObjectList& list, std::vector<TRectF>& platforms) const
{
    for (const auto& item : list) {
        TDGObjBase* o = item.get();
        if (o == this || !o->Visible())
            continue;
        if (o->Collision() && LevelMatches(*o) && IsPlatformKind(o->Style()))
            platforms.push_back(o->CollidedRect());
        else if (TDGObjectList* members = o->ProvideObjectList())
            CollectPlatforms(*members, platforms);
    }
}

TPointF TDGObjCharacter::ApplyGravity(float x, float y, float w, float h, float dx, float dy,
                                      const std::vector<TRectF>& platforms)
{
    TRectF r{x + dx, y + dy, x + dx + w, y + dy + h};
    const float top0 = r.Top;
    for (int pass = 0; pass < 5; ++pass) {
        const TRectF before = r;
        for (const TRectF& p : platforms) {
            if (!r.IntersectsWith(p))
                continue;
            const TRectF overlap = Overlap(r, p);
            TRectF a = Horizontal.Moved(r, -dx);
            if (FGravity > 0)
                a.Top += 2;
            const bool byVertical = a.IntersectsWith(p);
            const bool byHorizontal = Vertical.Moved(r, -dy).IntersectsWith(p);
            if (byVertical && !byHorizontal) {
                PushOut(r, p, Vertical, dy);
            } else if (byHorizontal && !byVertical) {
                PushOut(r, p, Horizontal, dx);
            } else {
                // Both moves or neither: the thinner side of the overlap goes
                // first, and what it cannot clear the other axis takes.
                const bool horizontalFirst = overlap.Height() > overlap.Width();
                const TAxis first = horizontalFirst ? Horizontal : Vertical;
                const TAxis second = horizontalFirst ? Vertical : Horizontal;
                float& firstMove = horizontalFirst ? dx : dy;
                float& secondMove = horizontalFirst ? dy : dx;
                if (firstMove == 0) {
                    PushOut(r, p, first, 0);
                    continue;
                }
                const float s = std::copysign(first.Size(overlap), firstMove);
                r = first.Moved(r, -s);
                if (!r.IntersectsWith(p)) {
                    firstMove -= s;
                    continue;
                }
                r = first.Moved(r, s);
                const float back = secondMove < 0 ? second.Size(overlap)
                    : secondMove > 0              ? -second.Size(overlap)
                                                  : 0;
                r = second.Moved(r, back);
                secondMove += back;
            }
        }
        if (r.Left == before.Left && r.Top == before.Top)
            break;
    }
    FOnGround = r.Top != top0;
    return {r.Left, r.Top};
}

TDGObjBase* TDGObjCharacter::CheckCollision(TDGObjectList& list, float dx, float dy, TCollideEdges& edges)
{
    if (FHasCollided) {
        FHasCollided = false;
        return nullptr;
    }
    if (!FEnabled)
        return nullptr;
    for (const auto& item : list) {
        TDGObjBase* o = item.get();
        if (o == this || !o->Visible())
            continue;
        if (TDGObjectList* members = o->ProvideObjectList()) {
            if (TDGObjBase* hit = CheckCollision(*members, dx, dy, edges))
                return hit;
            continue;
        }
        if (!o->Collision() || !LevelMatches(*o) || IsPlatformKind(o->Style()))
            continue;
        edges = CheckCollideWith(o, dx, dy);
        if (edges)
            return o;
    }
    return nullptr;
}

}  // namespace kv
