#pragma once

#include "scene/object/prop_text_io.h"

#include <QString>
#include <cstdint>

namespace kv {

class TDataStringList;

// Scripts' writes and reads of an object's settings by property number,
// through the same description of its fields that the property text uses:
// a field whose key carries the number is the one written or read.
//
// A script's number is turned into the field's type as every kind always
// has: whole numbers rounded half to even and held to the field's range
// (a low byte kept as the low byte), any number but 0 true, colours as
// unsigned 32-bit; a rectangle's four numbers each set one side.

// Writes the one field whose key carries the number.
class TPropNumberWriter final : public TPropTextIo {
public:
    TPropNumberWriter(uint16_t number, double value, const QString& text)
        : FNumber(number), FValue(value), FText(text)
    {
    }

    void TrimmedText(TPropKey key, QString& field) override { Text(key, field); }
    void Text(TPropKey key, QString& field) override;
    void Bool(TPropKey key, bool& field) override;
    void Int(TPropKey key, int32_t& field, int32_t) override;
    void Int16(TPropKey key, int16_t& field, int16_t) override;
    void Byte(TPropKey key, uint8_t& field, uint8_t) override;
    void LowByte(TPropKey key, uint8_t& field, int32_t) override;
    using TPropTextIo::Float;
    void Float(TPropKey key, float& field, float) override;
    void Double(TPropKey key, double& field) override;
    void Color(TPropKey key, TColor& field) override;
    void Rect(TPropKey key, TRectF& field) override;
    void LineList(const char16_t*, TPropLineList&) override {}
    void TextualValue(TPropKey key, TPropTextual& value) override;

    // A field carries the number.
    bool Matched() const { return FMatched; }
    // And the value it holds now differs from the one it held.
    bool Changed() const { return FChanged; }

protected:
    size_t Stores() const override { return FMatched; }

private:
    // Nothing written yet and the key carries the number.
    bool Asked(TPropKey key) const { return !FMatched && key.Number == FNumber && FNumber != 0; }
    template <typename T> void Store(TPropKey key, T& field, T value);

    uint16_t FNumber;
    double FValue;
    QString FText;
    bool FMatched = false;
    bool FChanged = false;
};

// Reads the one field whose key carries the number.
class TPropNumberReader final : public TPropFieldVisitor<TPropNumberReader> {
public:
    explicit TPropNumberReader(uint16_t number) : FNumber(number) {}

    // A field carries the number; then the value kind of the answer
    // (number or text) and the answer.
    bool Matched() const { return FKind != 0; }
    uint8_t Kind() const { return FKind; }
    double AnswerValue() const { return FValue; }
    const QString& AnswerText() const { return FText; }

    void Field(TPropKey key, QString& field);
    void Field(TPropKey key, TRectF& field);
    void Field(TPropKey, TPropLineList&) {}
    void Field(TPropKey key, TPropTextual& value);
    template <typename T> void Field(TPropKey key, T& field)
    {
        if (Asked(key))
            Answer(double(field));
    }

private:
    void Answer(double value);
    // Nothing answered yet and the key carries the number.
    bool Asked(TPropKey key) const { return !FKind && key.Number == FNumber && FNumber != 0; }
    void Answer(const QString& text);

    uint16_t FNumber;
    uint8_t FKind = 0;
    double FValue = 0;
    QString FText;
};

// Offers scripts the numbers the keys carry, in the order of the
// description, a rectangle's four after one another.
class TPropNumberLister final : public TPropFieldVisitor<TPropNumberLister> {
public:
    explicit TPropNumberLister(TDataStringList& list) : FList(list) {}

    void Field(TPropKey key, TRectF&) { Add(key, 4); }
    template <typename T> void Field(TPropKey key, T&) { Add(key, 1); }

private:
    void Add(TPropKey key, int count);

    TDataStringList& FList;
};

}  // namespace kv
