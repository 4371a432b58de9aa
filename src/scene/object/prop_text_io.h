#pragma once

#include "graphics/draw/colors.h"
#include "scene/geometry/rect_f.h"
#include "scene/object/prop_lists.h"

#include <QString>
#include <QStringView>
#include <any>
#include <cstdint>
#include <functional>
#include <vector>

namespace kv {

// A setting's key in the property text and, for one that scripts reach,
// its property number (0 for none). A rectangle's number is its left
// side's; its top, right and bottom have the three numbers after it.
struct TPropKey {
    TPropKey(const char16_t* text, uint16_t number = 0) : Text(text), Number(number) {}
    const char16_t* Text;
    uint16_t Number;
};

// The property text of an object lists each setting once, as a key and a
// field: one description serves writing ("Key:value" lines, each ended by
// CR) and reading (the one line whose key it is handed), and, through the
// numbers the keys carry, scripts' reads and writes (prop_number_io.h).
// Keys compare exactly, case included. Reading stores what the text says,
// held to the range of its field: no other limits, no move hooks, no
// events; a value that does not read gives the default.
class TPropTextIo {
public:
    // Written unchanged, read with leading and trailing blanks removed.
    virtual void TrimmedText(TPropKey key, QString& field) = 0;
    virtual void Text(TPropKey key, QString& field) = 0;
    virtual void Bool(TPropKey key, bool& field) = 0;
    // The whole numbers are read held to their field's range: one beyond
    // it is the nearest end, never its low bits.
    virtual void Int(TPropKey key, int32_t& field, int32_t otherwise) = 0;
    virtual void Int16(TPropKey key, int16_t& field, int16_t otherwise) = 0;
    virtual void Byte(TPropKey key, uint8_t& field, uint8_t otherwise) = 0;
    // Read as a whole number and kept as its low byte, as a few kinds
    // always have.
    virtual void LowByte(TPropKey key, uint8_t& field, int32_t otherwise) = 0;
    // Two decimals, "." as the point; otherwise when it does not read.
    virtual void Float(TPropKey key, float& field, float otherwise) = 0;
    void Float(TPropKey key, float& field) { Float(key, field, 0); }
    virtual void Double(TPropKey key, double& field) = 0;
    // "$00" and blue, green, red in two hexadecimal digits each.
    virtual void Color(TPropKey key, TColor& field) = 0;
    // Four numbers with two decimals joined by ","; missing parts 0.
    virtual void Rect(TPropKey key, TRectF& field) = 0;

    // A list written as one line of the key per element, in order; each
    // line of the key read appends its element (reading never empties the
    // list: one that is read again is emptied first). No number reaches it.
    template <typename T, typename Write, typename Read>
    void Lines(const char16_t* key, std::vector<T>& field, Write write, Read read)
    {
        TPropLinesOf<T, Write, Read> list(field, write, read);
        LineList(key, list);
    }
    virtual void LineList(const char16_t* key, TPropLineList& list) = 0;

    // A field of a type of its own, written as write(field) and read by
    // read(value, field); a clone copies the field itself, not its text.
    // A script reaches it by the key's number, if any, as text: a write is
    // read as a line of the key would be, a read answers the written form.
    template <typename T, typename Write, typename Read>
    void Textual(TPropKey key, T& field, Write write, Read read)
    {
        TPropTextualOf<T, Write, Read> value(field, write, read);
        TextualValue(key, value);
    }
    virtual void TextualValue(TPropKey key, TPropTextual& value) = 0;

    // A setting held behind a getter and a setter. The visitor is shown a
    // copy of its value in the setting's own form (a member form such as
    // &TPropTextIo::Bool, or a callable taking the visitor, the key and the
    // copy), and the setter is handed the copy only when the visitor stored
    // that very setting: a line of its key read, a script's write of its
    // number, a clone's copy. Writing the text, reading by number and every
    // other setting's write leave the setter alone.
    template <typename Get, typename Set, typename Form> void Accessed(TPropKey key, Get get, Set set, Form form)
    {
        auto value = get();
        const size_t before = Stores();
        std::invoke(form, *this, key, value);
        if (Stores() != before)
            set(value);
    }

protected:
    ~TPropTextIo() = default;

    // How many of the settings it was shown the visitor has stored so far.
    virtual size_t Stores() const { return 0; }
};

// Appends the lines of the fields it is shown.
class TPropTextWriter final : public TPropTextIo {
public:
    void TrimmedText(TPropKey key, QString& field) override { Line(key, field); }
    void Text(TPropKey key, QString& field) override { Line(key, field); }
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
    void LineList(const char16_t* key, TPropLineList& list) override;
    void TextualValue(TPropKey key, TPropTextual& value) override { Line(key, value.Text()); }

    // One "key:value" line with its CR, the value's line breaks escaped.
    // Nothing for a key without text.
    void Line(TPropKey key, const QString& value);
    const QString& Result() const { return FText; }

private:
    QString FText;
};

// Sets the one field whose key is the line's.
class TPropTextReader final : public TPropTextIo {
public:
    TPropTextReader(QStringView key, QStringView value) : FKey(key), FValue(value) {}

    void TrimmedText(TPropKey key, QString& field) override;
    void Text(TPropKey key, QString& field) override;
    void Bool(TPropKey key, bool& field) override;
    void Int(TPropKey key, int32_t& field, int32_t otherwise) override;
    void Int16(TPropKey key, int16_t& field, int16_t otherwise) override;
    void Byte(TPropKey key, uint8_t& field, uint8_t otherwise) override;
    void LowByte(TPropKey key, uint8_t& field, int32_t otherwise) override;
    using TPropTextIo::Float;
    void Float(TPropKey key, float& field, float otherwise) override;
    void Double(TPropKey key, double& field) override;
    void Color(TPropKey key, TColor& field) override;
    void Rect(TPropKey key, TRectF& field) override;
    void LineList(const char16_t* key, TPropLineList& list) override;
    void TextualValue(TPropKey key, TPropTextual& value) override;

    // A field took the value.
    bool Matched() const { return FMatched; }

protected:
    size_t Stores() const override { return FMatched; }

private:
    bool Is(TPropKey key);

    QStringView FKey;
    QStringView FValue;
    bool FMatched = false;
};

// The lines a description writes: describe is shown a writer.
template <typename Describe> QString PropLines(Describe&& describe)
{
    TPropTextWriter writer;
    describe(writer);
    return writer.Result();
}

// Shows one line to a description; true when one of its fields took it.
template <typename Describe> bool ReadPropLine(QStringView key, QStringView value, Describe&& describe)
{
    TPropTextReader reader(key, value);
    describe(reader);
    return reader.Matched();
}

// A visitor that treats every form alike: each field goes to
// Derived::Field(key, field), overloaded or a template on the field's type.
template <typename Derived> class TPropFieldVisitor : public TPropTextIo {
public:
    void TrimmedText(TPropKey key, QString& field) override { Self().Field(key, field); }
    void Text(TPropKey key, QString& field) override { Self().Field(key, field); }
    void Bool(TPropKey key, bool& field) override { Self().Field(key, field); }
    void Int(TPropKey key, int32_t& field, int32_t) override { Self().Field(key, field); }
    void Int16(TPropKey key, int16_t& field, int16_t) override { Self().Field(key, field); }
    void Byte(TPropKey key, uint8_t& field, uint8_t) override { Self().Field(key, field); }
    void LowByte(TPropKey key, uint8_t& field, int32_t) override { Self().Field(key, field); }
    using TPropTextIo::Float;
    void Float(TPropKey key, float& field, float) override { Self().Field(key, field); }
    void Double(TPropKey key, double& field) override { Self().Field(key, field); }
    void Color(TPropKey key, TColor& field) override { Self().Field(key, field); }
    void Rect(TPropKey key, TRectF& field) override { Self().Field(key, field); }
    void LineList(const char16_t* key, TPropLineList& list) override { Self().Field(TPropKey(key), list); }
    void TextualValue(TPropKey key, TPropTextual& value) override { Self().Field(key, value); }

protected:
    ~TPropFieldVisitor() = default;

private:
    Derived& Self() { return static_cast<Derived&>(*this); }
};

// Copies one object's fields into another's through their one description:
// shown the source's fields, it keeps their values (a setting behind a
// getter is shown as a copy, so it keeps values, not places); after Assign
// it is shown the same list of the copy's fields and sets each in turn.
class TPropTextCopier final : public TPropFieldVisitor<TPropTextCopier> {
public:
    void Assign() { FAssigning = true; }

    void Field(TPropKey, TPropWhole& whole)
    {
        if (!FAssigning) {
            FSources.push_back(whole.Copy());
            return;
        }
        Q_ASSERT(FNext < FSources.size());
        whole.Assign(FSources[FNext++]);
    }
    void Field(TPropKey key, TPropLineList& list) { Field(key, static_cast<TPropWhole&>(list)); }
    void Field(TPropKey key, TPropTextual& value) { Field(key, static_cast<TPropWhole&>(value)); }
    template <typename T> void Field(TPropKey, T& field)
    {
        if (!FAssigning) {
            FSources.emplace_back(field);
            return;
        }
        Q_ASSERT(FNext < FSources.size());
        field = *std::any_cast<T>(&FSources[FNext++]);
    }

protected:
    size_t Stores() const override { return FNext; }

private:
    std::vector<std::any> FSources;
    size_t FNext = 0;
    bool FAssigning = false;
};

// Hands read each line of a text, split at every CR and LF; empty lines too.
template <typename Read> void ForEachTextLine(QStringView text, Read read)
{
    for (QStringView line : text.tokenize(u'\r')) {
        for (QStringView part : line.tokenize(u'\n'))
            read(part);
    }
}

// Hands a line that holds a colon to read, split into the key before the
// first colon and the value after it; other lines are skipped.
template <typename Read> void SplitPropLine(QStringView line, Read read)
{
    const qsizetype colon = line.indexOf(u':');
    if (colon >= 0)
        read(line.first(colon), line.sliced(colon + 1));
}

// A value's own line breaks are written as their narrow-text escapes
// ("&#13#", "&#10#"), so that they never start a line; reading a property
// text line by line turns those two back.
QString EscapeLineBreaks(QStringView value);
QString UnescapeLineBreaks(QStringView line);

// Each line of a property text, its line breaks unescaped, split at its first colon.
template <typename Read> void ForEachPropLine(QStringView text, Read read)
{
    ForEachTextLine(text, [&read](QStringView line) { SplitPropLine(UnescapeLineBreaks(line), read); });
}

}  // namespace kv
