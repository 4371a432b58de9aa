#pragma once

#include <QString>
#include <QtEndian>
#include <cstdint>
#include <cstring>
#include <span>

namespace kv {

// The 10 bytes of a memo field: what kind of memo it is and where its bytes
// lie in the memo file (in an archived table: in the table file itself).
struct TMemoField {
    static constexpr int Size = 10;

    uint8_t mfStyle = 0;  // memo kind, 0 = none
    uint8_t mfReserved = 0;
    uint32_t mfPosition = 0;  // first block (archives: first data byte)
    uint32_t mfSize = 0;      // data bytes plus 12 per block; 0 = empty

    // Readers take a reference with no size or no place as no memo.
    bool IsEmpty() const { return mfSize == 0 || mfPosition == 0; }

    // Short spans read as zeros and take only what fits. Inline: a walk
    // through a table reads a reference for every record.
    static TMemoField FromBytes(std::span<const uint8_t> bytes)
    {
        // A whole reference, the case of every well-made table, is read where
        // it lies; a short one through a zeroed copy.
        uint8_t raw[Size] = {};
        const uint8_t* from = bytes.data();
        if (bytes.size() < Size) {
            if (!bytes.empty())
                std::memcpy(raw, bytes.data(), bytes.size());
            from = raw;
        }
        return {from[0], from[1], qFromLittleEndian<uint32_t>(from + 2), qFromLittleEndian<uint32_t>(from + 6)};
    }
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
