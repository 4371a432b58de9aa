#pragma once

#include "objects/motion/register_motion_objects.h"
#include "objects/motion/sprite/dg_obj_sprite.h"
#include "objects/support/frame_sheets.h"
#include "objects/support/kind_harness.h"
#include "objects/support/property_access.h"
#include "scene/object/property_names.h"

namespace kv::test {

// The sprite's property numbers the tests write and read.
enum : uint16_t {
    pnDX = 19, pnDY = 20, pnRegionLeft = 21, pnRegionTop = 22, pnRegionRight = 23, pnRegionBottom = 24,
    pnFlip = 25, pnReturn = 28, pnSpeed = 30, pnMaxFrames = 43, pnPlayFrom = 44, pnPlayTo = 45,
    pnLoopCount = 48, pnAutoDie = 49, pnFrame = 130, pnTurbulence = 193, pnStep = 251, pnAutoMove = 357,
    pnAutoRotate = 358, pnStandFrames = 359, pnFrequency = 360, pnAmplify = 361, pnMoving = 364,
    pnTransChilds = 411, pnMoveByFrame = 415, pnSourceFrame = 421,
};

// The harness over this layer's kinds.
struct TMotionScene : TKindHarness {
    TMotionScene() : TKindHarness(&registerMotionObjects) {}

    // A sprite at (x, y) showing picture `picture`, with its strip or frame
    // list counted.
    TDGObjSprite& Sprite(TDGScene& scene, const QString& name, int picture, float x, float y, int16_t frames)
    {
        TDGObjSprite& s = Place<TDGObjSprite>(scene, name, picture);
        s.SetMaxFrames(frames);
        s.SetPosition(x, y);
        return s;
    }
    // A script for the event style.
    void On(TDGObjBase& obj, uint8_t style, const char* text)
    {
        obj.SetMacro(style, Script(QString::fromUtf8(text)));
    }
};

}  // namespace kv::test
