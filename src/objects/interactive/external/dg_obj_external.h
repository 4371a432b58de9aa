#pragma once

#include "scene/object/dg_obj_base.h"

#include <cstdint>
#include <memory>

namespace kv {

class TPropTextIo;

// The external object: a rectangle of the scene that the program hosting
// the scene draws and serves. The draw passes ask the host to draw it, and
// the host hears of the mouse over it; the host tells external objects
// apart by their identifier ("NameID"). With no host listening, as in this
// program, it draws nothing and the mouse gets the base handling.
class TDGObjExternal : public TDGObjBase {
public:
    static constexpr uint8_t Kind = 255;

    TDGObjExternal();
    explicit TDGObjExternal(TBlankObject blank);

    void Create() override;

    // Entering, each move inside and leaving tell the host mtOver, mtMove
    // and mtLeave; the host's answer is the result.
    bool MouseMove(float x, float y) override;
    // mtDown for a press inside the rectangle.
    bool MouseDown(float x, float y) override;
    // mtUp wherever the release is.
    bool MouseUp(float x, float y, TMouseGestureInfo& gesture) override;

    int16_t ExternalID() const override { return FNameID; }
    void SetIdentifier(int16_t id) { FNameID = id; }

protected:
    void KindProps(TPropTextIo& io) override;

private:
    bool Hosted() const;

    int16_t FNameID = 0;
};

}  // namespace kv
