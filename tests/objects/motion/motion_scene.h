#pragma once

#include "objects/motion/register_motion_objects.h"
#include "objects/motion/sprite/dg_obj_sprite.h"
#include "objects/support/frame_sheets.h"
#include "objects/support/kind_harness.h"
#include "objects/support/property_access.h"
#include "scene/object/property_names.h"

namespace kv::test {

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
