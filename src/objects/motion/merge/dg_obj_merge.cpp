// The merge object's record, clone and script properties.
#include "objects/motion/merge/dg_obj_merge.h"

#include "graphics/text/data_string_list.h"
#include "platform/rounding.h"
#include "scene/movement/drift_values.h"
#include "scene/object/prop_text_io.h"
#include "scene/object/property_names.h"
#include "scene/object/value_kind.h"

namespace kv {

TDGObjMerge::TDGObjMerge() : TDGObjBase(BlankObject)
{
    TDGObjMerge::Create();
}

std::unique_ptr<TDGObjBase> TDGObjMerge::CreateBlank()
{
    return std::make_unique<TDGObjMerge>(BlankObject);
}

void TDGObjMerge::Create()
{
    TDGObjBase::Create();
    FStyle = Kind;
    FTrans = 100;
    FMinTrans = 0;
    FMaxTrans = 100;
    FDt = 5;
    FReturn = true;
    FFromX = FFromY = 0;
    FDx = FDy = 0;
    FRegion = {};
    FIsFlip = false;
    FMoveReturn = true;
    FIsRandom = false;
}

void TDGObjMerge::PropText(TPropTextIo& io)
{
    io.Int16(u"Dt", FDt, 0);
    io.Int16(u"MinTrans", FMinTrans, 0);
    io.Int16(u"MaxTrans", FMaxTrans, 0);
    io.Bool(u"Return", FReturn);
    io.Int(u"FromX", FFromX, 0);
    io.Int(u"FromY", FFromY, 0);
    io.Double(u"DX", FDx);
    io.Double(u"DY", FDy);
    io.Bool(u"Flip", FIsFlip);
    io.Bool(u"MoveReturn", FMoveReturn);
    io.Bool(u"Random", FIsRandom);
    io.Rect(u"Region", FRegion);
}

QString TDGObjMerge::PropsToText()
{
    return TDGObjBase::PropsToText() + PropLines([this](TPropTextIo& io) { PropText(io); });
}

void TDGObjMerge::SetPropFromText(QStringView key, QStringView value)
{
    if (ReadPropLine(key, value, [this](TPropTextIo& io) { PropText(io); }))
        return;
    TDGObjBase::SetPropFromText(key, value);
    // A merge turns a step beyond its bounds and is stored there: its
    // opacity is kept as it reads, past 0 .. 100 by that step.
    if (key == u"Opacity")
        ReadPropLine(key, value, [this](TPropTextIo& io) { io.Int16(u"Opacity", FTrans, 100); });
}

void TDGObjMerge::CopyFrom(const TDGObjBase& source)
{
    TDGObjBase::CopyFrom(source);
    if (auto* merge = dynamic_cast<const TDGObjMerge*>(&source)) {
        TPropTextCopier copier;
        const_cast<TDGObjMerge*>(merge)->PropText(copier);
        copier.Assign();
        PropText(copier);
    }
}

void TDGObjMerge::SetValue(uint16_t number, double value, const QString& text, TDGObjBase* obj)
{
    if (SetDriftValue(number, value, FDx, FDy, FRegion))
        return;
    const bool on = value != 0;
    switch (number) {
    case pnFromX: FFromX = RoundHalfEven(value); break;
    case pnFromY: FFromY = RoundHalfEven(value); break;
    case pnFlip: FIsFlip = on; break;
    case pnReturn: FReturn = on; break;
    case pnRandom: FIsRandom = on; break;
    case pnIncreasement: FDt = RoundHalfEven<int16_t>(value); break;
    case pnMoveReturn: FMoveReturn = on; break;
    case pnMinMerge: FMinTrans = RoundHalfEven<int16_t>(value); break;
    case pnMaxMerge: FMaxTrans = RoundHalfEven<int16_t>(value); break;
    default: TDGObjBase::SetValue(number, value, text, obj); break;
    }
}

uint8_t TDGObjMerge::GetValue(uint16_t number, double& value, QString& text, TDGObjBase*& obj)
{
    if (!GetDriftValue(number, value, FDx, FDy, FRegion)) {
        switch (number) {
        case pnFromX: value = FFromX; break;
        case pnFromY: value = FFromY; break;
        case pnFlip: value = FIsFlip; break;
        case pnReturn: value = FReturn; break;
        case pnRandom: value = FIsRandom; break;
        case pnIncreasement: value = FDt; break;
        case pnMoveReturn: value = FMoveReturn; break;
        case pnMinMerge: value = FMinTrans; break;
        case pnMaxMerge: value = FMaxTrans; break;
        default: return TDGObjBase::GetValue(number, value, text, obj);
        }
    }
    text.clear();
    return vkNumber;
}

void TDGObjMerge::GetPropsToList(TDataStringList& list)
{
    static constexpr uint16_t Offered[] = {
        pnMinMerge, pnMaxMerge, pnIncreasement, pnMoveReturn, pnRandom, pnFromX, pnFromY, 19, 20, 21, 22, 23, 24,
        pnFlip, pnReturn,
    };
    TDGObjBase::GetPropsToList(list);
    for (const uint16_t number : Offered)
        AddPropertyName(list, number);
}

void TDGObjMerge::ChangePosition(TPointF delta)
{
    TDGObjBase::ChangePosition(delta);
    if (FLocked)
        return;
    FFromX += RoundHalfEven(delta.X);
    FFromY += RoundHalfEven(delta.Y);
    FRegion = FRegion.Moved(delta.X, delta.Y);
}

}  // namespace kv
