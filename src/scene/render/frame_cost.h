#pragma once

class QRegion;

namespace kv {

struct TDrawList;
struct TFrameLayout;

// About how long one render thread takes to replay the frame into the
// region, in milliseconds: per operation a fixed cost and a cost per pixel
// it covers, by how the pixels are made (copied, blended, filtered, filled).
// Measured on a thread of Qt's pool; it decides whether bands pay.
double EstimateMilliseconds(const TDrawList& frame, const TFrameLayout& layout, const QRegion& region);

}  // namespace kv
