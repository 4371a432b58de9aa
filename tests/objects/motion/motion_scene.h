#pragma once

#include "graphics/image/dex_frame_list.h"
#include "graphics/image/dib_object.h"
#include "objects/motion/register_motion_objects.h"
#include "objects/motion/sprite/dg_obj_sprite.h"
#include "objects/support/kind_harness.h"
#include "objects/support/property_access.h"
#include "scene/object/property_names.h"

#include <QColor>
#include <QImage>
#include <QPainter>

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

// Frame n (from 1) of a sheet of w × h frames side by side, each its own colour.
inline QColor FrameColour(int n)
{
    return QColor::fromHsv((n * 47) % 360, 200, 230);
}

inline QImage SheetImage(int frames, int w, int h)
{
    QImage image(frames * w, h, QImage::Format_ARGB32_Premultiplied);
    for (int n = 1; n <= frames; ++n) {
        QPainter p(&image);
        p.fillRect(QRect((n - 1) * w, 0, w, h), FrameColour(n));
    }
    return image;
}

// The same sheet with a frame list, so that its frames rotate and scale.
inline std::unique_ptr<TDibObject> FrameListSheet(int frames, int w, int h)
{
    auto dib = std::make_unique<TDibObject>(true);
    dib->AssignBitmap(SheetImage(frames, w, h));
    TDexFrameList list;
    list.SetWidth(w);
    list.SetHeight(h);
    for (int n = 0; n < frames; ++n)
        list.AddFrameInfo(QPoint(n * w, 0), QPoint(0, 0), QSize(w, h), QSize(w, h), QString());
    dib->AssignFrameInfo(&list);
    return dib;
}

}  // namespace kv::test
