/*
 * Writes an object's settings as "key:value" lines and reads them back one line at a time, both
 * driven by the same field description. The writer sends every form through Line, which escapes
 * breaks and ends the line with CR. The reader holds a single key and value, and each of its
 * methods asks Is first, so at most one field takes the line. Whole numbers go through HeldInt,
 * which keeps them in the range of its result type.
 */
#include "scene/object/prop_text_io.h"

#include "graphics/draw/hex_color.h"
#include "graphics/text/number_text.h"
#include "graphics/text/property_text.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace kv {
namespace {

// Blanks as stored names have them: every code up to the space.
QStringView TrimBlanks(QStringView text)
{
    // Control codes go too, but wider blanks such as the no-break space stay, which trimmed()
    // would remove.
    while (!text.isEmpty() && text.front().unicode() <= u' ')
        text = text.sliced(1);
    while (!text.isEmpty() && text.back().unicode() <= u' ')
        text.chop(1);
    return text;
}

// A whole decimal number held to lo .. hi, however many digits it has:
// a stored number too large for its field is the field's largest, never
// what its low bits happen to say; otherwise when it is no number.
template <typename T> T HeldInt(QStringView text, T otherwise)
{
    // The limits are held in 64 bits so that the clamp happens before the value is narrowed to T.
    constexpr qlonglong lo = std::numeric_limits<T>::min(), hi = std::numeric_limits<T>::max();
    const QStringView digits = text.trimmed();
    bool ok = false;
    const qlonglong value = digits.toLongLong(&ok);
    // For a byte, "300" gives 255 and "-5" gives 0.
    if (ok)
        return T(std::clamp(value, lo, hi));
    // toLongLong fails both for text that is no number and for one beyond 64 bits. Looking at the
    // characters tells them apart: a sign and twenty nines give the end of the range on that side,
    // while "12x", a lone sign or an empty text gives otherwise.
    const bool negative = digits.startsWith(u'-');
    const QStringView body = negative || digits.startsWith(u'+') ? digits.sliced(1) : digits;
    const bool whole =
        !body.isEmpty() && std::all_of(body.begin(), body.end(), [](QChar c) { return c.isDigit(); });
    return whole ? T(negative ? lo : hi) : otherwise;
}

}  // namespace

QString EscapeLineBreaks(QStringView value)
{
    QString text = value.toString();
    // CR and LF are replaced separately, so a CR LF pair becomes two escapes and comes back as the
    // same pair.
    text.replace(u'\r', QStringLiteral("&#13#")).replace(u'\n', QStringLiteral("&#10#"));
    return text;
}

QString UnescapeLineBreaks(QStringView line)
{
    QString text = line.toString();
    text.replace(QStringLiteral("&#13#"), QStringLiteral("\r"))
        .replace(QStringLiteral("&#10#"), QStringLiteral("\n"));
    return text;
}

void TPropTextWriter::Line(TPropKey key, const QString& value)
{
    // A setting that has only a number is reached by scripts and leaves no line in the text.
    if (!key.Text)
        return;
    FText += QStringView(key.Text);
    // Only the value is escaped. The key goes out as it is, and since reading splits at the first
    // colon, the value may hold colons but the key may not.
    FText += u':' + EscapeLineBreaks(value) + u'\r';
}

void TPropTextWriter::Bool(TPropKey key, bool& field)
{
    Line(key, BoolToStrValue(field));
}

void TPropTextWriter::Int(TPropKey key, int32_t& field, int32_t)
{
    Line(key, QString::number(field));
}

void TPropTextWriter::Int16(TPropKey key, int16_t& field, int16_t)
{
    Line(key, QString::number(field));
}

void TPropTextWriter::Byte(TPropKey key, uint8_t& field, uint8_t)
{
    Line(key, QString::number(field));
}

void TPropTextWriter::LowByte(TPropKey key, uint8_t& field, int32_t)
{
    Line(key, QString::number(field));
}

void TPropTextWriter::Float(TPropKey key, float& field, float)
{
    Line(key, FloatToStrValue(field));
}

void TPropTextWriter::Double(TPropKey key, double& field)
{
    Line(key, FloatToStrValue(field));
}

void TPropTextWriter::Color(TPropKey key, TColor& field)
{
    Line(key, ColorToText(field));
}

void TPropTextWriter::Rect(TPropKey key, TRectF& field)
{
    Line(key, RectFToStrValue(field.ToQRectF()));
}

void TPropTextWriter::LineList(const char16_t* key, TPropLineList& list)
{
    // An empty list writes no line at all, so the text does not show that the list was there.
    for (size_t i = 0; i < list.Count(); ++i)
        Line(key, list.Line(i));
}

bool TPropTextReader::Is(TPropKey key)
{
    // The first field with the key takes the line; a later one with the same key is left as it
    // was.
    if (FMatched || !key.Text || FKey != QStringView(key.Text))
        return false;
    // Set before the value is parsed, so a line whose value does not read still counts as matched.
    // Stores reports this flag, and its step from 0 to 1 makes Accessed call the setter.
    FMatched = true;
    return true;
}

void TPropTextReader::TrimmedText(TPropKey key, QString& field)
{
    if (Is(key))
        field = TrimBlanks(FValue).toString();
}

void TPropTextReader::Text(TPropKey key, QString& field)
{
    // FValue is only a view of the caller's text, so the field gets a copy of its own.
    if (Is(key))
        field = FValue.toString();
}

void TPropTextReader::Bool(TPropKey key, bool& field)
{
    if (Is(key))
        field = StrValueToBool(FValue);
}

void TPropTextReader::Int(TPropKey key, int32_t& field, int32_t otherwise)
{
    if (Is(key))
        field = HeldInt(FValue, otherwise);
}

void TPropTextReader::Int16(TPropKey key, int16_t& field, int16_t otherwise)
{
    if (Is(key))
        field = HeldInt(FValue, otherwise);
}

void TPropTextReader::Byte(TPropKey key, uint8_t& field, uint8_t otherwise)
{
    if (Is(key))
        field = HeldInt(FValue, otherwise);
}

void TPropTextReader::LowByte(TPropKey key, uint8_t& field, int32_t otherwise)
{
    // The type of otherwise makes HeldInt work in 32 bits, and the cast then keeps the low byte:
    // "300" gives 44 and "-1" gives 255, where Byte gives 255 and 0.
    if (Is(key))
        field = uint8_t(HeldInt(FValue, otherwise));
}

void TPropTextReader::Float(TPropKey key, float& field, float otherwise)
{
    if (Is(key))
        field = StrValueToSingle(FValue, otherwise);
}

void TPropTextReader::Double(TPropKey key, double& field)
{
    if (Is(key))
        field = StrValueToFloatDef(FValue, 0);
}

void TPropTextReader::Color(TPropKey key, TColor& field)
{
    if (Is(key))
        field = TextToColor(FValue);
}

void TPropTextReader::Rect(TPropKey key, TRectF& field)
{
    if (Is(key))
        field = TRectF::FromQRectF(StrValueToRectF(FValue));
}

void TPropTextReader::LineList(const char16_t* key, TPropLineList& list)
{
    // Takes one element per reader, so a list of three needs three lines, each with a new reader.
    // The line counts as matched even when Add refuses its value.
    if (Is(key))
        list.Add(FValue);
}

void TPropTextReader::TextualValue(TPropKey key, TPropTextual& value)
{
    if (Is(key))
        value.ReadText(FValue);
}

}  // namespace kv
