// The background's properties by number, for scripts, formulas and animations.
#include "objects/motion/background/dg_obj_background.h"

#include "graphics/text/data_string_list.h"
#include "platform/rounding.h"
#include "scene/object/property_names.h"
#include "scene/object/value_kind.h"

#include <algorithm>
#include <cmath>

namespace kv {
namespace {

constexpr float MostSkew = 89;

}  // namespace

void TDGObjBackground::SetValue(uint16_t number, double value, const QString& text, TDGObjBase* obj)
{
    const bool on = value != 0;
    const auto corner = [&](bool& flag) {
        if (flag != on) {
            flag = on;
            RebuildCorners();
        }
    };
    switch (number) {
    case pnAngle:
        if (std::abs(float(value) - FAngle) > 1e-6f * std::max(1.0f, std::abs(FAngle))) {
            FAngle = float(value);
            UpdateLocalRect();
        }
        break;
    case pnColor: SetColor(RoundHalfEven<TColor>(value)); break;
    case pnBorderColor: SetBorderColor(RoundHalfEven<TColor>(value)); break;
    case pnBorderSize: SetBorderSize(RoundHalfEven<int16_t>(value)); break;
    case pnFill: FFillBox = on; break;
    case pnOrientation:
        if (const auto orient = uint8_t(RoundHalfEven(value)); orient != FSkewOrient) {
            FSkewOrient = orient;
            UpdateLocalRect();
        }
        break;
    case pnScaleX:
    case pnScaleY: {
        const float scale = std::clamp(float(value), 0.05f, 5.0f);
        if (number == pnScaleX || FProportional)
            FScaleX = scale;
        if (number == pnScaleY || FProportional)
            FScaleY = scale;
        UpdateLocalRect();
        break;
    }
    case pnSkew:
        if (on != FSkew) {
            FSkew = on;
            UpdateLocalRect();
        }
        break;
    case pnSkewDistance:
        FSkewDistance = std::clamp(float(value), -MostSkew, MostSkew);
        UpdateLocalRect();
        break;
    case pnUseAsBitmap: SetUseBitmap(on); break;
    case pnCenterX: FCenterPos.X = float(value); UpdateLocalRect(); break;
    case pnCenterY: FCenterPos.Y = float(value); UpdateLocalRect(); break;
    case pnProportional: FProportional = on; break;
    case pnRoundSize: FRoundSize = std::max(RoundHalfEven(value), 0); break;
    case pnLeftTop: corner(FLeftTop); break;
    case pnRightTop: corner(FRightTop); break;
    case pnLeftBottom: corner(FLeftBottom); break;
    case pnRightBottom: corner(FRightBottom); break;
    default: TDGObjBase::SetValue(number, value, text, obj); break;
    }
}

uint8_t TDGObjBackground::GetValue(uint16_t number, double& value, QString& text, TDGObjBase*& obj)
{
    switch (number) {
    case pnAngle: value = FAngle; break;
    case pnColor: value = FColor; break;
    case pnBorderColor: value = FBorderColor; break;
    case pnBorderSize: value = FBorderSize; break;
    case pnFill: value = FFillBox; break;
    case pnOrientation: value = FSkewOrient; break;
    case pnScaleX: value = FScaleX; break;
    case pnScaleY: value = FScaleY; break;
    case pnSkew: value = FSkew; break;
    case pnSkewDistance: value = FSkewDistance; break;
    case pnUseAsBitmap: value = FUseBitmap; break;
    case pnCenterX: value = FCenterPos.X; break;
    case pnCenterY: value = FCenterPos.Y; break;
    case pnProportional: value = FProportional; break;
    case pnRoundSize: value = FRoundSize; break;
    case pnLeftTop: value = FLeftTop; break;
    case pnRightTop: value = FRightTop; break;
    case pnLeftBottom: value = FLeftBottom; break;
    case pnRightBottom: value = FRightBottom; break;
    default: return TDGObjBase::GetValue(number, value, text, obj);
    }
    text.clear();
    return vkNumber;
}

void TDGObjBackground::GetPropsToList(TDataStringList& list)
{
    static constexpr uint16_t Offered[] = {
        pnColor, pnFill, pnBorderSize, pnBorderColor, pnRoundSize, pnLeftTop, pnRightTop, pnLeftBottom,
        pnRightBottom, pnUseAsBitmap, pnScaleX, pnScaleY, pnProportional, pnCenterX, pnCenterY,
    };
    TDGObjBase::GetPropsToList(list);
    for (const uint16_t number : Offered)
        AddPropertyName(list, number);
}

float TDGObjBackground::DrawnSkew() const
{
    return std::clamp(FSkewDistance, -MostSkew, MostSkew);
}

}  // namespace kv
