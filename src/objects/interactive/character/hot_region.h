#pragma once

#include <QRect>
#include <QString>
#include <QStringView>
#include <cstdint>

namespace kv {

// A part of a character that runs a script when pressed on an opaque pixel.
// Its rectangle is in pixels from the object's position; left and top lie
// inside, right and bottom outside.
struct THotRegionInfo {
    int32_t Left = 0;
    int32_t Top = 0;
    int32_t Right = 0;
    int32_t Bottom = 0;
    QString hriMacro;

    bool Holds(int32_t x, int32_t y) const { return x >= Left && x < Right && y >= Top && y < Bottom; }
    int32_t Width() const { return Right - Left; }
    int32_t Height() const { return Bottom - Top; }

    // The value of a "Region" line: the four edges joined by commas, a TAB,
    // the script with every CR LF as ESC.
    QString ToText() const;
    // Read from such a value: the rectangle (missing edges 0), then after a
    // TAB the script; false for a value with nothing in it.
    bool FromText(QStringView value);
};

}  // namespace kv
