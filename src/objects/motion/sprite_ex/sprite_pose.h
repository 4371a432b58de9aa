#pragma once

#include <QString>
#include <QStringView>
#include <cstdint>

namespace kv {

// A named pose of an extended sprite (a walk, a jump ...): the range of
// items it plays, its passes (0 endless), whether it plays back and forth,
// and how the sprite is mirrored while it plays.
struct TDGSpritePose {
    QString FName;
    int32_t FStart = 1;
    int32_t FEnd = 1;
    int32_t FLoopCount = 0;
    bool FReturn = true;
    bool FFlipX = false;
    bool FFlipY = false;

    // Name, start, end, passes, back and forth, mirrored across, mirrored
    // up and down, each followed by ",": "walk,1,8,0,1,0,0,". A name
    // cannot hold a ",".
    QString ToString() const;
    // The same text read back: a start or end that does not read is 1, and
    // so are passes that do not read (missing ones are 0); missing switches
    // play back and forth, unmirrored.
    static TDGSpritePose CreateFromString(QStringView text);
};

}  // namespace kv
