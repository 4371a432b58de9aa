// The answer text field's properties as scripts read and write them by number.

#include "exercises/objects/textfield/dg_obj_textfield.h"

#include "graphics/text/char_refs.h"
#include "graphics/text/data_string_list.h"
#include "graphics/text/number_text.h"
#include "objects/interactive/label/label_format.h"
#include "scene/object/property_names.h"

namespace kv {
namespace {

enum : uint16_t {
    pnValue = 97, pnEqual = 113, pnChar = 114, pnText = 131, pnOneChar = 143, pnUpperCase = 144, pnCaseSensitive = 145,
    pnIgnoreSigns = 146, pnEnglish = 147, pnEnableEnterKey = 173, pnReadOnly = 174, pnValidChars = 204,
    pnNumberInput = 205, pnDecimalSepChar = 206,
};

}  // namespace

void TDGObjTextfield::SetValue(uint16_t number, double value, const QString& text, TDGObjBase* obj)
{
    const bool on = value != 0;
    switch (number) {
    case pnText: SetText(text); break;
    case pnValue:
        SetText(FloatToStrSep(value, FDecimalSepChar.isEmpty() ? QStringLiteral(",") : FDecimalSepChar));
        break;
    case pnOneChar: FOneChar = on; break;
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
    case pnBlinkColor: FBlinkColor = TColor(value); break;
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
    for (const int number : {97, 113, 114, 131, 143, 144, 145, 146, 147, 173, 174, 204, 205, 206, 207})
        AddPropertyName(list, number);
}

}  // namespace kv
