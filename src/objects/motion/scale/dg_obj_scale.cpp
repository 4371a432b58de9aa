// The scale object's record, clone, writers and script properties.
#include "objects/motion/scale/dg_obj_scale.h"

#include "graphics/text/data_string_list.h"
#include "scene/movement/drift_values.h"
#include "scene/object/prop_text_io.h"
#include "scene/object/property_names.h"
#include "scene/object/value_kind.h"

#include <algorithm>

namespace kv {

TDGObjScale::TDGObjScale() : TDGObjBase(BlankObject)
{
    TDGObjScale::Create();
}

std::unique_ptr<TDGObjBase> TDGObjScale::CreateBlank()
{
    return std::make_unique<TDGObjScale>(BlankObject);
}

void TDGObjScale::Create()
{
    TDGObjBase::Create();
    FStyle = Kind;
    FCenterPos = {0.5f, 0.5f};
    FScale = 1;
    FMin = 0.1f;
    FMax = 1;
    FReturn = true;
    FDs = 0.05f;
    FRebirth = FRandom = false;
    FRegion = {};
    UpdateLocalRect();
}

void TDGObjScale::PropText(TPropTextIo& io)
{
    // Stored as read, beyond the bounds of the writers.
    io.Float(u"Scale", FScale);
    io.Float(u"Min", FMin);
    io.Float(u"Max", FMax);
    io.Bool(u"Return", FReturn);
    io.Float(u"DS", FDs);
    io.Rect(u"Region", FRegion);
    io.Bool(u"Rebirth", FRebirth);
    io.Bool(u"Random", FRandom);
    io.Float(u"CenterX", FCenterPos.X, 0.5f);
    io.Float(u"CenterY", FCenterPos.Y, 0.5f);
}

QString TDGObjScale::PropsToText()
{
    return TDGObjBase::PropsToText() + PropLines([this](TPropTextIo& io) { PropText(io); });
}

void TDGObjScale::SetPropFromText(QStringView key, QStringView value)
{
    if (!ReadPropLine(key, value, [this](TPropTextIo& io) { PropText(io); }))
        TDGObjBase::SetPropFromText(key, value);
}

void TDGObjScale::CopyFrom(const TDGObjBase& source)
{
    TDGObjBase::CopyFrom(source);
    if (auto* scale = dynamic_cast<const TDGObjScale*>(&source)) {
        TPropTextCopier copier;
        const_cast<TDGObjScale*>(scale)->PropText(copier);
        copier.Assign();
        PropText(copier);
    }
    UpdateLocalRect();
}

// --- writers ---

void TDGObjScale::SetScale(float value)
{
    value = std::clamp(value, 0.01f, 5.0f);
    if (FDs != 0) {
        if (FMax > FMin)
            value = std::min(value, FMax);
        else
            value = std::max(value, FMax);
    }
    if (value == FScale)
        return;
    FScale = value;
    UpdateLocalRect();
}

void TDGObjScale::SetMinScale(float value)
{
    if (value == FMin)
        return;
    FMin = value;
    SetScale(FScale);
}

void TDGObjScale::SetMaxScale(float value)
{
    if (value == FMax)
        return;
    FMax = value;
    SetScale(FScale);
}

void TDGObjScale::SetValue(uint16_t number, double value, const QString& text, TDGObjBase* obj)
{
    float unused = 0;
    if (number >= 21 && number <= 24 && SetDriftValue(number, value, unused, unused, FRegion))
        return;
    const bool on = value != 0;
    switch (number) {
    case pnReturn: FReturn = on; break;
    case pnRandom: FRandom = on; break;
    case pnIncreasement: FDs = float(value); break;
    case pnScaleFrom: SetMinScale(float(value)); break;
    case pnScaleTo: SetMaxScale(float(value)); break;
    case pnScale: SetScale(float(value)); break;
    case pnRebirth: FRebirth = on; break;
    case pnCenterX: FCenterPos.X = float(value); UpdateLocalRect(); break;
    case pnCenterY: FCenterPos.Y = float(value); UpdateLocalRect(); break;
    default: TDGObjBase::SetValue(number, value, text, obj); break;
    }
}

uint8_t TDGObjScale::GetValue(uint16_t number, double& value, QString& text, TDGObjBase*& obj)
{
    if (number < 21 || number > 24 || !GetDriftValue(number, value, 0.0f, 0.0f, FRegion)) {
        switch (number) {
        case pnReturn: value = FReturn; break;
        case pnRandom: value = FRandom; break;
        case pnIncreasement: value = FDs; break;
        case pnScaleFrom: value = FMin; break;
        case pnScaleTo: value = FMax; break;
        case pnScale: value = FScale; break;
        case pnRebirth: value = FRebirth; break;
        case pnCenterX: value = FCenterPos.X; break;
        case pnCenterY: value = FCenterPos.Y; break;
        default: return TDGObjBase::GetValue(number, value, text, obj);
        }
    }
    text.clear();
    return vkNumber;
}

void TDGObjScale::GetPropsToList(TDataStringList& list)
{
    static constexpr uint16_t Offered[] = {
        pnScaleFrom, pnScaleTo, pnScale, pnIncreasement, pnReturn, pnRandom, pnRebirth, 21, 22, 23, 24,
        pnCenterX, pnCenterY,
    };
    TDGObjBase::GetPropsToList(list);
    for (const uint16_t number : Offered)
        AddPropertyName(list, number);
}

void TDGObjScale::ChangePosition(TPointF delta)
{
    TDGObjBase::ChangePosition(delta);
    if (!FLocked)
        FRegion = FRegion.Moved(delta.X, delta.Y);
}

}  // namespace kv
