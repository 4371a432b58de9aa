#pragma once

#include "scene/object/dg_obj_base.h"

#include <cstdint>
#include <memory>

namespace kv {

class TPropTextIo;

// A perspective run: the object moves by (DX, DY) every tick from the start
// line through (FromX, FromY) towards the target line through (ToX, ToY),
// along Y (Orientation 1) or along X (any other), and is drawn scaled in
// proportion to the distance covered, from MinScale to MaxScale percent (the
// other way round with Reverse). Past either end it starts again at the
// other, across the run at the start coordinate or, with Random, at a random
// whole coordinate from 0 to the run's span across. Hit tests, paths and the
// cached rectangle are the unscaled picture's.
//
// Its settings live in the property text only.
class TDGObjRunScale final : public TDGObjBase {
public:
    static constexpr uint8_t Kind = 20;

    TDGObjRunScale();
    explicit TDGObjRunScale(TBlankObject blank) : TDGObjBase(blank) {}

    void Create() override;

    void Action(TDGDibContext& context) override;
    void Draw(TDGDibContext& context) override;

protected:
    void KindProps(TPropTextIo& io) override;
    void OfferKindProps(TDataStringList& list) override;

private:
    // Wraps the position at the run's ends (restarting across it when
    // `restart`) and sets the scale from the distance covered.
    void RunStep(bool restart);

    uint8_t FOrient = 0;
    int16_t FDx = 0;
    int16_t FDy = 0;
    int32_t FFromX = 0;
    int32_t FFromY = 0;
    int16_t FMinScale = 0;
    int16_t FMaxScale = 0;
    int16_t FScale = 0;
    bool FRandom = false;
    int32_t FToX = 0;
    int32_t FToY = 0;
    bool FReverse = false;
};

}  // namespace kv
