// The distortion objects: their record with the line table, their property
// text with the mask, their clone and their range writers.
#include "objects/motion/distort/dg_obj_distort.h"

#include "graphics/image/dib_object.h"
#include "graphics/text/number_text.h"
#include "platform/field_io.h"
#include "scene/object/prop_text_io.h"
#include "scene/object/property_names.h"

#include <algorithm>

namespace kv {
namespace {

// The tail holds no text.
constexpr TTextLayout NoText{nullptr, nullptr};
constexpr qsizetype TailBytes = qsizetype(sizeof(int16_t) * std::tuple_size_v<TLinePoint>);
constexpr float MostSkew = 89;

}  // namespace

TDGObjDistortX::TDGObjDistortX() : TDGObjDistort(BlankObject, true)
{
    TDGObjDistortX::Create();
}

TDGObjDistortY::TDGObjDistortY() : TDGObjDistort(BlankObject, false)
{
    TDGObjDistortY::Create();
}

TDGObjDistort::TDGObjDistort(TBlankObject blank, bool columns) : TDGObjBase(blank), FColumns(columns) {}

TDGObjDistort::~TDGObjDistort() = default;

void TDGObjDistort::Create()
{
    TDGObjBase::Create();
    FStyle = FColumns ? TDGObjDistortX::Kind : TDGObjDistortY::Kind;
    FShift = {};
    FDx = FDy = 0;
    FRegion = {};
    FFlip = false;
    FMaxAmplify = 0;
    FLine.fill(0);
    FDLine = 0;
    FDMax = 10;
    FDl = 1;
    FMask = TGradientMask{};
    FMask.EndValue = 1;
    FAngle = 0;
    FSkew = false;
    FSkewDistance = 0;
    FLinkObjName.clear();
    FLinkObj.Reset();
}

void TDGObjDistort::SetMaxPoint(int16_t value)
{
    FDMax = std::clamp<int16_t>(value, 2, MostMaxPoint);
    FDl = int16_t(std::min<uint16_t>(uint16_t(FDl), uint16_t(FDMax / 2)));
}

void TDGObjDistort::SetLineIncrease(uint16_t value)
{
    FDl = int16_t(std::clamp<uint16_t>(value, 1, uint16_t(FDMax / 2)));
}

void TDGObjDistort::SetSkewDistance(float value)
{
    FSkewDistance = std::clamp(value, -MostSkew, MostSkew);
}

void TDGObjDistort::HoldRanges()
{
    SetMaxPoint(FDMax);
    SetLineIncrease(uint16_t(FDl));
}

void TDGObjDistort::UpdateAmplitude()
{
    // Entry MaxPoint moves no strip but counts here all the same.
    const auto used = FLine.begin() + FDMax + 1;
    const auto [low, high] = std::minmax_element(FLine.begin(), used);
    FMaxAmplify = std::max<int32_t>(0, *high) - std::min<int32_t>(0, *low);
}

void TDGObjDistort::KindProps(TPropTextIo& io)
{
    io.Float({u"DX", pnDX}, FDx);
    io.Float({u"DY", pnDY}, FDy);
    io.Bool({u"Flip", pnFlip}, FFlip);
    io.Rect({u"Region", pnRegionLeft}, FRegion);
    // HoldRanges brings both into range once the whole text is read.
    io.Int16({u"LineIncrease", pnLineIncreasement}, FDl, 1);
    io.Int16({u"MaxPoint", pnMaxPoint}, FDMax, 1);
    io.Float({u"Angle", pnAngle}, FAngle);
    io.Bool({u"Skew", pnSkew}, FSkew);
    io.Float({u"SkewDis", pnSkewDistance}, FSkewDistance);
    io.Text({u"Link", pnLinkWith}, FLinkObjName);
    io.Accessed(
        u"Mask", [this] { return MaskText(); }, [this](const QString& text) { ReadMask(text); },
        &TPropTextIo::Text);
}

QString TDGObjDistort::MaskText() const
{
    QString text;
    for (const float v : {FMask.StartValue, FMask.EndValue, FMask.MinPos, FMask.MaxPos})
        text += FloatToStrValue(v) + u',';
    return text;
}

void TDGObjDistort::ReadMask(QStringView value)
{
    const QList<QStringView> parts = value.split(u',');
    // Every value ends in a comma: four values make five parts, the last empty.
    if (parts.size() != 5 || !parts.back().isEmpty())
        return;
    FMask.StartValue = float(StrValueToFloatDef(parts[0], 1));
    FMask.EndValue = float(StrValueToFloatDef(parts[1], 1));
    FMask.MinPos = float(StrValueToFloatDef(parts[2], 0));
    FMask.MaxPos = float(StrValueToFloatDef(parts[3], 1));
}

void TDGObjDistort::SetPropFromText(QStringView key, QStringView value)
{
    TDGObjBase::SetPropFromText(key, value);
    if (key == u"MaxPoint") {
        // Each kept where the table holds it at once, so that a line read
        // alone never reaches past it; how the two hold each other waits
        // for the whole text.
        FDMax = std::clamp<int16_t>(FDMax, 2, MostMaxPoint);
    } else if (key == u"LineIncrease") {
        FDl = int16_t(std::clamp<uint16_t>(uint16_t(FDl), 1, MostMaxPoint / 2));
    } else if (key == u"SkewDis") {
        // As a script's: the tangent of 90 degrees has no value.
        SetSkewDistance(FSkewDistance);
    }
}

void TDGObjDistort::Tail(TFieldIo& io)
{
    for (int16_t& entry : FLine)
        io.I16(entry);
}

bool TDGObjDistort::ReadFromStream(TByteReader& in, int32_t version)
{
    if (!TDGObjBase::ReadFromStream(in, version))
        return false;
    HoldRanges();
    if (!in.Require(uint64_t(TailBytes), u"the line table"))
        return false;
    TFieldReader reader(in, NoText);
    Tail(reader);
    UpdateAmplitude();
    ResolveLink();
    return in.Ok();
}

bool TDGObjDistort::Write(TByteWriter& out)
{
    const bool whole = TDGObjBase::Write(out);
    TFieldWriter writer(out, NoText);
    Tail(writer);
    return whole && out.Ok();
}

void TDGObjDistort::CopyFrom(const TDGObjBase& source)
{
    TDGObjBase::CopyFrom(source);
    if (auto* distort = dynamic_cast<const TDGObjDistort*>(&source)) {
        FDLine = distort->FDLine;
        FLine = distort->FLine;
        FMask = distort->FMask;
        HoldRanges();
        UpdateAmplitude();
    }
    // The clone draws the link through a picture of its own.
    FLinkObj.Reset();
    FLinkDib.reset();
    FContext.reset();
    FLayerContext.reset();
    FLayer.reset();
    ResolveLink();
}

}  // namespace kv
