#pragma once

#include "exercises/models/buffers/exercise_buffer_pieces.h"
#include "exercises/models/buffers/pic_button_record.h"
#include "graphics/image/large_image.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <memory>
#include <vector>

namespace kv {

// The data of a picture matcher, signed "OLYPM" (version 3; "YOLPM" is
// version 2 and "HUXPM" version 1, whose buttons have no colours; the
// signature's case does not matter): a 22-byte header, the picture, the
// item records and the button records.
//
//   0  signature and a NUL (6)     6 total size (u32, not trusted)
//  10  picture block size (u32)   14 item count (u16)
//  16  button count (u16)         18 picture tile count (u16)
//  20  picture scale (u16), 0 read as 1
struct TExerPicMatchData {
    // Of the buffer read; 3 for one made here.
    int Version = 3;
    uint16_t Scale = 1;
    // Never null after a read.
    std::unique_ptr<TLargeImage> Picture;
    std::vector<TExerItemRecord> Items;
    std::vector<TExerPicButtonRecord> Buttons;

    // False, with the reason in error ("byte N: what"), for bytes that are
    // not a whole buffer; the data is then as before.
    bool Read(QByteArrayView bytes, QString& error);
    // Always version 3; empty without a picture.
    QByteArray Write(int quality) const { return Picture ? Write(*Picture, quality) : QByteArray(); }
    // With the picture given (a model's, which it keeps) in place of its own.
    QByteArray Write(const TLargeImage& picture, int quality) const;
};

// The tiles a read picture is cut into.
inline constexpr int32_t PicMatchTileLimit = 2048;

}  // namespace kv
