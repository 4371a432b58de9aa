#pragma once

#include <QString>
#include <cstdint>
#include <span>

namespace kv {

// The 10 bytes of a memo field: what kind of memo it is and where its bytes
// lie in the memo file (in an archived table: in the table file itself).
struct TMemoField {
    static constexpr int Size = 10;

    uint8_t mfStyle = 0;  // memo kind, 0 = none
    uint8_t mfReserved = 0;
    uint32_t mfPosition = 0;  // first block (archives: first data byte)
    uint32_t mfSize = 0;  // data bytes plus 12 per block; 0 = empty

    // Readers take a reference with no size or no place as no memo.
    bool IsEmpty() const { return mfSize == 0 || mfPosition == 0; }

    // Short spans read as zeros and take only what fits.
    static TMemoField FromBytes(std::span<const uint8_t> bytes);
    void ToBytes(std::span<uint8_t> bytes) const;

    friend bool operator==(const TMemoField&, const TMemoField&) = default;
};

// Memo kinds that the program's readers tell apart.
enum TMemoKind : uint8_t {
    mkNone = 0,
    mkText = 1,
    mkFmtText = 2,
    mkBitmap = 3,
    mkData = 4,
    mkJpeg = 5,
    mkUserData = 6,
    mkUnicode = 7,
    mkWave = 8,
    mkDex = 9,
    mkCfText = 10,
    mkCuText = 11,
    mkPng = 12,
    mkMp3 = 13,
    mkUtf8 = 16,
    mkCUtf8 = 17,
};

// "(Text)", "(PNG)" ...; "(Unknown)" for a kind without a name.
QString MemoKindName(uint8_t kind);

}  // namespace kv
