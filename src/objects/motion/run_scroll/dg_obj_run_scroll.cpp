// The scroll kinds' record, script properties and sizes.
#include "objects/motion/run_scroll/dg_obj_run_scroll.h"

#include "graphics/image/dib_object.h"
#include "platform/rounding.h"
#include "scene/object/prop_text_io.h"
#include "scene/object/property_names.h"

namespace kv {

// Sets up a picture that scrolls endlessly along one axis, its step coming from the property text
// or a script, and keeps the size of its window. FVertical picks the axis: the size writers let
// the side along it change and leave the other alone, which ChangeDibObject takes from the
// picture. Hit tests use the whole box.
TDGObjRunHorz::TDGObjRunHorz() : TDGObjRunScroll(BlankObject, false)
{
    TDGObjRunHorz::Create();
}

TDGObjRunVert::TDGObjRunVert() : TDGObjRunScroll(BlankObject, true)
{
    TDGObjRunVert::Create();
}

void TDGObjRunScroll::Create()
{
    TDGObjBase::Create();
    FStyle = FVertical ? TDGObjRunVert::Kind : TDGObjRunHorz::Kind;
    FDelta = 1;
    FOrg = 0;
}

void TDGObjRunScroll::KindProps(TPropTextIo& io)
{
    io.Float(FVertical ? TPropKey(u"DY", pnDY) : TPropKey(u"DX", pnDX), FDelta, 1);
}

void TDGObjRunScroll::SetValue(uint16_t number, double value, const QString& text, TDGObjBase* obj)
{
    // Along Y the step is whole pixels, so that DY 0.5 stops the scroll.
    if (FVertical && number == pnDY)
        FDelta = float(RoundHalfEven(value));
    else
        TDGObjBase::SetValue(number, value, text, obj);
}

// --- sizes ---

void TDGObjRunScroll::ChangeDibObject(TDibObject* picture)
{
    // Judged before the base call, which may change FDib and so make a new picture look like the
    // old one.
    const bool taken = FID >= 0 && picture && picture != FDib;
    TDGObjBase::ChangeDibObject(picture);
    // The side across the scroll ignores its writer, but not the picture.
    if (taken) {
        // Written to the field itself, since ChangeWidth returns at once when vertical and
        // ChangeHeight when horizontal.
        if (FVertical)
            FWidth = picture->Width();
        else
            FHeight = picture->Height();
        UpdateLocalRect();
    }
}

void TDGObjRunScroll::ChangeWidth(int32_t value)
{
    if (FVertical)
        return;
    TDGObjBase::ChangeWidth(value);
}

void TDGObjRunScroll::ChangeHeight(int32_t value)
{
    if (!FVertical)
        return;
    TDGObjBase::ChangeHeight(value);
}

void TDGObjRunScroll::SetSize(int32_t width, int32_t height)
{
    // The base gets the present cross side back: with FHeight 80, a horizontal SetSize(300, 50)
    // passes on 300 and 80.
    if (FVertical)
        TDGObjBase::SetSize(FWidth, height);
    else
        TDGObjBase::SetSize(width, FHeight);
}

bool TDGObjRunScroll::PtInObject(float x, float y)
{
    return x >= Fx && y >= Fy && x < Fx + float(FWidth) && y < Fy + float(FHeight);
}

bool TDGObjRunScroll::IsSolidAt(float x, float y)
{
    // The point is relative to the object's corner, where PtInObject takes a scene point.
    return x >= 0 && y >= 0 && x < float(FWidth) && y < float(FHeight);
}

}  // namespace kv
