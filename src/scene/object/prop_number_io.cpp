/*
 * Serves scripts that name a setting by number: each class here is a visitor shown an object's
 * whole field description. The writer converts its one value to the type of the field that matches
 * and passes it through Store, except for textual values, which read the text themselves. The
 * reader keeps the first answer together with its kind, and the lister adds a name for each number
 * it meets.
 */
#include "scene/object/prop_number_io.h"

#include "platform/rounding.h"
#include "scene/object/property_names.h"
#include "scene/object/value_kind.h"

namespace kv {

template <typename T> void TPropNumberWriter::Store(TPropKey key, T& field, T value)
{
    if (!Asked(key))
        return;
    // Set even when the value stays the same, since it also feeds Stores, by which Accessed
    // decides to call a setter.
    FMatched = true;
    // Compared in the field's own type and before the assignment: 2.4 written to a whole number
    // field that holds 2 is matched but not changed.
    FChanged = !(field == value);
    field = value;
}

void TPropNumberWriter::Text(TPropKey key, QString& field)
{
    Store(key, field, FText);
}

void TPropNumberWriter::Bool(TPropKey key, bool& field)
{
    Store(key, field, FValue != 0);
}

void TPropNumberWriter::Int(TPropKey key, int32_t& field, int32_t)
{
    Store(key, field, RoundHalfEven<int32_t>(FValue));
}

void TPropNumberWriter::Int16(TPropKey key, int16_t& field, int16_t)
{
    Store(key, field, RoundHalfEven<int16_t>(FValue));
}

void TPropNumberWriter::Byte(TPropKey key, uint8_t& field, uint8_t)
{
    Store(key, field, RoundHalfEven<uint8_t>(FValue));
}

void TPropNumberWriter::LowByte(TPropKey key, uint8_t& field, int32_t)
{
    // Rounded as 32 bits first and then cut: 300 becomes 44, where Byte would hold it to 255.
    Store(key, field, uint8_t(RoundHalfEven<int32_t>(FValue)));
}

void TPropNumberWriter::Float(TPropKey key, float& field, float)
{
    Store(key, field, float(FValue));
}

void TPropNumberWriter::Double(TPropKey key, double& field)
{
    Store(key, field, FValue);
}

void TPropNumberWriter::Color(TPropKey key, TColor& field)
{
    Store(key, field, RoundHalfEven<TColor>(FValue));
}

void TPropNumberWriter::Rect(TPropKey key, TRectF& field)
{
    // A key numbered 10 answers to 10 through 13. Keys with number 0 are left out, or they would
    // claim 1 to 3.
    if (key.Number == 0 || FNumber < key.Number || FNumber > key.Number + 3)
        return;
    float* sides[] = {&field.Left, &field.Top, &field.Right, &field.Bottom};
    // The key is rebuilt with the asked number, because Asked wants an exact match and would
    // otherwise accept only the left side. With key 10, number 12 sets Right.
    Store(TPropKey(key.Text, FNumber), *sides[FNumber - key.Number], float(FValue));
}

void TPropNumberWriter::TextualValue(TPropKey key, TPropTextual& value)
{
    if (!Asked(key))
        return;
    // A value of its own type is compared by its written form.
    const QString before = value.Text();
    value.ReadText(FText);
    FMatched = true;
    FChanged = value.Text() != before;
}

void TPropNumberReader::Answer(double value)
{
    FKind = vkNumber;
    FValue = value;
}

void TPropNumberReader::Answer(const QString& text)
{
    FKind = vkText;
    FText = text;
}

void TPropNumberReader::Field(TPropKey key, QString& field)
{
    if (Asked(key))
        Answer(field);
}

void TPropNumberReader::Field(TPropKey key, TPropTextual& value)
{
    if (Asked(key))
        Answer(value.Text());
}

void TPropNumberReader::Field(TPropKey key, TRectF& field)
{
    // Asked tests one exact number, so its check that nothing has answered yet is repeated here
    // for the range of four.
    if (FKind || key.Number == 0 || FNumber < key.Number || FNumber > key.Number + 3)
        return;
    const float sides[] = {field.Left, field.Top, field.Right, field.Bottom};
    Answer(sides[FNumber - key.Number]);
}

void TPropNumberLister::Add(TPropKey key, int count)
{
    if (key.Number == 0)
        return;
    for (int i = 0; i < count; ++i)
        AddPropertyName(FList, key.Number + i);
}

}  // namespace kv
