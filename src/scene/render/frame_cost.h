#pragma once

#include <vector>

class QRect;
class QRegion;

namespace kv {

struct TDrawList;
struct TFrameLayout;

// About how long one render thread takes to replay the frame into the
// region, in milliseconds: per operation a fixed cost, a cost per row and
// one per pixel it draws, each by how its pixels are made (copied,
// blended, stretched, turned, sheared, a distortion's strips, filled), as
// bench/frame_cost measures them on a thread of Qt's pool; it decides
// whether bands pay. What the replay leaves out is not counted: operations
// under opaque copies, the clearing of a region they cover, and a
// distortion's layer, painted before the frame.
double EstimateMilliseconds(const TDrawList& frame, const TFrameLayout& layout, const QRegion& region);

// The rows that cut the box into bands of about equal cost: bands + 1
// ascending rows, the first the box's top, the last one past its bottom.
std::vector<int> BandCuts(const TDrawList& frame, const TFrameLayout& layout, const QRect& box, int bands);

}  // namespace kv
