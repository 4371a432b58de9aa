#pragma once

#include "scene/render/frame_layout.h"

#include <QHash>
#include <QRegion>
#include <vector>

namespace kv {

// The part of the screen a new frame changes against the one before, by the
// looks of their items: the old and new bounds of every item that changed
// its look or bounds, appeared, went or moved in z-order. Everything else
// keeps its pixels, since the items covering it, their looks and their
// order are the same.
class TFrameDamage {
public:
    // The damage of the frame laid out as items (bottom first); it becomes
    // the frame before for the next call.
    QRegion Next(const std::vector<TItemLook>& items);

private:
    std::vector<TItemLook> FItems;
    QHash<TDrawItemId, int> FIndex;  // id to its place in FItems
};

}  // namespace kv
