#pragma once

#include "scene/render/draw_list.h"

#include <QImage>
#include <QRect>
#include <cstdint>
#include <vector>

namespace kv {

class TOpaqueCache;

// How one recorded operation is replayed: the device pixels it may touch
// (clip included), and the speed-ups that leave its pixels as they are.
struct TOpPlan {
    QRect Bounds;
    // Sampled smoothly: only a picture that is turned or scaled, and only
    // when the drawing asked for it.
    bool Smooth = false;
    // A picture without see-through pixels, drawn whole-pixel at full
    // opacity over the buffer: copied (composition Source), not blended.
    bool Copy = false;
    // The device pixels such a copy sets, whatever lay beneath, when its
    // source is a rectangle of whole pixels and no clip of the frame's own
    // cuts it; empty otherwise. The replay writes those straight, and skips
    // what they hide.
    QRect Cover;
    // The picture's part on the device, already scaled (TScaledCache), to be
    // drawn one pixel to one at ScaledAt in place of the picture; null for
    // none. Copy and Cover then tell of it, and it is not sampled smoothly.
    QImage Scaled;
    QPoint ScaledAt;
    // The picture of a layered operation, made from its frame.
    QImage Layer;
};

// An item's footprint and a stamp of its look: every state, coordinate and
// picture its operations draw with. Equal stamps and bounds mean equal pixels.
struct TItemLook {
    TDrawItemId Id;
    QRect Bounds;
    uint64_t Stamp = 0;
};

// What the render thread works out about a frame before drawing it.
struct TFrameLayout {
    std::vector<TOpPlan> Ops;      // one per operation of the frame
    std::vector<TItemLook> Items;  // one per item
};

// The plans of the operations and the bounds of the items, whose stamps are
// left to StampItems.
TFrameLayout LayOutFrame(const TDrawList& frame, TOpaqueCache& opaque);
// Stamps the items' looks, which only the damage reads. Bands may read the
// layout meanwhile: the stamps are all it writes.
void StampItems(const TDrawList& frame, TFrameLayout& layout);
// A stamp of the whole frame's look, from its sizes, items, states,
// coordinates and pictures: equal stamps mean equal pixels. It holds no
// reference to what the frame draws.
uint64_t StampFrame(const TDrawList& frame);

}  // namespace kv
