// An object's turn in the action and draw passes of a playing scene, its
// default drawing, and the hooks of the start of play.
#include "scene/object/dg_obj_base.h"

#include "graphics/draw/dib_context.h"
#include "graphics/image/dib_object.h"
#include "scene/caret/dib_caret.h"
#include "scene/object/animator.h"
#include "scene/object/look_stamp.h"
#include "scene/object/macro_list.h"
#include "scene/object/scene_services.h"

#include <QPainter>
#include <QTransform>

namespace kv {
namespace {

// Takes objects through the two passes of a scene. ActionPass gives the listed objects their
// ActionStep, which acts, animates and then runs the script; DrawStep draws an object between its
// two draw scripts and adds the caret last. StampDrawing repeats the tests of DrawStep without
// drawing and mixes what decides the look into a stamp, or returns false where a stamp can't stand
// for it. BeforePlay readies the object before these passes.
constexpr uint8_t PlainPictureKind = 1;
constexpr uint8_t GroupKind = 36;
constexpr uint8_t ScrollBoxKind = 57;
constexpr uint8_t ExternalKind = 255;

// The hot-track frame turns back once its opacity leaves this range.
constexpr uint16_t HotOpacityLow = 10;
constexpr uint16_t HotOpacityHigh = 80;

}  // namespace

void TDGObjBase::Draw(TDGDibContext& context)
{
    if (FDib && FWidth > 0 && FHeight > 0)
        DrawDibImage(context);
}

void TDGObjBase::DrawDibImage(TDGDibContext& context)
{
    if (!FDib || FDib->IsEmpty())
        return;
    context.DrawDib(FDib, QPointF(Fx, Fy), QPointF(FOriginX, FOriginY), QSizeF(FWidth, FHeight),
                    QPointF(FFlipX, FFlipY), uint16_t(FTrans));
}

void TDGObjBase::DrawHottrack(TDGDibContext& context)
{
    context.Rectangle(QPointF(Fx, Fy), float(FWidth), float(FHeight), 1, FHottrackColor, FHotOpacity);
    // In unsigned 16 bits: a step that takes the opacity below 0 wraps to
    // the top, where the frame turns back.
    FHotOpacity = uint16_t(FHotOpacity + FHotDelta);
    // With a step of 5, 80 goes to 85 and the step becomes -5; 85 is drawn once and the call after
    // that is back at 80.
    if (FHotOpacity < HotOpacityLow || FHotOpacity > HotOpacityHigh)
        FHotDelta = -FHotDelta;
}

// Lends the object another position for one Draw. The fields are written directly, so no move
// handling runs, and all three are put back afterwards.
void TDGObjBase::StampOn(TDGDibContext& context, float x, float y)
{
    const float oldX = Fx, oldY = Fy;
    const bool shown = FEnabled;
    Fx = x;
    Fy = y;
    FEnabled = true;
    Draw(context);
    Fx = oldX;
    Fy = oldY;
    FEnabled = shown;
}

void TDGObjBase::ActionStep(TDGDibContext& context, bool scriptWhenInactive)
{
    if (!GetObjectVisible())
        return;
    Action(context);
    if (FActive)
        AutoAnimations();
    if (FActive || scriptWhenInactive)
        RunWithoutValues(msAction);
}

void TDGObjBase::ActionPass(const TDGObjectList& list, TDGDibContext& context, bool scriptWhenInactive,
                            const std::function<bool()>& goingOn)
{
    // Scripts may change the list during the walk, so references are copied first: an object added
    // meanwhile waits for the next pass, and one that is gone is skipped.
    std::vector<TDGObjRef> began;
    began.reserve(list.size());
    for (const auto& obj : list)
        began.emplace_back(obj.get());
    for (const TDGObjRef& ref : began) {
        if (goingOn && !goingOn())
            return;
        if (TDGObjBase* obj = ref.Get())
            obj->ActionStep(context, scriptWhenInactive);
    }
}

// Needs FParent, which both callers test first. The group and scroll box kinds skip the view test
// but still have to be visible.
bool TDGObjBase::DrawnInView() const
{
    const bool always = FStyle == GroupKind || FStyle == ScrollBoxKind;
    const TRectF view{0, 0, float(FParent->ViewWidth()), float(FParent->ViewHeight())};
    return GetObjectVisible() && (always || LocalRect().IntersectsWith(view));
}

void TDGObjBase::DrawStep(TDGDibContext& context, TDGObjBase* group)
{
    if (!FParent)
        return;
    if (!DrawnInView()) {
        if (FStyle == PlainPictureKind)
            ReleaseResource();
        return;
    }
    RunWithoutValues(msBeforeDraw);
    if (FStyle == ExternalKind)
        FParent->DrawExternal(group, this, context);
    else
        Draw(context);
    if (!group && FContainer && FShowHotrack && FParent->HotContainer() == this)
        DrawHottrack(context);
    RunWithoutValues(msDraw);
    TDibCaret& caret = FParent->Caret();
    if (FParent->FocusedObj() == this && caret.Owner() == this) {
        caret.Draw(context);
        // The caret is drawn in its owner's coordinates, which the owner left
        // in force; the objects after it start from the identity.
        if (QPainter* canvas = context.Canvas())
            canvas->setTransform(QTransform());
    }
}

bool TDGObjBase::StampDrawing(TLookStamp& stamp)
{
    stamp.Mix(ObjectNumber());
    const bool drawn = FParent && DrawnInView();
    stamp.Mix(drawn);
    if (!drawn)
        return true;
    const TDibCaret& caret = FParent->Caret();
    // These can change the picture while the stamped fields stay the same; the hot-track frame
    // even shifts its opacity with each draw.
    if (FStyle == ExternalKind || Macro(msBeforeDraw) || Macro(msDraw) ||
        (FParent->FocusedObj() == this && caret.Owner() == this) ||
        (FContainer && FShowHotrack && FParent->HotContainer() == this))
        return false;
    return StampLook(stamp);
}

// What the base drawing reads has to be mixed in here, or a change to it would leave the stamp
// equal.
bool TDGObjBase::StampBaseLook(TLookStamp& stamp) const
{
    stamp.Mix(FStyle);
    stamp.Mix(FEnabled);
    stamp.Mix(FID);
    stamp.Mix(Fx);
    stamp.Mix(Fy);
    stamp.Mix(FWidth);
    stamp.Mix(FHeight);
    stamp.Mix(FOriginX);
    stamp.Mix(FOriginY);
    stamp.Mix(FFlipX);
    stamp.Mix(FFlipY);
    stamp.Mix(FTrans);
    stamp.Mix(LocalRect());
    const TPointF scale = GetScale(), centre = GetCenterPos();
    for (const float v : {scale.X, scale.Y, centre.X, centre.Y, GetAngle()})
        stamp.Mix(v);
    if (FParent) {
        stamp.Mix(FParent->Designing());
        stamp.Mix(FParent->ViewWidth());
        stamp.Mix(FParent->ViewHeight());
    }
    return stamp.Mix(FDib);
}

void TDGObjBase::BeforePlay()
{
    AttachMacros();
    // ResolveCollideObj looks up no object while designing, so a name set then is resolved here.
    ResolveCollideObj();
    for (size_t i = 0; i < FAnimations.size(); ++i)
        FAnimations[i]->BeforePlay();
    // Taken last, so a move made by the steps above counts; ReturnToOrgPos leads back here, plus
    // the scroll offset.
    FOrgPos = {Fx, Fy};
}

}  // namespace kv
