#pragma once

#include "platform/byte_reader.h"
#include "platform/byte_writer.h"

#include <QString>
#include <QStringView>
#include <QtGlobal>
#include <algorithm>
#include <cstdint>

namespace kv {

// One description of a stored record: a record lists its own fields once, in
// their stored order, to a TFieldIo, and that one list reads them, writes
// them or counts their bytes in whichever form the record is kept:
//
//     void TEQArrow::Fields(TFieldIo& io) { io.I32(FTextStyle); io.I32(FArrowStyle); }
//
// A reading io assigns every field from the data; writing and counting ones
// only look at them. What a record derives from its fields (a glyph from a
// code, a count held to its range) it derives after the list when Reads().
// Binary forms are read and written here; a layer with a text form of its
// records adds the pair of ios that speak it.

// What a switch stored as a number needs to be on. The two differ only for
// negative numbers, which a text form can hold and one byte cannot.
enum class TFlagOn { Not0, Above0 };

class TFieldIo {
public:
    TFieldIo(bool reads, bool binary) : FReads(reads), FBinary(binary) {}
    virtual ~TFieldIo() = default;
    TFieldIo(const TFieldIo&) = delete;
    TFieldIo& operator=(const TFieldIo&) = delete;

    bool Reads() const { return FReads; }
    // Bytes rather than text: a record may keep a field in one kind of form only.
    bool Binary() const { return FBinary; }

    virtual void U8(uint8_t& v) = 0;
    virtual void I32(int32_t& v) = 0;
    // One byte in the binary forms, 1 or 0 when written as a number.
    virtual void Flag(bool& on, TFlagOn rule = TFlagOn::Not0) = 0;
    virtual void Text(QString& s) = 0;

    // The other stored widths, and fixed fields of raw bytes (8-bit names cut
    // to their field). The defaults serve forms that keep fields as text: a
    // number is one integer whatever its width, a byte field one U8 a byte,
    // a 64-bit float its shortest exact text. Binary forms keep each width.
    virtual void I16(int16_t& v) { Integer(v); }
    virtual void U16(uint16_t& v) { Integer(v); }
    virtual void U32(uint32_t& v) { Integer(v); }
    virtual void F64(double& v)
    {
        QString text = QString::number(v, 'g', 17);
        Text(text);
        if (FReads)
            v = text.toDouble();
    }
    virtual void Bytes(char* data, qsizetype n)
    {
        for (qsizetype i = 0; i < n; ++i) {
            uint8_t b = uint8_t(data[i]);
            U8(b);
            data[i] = char(b);
        }
    }

private:
    template <typename T> void Integer(T& v)
    {
        int32_t wide = int32_t(v);
        I32(wide);
        if (FReads)
            v = T(wide);
    }

    const bool FReads;
    const bool FBinary;
};

// How text fields are laid out in one binary form.
struct TTextLayout {
    QString (*Read)(TByteReader& r);
    void (*Write)(TByteWriter& w, QStringView s);
};

// Fields from a byte cursor; a cursor that has failed reads zeros, and the
// record keeps them.
class TFieldReader final : public TFieldIo {
public:
    TFieldReader(TByteReader& in, const TTextLayout& text) : TFieldIo(true, true), FIn(in), FText(text) {}
    void U8(uint8_t& v) override { v = FIn.U8(); }
    void I32(int32_t& v) override { v = FIn.I32(); }
    void Flag(bool& on, TFlagOn) override { on = FIn.U8() != 0; }
    void Text(QString& s) override { s = FText.Read(FIn); }
    void I16(int16_t& v) override { v = FIn.I16(); }
    void U16(uint16_t& v) override { v = FIn.U16(); }
    void U32(uint32_t& v) override { v = FIn.U32(); }
    void F64(double& v) override { v = FIn.F64(); }
    void Bytes(char* data, qsizetype n) override
    {
        if (!FIn.Read(data, n))
            std::fill_n(data, n, char(0));
    }

private:
    TByteReader& FIn;
    const TTextLayout& FText;
};

class TFieldWriter final : public TFieldIo {
public:
    TFieldWriter(TByteWriter& out, const TTextLayout& text) : TFieldIo(false, true), FOut(out), FText(text) {}
    void U8(uint8_t& v) override { FOut.U8(v); }
    void I32(int32_t& v) override { FOut.I32(v); }
    void Flag(bool& on, TFlagOn) override { FOut.U8(on ? 1 : 0); }
    void Text(QString& s) override { FText.Write(FOut, s); }
    void I16(int16_t& v) override { FOut.I16(v); }
    void U16(uint16_t& v) override { FOut.U16(v); }
    void U32(uint32_t& v) override { FOut.U32(v); }
    void F64(double& v) override { FOut.F64(v); }
    void Bytes(char* data, qsizetype n) override { FOut.Bytes(data, n); }

private:
    TByteWriter& FOut;
    const TTextLayout& FText;
};

// Bytes the fields take in a binary form, with the bytes that form counts
// for a text (which may be more than it writes).
class TFieldSize final : public TFieldIo {
public:
    using TTextSize = qint64 (*)(QStringView s);
    explicit TFieldSize(TTextSize textSize) : TFieldIo(false, true), FTextSize(textSize) {}
    void U8(uint8_t&) override { FBytes += 1; }
    void I32(int32_t&) override { FBytes += 4; }
    void Flag(bool&, TFlagOn) override { FBytes += 1; }
    void Text(QString& s) override { FBytes += FTextSize(s); }
    void I16(int16_t&) override { FBytes += 2; }
    void U16(uint16_t&) override { FBytes += 2; }
    void U32(uint32_t&) override { FBytes += 4; }
    void F64(double&) override { FBytes += 8; }
    void Bytes(char*, qsizetype n) override { FBytes += n; }
    qint64 Bytes() const { return FBytes; }

private:
    TTextSize FTextSize;
    qint64 FBytes = 0;
};

}  // namespace kv
