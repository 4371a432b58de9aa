// The background's properties by number, for scripts, formulas and animations.
#include "objects/motion/background/dg_obj_background.h"

#include "graphics/text/data_string_list.h"
#include "platform/rounding.h"
#include "scene/object/property_names.h"

#include <algorithm>
#include <cmath>

namespace kv {
namespace {

// In degrees, and short of 90, where the tangent has no value. Both the script's writer and
// DrawnSkew use it.
constexpr float MostSkew = 89;

}  // namespace

void TDGObjBackground::SetValue(uint16_t number, double value, const QString& text, TDGObjBase* obj)
{
    switch (number) {
    case pnAngle:
        // The tolerance grows with the angle: near 360 a change must exceed about 0.00036, while
        // below 1 it is 0.000001. A NaN fails the comparison and leaves the angle alone.
        if (std::abs(float(value) - FAngle) > 1e-6f * std::max(1.0f, std::abs(FAngle))) {
            FAngle = float(value);
            UpdateLocalRect();
        }
        break;
    case pnColor: SetColor(RoundHalfEven<TColor>(value)); break;
    case pnBorderColor: SetBorderColor(RoundHalfEven<TColor>(value)); break;
    case pnBorderSize: SetBorderSize(RoundHalfEven<int16_t>(value)); break;
    case pnScaleX:
    case pnScaleY: {
        // Zero and negative values become 0.05, so scaling can neither collapse nor mirror the
        // box; 8 becomes 5.
        const float scale = std::clamp(float(value), 0.05f, 5.0f);
        // With FProportional set, either number writes both factors.
        if (number == pnScaleX || FProportional)
            FScaleX = scale;
        if (number == pnScaleY || FProportional)
            FScaleY = scale;
        UpdateLocalRect();
        break;
    }
    case pnSkewDistance:
        FSkewDistance = std::clamp(float(value), -MostSkew, MostSkew);
        UpdateLocalRect();
        break;
    case pnUseAsBitmap: SetUseBitmap(value != 0); break;
    // Stored as declared; the rectangle follows even when the value stays.
    case pnCenterX:
    case pnCenterY:
        TDGObjBase::SetValue(number, value, text, obj);
        UpdateLocalRect();
        break;
    case pnRoundSize: FRoundSize = std::max(RoundHalfEven(value), 0); break;
    default: TDGObjBase::SetValue(number, value, text, obj); break;
    }
}

void TDGObjBackground::KindPropChanged(uint16_t number)
{
    // These fields have results derived from them: the local rectangle, and the FCorners that
    // DrawBox passes on. Without this step the box would keep its old bounds or corners.
    switch (number) {
    case pnOrientation:
    case pnSkew: UpdateLocalRect(); break;
    case pnLeftTop:
    case pnRightTop:
    case pnLeftBottom:
    case pnRightBottom: RebuildCorners(); break;
    default: break;
    }
}

void TDGObjBackground::OfferKindProps(TDataStringList& list)
{
    // In the order scripts have always been offered them; the turn and the
    // skew are reached by number only.
    for (const int number :
         {pnColor, pnFill, pnBorderSize, pnBorderColor, pnRoundSize, pnLeftTop, pnRightTop, pnLeftBottom,
          pnRightBottom, pnUseAsBitmap, pnScaleX, pnScaleY, pnProportional, pnCenterX, pnCenterY})
        AddPropertyName(list, number);
}

float TDGObjBackground::DrawnSkew() const
{
    // Held at use, leaving the stored value as it is: 100 stays stored but is drawn as 89. Draw,
    // UpdateLocalRect and AbsolutePoint all go through here, so picture, bounds and hits use one
    // angle.
    return std::clamp(FSkewDistance, -MostSkew, MostSkew);
}

}  // namespace kv
