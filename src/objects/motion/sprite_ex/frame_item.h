#pragma once

#include <QString>
#include <QStringView>
#include <cstdint>

namespace kv {

// One key frame of an extended sprite: the picture frame it shows (from 1),
// the ticks it stays, and where the sprite stands, its angle and its scale
// while it is shown (used when the sprite is located).
struct TFrameItem {
    int16_t fiFrame = 0;
    int16_t fiInterval = 0;
    float fiX = 0;
    float fiY = 0;
    float fiAngle = 0;
    float fiScaleX = 1;
    float fiScaleY = 1;
    // The step from the previous item's place, worked out when playing starts.
    float FDx = 0;
    float FDy = 0;

    // Frame, interval, x, y, angle, x and y scale, each followed by ",":
    // "3,2,120.00,80.00,0.00,1.00,1.00,".
    QString ToString() const;
    // The same text read back; with fewer than four values the item has
    // frame 0, which no sprite keeps. Values that do not read are 0, the
    // scales 1, and so are the angle and scales that are missing.
    static TFrameItem CreateFromString(QStringView text);
};

}  // namespace kv
