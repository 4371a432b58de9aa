// The label's properties as scripts read and write them by number.

#include "objects/interactive/label/dg_obj_label.h"

#include "graphics/text/data_string_list.h"
#include "platform/rounding.h"
#include "scene/object/property_names.h"
#include "scene/object/store_changed.h"
#include "scene/object/value_kind.h"

#include <algorithm>

namespace kv {
namespace {

// SetValue takes the numbers whose value is clamped, rounded or followed by a fixed step and hands
// the others to TDGObjBase, while KindPropChanged picks the follow-up for a setting whose field
// already holds its new value. The main reactions are Changed, which renders the text again,
// UpdateLocalRect, which follows a change of placement, and EnsureImage, which makes sure a
// picture exists that can be turned, scaled or skewed. GetValue answers the numbers that need a
// field or a measurement of their own.
constexpr float MinScale = 0.01f, MaxScale = 5;
constexpr float MaxSkew = 89;
constexpr int32_t MaxBorder = 10;

}  // namespace

// Scale, angle and skew are applied when the picture is drawn, so an existing picture is kept and
// not rendered again. A label in direct mode does need work here, since its image is drawn without
// a transform.
void TDGObjLabel::TransformChanged()
{
    UpdateLocalRect();
    EnsureImage();
}

// The range is applied before the comparison, so writing 10 stores 5 and writing 10 again does
// nothing. With FProportional the other axis is assigned the same clamped value and not sent
// through SetScaleY, so TransformChanged runs once.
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

void TDGObjLabel::KindPropChanged(uint16_t number)
{
    switch (number) {
    case pnFontName: DibFontChanged(); break;
    case pnUseDibFont:
        ForgetFontObject();
        // RenderText draws directly only while no FDibText exists, so the mode is chosen again
        // here before Changed renders. Without this a label that has a picture would stay in
        // picture mode after becoming fit for direct drawing.
        PrepareTextImage();
        Changed();
        break;
    case pnFontColor:
        // Plain text is painted in FCurrentColor, so a new font colour shows there only after this
        // copy.
        FCurrentColor = FFontColor;
        Changed();
        break;
    case pnAngle:
    case pnSkew: TransformChanged(); break;
    case pnOrientation:
        UpdateLocalRect();
        if (FSkew)
            EnsureImage();
        break;
    // Rendered again only where the setting shows.
    case pnValue:
        if (FUseValue)
            Changed();
        break;
    case pnColor:
        if (FFill)
            Changed();
        break;
    case pnOutlineColor:
        if (FOutline)
            Changed();
        break;
    case pnShadowColor:
        if (FShadow)
            Changed();
        break;
    case pnBorderColor:
        if (FBorderSize > 0)
            Changed();
        break;
    case pnShadowOffset:
        // DrawPlainText returns before the shadow when the bitmap font is in use, so the offset
        // shows with platform text only.
        if (FShadow && !FUseDibFont)
            Changed();
        break;
    case pnBold:
    case pnItalic:
    case pnUnderline:
    case pnSize:
    case pnUseValue:
    case pnAlignment:
    case pnVerticalAlign:
    case pnShadow:
    case pnOutline:
    case pnFill:
    case pnAutoSize:
    case pnWrapText:
    case pnUseFraction: Changed(); break;
    default: break;
    }
}

void TDGObjLabel::SetValue(uint16_t number, double value, const QString& text, TDGObjBase* obj)
{
    // What scripts write held to a range, or with a step that runs whether
    // or not the value changes.
    const float single = float(value);
    // StoreChanged runs as the argument, before this test, so the setting is stored even when
    // render is false; render only decides whether the label is drawn again now.
    const auto changedIf = [this](bool changed, bool render = true) {
        if (changed && render)
            Changed();
    };
    switch (number) {
    case pnAngleIncrease:
    case pnDAngle:
        FDelta = single;
        if (FDelta != 0)
            EnsureImage();
        break;
    case pnText: ChangeInfo(text); break;
    // Rounding comes before the range: 2.5 becomes 2, 14 becomes 10 and -3 becomes 0.
    case pnBorderSize: changedIf(StoreChanged(FBorderSize, std::clamp(RoundHalfEven(value), 0, MaxBorder))); break;
    case pnDecimalSepChar:
        // Scripts set one character; an empty text keeps the separator.
        if (!text.isEmpty())
            changedIf(StoreChanged(FDecimalSepChar, text.left(1)), FUseValue);
        break;
    case pnScaleX: SetScaleX(value); break;
    case pnScaleY: SetScaleY(value); break;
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
    case pnShadowOpacity:
        changedIf(StoreChanged(FShadOpacity, std::clamp(RoundHalfEven(value), 0, 100)), FShadow && !FUseDibFont);
        break;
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
    // What the settings do not hold, and the turn's second name.
    switch (number) {
    case pnAngleIncrease: value = FDelta; return vkNumber;
    case pnText: text = FTextID; return vkText;
    case pnTextWidth: value = LabelTextWidth(); return vkNumber;
    case pnTextHeight: value = LabelTextHeight(); return vkNumber;
    default: return TDGObjBase::GetValue(number, value, text, obj);
    }
}

void TDGObjLabel::OfferKindProps(TDataStringList& list)
{
    // In the order scripts have always been offered them.
    for (const int number : {pnFontName,     pnBold,         pnItalic,         pnUnderline,     pnSize,
                             pnValue,        pnUseDibFont,   pnUseValue,       pnFontColor,     pnOutlineColor,
                             pnShadowColor,  pnShadow,       pnShadowOffset,   pnShadowOpacity, pnOutline,
                             pnText,         pnAlignment,    pnTextWidth,      pnTextHeight,    pnVerticalAlign,
                             pnDX,           pnDY,           pnRegionLeft,     pnRegionTop,     pnRegionRight,
                             pnRegionBottom, pnDAngle,       pnAngleIncrease,  pnCenterX,       pnCenterY,
                             pnAngle,        pnRocking,      pnMinAngle,       pnMaxAngle,      pnScaleX,
                             pnScaleY,       pnProportional, pnDecimalSepChar, pnSkew,          pnSkewDistance,
                             pnAutoSize,     pnWrapText,     pnFill,           pnColor,         pnBorderSize,
                             pnBorderColor,  pnRoundSize,    pnAlphaSensitive, pnAutoScale,     pnUseFraction,
                             pnLineWidth})
        AddPropertyName(list, number);
}

}  // namespace kv
