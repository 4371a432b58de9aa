// The moving button's record and cloning.
#include "objects/interactive/moving_button/dg_obj_button_ex.h"

#include "scene/object/prop_text_io.h"
#include "scene/path/path_limits.h"

namespace kv {

TDGObjButtonEx::TDGObjButtonEx() : TDGObjButton(BlankObject)
{
    TDGObjButtonEx::Create();
}

void TDGObjButtonEx::Create()
{
    TDGObjButton::Create();
    FStyle = Kind;
    FIgnoreClick = false;
    SetUpDownButton(false);
    FMotion.FEnableFlipX = FMotion.FEnableFlipY = true;
    FMotion.FStep = 3;
    FMotion.FAmplifier = 5;
    FMotion.FFreq = 3;
}

// --- the record ---

void TDGObjButtonEx::KindProps(TPropTextIo& io)
{
    // Scripts reach these through the movement, which answers first.
    TDGObjButton::KindProps(io);
    io.Float(u"DX", FMotion.FDx);
    io.Float(u"DY", FMotion.FDy);
    io.Rect(u"Region", FMotion.FRegion);
    io.Bool(u"Flip", FMotion.FFlip);
    io.Bool(u"EnableFlipX", FMotion.FEnableFlipX);
    io.Bool(u"EnableFlipY", FMotion.FEnableFlipY);
    // Stored lessons carry the toggle's line a second time here; the later
    // line is the one that counts.
    io.Bool(u"UpDown", FUpDownButton);
    // Read without starting a move, and the step as it stands.
    io.Bool(u"AutoMove", FMotion.FAutoMove);
    io.Bool(u"AutoRotate", FMotion.FAutoRotate);
    io.Int(u"Step", FMotion.FStep, 1);
    io.Bool(u"Turbulent", FMotion.FTurbulent);
    io.Float(u"Freq", FMotion.FFreq);
    io.Float(u"Amplify", FMotion.FAmplifier);
}

void TDGObjButtonEx::SetPropFromText(QStringView key, QStringView value)
{
    TDGObjButton::SetPropFromText(key, value);
    SettleWaveLine(key, value, FMotion.FFreq, FMotion.FAmplifier);
}

void TDGObjButtonEx::CopyFrom(const TDGObjBase& source)
{
    TDGObjButton::CopyFrom(source);
    // The movement's settings come with the base's copy; the clone's turn
    // and moves start from nothing.
    FMotion.FAutoMoving = false;
    FMotion.FAutoRotateCount = 0;
    FMotion.FAutoRotateDelta = 0;
    if (FActive && FMotion.FAutoMove)
        WanderToRandomTarget();
}

}  // namespace kv
