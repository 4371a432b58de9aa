#pragma once

#include "scene/object/dg_obj_base.h"

#include <cstdint>
#include <memory>

namespace kv {

class TPropTextIo;

// An invisible marker of the scene's scroll: when the view's scrolling
// carries it across the view's left edge (either way) it runs its user
// script, "OnInView", and failing that across the top edge; a jump by the
// whole view or more does not count. It also runs its OnCollide script once
// when its rectangle first overlaps its collide target, and then turns its
// collisions off. Its identifier is only stored.
class TDGObjMarker final : public TDGObjBase {
public:
    static constexpr uint8_t Kind = 28;

    TDGObjMarker();
    explicit TDGObjMarker(TBlankObject blank) : TDGObjBase(blank) {}

    void Create() override;
    // The identifier starts at 0 again.
    void CopyFrom(const TDGObjBase& source) override;

    void Action(TDGDibContext& context) override;
    void ChangePosition(TPointF delta) override;
    void Draw(TDGDibContext& /*context*/) override {}

    int16_t NameID() const { return FNameID; }

protected:
    void KindProps(TPropTextIo& io) override;

private:
    // The user script with both event values 0, run as its event.
    void RunInView();

    int16_t FNameID = 0;
};

}  // namespace kv
