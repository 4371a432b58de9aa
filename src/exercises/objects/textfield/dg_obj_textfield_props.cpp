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

// With Proportional on, either axis sets both: ScaleX 2 also makes ScaleY 2. Only the hit
// rectangle is renewed, since the scale is applied when the picture is drawn.
void TDGObjTextfield::SetScale(bool x, double value)
{
    // Held to 0.01 to 5, so 8 becomes 5; a scale of 0 could not be undone when a pointer position
    // is mapped back into the box.
    const float scale = float(std::clamp(value, 0.01, 5.0));
    if (x || FProportional)
        FScaleX = scale;
    if (!x || FProportional)
        FScaleY = scale;
    UpdateLocalRect();
}

// The settings whose setters convert, clamp or lay out again however the
// value compares; false for other numbers.
bool TDGObjTextfield::SetSetting(uint16_t number, double value)
{
    const TColor color = TColor(SaturateCast<uint32_t>(value));
    // Rendering is the costly part, so storing an equal value skips it.
    const auto render = [this](bool changed) {
        if (changed)
            RenderText();
    };
    switch (number) {
    case pnFontColor: render(StoreChanged(FColor, color)); break;
    // StoreChanged has to stand left of the &&: the colour is then kept even while the outline is
    // off, and only the rendering is skipped.
    case pnOutlineColor: render(StoreChanged(FOutColor, color) && FOutline); break;
    case pnShadowColor: render(StoreChanged(FShadColor, color) && FShadow); break;
    // Rounded first, then held at 0 or above: -3.2 becomes -3 and then 0.
    case pnRoundSize: render(StoreChanged(FRoundSize, std::max(RoundHalfEven(value), 0))); break;
    case pnBorderColor: render(StoreChanged(FBorderColor, color)); break;
    case pnColor: render(StoreChanged(FFillColor, color)); break;
    case pnSkewDistance:
        // An angle in degrees whose tangent Draw uses; the tangent grows without bound towards 90,
        // hence the stop at 89.
        if (StoreChanged(FSkewDistance, float(std::clamp(value, -89.0, 89.0))))
            UpdateLocalRect();
        break;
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
    // Tells SetValue to go on with its own cases and then the base.
    default: return false;
    }
    return true;
}

// Each group does the least that brings the field up to date: a font setting searches the font,
// lays out and renders; wrapping needs new lines; a changed look only a rendering; a turn or shear
// only the hit rectangle, as the picture itself stays the same.
void TDGObjTextfield::KindPropChanged(uint16_t number)
{
    switch (number) {
    case pnFontName:
    case pnBold:
    case pnItalic:
    case pnSize: DibFontChanged(); break;
    case pnWrapText: Changed(); break;
    case pnUseDibFont:
    case pnOneChar:
    case pnAlignment:
    case pnOutline:
    case pnShadow:
    case pnBorderSize:
    case pnFill: RenderText(); break;
    case pnAngle:
    case pnSkew:
    case pnOrientation: UpdateLocalRect(); break;
    // Settings such as Upper, CaseSens or BlinkColor need no step here: they are read at the next
    // key, check or frame.
    default: break;
    }
}

void TDGObjTextfield::SetValue(uint16_t number, double value, const QString& text, TDGObjBase* obj)
{
    if (SetSetting(number, value))
        return;
    switch (number) {
    case pnText: SetText(text); break;
    case pnValue:
        // Goes through SetText like any other text, so the change script runs if the result
        // differs. A comma separates the decimals when no separator is set.
        SetText(FloatToStrSep(value, FDecimalSepChar.isEmpty() ? QStringLiteral(",") : FDecimalSepChar));
        break;
    case pnReadOnly: FReadOnly = value != 0; break;
    case pnValidChars:
        // Both forms are stored, the raw one for the property text and the decoded one for the
        // filter.
        FTempValidChars = text;
        FValidChars = DecodeCharRefs(text);
        break;
    // Any negative number leaves number mode off.
    case pnNumberInput: FNumberInput = value > 0; break;
    // Only the first character is kept; an empty text clears the separator.
    case pnDecimalSepChar: FDecimalSepChar = text.left(1); break;
    case pnBlinkColor: FBlinkColor = TColor(SaturateCast<uint32_t>(value)); break;
    default: TDGObjBase::SetValue(number, value, text, obj);
    }
}

// The returned code names the parameter that was filled: 2 for value, 3 for text. Numbers not
// handled here go to the base.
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
    // The character's UTF-16 code, 65 for "A"; 0 when the field is empty or not in one-character
    // mode.
    case pnChar: value = FOneChar && !FBuffer.isEmpty() ? FBuffer[0].unicode() : 0; return NumberAnswer;
    case pnText: text = FBuffer; return TextAnswer;
    // Measures the whole buffer as one run, without regard to wrapping; the height below is
    // likewise that of a single line.
    case pnTextWidth: value = TextWidth(); return NumberAnswer;
    case pnTextHeight: value = GetLineHeight(); return NumberAnswer;
    case pnReadOnly: return flag(FReadOnly);
    case pnValidChars: text = FValidChars; return TextAnswer;
    default: return TDGObjBase::GetValue(number, value, text, obj);
    }
}

void TDGObjTextfield::OfferKindProps(TDataStringList& list)
{
    for (const int number :
         {92,  93,  94,  96,  97,  98,  113, 114, 131, 136, 137, 138, 139, 179, 180, 140, 141, 441, 142, 143,
          144, 145, 146, 147, 170, 171, 173, 174, 204, 205, 206, 207, 197, 355, 356, 216, 217, 365, 377})
        AddPropertyName(list, number);
}

}  // namespace kv
