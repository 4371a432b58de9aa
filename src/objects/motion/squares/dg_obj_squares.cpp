// The squares object's record, clone and script properties.
#include "objects/motion/squares/dg_obj_squares.h"

#include "platform/rounding.h"
#include "scene/object/prop_text_io.h"
#include "scene/object/property_names.h"
#include "scene/object/value_kind.h"

namespace kv {

TDGObjSquares::TDGObjSquares() : TDGObjBase(BlankObject)
{
    TDGObjSquares::Create();
}

std::unique_ptr<TDGObjBase> TDGObjSquares::CreateBlank()
{
    return std::make_unique<TDGObjSquares>(BlankObject);
}

void TDGObjSquares::Create()
{
    TDGObjBase::Create();
    FStyle = Kind;
    FID = -1;
    FRandomColor = true;
    FMerge = true;
    FColor = 0xFFFFFF;
    FThick = 2;
    FNumSquare = 10;
    FSpeed = 2;
    RebuildSquares();
}

void TDGObjSquares::PropText(TPropTextIo& io)
{
    // Stored as read; the number of squares is held to its range when they are made.
    io.Int16(u"NumSquare", FNumSquare, 0);
    io.Color(u"Color", FColor);
    io.Int16(u"Speed", FSpeed, 0);
    io.Bool(u"Random", FRandomColor);
    io.Bool(u"Merge", FMerge);
    io.Int16(u"Thick", FThick, 0);
}

QString TDGObjSquares::PropsToText()
{
    return TDGObjBase::PropsToText() + PropLines([this](TPropTextIo& io) { PropText(io); });
}

void TDGObjSquares::SetPropFromText(QStringView key, QStringView value)
{
    if (!ReadPropLine(key, value, [this](TPropTextIo& io) { PropText(io); }))
        TDGObjBase::SetPropFromText(key, value);
}

void TDGObjSquares::CopyFrom(const TDGObjBase& source)
{
    TDGObjBase::CopyFrom(source);
    if (auto* squares = dynamic_cast<const TDGObjSquares*>(&source)) {
        TPropTextCopier copier;
        const_cast<TDGObjSquares*>(squares)->PropText(copier);
        copier.Assign();
        PropText(copier);
    }
    RebuildSquares();
}

void TDGObjSquares::SetNumSquare(int16_t value)
{
    if (value == FNumSquare)
        return;
    FNumSquare = value;
    RebuildSquares();
}

void TDGObjSquares::SetColor(TColor value)
{
    if (value == FColor)
        return;
    FColor = value;
    if (FRandomColor)
        return;
    for (TDGObjSquareItem& square : FSquares)
        square.FColor = value;
}

void TDGObjSquares::SetValue(uint16_t number, double value, const QString& text, TDGObjBase* obj)
{
    switch (number) {
    case pnRandom: FRandomColor = value != 0; break;
    case pnSpeed: FSpeed = RoundHalfEven<int16_t>(value); break;
    case pnMaximum: SetNumSquare(RoundHalfEven<int16_t>(value)); break;
    case pnColor: SetColor(RoundHalfEven<TColor>(value)); break;
    case pnThickness: FThick = RoundHalfEven<int16_t>(value); break;
    case pnHasShading: FMerge = value != 0; break;
    default: TDGObjBase::SetValue(number, value, text, obj); break;
    }
}

uint8_t TDGObjSquares::GetValue(uint16_t number, double& value, QString& text, TDGObjBase*& obj)
{
    switch (number) {
    case pnRandom: value = FRandomColor; break;
    case pnSpeed: value = FSpeed; break;
    case pnMaximum: value = FNumSquare; break;
    case pnColor: value = FColor; break;
    case pnThickness: value = FThick; break;
    case pnHasShading: value = FMerge; break;
    default: return TDGObjBase::GetValue(number, value, text, obj);
    }
    text.clear();
    return vkNumber;
}

}  // namespace kv
