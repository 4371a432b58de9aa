// The bright object: its record with the set of values, its clone, its
// script properties and its plain play.
#include "objects/motion/bright/dg_obj_bright.h"

#include "graphics/text/data_string_list.h"
#include "platform/field_io.h"
#include "platform/rounding.h"
#include "scene/object/prop_text_io.h"
#include "scene/object/property_names.h"
#include "scene/object/scene_services.h"
#include "scene/object/value_kind.h"

namespace kv {
namespace {

// The tail holds no text.
constexpr TTextLayout NoText{nullptr, nullptr};

}  // namespace

TDGObjBright::TDGObjBright() : TDGObjBase(BlankObject)
{
    TDGObjBright::Create();
}

std::unique_ptr<TDGObjBase> TDGObjBright::CreateBlank()
{
    return std::make_unique<TDGObjBright>(BlankObject);
}

void TDGObjBright::Create()
{
    TDGObjBase::Create();
    FStyle = Kind;
    FMin = 0;
    FMax = 255;
    FReturn = true;
    FIncreasement = 5;
    FCurrent = 0;
    FColors.fill(char(0xFF));
}

void TDGObjBright::SetColor(uint8_t value, bool in)
{
    const auto bit = uint8_t(1u << (value % 8));
    uint8_t& byte = reinterpret_cast<uint8_t&>(FColors[value / 8]);
    byte = in ? uint8_t(byte | bit) : uint8_t(byte & ~bit);
}

void TDGObjBright::PropText(TPropTextIo& io)
{
    io.Int16(u"Min", FMin, 0);
    io.Int16(u"Max", FMax, 0);
    io.Int16(u"Current", FCurrent, 0);
    io.Int16(u"Increasement", FIncreasement, 0);
    io.Bool(u"Return", FReturn);
}

void TDGObjBright::Tail(TFieldIo& io)
{
    io.Bytes(FColors.data(), qsizetype(FColors.size()));
}

QString TDGObjBright::PropsToText()
{
    return TDGObjBase::PropsToText() + PropLines([this](TPropTextIo& io) { PropText(io); });
}

void TDGObjBright::SetPropFromText(QStringView key, QStringView value)
{
    if (!ReadPropLine(key, value, [this](TPropTextIo& io) { PropText(io); }))
        TDGObjBase::SetPropFromText(key, value);
}

bool TDGObjBright::ReadFromStream(TByteReader& in, int32_t version)
{
    if (!TDGObjBase::ReadFromStream(in, version))
        return false;
    if (!in.CanTake(FColors.size()))
        return in.Fail(QStringLiteral("the set of values of %1 bytes runs past the data").arg(FColors.size()));
    TFieldReader reader(in, NoText);
    Tail(reader);
    return in.Ok();
}

bool TDGObjBright::Write(TByteWriter& out)
{
    const bool whole = TDGObjBase::Write(out);
    TFieldWriter writer(out, NoText);
    Tail(writer);
    return whole && out.Ok();
}

void TDGObjBright::CopyFrom(const TDGObjBase& source)
{
    TDGObjBase::CopyFrom(source);
    if (auto* bright = dynamic_cast<const TDGObjBright*>(&source)) {
        TPropTextCopier copier;
        const_cast<TDGObjBright*>(bright)->PropText(copier);
        copier.Assign();
        PropText(copier);
        FColors = bright->FColors;
    }
}

void TDGObjBright::SetValue(uint16_t number, double value, const QString& text, TDGObjBase* obj)
{
    switch (number) {
    case pnReturn: FReturn = value != 0; break;
    case pnIncreasement: FIncreasement = RoundHalfEven<int16_t>(value); break;
    case pnMinIndex: FMin = RoundHalfEven<int16_t>(value); break;
    case pnMaxIndex: FMax = RoundHalfEven<int16_t>(value); break;
    case pnCurrentIndex: FCurrent = RoundHalfEven<int16_t>(value); break;
    default: TDGObjBase::SetValue(number, value, text, obj); break;
    }
}

uint8_t TDGObjBright::GetValue(uint16_t number, double& value, QString& text, TDGObjBase*& obj)
{
    switch (number) {
    case pnReturn: value = FReturn; break;
    case pnIncreasement: value = FIncreasement; break;
    case pnMinIndex: value = FMin; break;
    case pnMaxIndex: value = FMax; break;
    case pnCurrentIndex: value = FCurrent; break;
    default: return TDGObjBase::GetValue(number, value, text, obj);
    }
    text.clear();
    return vkNumber;
}

void TDGObjBright::GetPropsToList(TDataStringList& list)
{
    TDGObjBase::GetPropsToList(list);
    for (const uint16_t number : {pnMinIndex, pnMaxIndex, pnCurrentIndex, pnIncreasement, pnReturn})
        AddPropertyName(list, number);
}

// --- play ---

void TDGObjBright::Action(TDGDibContext& /*context*/)
{
    if (!FEnabled || !FetchPicture() || !FActive)
        return;
    if (FPathMoving)
        StepPathMoving();
    FParentSetPos = false;
}

void TDGObjBright::Draw(TDGDibContext& context)
{
    if (FEnabled && FetchPicture())
        DrawDibImage(context);
}

}  // namespace kv
