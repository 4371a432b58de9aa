#pragma once

#include <QImage>
#include <QRect>
#include <array>
#include <cstdint>
#include <unordered_map>

class QRegion;

namespace kv {

struct TDrawList;
struct TFrameLayout;
class TOpaqueCache;

// Pictures drawn scaled the same way frame after frame (a backdrop at the
// window's scale), kept scaled: the part of such a picture on the device
// is sampled once into a copy, which the replay copies or blends one pixel
// to one, instead of filtering the picture again wherever each frame's
// damage lies.
//
// Only what the copy draws exactly as the picture would is kept: not turned,
// at full opacity over what lies beneath, under no clip of the frame's own.
// A picture is copied on the second frame in a row that draws it so, and
// only where the damage needs it, so that one which changes every frame (an
// animation, a zoom) costs nothing more; a copy no frame draws is let go.
class TScaledCache {
public:
    // Gives the plans of the frame's operations whose pictures have a copy
    // the copy, made where it is due within the damage.
    void Plan(const TDrawList& frame, TFrameLayout& layout, const QRegion& damage, TOpaqueCache& opaque);

private:
    // What decides a copy's pixels, bit for bit: the picture, the hints,
    // the source and target, the transform and the device's size.
    using TKey = std::array<uint64_t, 20>;
    struct THash {
        size_t operator()(const TKey& key) const;
    };
    struct TEntry {
        QImage Scaled;  // null until made
        bool Opaque = false;
        uint32_t Used = 0;
    };

    std::unordered_map<TKey, TEntry, THash> FEntries;
    uint32_t FGeneration = 0;
};

}  // namespace kv
