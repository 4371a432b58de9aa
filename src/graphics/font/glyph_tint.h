#pragma once

#include "graphics/draw/colors.h"

#include <QImage>
#include <cstdint>
#include <vector>

namespace kv {

// How bitmap fonts colour their glyph images, decided once for the process.
// Tint: mask images are white and each pass is drawn through a copy of its
// image multiplied by the pass's colour, as a GPU canvas modulates. Recolour:
// mask images are black and setting a colour repaints the images, keeping a
// few coloured copies of the glyph image.
enum TDibFontColorMode { fcmTint, fcmRecolor };

// Tint unless a caller chose otherwise before loading its fonts; fonts loaded
// earlier keep the images they were made with.
TDibFontColorMode DibFontColorMode();
void SetDibFontColorMode(TDibFontColorMode mode);

// Every channel of every pixel multiplied by the opaque colour;
// alpha is kept.
QImage TintedImage(const QImage& source, TColor color);
// A colour multiplied by a tint, as a tinted line is drawn.
TColor TintedColor(TColor color, TColor tint);
// Every pixel with alpha above 0 becomes the colour at that alpha.
void RecolorImage(QImage& image, TColor color);

// The tinted copies of one image, the most recently used last. White needs
// no copy; a new source image drops the copies.
class TTintCache {
public:
    static constexpr int Capacity = 9;

    const QImage& Tinted(const QImage& source, TColor color);
    void Clear() { FEntries.clear(); }

private:
    struct TEntry {
        TColor Color;
        QImage Image;
    };
    qint64 FSourceKey = 0;
    std::vector<TEntry> FEntries;
};

}  // namespace kv
