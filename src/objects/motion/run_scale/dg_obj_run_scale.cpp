// The run-and-scale object's record, clone and script properties.
#include "objects/motion/run_scale/dg_obj_run_scale.h"

#include "graphics/text/data_string_list.h"
#include "platform/rounding.h"
#include "scene/object/prop_text_io.h"
#include "scene/object/property_names.h"
#include "scene/object/value_kind.h"

namespace kv {

TDGObjRunScale::TDGObjRunScale() : TDGObjBase(BlankObject)
{
    TDGObjRunScale::Create();
}

std::unique_ptr<TDGObjBase> TDGObjRunScale::CreateBlank()
{
    return std::make_unique<TDGObjRunScale>(BlankObject);
}

void TDGObjRunScale::Create()
{
    TDGObjBase::Create();
    FStyle = Kind;
    FOrient = 1;
    FDx = -2;
    FDy = 1;
    FFromX = 160;
    FFromY = 120;
    FMinScale = FScale = 10;
    FMaxScale = 100;
    FRandom = false;
    FToX = 0;
    FToY = 240;
    FReverse = false;
}

void TDGObjRunScale::PropText(TPropTextIo& io)
{
    // Read into a whole number and kept as the byte it is.
    int32_t orient = FOrient;
    io.Int(u"Orient", orient, 0);
    FOrient = uint8_t(orient);
    io.Int(u"FromX", FFromX, 0);
    io.Int(u"FromY", FFromY, 0);
    io.Int16(u"DX", FDx, 0);
    io.Int16(u"DY", FDy, 0);
    io.Int16(u"MinScale", FMinScale, 0);
    io.Int16(u"MaxScale", FMaxScale, 0);
    io.Int16(u"Scale", FScale, 0);
    io.Int(u"ToX", FToX, 0);
    io.Int(u"ToY", FToY, 0);
    io.Bool(u"Random", FRandom);
    io.Bool(u"Reverse", FReverse);
}

QString TDGObjRunScale::PropsToText()
{
    return TDGObjBase::PropsToText() + PropLines([this](TPropTextIo& io) { PropText(io); });
}

void TDGObjRunScale::SetPropFromText(QStringView key, QStringView value)
{
    if (!ReadPropLine(key, value, [this](TPropTextIo& io) { PropText(io); }))
        TDGObjBase::SetPropFromText(key, value);
}

void TDGObjRunScale::CopyFrom(const TDGObjBase& source)
{
    TDGObjBase::CopyFrom(source);
    auto* run = dynamic_cast<const TDGObjRunScale*>(&source);
    if (!run)
        return;
    FOrient = run->FOrient;
    FDx = run->FDx;
    FDy = run->FDy;
    FFromX = run->FFromX;
    FFromY = run->FFromY;
    FMinScale = run->FMinScale;
    FMaxScale = run->FMaxScale;
    FScale = run->FScale;
    FRandom = run->FRandom;
    FToX = run->FToX;
    FToY = run->FToY;
    FReverse = run->FReverse;
}

void TDGObjRunScale::SetValue(uint16_t number, double value, const QString& text, TDGObjBase* obj)
{
    switch (number) {
    case pnFromX: FFromX = RoundHalfEven(value); break;
    case pnFromY: FFromY = RoundHalfEven(value); break;
    case pnDX: FDx = RoundHalfEven<int16_t>(value); break;
    case pnDY: FDy = RoundHalfEven<int16_t>(value); break;
    case pnRandom: FRandom = value != 0; break;
    case pnToX: FToX = RoundHalfEven(value); break;
    case pnToY: FToY = RoundHalfEven(value); break;
    case pnMinScale: FMinScale = RoundHalfEven<int16_t>(value); break;
    case pnMaxScale: FMaxScale = RoundHalfEven<int16_t>(value); break;
    // Taken again from the distance at the next tick or drawing.
    case pnCurrentScale: FScale = RoundHalfEven<int16_t>(value); break;
    case pnReverse: FReverse = value != 0; break;
    case pnOrientation: FOrient = uint8_t(RoundHalfEven(value)); break;
    default: TDGObjBase::SetValue(number, value, text, obj); break;
    }
}

uint8_t TDGObjRunScale::GetValue(uint16_t number, double& value, QString& text, TDGObjBase*& obj)
{
    switch (number) {
    case pnFromX: value = FFromX; break;
    case pnFromY: value = FFromY; break;
    case pnDX: value = FDx; break;
    case pnDY: value = FDy; break;
    case pnRandom: value = FRandom; break;
    case pnToX: value = FToX; break;
    case pnToY: value = FToY; break;
    case pnMinScale: value = FMinScale; break;
    case pnMaxScale: value = FMaxScale; break;
    case pnCurrentScale: value = FScale; break;
    case pnReverse: value = FReverse; break;
    case pnOrientation: value = FOrient; break;
    default: return TDGObjBase::GetValue(number, value, text, obj);
    }
    text.clear();
    return vkNumber;
}

void TDGObjRunScale::GetPropsToList(TDataStringList& list)
{
    // Orientation is read and written but not offered.
    static constexpr uint16_t Offered[] = {
        pnFromX, pnToX, pnDX, pnFromY, pnToY, pnDY, pnMinScale, pnMaxScale, pnCurrentScale, pnReverse, pnRandom,
    };
    TDGObjBase::GetPropsToList(list);
    for (const uint16_t number : Offered)
        AddPropertyName(list, number);
}

}  // namespace kv
