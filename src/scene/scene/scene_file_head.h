#pragma once

#include <QString>
#include <cstdint>

namespace kv {

class TByteReader;
class TByteWriter;

// The fixed start of a scene file (little-endian): the 45-byte signature
// block (41 bytes of 8-bit text "korvadelmist Animation", NUL-filled, and an
// int32 version), then the 152-byte header, of which files of version 8
// hold only the first 28 bytes:
//   0 int32 object count, 4 int32 picture count, 8 int32 sound count,
//   12 int32 script record count (its low 16 bits count), 16 int32 mark 2008,
//   20 u8 EnableSizeX, 21 u8 EnableSizeY, 22 u16 notes size,
//   24 u16 import names size (160 or 0), 26 u16 DisableAutoDrawing,
//   28 50 bytes the name digest (NUL-filled text), 78 52 zero bytes,
//   130 u16 picture quality, 132 20 zero bytes.
struct TSceneFileHead {
    static constexpr int32_t Version8 = 0x00080000;
    static constexpr int32_t Version9 = 0x00090000;
    static constexpr int32_t HeaderMark = 2008;
    static constexpr int SignatureSize = 45;
    static constexpr int HeaderSize = 152;
    static constexpr int Version8HeaderSize = 28;
    static constexpr int DigestSize = 50;
    // The list of scenes to import: UTF-16 text, NUL-filled.
    static constexpr int ImportNamesSize = 160;
    static constexpr int SizesSize = 16;

    int32_t Version = Version9;
    int32_t ObjectCount = 0;
    int32_t PictureCount = 0;
    int32_t SoundCount = 0;
    int32_t ScriptCount = 0;
    int32_t Mark = HeaderMark;
    bool EnableSizeX = false;
    bool EnableSizeY = false;
    uint16_t NotesSize = 0;
    uint16_t ImportNamesBytes = 0;
    bool DisableAutoDrawing = false;
    QString Digest;
    uint16_t PictureQuality = 0;

    // The signature block. False, with the reader failed, for input that is
    // no scene file; a version other than 8 and 9 reads, for the caller to refuse.
    bool ReadSignature(TByteReader& in);
    // The header of the version read; false, with the reader failed, for a
    // wrong mark or a count below 0.
    bool ReadHeader(TByteReader& in);
    // Both, as version 9.
    void Write(TByteWriter& out) const;

    bool KnownVersion() const { return Version == Version8 || Version == Version9; }
    // The script records to read: the low 16 bits, none for 0 or less.
    int ScriptRecords() const { return ScriptCount > 0 ? ScriptCount & 0xFFFF : 0; }
};

// The name digest of a scene file: of its base name, without folder and
// extension. It binds a scene to the name it was saved under, so that a
// lesson's scenes are not swapped by renaming; it is a compatibility check,
// not a protection (anyone can compute it).
QString SceneNameDigest(const QString& fileName);

}  // namespace kv
