#pragma once

#include <QRegion>
#include <cstdint>
#include <vector>

class QImage;

namespace kv {

struct TDrawList;
struct TFrameLayout;

// Paints a recorded frame into a picture through one clip, the region: the
// region is cleared to transparent, then every operation whose bounds meet
// it is drawn in the order recorded. Replaying the whole screen is the plain
// way of drawing the frame; a band or the damage is the same draw, clipped.
// Any thread may replay, several at once into disjoint regions of one
// buffer through their own image headers: the frame is only read.
void ReplayFrame(QImage& target, const TDrawList& frame, const TFrameLayout& layout, const QRegion& region);

// What a replay into the region draws: the operations whose bounds meet it,
// in the order recorded, but for those wholly under opaque copies drawn
// later, which set those pixels whatever lay beneath (a backdrop over the
// scene's background); and whether such copies cover the region whole, so
// that it needs no clearing.
struct TShown {
    std::vector<int> Ops;
    bool Covered = false;
};
TShown ShownOps(const TDrawList& frame, const TFrameLayout& layout, const QRegion& region);

// What one replay drew, for the frame timeline: the operations, and the
// pixels of the region's box that their bounds cover.
struct TReplayTally {
    int Ops = 0;
    int64_t Pixels = 0;
};
TReplayTally TallyReplay(const TDrawList& frame, const TFrameLayout& layout, const QRegion& region);

}  // namespace kv
