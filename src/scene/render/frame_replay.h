#pragma once

#include <QRegion>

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

}  // namespace kv
