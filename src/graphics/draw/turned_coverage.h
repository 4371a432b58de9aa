#pragma once

#include <QRect>
#include <QRectF>
#include <QTransform>
#include <vector>

namespace kv {

// A run of device pixels on one line and how much of each a shape covers
// (1..255).
struct TCoverSpan {
    int X, Length, Y, Coverage;
};

// The antialiased coverage of the rectangle `target` turned by m within the
// device rectangle `clip`, span by span in the order the raster engine's
// thick-line rasteriser makes them for a turned picture: the picture's
// middle line drawn as wide as the picture is tall, its corners on a 64th
// of a pixel, its edges stepped line by line in 16.16 fixed point. Only the
// spans of device lines firstLine to lastLine are kept; `before` counts
// those the rasteriser makes above them. False, spans empty, where the line
// reaches past the clip, lies along the device's lines or columns, or is
// shorter than it is wide: the engine cuts, straightens or widens those in
// ways not repeated here.
bool TurnedCoverage(const QRectF& target, const QTransform& m, const QRect& clip, int firstLine, int lastLine,
                    std::vector<TCoverSpan>& spans, size_t& before);

}  // namespace kv
