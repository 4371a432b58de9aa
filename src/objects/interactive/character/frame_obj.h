#pragma once

#include "graphics/image/dib_object.h"

#include <cstdint>
#include <memory>

namespace kv {

// One frame of a gesture: how long it shows, how far the character moves once
// it has shown, and its picture. Files before version 3.0 give every frame a
// picture of its own; version 3.0 frames are frames of their gesture's strip,
// which the gesture owns.
class TFrameObj {
public:
    TFrameObj(uint32_t during, int32_t dx, int32_t dy, int32_t index, std::unique_ptr<TDibObject> picture)
        : FDuring(during), FDx(dx), FDy(dy), FIndex(index), FOwnDib(std::move(picture))
    {
    }

    // One tick on this frame: true while it stays. A frame shows for FDuring
    // ticks, and for one tick when FDuring is 0 or 1.
    bool Action()
    {
        ++FCount;
        const bool stays = FCount < FDuring;
        if (!stays)
            FCount = 0;
        return stays;
    }

    // The frame's own picture; nullptr for a frame of a strip.
    const TDibObject* OwnDib() const { return FOwnDib.get(); }

    uint32_t FDuring = 0;
    int32_t FDx = 0;
    int32_t FDy = 0;
    uint32_t FCount = 0;
    // Its place in the gesture, from 1: a strip frame is frame FIndex - 1 of the strip.
    int32_t FIndex = 0;

private:
    std::unique_ptr<TDibObject> FOwnDib;
};

}  // namespace kv
