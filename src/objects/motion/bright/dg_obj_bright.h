#pragma once

#include "scene/object/dg_obj_base.h"

#include <array>
#include <cstdint>
#include <memory>

namespace kv {

class TFieldIo;
class TPropTextIo;

// A plain picture carrying brightness settings (a range MinIndex to
// MaxIndex, a CurrentIndex, a step Increasement, a Return switch and a set
// of the colour values 0 .. 255) that are stored, cloned and offered to
// scripts; nothing reads or changes them while it plays, and it draws its
// picture unchanged. Per tick it only follows its motion path.
//
// Its record ends with the set of values: 32 bytes, value v being bit
// (v mod 8) of byte (v div 8).
class TDGObjBright final : public TDGObjBase {
public:
    static constexpr uint8_t Kind = 19;
    using TColorSet = std::array<char, 32>;

    TDGObjBright();
    explicit TDGObjBright(TBlankObject blank) : TDGObjBase(blank) {}

    void Create() override;
    void CopyFrom(const TDGObjBase& source) override;
    // Then the set of values.
    bool ReadFromStream(TByteReader& in, int32_t version) override;
    bool Write(TByteWriter& out) override;

    void Action(TDGDibContext& context) override;
    void Draw(TDGDibContext& context) override;

    bool HasColor(uint8_t value) const { return (uint8_t(FColors[value / 8]) >> (value % 8)) & 1; }
    void SetColor(uint8_t value, bool in);

protected:
    void KindProps(TPropTextIo& io) override;

private:
    // The record's tail, for reading and writing alike.
    void Tail(TFieldIo& io);

    int16_t FMin = 0;
    int16_t FMax = 0;
    bool FReturn = false;
    int16_t FIncreasement = 0;
    int16_t FCurrent = 0;
    TColorSet FColors{};
};

}  // namespace kv
