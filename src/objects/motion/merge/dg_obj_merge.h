#pragma once

#include "scene/object/dg_obj_base.h"

#include <cstdint>
#include <memory>

namespace kv {

class TPropTextIo;

// A picture that fades in and out by stepping its opacity by Increasement
// a tick between MinMerge and MaxMerge while it drifts by (DX, DY) inside
// its region. At a bound the fade turns (Return) or starts again at
// MinMerge; the opacity field may so lie a step outside 0 .. 100 for a
// tick (drawn at 100 above it, not at all below 0). The region's edges are
// walls, reported as collisions: the drift bounces (MoveReturn) or jumps
// back to the start coordinate, with Random to a random place along the
// wall when it moves at right angles to it.
//
// Its settings live in the property text only.
class TDGObjMerge final : public TDGObjBase {
public:
    static constexpr uint8_t Kind = 21;

    TDGObjMerge();
    explicit TDGObjMerge(TBlankObject blank) : TDGObjBase(blank) {}

    void Create() override;
    void SetPropFromText(QStringView key, QStringView value) override;

    void Action(TDGDibContext& context) override;
    void Draw(TDGDibContext& context) override;
    // The start point and the region scroll with the object unless it is Locked.
    void ChangePosition(TPointF delta) override;
    // Bounces or jumps back on the axes hit, then OnCollide.
    void CollideAction(TDGObjBase* other, TCollideEdges edges) override;

    // The opacity as the fade left it, outside 0 .. 100 too.
    int16_t Opacity() const { return FTrans; }

protected:
    void KindProps(TPropTextIo& io) override;
    void OfferKindProps(TDataStringList& list) override;

private:
    void Fade();
    // A whole number in [0, span) from the scene's source, rounded.
    float Along(float span);

    int16_t FMinTrans = 0;
    int16_t FMaxTrans = 0;
    int16_t FDt = 0;
    bool FReturn = false;
    int32_t FFromX = 0;
    int32_t FFromY = 0;
    double FDx = 0;
    double FDy = 0;
    TRectF FRegion;
    bool FIsFlip = false;
    bool FMoveReturn = false;
    bool FIsRandom = false;
};

}  // namespace kv
