#pragma once

#include "canvas/equation/equation_fields.h"
#include "platform/byte_reader.h"
#include "platform/byte_writer.h"

#include <QtGlobal>
#include <cstdint>

namespace kv {

// An element kind that appends fixed fields to the frame of the stored
// forms. The stream and the buffer form hold the same bytes there, so one
// pair of routines serves both; the text form has its own pair.
template <class TBase>
class TWithFields : public TBase {
public:
    using TBase::TBase;

    void Read(TByteReader& r) override
    {
        TBase::Read(r);
        ReadFields(r);
    }
    void Write(TByteWriter& w) const override
    {
        TBase::Write(w);
        WriteFields(w);
    }
    void LoadObj(TByteReader& r) override
    {
        TBase::LoadObj(r);
        ReadFields(r);
    }
    void SaveObj(TByteWriter& w) override
    {
        TBase::SaveObj(w);
        WriteFields(w);
    }
    void ExportObj(TTextFormWriter& w) const override
    {
        TBase::ExportObj(w);
        ExportFields(w);
    }
    void ImportObj(TTextFormReader& r) override
    {
        TBase::ImportObj(r);
        ImportFields(r);
    }
    qint64 GetObjectSize() const override { return TBase::GetObjectSize() + FieldsSize(); }

protected:
    virtual void ReadFields(TByteReader& r) = 0;
    virtual void WriteFields(TByteWriter& w) const = 0;
    virtual void ExportFields(TTextFormWriter& w) const = 0;
    virtual void ImportFields(TTextFormReader& r) = 0;
    // Bytes of the fields in the buffer form.
    virtual qint64 FieldsSize() const = 0;
};

// Switches are one byte in the binary forms and 1 or 0 in the text form.
inline bool ReadFlag(TByteReader& r)
{
    return r.U8() != 0;
}

inline void WriteFlag(TByteWriter& w, bool on)
{
    w.U8(on ? 1 : 0);
}

inline void ExportFlag(TTextFormWriter& w, bool on)
{
    w.WriteTextInt(on ? 1 : 0);
}

// Kinds differ in what a stored switch needs to be on: above 0, or not 0.
inline bool ImportFlagAbove0(TTextFormReader& r)
{
    return r.ReadTextInt() > 0;
}

inline bool ImportFlagNot0(TTextFormReader& r)
{
    return r.ReadTextInt() != 0;
}

}  // namespace kv
