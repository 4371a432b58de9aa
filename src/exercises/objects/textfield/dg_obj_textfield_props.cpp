// The answer text field's properties as scripts read and write them by number.

#include "exercises/objects/textfield/dg_obj_textfield.h"

#include "graphics/text/char_refs.h"
#include "graphics/text/data_string_list.h"
#include "graphics/text/number_text.h"
#include "objects/interactive/label/label_format.h"
#include "platform/rounding.h"
#include "scene/object/property_names.h"
#include "scene/object/store_changed.h"

#include <algorithm>

namespace kv {

void TDGObjTextfield::SetScale(bool x, double value)
{
    const float scale = float(std::clamp(value, 0.01, 5.0));
    if (x || FProportional)
        FScaleX = scale;
    if (!x || FProportional)
        FScaleY = scale;
    UpdateLocalRect();
}

// The settings whose setters draw or lay out again; false for other numbers.
bool TDGObjTextfield::SetSetting(uint16_t number, double value, const QString& text)
{
    const bool on = value != 0;
    const TColor color = TColor(SaturateCast<uint32_t>(value));
    const auto render = [this](bool changed) {
        if (changed)
            RenderText();
    };
    const auto font = [this](bool changed) {
        if (changed)
            DibFontChanged();
    };
    const auto place = [this](bool changed) {
        if (changed)
            UpdateLocalRect();
    };
    switch (number) {
    case pnFontName: font(StoreChanged(FFontName, text)); break;
    case pnBold: font(StoreChanged(FBold, on)); break;
    case pnItalic: font(StoreChanged(FItalic, on)); break;
    case pnSize: font(StoreChanged(FSize, RoundHalfEven<int16_t>(value))); break;
    case pnUseDibFont: render(StoreChanged(FUseDibFont, on)); break;
    case pnWrapText:
        if (StoreChanged(FWrapText, on))
            Changed();
        break;
    case pnOneChar: render(StoreChanged(FOneChar, on)); break;
    case pnAlignment: render(StoreChanged(FAlign, RoundHalfEven<int16_t>(value))); break;
    case pnFontColor: render(StoreChanged(FColor, color)); break;
    case pnOutline: render(StoreChanged(FOutline, on)); break;
    case pnShadow: render(StoreChanged(FShadow, on)); break;
    case pnBorderSize: render(StoreChanged(FBorderSize, RoundHalfEven<int16_t>(value))); break;
    case pnFill: render(StoreChanged(FFill, on)); break;
    case pnOutlineColor: render(StoreChanged(FOutColor, color) && FOutline); break;
    case pnShadowColor: render(StoreChanged(FShadColor, color) && FShadow); break;
    case pnRoundSize: render(StoreChanged(FRoundSize, std::max(RoundHalfEven(value), 0))); break;
    case pnBorderColor: render(StoreChanged(FBorderColor, color)); break;
    case pnColor: render(StoreChanged(FFillColor, color)); break;
    case pnAngle: place(StoreChanged(FAngle, float(value))); break;
    case pnSkew: place(StoreChanged(FSkew, on)); break;
    case pnOrientation: place(StoreChanged(FSkewOrient, RoundHalfEven(value))); break;
    case pnSkewDistance: place(StoreChanged(FSkewDistance, float(std::clamp(value, -89.0, 89.0)))); break;
    case pnScaleX: SetScale(true, value); break;
    case pnScaleY: SetScale(false, value); break;
    case pnCenterX:
        FCenter.X = float(value);
        UpdateLocalRect();
        break;
    case pnCenterY:
        FCenter.Y = float(value);
        UpdateLocalRect();
        break;
    case pnProportional: FProportional = on; break;
    case pnLineBlink: FLineBlink = on; break;
    default: return false;
    }
    return true;
}

void TDGObjTextfield::SetValue(uint16_t number, double value, const QString& text, TDGObjBase* obj)
{
    if (SetSetting(number, value, text))
        return;
    const bool on = value != 0;
    switch (number) {
    case pnText: SetText(text); break;
    case pnValue:
        SetText(FloatToStrSep(value, FDecimalSepChar.isEmpty() ? QStringLiteral(",") : FDecimalSepChar));
        break;
    case pnUpperCase: FUpperCase = on; break;
    case pnCaseSensitive: FCaseSensitive = on; break;
    case pnIgnoreSigns: FIgnoreSigns = on; break;
    case pnEnglish: FEnglish = on; break;
    case pnEnableEnterKey: FEnableEnterKey = on; break;
    case pnReadOnly: FReadOnly = on; break;
    case pnValidChars:
        FTempValidChars = text;
        FValidChars = DecodeCharRefs(text);
        break;
    // Any negative number leaves number mode off.
    case pnNumberInput: FNumberInput = value > 0; break;
    case pnDecimalSepChar: FDecimalSepChar = text.left(1); break;
    case pnBlinkColor: FBlinkColor = TColor(SaturateCast<uint32_t>(value)); break;
    default: TDGObjBase::SetValue(number, value, text, obj);
    }
}

uint8_t TDGObjTextfield::GetValue(uint16_t number, double& value, QString& text, TDGObjBase*& obj)
{
    constexpr uint8_t NumberAnswer = 2, TextAnswer = 3;
    const auto flag = [&value](bool on) {
        value = on ? 1 : 0;
        return NumberAnswer;
    };
    switch (number) {
    case pnValue: {
        // Spaces group digits for reading; they are no part of the number.
        QString digits = FBuffer;
        digits.remove(u' ');
        value = StrValueToFloat(digits);
        return NumberAnswer;
    }
    case pnEqual: return flag(IsAnswerCorrect());
    case pnChar:
        value = FOneChar && !FBuffer.isEmpty() ? FBuffer[0].unicode() : 0;
        return NumberAnswer;
    case pnText: text = FBuffer; return TextAnswer;
    case pnFontName: text = FFontName; return TextAnswer;
    case pnBold: return flag(FBold);
    case pnItalic: return flag(FItalic);
    case pnSize: value = FSize; return NumberAnswer;
    case pnUseDibFont: return flag(FUseDibFont);
    case pnColor: value = FFillColor; return NumberAnswer;
    case pnFontColor: value = FColor; return NumberAnswer;
    case pnOutlineColor: value = FOutColor; return NumberAnswer;
    case pnShadowColor: value = FShadColor; return NumberAnswer;
    case pnBorderColor: value = FBorderColor; return NumberAnswer;
    case pnBorderSize: value = FBorderSize; return NumberAnswer;
    case pnAlignment: value = FAlign; return NumberAnswer;
    case pnShadow: return flag(FShadow);
    case pnOutline: return flag(FOutline);
    case pnFill: return flag(FFill);
    case pnTextWidth: value = TextWidth(); return NumberAnswer;
    case pnTextHeight: value = GetLineHeight(); return NumberAnswer;
    case pnAngle: value = FAngle; return NumberAnswer;
    case pnOrientation: value = FSkewOrient; return NumberAnswer;
    case pnScaleX: value = FScaleX; return NumberAnswer;
    case pnScaleY: value = FScaleY; return NumberAnswer;
    case pnLineBlink: return flag(FLineBlink);
    case pnSkew: return flag(FSkew);
    case pnSkewDistance: value = FSkewDistance; return NumberAnswer;
    case pnCenterX: value = FCenter.X; return NumberAnswer;
    case pnCenterY: value = FCenter.Y; return NumberAnswer;
    case pnProportional: return flag(FProportional);
    case pnWrapText: return flag(FWrapText);
    case pnRoundSize: value = FRoundSize; return NumberAnswer;
    case pnOneChar: return flag(FOneChar);
    case pnUpperCase: return flag(FUpperCase);
    case pnCaseSensitive: return flag(FCaseSensitive);
    case pnIgnoreSigns: return flag(FIgnoreSigns);
    case pnEnglish: return flag(FEnglish);
    case pnEnableEnterKey: return flag(FEnableEnterKey);
    case pnReadOnly: return flag(FReadOnly);
    case pnValidChars: text = FValidChars; return TextAnswer;
    case pnNumberInput: return flag(FNumberInput);
    case pnDecimalSepChar: text = FDecimalSepChar; return TextAnswer;
    case pnBlinkColor: value = FBlinkColor; return NumberAnswer;
    default: return TDGObjBase::GetValue(number, value, text, obj);
    }
}

void TDGObjTextfield::GetPropsToList(TDataStringList& list)
{
    TDGObjBase::GetPropsToList(list);
    for (const int number : {92, 93, 94, 96, 97, 98, 113, 114, 131, 136, 137, 138, 139, 179, 180, 140, 141, 441, 142,
                             143, 144, 145, 146, 147, 170, 171, 173, 174, 204, 205, 206, 207, 197, 355, 356, 216,
                             217, 365, 377})
        AddPropertyName(list, number);
}

}  // namespace kv
