#pragma once

#include <array>
#include <cstdint>

namespace kv {

class TByteReader;
class TByteWriter;

// The 126-byte head of a version 3 table file (a version 2 head is held in
// this form once read).
struct TODFHeader {
    static constexpr int Size = 126;
    static constexpr uint32_t Version3 = 0x00030000;
    static constexpr uint32_t DatabaseVersion = 0x00010000;
    // Where the fields that opening checks lie, for its messages.
    static constexpr int StructSizeAt = 8;
    static constexpr int OffsetAt = 20;
    static constexpr int RecSizeAt = 22;

    uint32_t hdVersion = Version3;
    uint32_t hdDatabaseVersion = DatabaseVersion;
    uint16_t hdStructSize = Size;
    uint32_t hdfDeleteds = 0;
    uint16_t hdfStyle = 0;  // 1 = archived
    uint32_t hdfRecNum = 0;
    uint16_t hdfOffset = 0;  // first record
    uint16_t hdfRecSize = 0;
    uint8_t hdfHasMemo = 0;  // 0xFF with a memo field
    std::array<char, 101> hdfDescription = {};

    static TODFHeader Read(TByteReader& in);
    void Write(TByteWriter& out) const;
};

// The 28-byte head of a version 2 table file, kept as read so that writing
// it back leaves the signature's bytes alone.
struct TODFHeaderV2 {
    static constexpr int Size = 28;
    // The older "KZ Database File" signature runs over the deleted count, so
    // such a file has no deleted count or reserved word of its own.
    enum TSignature { sgNone, sgVelmoran, sgKZ };
    static constexpr int OffsetAt = 23;
    static constexpr int RecSizeAt = 25;

    std::array<char, Size> raw = {};
    TSignature signature = sgNone;
    uint32_t hdfDeleteds = 0;
    uint16_t hdfReserved = 0;
    uint32_t hdfRecNum = 0;
    uint16_t hdfOffset = 0;
    uint16_t hdfRecSize = 0;

    static TODFHeaderV2 Read(TByteReader& in);
    // The raw bytes with the record count (and, under the newer signature,
    // the deleted count) put in.
    void Write(TByteWriter& out) const;
    TODFHeader ToV3() const;
};

// The 43-byte head of an archive's records, after the field descriptors.
struct TODAHeader {
    static constexpr int Size = 43;
    static constexpr uint32_t Version = 2;
    static constexpr int AddressTableAt = 19;

    bool hdaIndexed = false;
    std::array<char, 16> hdaIndexFieldname = {};  // 8-bit, NUL-terminated
    bool hdaIndexCaseSensitive = false;
    bool hdaIndexAdvanced = false;
    uint32_t hdaAddressTableOfset = 0;
    uint32_t hdaDataOfset = 0;
    // Archives below version 2 store memo sizes without the 12 of a block.
    uint32_t hdaVersion = Version;
    uint32_t hdaReserved1 = 0;
    uint32_t hdaReserved2 = 0;
    uint32_t hdaReserved3 = 0;

    static TODAHeader Read(TByteReader& in);
    void Write(TByteWriter& out) const;
};

}  // namespace kv
