#pragma once

#include <QHash>
#include <QImage>
#include <QRect>
#include <cstdint>
#include <vector>

namespace kv {

// Which pictures have no see-through pixel in the part that is drawn: those
// may be copied onto the buffer (composition Source) instead of blended,
// with the same pixels, several times faster. A picture is scanned once and
// remembered while frames keep drawing it, whatever parts they draw: a
// scrolled backdrop draws another part every frame, and the strips of a
// distortion a thousand parts of one picture.
class TOpaqueCache {
public:
    bool Opaque(const QImage& image, const QRect& source);
    // Forgets the pictures the frames since the last call did not draw.
    void Prune();

private:
    // Where one row has see-through pixels: from First to Last, both
    // included; none where First > Last.
    struct TRowSpan {
        int First, Last;
    };
    struct TEntry {
        // Rows is empty for a picture without a see-through pixel.
        std::vector<TRowSpan> Rows;
        uint32_t Used;
    };
    static std::vector<TRowSpan> SeeThrough(const QImage& image);

    QHash<qint64, TEntry> FEntries;
    uint32_t FGeneration = 0;
};

}  // namespace kv
