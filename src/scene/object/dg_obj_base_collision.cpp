// Pixel collision between objects, the edges that hit, and the pixel test
// of a dragged object over a container.
#include "scene/object/dg_obj_base.h"

#include "platform/rounding.h"
#include "scene/object/scene_services.h"

#include <algorithm>

namespace kv {
namespace {

// A rectangle in whole pixels; scanned with both bounds included.
struct TPixelRect {
    int32_t Left = 0, Top = 0, Right = 0, Bottom = 0;

    static TPixelRect Rounded(const TRectF& r)
    {
        return {RoundHalfEven(r.Left), RoundHalfEven(r.Top), RoundHalfEven(r.Right), RoundHalfEven(r.Bottom)};
    }
    TPixelRect Intersected(const TPixelRect& r) const
    {
        return {std::max(Left, r.Left), std::max(Top, r.Top), std::min(Right, r.Right),
                std::min(Bottom, r.Bottom)};
    }
    bool IsEmpty() const { return Right <= Left || Bottom <= Top; }
};

// The whole pixels of the scene where obj, standing at pos, may be solid:
// its solid area a pixel wider each way, for the rounding of the offsets
// that the scan hands to IsSolidAt; no pixel where it can have no solid one.
TPixelRect SolidPixels(const TDGObjBase& obj, TPointF pos)
{
    const TRectF area = obj.SolidArea();
    if (area.IsEmpty())
        return {0, 0, -1, -1};
    return {RoundHalfEven(double(pos.X) + area.Left - 1), RoundHalfEven(double(pos.Y) + area.Top - 1),
            RoundHalfEven(double(pos.X) + area.Right + 1), RoundHalfEven(double(pos.Y) + area.Bottom + 1)};
}

// The first pixel of area, row by row from the top and each row from the
// left, solid in a standing at aPos and in b standing at bPos. Only pixels
// where both may be solid are asked: sizes come from records, and an
// overlap of two large objects holds millions of pixels.
bool FirstCommonPixel(TPixelRect area, TDGObjBase& a, TPointF aPos, TDGObjBase& b, TPointF bPos, QPoint& hit)
{
    area = area.Intersected(SolidPixels(a, aPos)).Intersected(SolidPixels(b, bPos));
    for (int64_t y = area.Top; y <= area.Bottom; ++y) {
        for (int64_t x = area.Left; x <= area.Right; ++x) {
            if (a.IsSolidAt(float(double(x) - aPos.X), float(double(y) - aPos.Y)) &&
                b.IsSolidAt(float(double(x) - bPos.X), float(double(y) - bPos.Y))) {
                hit = QPoint(int(x), int(y));
                return true;
            }
        }
    }
    return false;
}

// The edges of a move: the sides it goes towards, or for the other object
// the sides it is hit on.
TCollideEdges MoveEdges(float dx, float dy, bool hitSide)
{
    TCollideEdges edges;
    if (dx != 0)
        edges |= (dx > 0) != hitSide ? ceRight : ceLeft;
    if (dy != 0)
        edges |= (dy > 0) != hitSide ? ceBottom : ceTop;
    return edges;
}

// Without a move the edge nearest the hit is guessed from where it lies in
// the object's rectangle.
TCollideEdge StandingEdge(float ox, float oy, const TRectF& rect)
{
    if (ox > oy)
        return ox < rect.Width() / 2 ? ceLeft : ceRight;
    return oy < rect.Height() / 2 ? ceTop : ceBottom;
}

}  // namespace

bool TDGObjBase::LevelMatches(const TDGObjBase& other) const
{
    return FLevel == other.FLevel || FLevel == 0 || other.FLevel == 0;
}

bool TDGObjBase::IsCollidedWith(TDGObjBase* other)
{
    if (!other)
        return false;
    const TRectF a = LocalRect(), b = other->LocalRect();
    if (!a.IntersectsWith(b))
        return false;
    const TPixelRect area = TPixelRect::Rounded(a).Intersected(TPixelRect::Rounded(b));
    QPoint hit;
    return FirstCommonPixel(area, *this, {Fx, Fy}, *other, {other->Fx, other->Fy}, hit);
}

TCollideEdges TDGObjBase::CheckCollideWith(TDGObjBase* other, float dx, float dy)
{
    if (!other || !FEnabled || !other->FEnabled)
        return {};
    const TRectF a = LocalRect().Moved(dx, dy), b = other->LocalRect();
    if (!a.IntersectsWith(b))
        return {};
    const TPixelRect area = TPixelRect::Rounded(a).Intersected(TPixelRect::Rounded(b));
    // Kinds test a step before they take it; the move hook tests one already
    // taken, whose cached rectangle still stands where the step began.
    const TPointF trial = FStepTaken ? TPointF{Fx, Fy} : TPointF{Fx + dx, Fy + dy};
    const TPointF there{other->Fx, other->Fy};
    QPoint hit;
    if (!FirstCommonPixel(area, *this, trial, *other, there, hit))
        return {};
    const bool standing = dx == 0 && dy == 0;
    const TCollideEdges mine =
        standing ? TCollideEdges(StandingEdge(hit.x() - trial.X, hit.y() - trial.Y, a)) : MoveEdges(dx, dy, false);
    const TCollideEdges theirs =
        standing ? TCollideEdges(StandingEdge(hit.x() - there.X, hit.y() - there.Y, b)) : MoveEdges(dx, dy, true);
    if (other->FParent)
        other->FParent->EventValues().Object = this;
    other->CollideAction(this, theirs);
    return mine;
}

TCollideEdges TDGObjBase::Collide(float dx, float dy, TDGObjBase*& other)
{
    if (!FParent || FParent->Designing())
        return {};
    other = nullptr;
    if (FHasCollided) {
        FHasCollided = false;
        return {};
    }
    if (!FEnabled)
        return {};
    return CollideInList(FParent->ObjectList(), dx, dy, other);
}

TCollideEdges TDGObjBase::CollideInList(TDGObjectList& list, float dx, float dy, TDGObjBase*& other)
{
    // A hit runs scripts, which may add objects to the list: the walk ends there.
    for (const auto& item : list) {
        TDGObjBase* o = item.get();
        if (o == this || !o->FEnabled)
            continue;
        TCollideEdges edges;
        if (TDGObjectList* members = o->ProvideObjectList()) {
            edges = CollideInList(*members, dx, dy, other);
        } else if (o->FCollide && LevelMatches(*o)) {
            edges = CheckCollideWith(o, dx, dy);
            if (edges)
                other = o;
        }
        if (edges)
            return edges;
    }
    return {};
}

void TDGObjBase::CollideAction(TDGObjBase* other, TCollideEdges edges)
{
    DoCollideEvent(other, edges);
}

void TDGObjBase::CollisionStep(float dx, float dy)
{
    // A kind that has just handled a collision itself skips the next test
    // once; where no test runs the mark is dropped.
    if (!FCollide || !FParent || FHasCollided || FParent->Designing()) {
        FHasCollided = false;
        return;
    }
    TDGObjBase* other = nullptr;
    TCollideEdges edges;
    const bool outer = FStepTaken;
    FStepTaken = true;
    if (FNegCollide) {
        // Only the named collide object counts.
        if (TDGObjBase* target = FWillCollideObj.Get()) {
            if (FEnabled) {
                edges = CheckCollideWith(target, dx, dy);
                if (edges)
                    other = target;
            } else {
                FHasCollided = false;
            }
        }
    } else {
        edges = Collide(dx, dy, other);
    }
    FStepTaken = outer;
    if (edges)
        CollideAction(other, edges);
}

TDGObjBase* TDGObjBase::IntersectWith(TDGObjBase* obj, const TRectF& rect)
{
    if (!obj || !FContainer || !FEnabled)
        return nullptr;
    const TPixelRect area = TPixelRect::Rounded(ObjRect()).Intersected(TPixelRect::Rounded(rect));
    if (area.IsEmpty())
        return nullptr;
    if (int64_t(area.Right) - area.Left < obj->FWidth / 2 && int64_t(area.Bottom) - area.Top < obj->FHeight / 2)
        return nullptr;
    QPoint hit;
    return FirstCommonPixel(area, *obj, {obj->Fx, obj->Fy}, *this, {Fx, Fy}, hit) ? this : nullptr;
}

}  // namespace kv
