#pragma once

#include "platform/field_io.h"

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

// Reads fields from a position that moves past them. An integer that is not
// a number (its length or its digits) reads as 0 and the reading goes on, as
// texts written by hand hold such slips. A string whose length is not a
// number, and any field that runs past the end of the text, fail the reader
// stickily; the reads go on with neutral values.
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
    bool FailAt(qsizetype index, const QString& reason);
    // The next n characters (fewer at the end of the text); the index moves by n.
    QStringView Take(qsizetype n);
    // The three-digit length ahead of every field; false when it is not a number.
    bool ReadLength(qsizetype& length);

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

// The same layouts for the kinds' field lists.
extern const TTextLayout StreamTextLayout;
extern const TTextLayout BufferTextLayout;
// Bytes a text counts for in the buffer form: two more than it writes, as
// stored buffers were sized.
qint64 BufferStrSize(QStringView s);

// The kinds' fields in the text form: numbers as text integers, switches as 1
// or 0, texts with the characters beyond Latin-1 as character references.
class TTextFormFieldReader final : public TFieldIo {
public:
    explicit TTextFormFieldReader(TTextFormReader& in) : TFieldIo(true, false), FIn(in) {}
    void U8(uint8_t& v) override;
    void I32(int32_t& v) override;
    void Flag(bool& on, TFlagOn rule) override;
    void Text(QString& s) override;

private:
    TTextFormReader& FIn;
};

class TTextFormFieldWriter final : public TFieldIo {
public:
    explicit TTextFormFieldWriter(TTextFormWriter& out) : TFieldIo(false, false), FOut(out) {}
    void U8(uint8_t& v) override;
    void I32(int32_t& v) override;
    void Flag(bool& on, TFlagOn rule) override;
    void Text(QString& s) override;

private:
    TTextFormWriter& FOut;
};

// Typographic apostrophe (U+2019) and en dash (U+2013) for the ASCII ones, as
// text elements show them.
QString MapExpressionChars(QStringView s);

}  // namespace kv
