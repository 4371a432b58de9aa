#include "scene/render/opaque_cache.h"

#include <algorithm>

namespace kv {

// The see-through span of each row, from the first see-through pixel from
// the left to the first from the right; nothing for a picture that has none.
// Formats other than the two 32-bit ones with alpha are blended as they
// come: each of their rows counts as see-through all along.
std::vector<TOpaqueCache::TRowSpan> TOpaqueCache::SeeThrough(const QImage& image)
{
    std::vector<TRowSpan> rows;
    if (!image.hasAlphaChannel())
        return rows;
    const int w = image.width(), h = image.height();
    rows.assign(size_t(h), TRowSpan{0, w - 1});
    if (image.format() != QImage::Format_ARGB32_Premultiplied && image.format() != QImage::Format_ARGB32)
        return rows;
    bool any = false;
    for (int y = 0; y < h; ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        const auto clear = [](QRgb pixel) { return qAlpha(pixel) != 255; };
        const QRgb* first = std::find_if(row, row + w, clear);
        if (first == row + w) {
            rows[size_t(y)] = TRowSpan{w, -1};
            continue;
        }
        const auto last =
            std::find_if(std::make_reverse_iterator(row + w), std::make_reverse_iterator(first), clear);
        rows[size_t(y)] = TRowSpan{int(first - row), int(last.base() - row) - 1};
        any = true;
    }
    if (!any)
        rows.clear();
    return rows;
}

bool TOpaqueCache::Opaque(const QImage& image, const QRect& source)
{
    const QRect part = source & image.rect();
    if (part.isEmpty())
        return false;
    auto it = FEntries.find(image.cacheKey());
    if (it == FEntries.end())
        it = FEntries.insert(image.cacheKey(), TEntry{SeeThrough(image), FGeneration});
    it->Used = FGeneration;
    const std::vector<TRowSpan>& rows = it->Rows;
    if (rows.empty())
        return true;
    return std::none_of(rows.begin() + part.top(), rows.begin() + part.bottom() + 1,
                        [&](const TRowSpan& row) { return row.First <= part.right() && row.Last >= part.left(); });
}

void TOpaqueCache::Prune()
{
    FEntries.removeIf([this](QHash<qint64, TEntry>::iterator it) { return it->Used != FGeneration; });
    ++FGeneration;
}

}  // namespace kv
