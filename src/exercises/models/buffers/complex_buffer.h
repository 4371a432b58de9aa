#pragma once

#include "exercises/models/buffers/exercise_buffer_pieces.h"
#include "graphics/image/large_image.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <memory>
#include <vector>

namespace kv {

// The data of a complex exercise as it travels in exercise records, data
// handles and files, signed "YOLDF" (older buffers "HUXDF", read alike):
// a 23-byte header, the font name, the picture and the item records.
//
//   0  signature "YOLDF" and a NUL (6)   6 total size (u32)
//  10  picture block size (u32)         14 item count (u16)
//  16  style (u8)                       17 font size, whole points (u16)
//  19  font name block size (u16): name length + 1, at most 256
//  21  picture tile count (u8)          22 picture scale (u8), 0 read as 1
//
// The total size and the style are written for older readers and not
// trusted when reading: the buffer's own length bounds every read.
struct TExerComplexData {
    uint8_t Style = 0;
    uint16_t FontSize = 0;
    // Empty when the buffer named none: the model keeps its font's family.
    QString FontName;
    // Never null after a read.
    std::unique_ptr<TLargeImage> Picture;
    uint8_t Scale = 1;
    std::vector<TExerItemRecord> Items;

    // False, with the reason in error ("byte N: what"), for bytes that are
    // not a whole buffer; the data is then as before.
    bool Read(QByteArrayView bytes, QString& error);
    // Empty without a picture, or with more tiles than the header counts.
    QByteArray Write(int quality) const { return Picture ? Write(*Picture, quality) : QByteArray(); }
    // With the picture given (a model's, which it keeps) in place of its own.
    QByteArray Write(const TLargeImage& picture, int quality) const;
};

// The tiles a read picture is cut into.
inline constexpr int32_t ComplexTileLimit = 1024;

}  // namespace kv
