#pragma once

#include <QHash>
#include <QImage>
#include <QRect>
#include <cstdint>

namespace kv {

// Which pictures have no see-through pixel in the part that is drawn: those
// may be copied onto the buffer (composition Source) instead of blended,
// with the same pixels, several times faster. A picture is scanned once and
// remembered while frames keep drawing it.
class TOpaqueCache {
public:
    bool Opaque(const QImage& image, const QRect& source);
    // Forgets what the frames since the last call did not ask about.
    void Prune();

private:
    struct TKey {
        qint64 Image;
        QRect Source;
        bool operator==(const TKey&) const = default;
    };
    friend size_t qHash(const TKey& key, size_t seed)
    {
        return qHashMulti(seed, key.Image, key.Source.x(), key.Source.y(), key.Source.width(), key.Source.height());
    }
    struct TEntry {
        bool Opaque;
        uint32_t Used;
    };
    QHash<TKey, TEntry> FEntries;
    uint32_t FGeneration = 0;
};

}  // namespace kv
