// The label's properties as scripts read and write them by number.

#include "objects/interactive/label/dg_obj_label.h"

#include "platform/rounding.h"
#include "scene/object/property_names.h"
#include "scene/object/store_changed.h"

#include <algorithm>

namespace kv {
namespace {

constexpr float MinScale = 0.01f, MaxScale = 5;
constexpr float MaxSkew = 89;
constexpr int32_t MaxBorder = 10;

}  // namespace

void TDGObjLabel::TransformChanged()
{
    UpdateLocalRect();
    EnsureImage();
}

void TDGObjLabel::SetScaleX(double value)
{
    const float scale = std::clamp(float(value), MinScale, MaxScale);
    if (scale == FScaleX)
        return;
    FScaleX = scale;
    if (FProportional)
        FScaleY = scale;
    TransformChanged();
}

void TDGObjLabel::SetScaleY(double value)
{
    const float scale = std::clamp(float(value), MinScale, MaxScale);
    if (scale == FScaleY)
        return;
    FScaleY = scale;
    if (FProportional)
        FScaleX = scale;
    TransformChanged();
}

void TDGObjLabel::SetValue(uint16_t number, double value, const QString& text, TDGObjBase* obj)
{
    const bool on = value != 0;
    const float single = float(value);
    const auto changedIf = [this](bool changed, bool render = true) {
        if (changed && render)
            Changed();
    };
    switch (number) {
    case pnDX: FDx = single; break;
    case pnDY: FDy = single; break;
    case pnRegionLeft: FRegion.Left = single; break;
    case pnRegionTop: FRegion.Top = single; break;
    case pnRegionRight: FRegion.Right = single; break;
    case pnRegionBottom: FRegion.Bottom = single; break;
    case pnAngleIncrease:
    case pnDAngle:
        FDelta = single;
        if (FDelta != 0)
            EnsureImage();
        break;
    case pnFontName:
        if (StoreChanged(FFontName, text))
            DibFontChanged();
        break;
    case pnBold: changedIf(StoreChanged(FFontBold, on)); break;
    case pnItalic: changedIf(StoreChanged(FFontItalic, on)); break;
    case pnUnderline: changedIf(StoreChanged(FFontUnderline, on)); break;
    case pnSize: changedIf(StoreChanged(FFontSize, RoundHalfEven<int16_t>(value))); break;
    case pnValue: changedIf(StoreChanged(FValue, value), FUseValue); break;
    case pnUseDibFont:
        if (StoreChanged(FUseDibFont, on)) {
            ForgetFontObject();
            PrepareTextImage();
            Changed();
        }
        break;
    case pnUseValue: changedIf(StoreChanged(FUseValue, on)); break;
    case pnAngle:
        if (StoreChanged(FAngle, single))
            TransformChanged();
        break;
    case pnText: ChangeInfo(text); break;
    case pnColor: changedIf(StoreChanged(FFillColor, RoundHalfEven<TColor>(value)), FFill); break;
    case pnFontColor:
        if (StoreChanged(FFontColor, RoundHalfEven<TColor>(value))) {
            FCurrentColor = FFontColor;
            Changed();
        }
        break;
    case pnOutlineColor: changedIf(StoreChanged(FOutColor, RoundHalfEven<TColor>(value)), FOutline); break;
    case pnShadowColor: changedIf(StoreChanged(FShadColor, RoundHalfEven<TColor>(value)), FShadow); break;
    case pnBorderColor:
        changedIf(StoreChanged(FBorderColor, RoundHalfEven<TColor>(value)), FBorderSize > 0);
        break;
    case pnBorderSize: changedIf(StoreChanged(FBorderSize, std::clamp(RoundHalfEven(value), 0, MaxBorder))); break;
    case pnAlignment: changedIf(StoreChanged(FAlign, RoundHalfEven<int16_t>(value))); break;
    case pnShadow: changedIf(StoreChanged(FShadow, on)); break;
    case pnOutline: changedIf(StoreChanged(FOutline, on)); break;
    case pnFill: changedIf(StoreChanged(FFill, on)); break;
    case pnDecimalSepChar:
        // Scripts set one character; an empty text keeps the separator.
        if (!text.isEmpty())
            changedIf(StoreChanged(FDecimalSepChar, text.left(1)), FUseValue);
        break;
    case pnOrientation:
        if (StoreChanged(FSkewOrient, RoundHalfEven(value))) {
            UpdateLocalRect();
            if (FSkew)
                EnsureImage();
        }
        break;
    case pnMinAngle: FMinAngle = single; break;
    case pnMaxAngle: FMaxAngle = single; break;
    case pnScaleX: SetScaleX(value); break;
    case pnScaleY: SetScaleY(value); break;
    case pnRocking: FRocking = on; break;
    case pnVerticalAlign: changedIf(StoreChanged(FVAlign, RoundHalfEven<int16_t>(value))); break;
    case pnSelFontColor: FSelColor = RoundHalfEven<TColor>(value); break;
    case pnSkew:
        if (StoreChanged(FSkew, on))
            TransformChanged();
        break;
    case pnSkewDistance:
        if (StoreChanged(FSkewDistance, std::clamp(single, -MaxSkew, MaxSkew))) {
            UpdateLocalRect();
            if (FSkew)
                EnsureImage();
        }
        break;
    case pnCenterX:
        FCenter.X = single;
        UpdateLocalRect();
        break;
    case pnCenterY:
        FCenter.Y = single;
        UpdateLocalRect();
        break;
    case pnProportional: FProportional = on; break;
    case pnAutoSize: changedIf(StoreChanged(FAutoSize, on)); break;
    case pnWrapText: changedIf(StoreChanged(FWrapText, on)); break;
    case pnAutoScale: FAutoScale = single; break;
    case pnShadowOffset: changedIf(StoreChanged(FShadOffs, RoundHalfEven(value)), FShadow && !FUseDibFont); break;
    case pnShadowOpacity:
        changedIf(StoreChanged(FShadOpacity, std::clamp(RoundHalfEven(value), 0, 100)), FShadow && !FUseDibFont);
        break;
    case pnUseFraction: changedIf(StoreChanged(FUseFraction, on)); break;
    case pnLineWidth:
        if (value > 1)
            changedIf(StoreChanged(FLineWidth, RoundHalfEven(value)));
        break;
    case pnRoundSize: changedIf(StoreChanged(FRoundSize, std::max(RoundHalfEven(value), 0))); break;
    default: TDGObjBase::SetValue(number, value, text, obj);
    }
}

uint8_t TDGObjLabel::GetValue(uint16_t number, double& value, QString& text, TDGObjBase*& obj)
{
    switch (number) {
    case pnDX: value = FDx; break;
    case pnDY: value = FDy; break;
    case pnRegionLeft: value = FRegion.Left; break;
    case pnRegionTop: value = FRegion.Top; break;
    case pnRegionRight: value = FRegion.Right; break;
    case pnRegionBottom: value = FRegion.Bottom; break;
    case pnAngleIncrease:
    case pnDAngle: value = FDelta; break;
    case pnFontName: text = FFontName; return 3;
    case pnBold: value = FFontBold; break;
    case pnItalic: value = FFontItalic; break;
    case pnUnderline: value = FFontUnderline; break;
    case pnSize: value = FFontSize; break;
    case pnValue: value = FValue; break;
    case pnUseDibFont: value = FUseDibFont; break;
    case pnUseValue: value = FUseValue; break;
    case pnAngle: value = FAngle; break;
    case pnText: text = FTextID; return 3;
    case pnColor: value = FFillColor; break;
    case pnFontColor: value = FFontColor; break;
    case pnOutlineColor: value = FOutColor; break;
    case pnShadowColor: value = FShadColor; break;
    case pnBorderColor: value = FBorderColor; break;
    case pnBorderSize: value = FBorderSize; break;
    case pnAlignment: value = FAlign; break;
    case pnTextWidth: value = LabelTextWidth(); break;
    case pnTextHeight: value = LabelTextHeight(); break;
    case pnShadow: value = FShadow; break;
    case pnOutline: value = FOutline; break;
    case pnFill: value = FFill; break;
    case pnDecimalSepChar: text = FDecimalSepChar; return 3;
    case pnOrientation: value = FSkewOrient; break;
    case pnMinAngle: value = FMinAngle; break;
    case pnMaxAngle: value = FMaxAngle; break;
    case pnScaleX: value = FScaleX; break;
    case pnScaleY: value = FScaleY; break;
    case pnRocking: value = FRocking; break;
    case pnVerticalAlign: value = FVAlign; break;
    case pnSelFontColor: value = FSelColor; break;
    case pnSkew: value = FSkew; break;
    case pnSkewDistance: value = FSkewDistance; break;
    case pnCenterX: value = FCenter.X; break;
    case pnCenterY: value = FCenter.Y; break;
    case pnProportional: value = FProportional; break;
    case pnAutoSize: value = FAutoSize; break;
    case pnWrapText: value = FWrapText; break;
    case pnAutoScale: value = FAutoScale; break;
    case pnShadowOffset: value = FShadOffs; break;
    case pnShadowOpacity: value = FShadOpacity; break;
    case pnUseFraction: value = FUseFraction; break;
    case pnLineWidth: value = FLineWidth; break;
    case pnRoundSize: value = FRoundSize; break;
    default: return TDGObjBase::GetValue(number, value, text, obj);
    }
    return 2;
}

void TDGObjLabel::GetPropsToList(TDataStringList& list)
{
    TDGObjBase::GetPropsToList(list);
    for (const int number : {92,  93,  94,  95,  96,  97,  98,  99,  137, 138, 139, 179, 418, 419, 180, 131, 142,
                             170, 171, 227, 19,  20,  21,  22,  23,  24,  34,  31,  355, 356, 125, 218, 214, 215,
                             216, 217, 365, 206, 271, 272, 376, 377, 197, 136, 141, 140, 441, 375, 416, 436, 437})
        AddPropertyName(list, number);
}

}  // namespace kv
