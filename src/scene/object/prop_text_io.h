#pragma once

#include "graphics/draw/colors.h"
#include "scene/geometry/rect_f.h"

#include <QString>
#include <QStringView>
#include <cstdint>
#include <vector>

namespace kv {

// The property text of an object lists each setting once, as a key and a
// field: one description serves writing ("Key:value" lines, each ended by
// CR) and reading (the one line whose key it is handed). Keys compare
// exactly, case included. Reading stores what the text says, held to the
// range of its field: no other limits, no move hooks, no events; a value
// that does not read gives the default.
class TPropTextIo {
public:
    // Written unchanged, read with leading and trailing blanks removed.
    virtual void TrimmedText(const char16_t* key, QString& field) = 0;
    virtual void Text(const char16_t* key, QString& field) = 0;
    virtual void Bool(const char16_t* key, bool& field) = 0;
    // The whole numbers are read held to their field's range: one beyond
    // it is the nearest end, never its low bits.
    virtual void Int(const char16_t* key, int32_t& field, int32_t otherwise) = 0;
    virtual void Int16(const char16_t* key, int16_t& field, int16_t otherwise) = 0;
    virtual void Byte(const char16_t* key, uint8_t& field, uint8_t otherwise) = 0;
    // Two decimals, "." as the point; otherwise when it does not read.
    virtual void Float(const char16_t* key, float& field, float otherwise) = 0;
    void Float(const char16_t* key, float& field) { Float(key, field, 0); }
    virtual void Double(const char16_t* key, double& field) = 0;
    // "$00" and blue, green, red in two hexadecimal digits each.
    virtual void Color(const char16_t* key, TColor& field) = 0;
    // Four numbers with two decimals joined by ","; missing parts 0.
    virtual void Rect(const char16_t* key, TRectF& field) = 0;

protected:
    ~TPropTextIo() = default;
};

// Appends the lines of the fields it is shown.
class TPropTextWriter final : public TPropTextIo {
public:
    void TrimmedText(const char16_t* key, QString& field) override { Line(key, field); }
    void Text(const char16_t* key, QString& field) override { Line(key, field); }
    void Bool(const char16_t* key, bool& field) override;
    void Int(const char16_t* key, int32_t& field, int32_t) override;
    void Int16(const char16_t* key, int16_t& field, int16_t) override;
    void Byte(const char16_t* key, uint8_t& field, uint8_t) override;
    using TPropTextIo::Float;
    void Float(const char16_t* key, float& field, float) override;
    void Double(const char16_t* key, double& field) override;
    void Color(const char16_t* key, TColor& field) override;
    void Rect(const char16_t* key, TRectF& field) override;

    // One "key:value" line with its CR, the value's line breaks escaped.
    void Line(const char16_t* key, const QString& value);
    const QString& Result() const { return FText; }

private:
    QString FText;
};

// Sets the one field whose key is the line's.
class TPropTextReader final : public TPropTextIo {
public:
    TPropTextReader(QStringView key, QStringView value) : FKey(key), FValue(value) {}

    void TrimmedText(const char16_t* key, QString& field) override;
    void Text(const char16_t* key, QString& field) override;
    void Bool(const char16_t* key, bool& field) override;
    void Int(const char16_t* key, int32_t& field, int32_t otherwise) override;
    void Int16(const char16_t* key, int16_t& field, int16_t otherwise) override;
    void Byte(const char16_t* key, uint8_t& field, uint8_t otherwise) override;
    using TPropTextIo::Float;
    void Float(const char16_t* key, float& field, float otherwise) override;
    void Double(const char16_t* key, double& field) override;
    void Color(const char16_t* key, TColor& field) override;
    void Rect(const char16_t* key, TRectF& field) override;

    // A field took the value.
    bool Matched() const { return FMatched; }

private:
    bool Is(const char16_t* key);

    QStringView FKey;
    QStringView FValue;
    bool FMatched = false;
};

// The lines a description writes: describe is shown a writer.
template <typename Describe>
QString PropLines(Describe&& describe)
{
    TPropTextWriter writer;
    describe(writer);
    return writer.Result();
}

// Shows one line to a description; true when one of its fields took it.
template <typename Describe>
bool ReadPropLine(QStringView key, QStringView value, Describe&& describe)
{
    TPropTextReader reader(key, value);
    describe(reader);
    return reader.Matched();
}

// Copies one object's fields into another's through their one description:
// shown the source's fields, it keeps where they are; after Assign it is
// shown the same list of the copy's fields and sets each from its source.
class TPropTextCopier final : public TPropTextIo {
public:
    void TrimmedText(const char16_t*, QString& field) override { Field(field); }
    void Text(const char16_t*, QString& field) override { Field(field); }
    void Bool(const char16_t*, bool& field) override { Field(field); }
    void Int(const char16_t*, int32_t& field, int32_t) override { Field(field); }
    void Int16(const char16_t*, int16_t& field, int16_t) override { Field(field); }
    void Byte(const char16_t*, uint8_t& field, uint8_t) override { Field(field); }
    void Float(const char16_t*, float& field, float) override { Field(field); }
    void Double(const char16_t*, double& field) override { Field(field); }
    void Color(const char16_t*, TColor& field) override { Field(field); }
    void Rect(const char16_t*, TRectF& field) override { Field(field); }

    void Assign() { FAssigning = true; }

private:
    template <typename T>
    void Field(T& field)
    {
        if (!FAssigning) {
            FSources.push_back(&field);
            return;
        }
        Q_ASSERT(FNext < FSources.size());
        field = *static_cast<const T*>(FSources[FNext++]);
    }

    std::vector<const void*> FSources;
    size_t FNext = 0;
    bool FAssigning = false;
};

// Hands read each line of a text, split at every CR and LF; empty lines too.
template <typename Read>
void ForEachTextLine(QStringView text, Read read)
{
    for (QStringView line : text.tokenize(u'\r')) {
        for (QStringView part : line.tokenize(u'\n'))
            read(part);
    }
}

// Hands a line that holds a colon to read, split into the key before the
// first colon and the value after it; other lines are skipped.
template <typename Read>
void SplitPropLine(QStringView line, Read read)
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
template <typename Read>
void ForEachPropLine(QStringView text, Read read)
{
    ForEachTextLine(text, [&read](QStringView line) { SplitPropLine(UnescapeLineBreaks(line), read); });
}

}  // namespace kv
