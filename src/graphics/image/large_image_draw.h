#pragma once

#include <QRectF>

class QPainter;

namespace kv {

class TLargeImage;

// Draws the part srt of the whole tiled picture scaled into drt, under the
// canvas's transform; opacity 0..1. Tiles are drawn whole from the first one
// that meets srt (rounded to whole pixels) until one starts past drt; tiles
// that failed to read are skipped.
void DrawLargeImage(QPainter& canvas, const TLargeImage& image, const QRectF& srt, const QRectF& drt,
                    float opacity);

}  // namespace kv
