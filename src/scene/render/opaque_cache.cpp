#include "scene/render/opaque_cache.h"

namespace kv {

namespace {

bool Scan(const QImage& image, const QRect& source)
{
    if (!image.hasAlphaChannel())
        return true;
    if (image.format() != QImage::Format_ARGB32_Premultiplied && image.format() != QImage::Format_ARGB32)
        return false;  // other formats are blended as they come
    for (int y = source.top(); y <= source.bottom(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = source.left(); x <= source.right(); ++x)
            if (qAlpha(row[x]) != 255)
                return false;
    }
    return true;
}

}  // namespace

bool TOpaqueCache::Opaque(const QImage& image, const QRect& source)
{
    const QRect part = source & image.rect();
    if (part.isEmpty())
        return false;
    auto it = FEntries.find(TKey{image.cacheKey(), part});
    if (it == FEntries.end())
        it = FEntries.insert(TKey{image.cacheKey(), part}, TEntry{Scan(image, part), FGeneration});
    it->Used = FGeneration;
    return it->Opaque;
}

void TOpaqueCache::Prune()
{
    FEntries.removeIf([this](QHash<TKey, TEntry>::iterator it) { return it->Used != FGeneration; });
    ++FGeneration;
}

}  // namespace kv
