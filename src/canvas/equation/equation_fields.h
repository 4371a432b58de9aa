#pragma once

#include <QString>
#include <QStringView>
#include <cstdint>

namespace kv {

class TByteReader;
class TByteWriter;

// The text form of equations: decimal fields, each preceded by its length in
// three digits ("00212" is 12). It is written inside course texts between
// "~E" and "~e" and must read back on every machine, so no field depends on
// the locale.

// Appends fields; a string the three-digit length cannot hold (more than
// 999 characters) is refused and fails the writer stickily, so a caller never
// stores a text that would read back as something else.
class TTextFormWriter {
public:
    void WriteTextInt(int32_t value);
    void WriteTextStr(QStringView s);
    const QString& Text() const { return FText; }
    bool Ok() const { return FOk; }

private:
    QString FText;
    bool FOk = true;
};

// Reads fields from a position that moves past them. A length or a number
// that is not decimal digits reads as 0 (a string as empty) and, like fields
// that run past the end of the text, fails the reader stickily; the reads go
// on with neutral values.
class TTextFormReader {
public:
    TTextFormReader(QStringView text, qsizetype index) : FText(text), FIndex(index) {}
    int32_t ReadTextInt();
    QString ReadTextStr();
    qsizetype Index() const { return FIndex; }
    qsizetype Remaining() const { return FIndex < FText.size() ? FText.size() - FIndex : 0; }
    bool Ok() const { return FOk; }
    // As the byte cursor: the first failure keeps its reason and place.
    bool Fail(const QString& reason);
    // "character N: reason" of the first failure; empty while Ok().
    QString Error() const;

private:
    // The next n characters (fewer at the end of the text); the index moves by n.
    QStringView Take(qsizetype n);
    // The three-digit length ahead of every field.
    qsizetype ReadLength();

    QStringView FText;
    qsizetype FIndex;
    bool FOk = true;
    QString FFailReason;
    qsizetype FFailIndex = -1;
};

// Text fields of the binary forms. Stream: int32 byte count 2n + 2, the n
// UTF-16 units and a NUL unit, the empty text as a count of 0. Buffer: int32
// unit count n, then the units. A field longer than what is left fails the
// reader; a stream field cut short ends at the first NUL of what is there.
void WriteStreamStr(TByteWriter& w, QStringView s);
QString ReadStreamStr(TByteReader& r);
void WriteBufferStr(TByteWriter& w, QStringView s);
QString ReadBufferStr(TByteReader& r);

// Typographic apostrophe (U+2019) and en dash (U+2013) for the ASCII ones, as
// text elements show them.
QString MapExpressionChars(QStringView s);

}  // namespace kv
