// The button's current frame: drawn, and hit.
#include "objects/interactive/button/dg_obj_button.h"

#include "graphics/draw/dib_context.h"
#include "graphics/image/dib_object.h"
#include "platform/rounding.h"
#include "scene/object/look_stamp.h"
#include "scene/object/scene_services.h"

#include <algorithm>
#include <climits>

namespace kv {

// --- drawing ---

void TDGObjButton::Draw(TDGDibContext& context)
{
    if (!FEnabled)
        return;
    // A missing picture is asked for again at each draw; without a parent or a result nothing is
    // drawn.
    if (!FDib && FParent)
        FDib = FParent->Reload(FID);
    if (!FDib)
        return;
    if (FDib->FrameCount() > 0) {
        // The list's own count replaces FFrames, capped so that int16_t cannot wrap. This comes
        // before CorrectFrame, which holds the frame to that count.
        FFrames = int16_t(std::min(FDib->FrameCount(), int(INT16_MAX)));
        FWidth = FDib->FrameWidth();
        FHeight = FDib->FrameHeight();
        CorrectFrame();
        context.DrawFrameScaleRotate(FDib, FCurrentFrame - 1, Fx, Fy, FScaleX, FScaleY, FAngle,
                                     QPointF(FCenterPos.X, FCenterPos.Y), uint16_t(FTrans),
                                     QPointF(FFlipX, FFlipY));
    } else {
        // A strip is drawn without rotation or scale.
        FFrames = std::max<int16_t>(FFrames, 1);
        // FFrames is at least 1 by now, so the division is defined. A strip 400 wide with 4 frames
        // gives a width of 100, and frame 3 starts at 200.
        FWidth = FDib->Width() / FFrames;
        CorrectFrame();
        FOriginX = (FCurrentFrame - 1) * FWidth;
        DrawDibImage(context);
    }
    if (FParent && FParent->Designing() && FTransformChildren)
        ChangeFlipChildren();
}

bool TDGObjButton::StampLook(TLookStamp& stamp)
{
    stamp.Mix(FCurrentFrame);
    stamp.Mix(FFrames);
    stamp.Mix(FTransformChildren);
    return StampBaseLook(stamp);
}

// --- hit tests ---

bool TDGObjButton::PtInObject(float x, float y)
{
    if (!FDib)
        return false;
    // SetCurrentFrame stores unchecked numbers, so the frame is corrected before the alpha test
    // looks it up.
    CorrectFrame();
    const TPointF a = AbsolutePoint(x, y);
    const QPoint p(RoundHalfEven(a.X), RoundHalfEven(a.Y));
    // The upper bounds are exclusive: at width 100, 99.4 rounds to 99 and hits, 99.6 rounds to 100
    // and misses.
    if (p.x() < 0 || p.x() >= FWidth || p.y() < 0 || p.y() >= FHeight)
        return false;
    if (!FAlphaSensitive)
        return true;
    QPoint pixel;
    return FDib->PosInFrame(p, FCurrentFrame - 1, FFrames, false, 1, 1, pixel) &&
        FDib->AlphaAt(pixel.x(), pixel.y()) != 0;
}

bool TDGObjButton::IsSolidAt(float x, float y)
{
    // The point comes relative to the button's position, while PtInObject expects scene
    // coordinates.
    return PtInObject(x + Fx, y + Fy);
}

}  // namespace kv
