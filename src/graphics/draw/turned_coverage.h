#pragma once

#include <QRect>
#include <QRectF>
#include <QTransform>
#include <cstddef>
#include <functional>
#include <vector>

namespace kv {

// One device line of a shape's antialiased coverage: the pixels X to
// X + Length - 1 and how much of each the shape covers (0..255). The
// pixels BetweenFrom to BetweenTo - 1 lie between the shape's sides and
// are handed out as one span; every other pixel is a span of its own, and
// a span the shape does not cover is not handed out.
struct TCoverLine {
    int Y = 0, X = 0, Length = 0, BetweenFrom = 0, BetweenTo = 0;
    const int* Coverage = nullptr;
};

// The antialiased coverage of the rectangle `target` turned by m within the
// device rectangle `clip`, line by line as the raster engine's thick-line
// rasteriser works it out for a turned picture: the picture's middle line
// drawn as wide as the picture is tall, its corners on a 64th of a pixel,
// its edges stepped line by line in 16.16 fixed point.
class TTurnedCoverage {
public:
    using TLine = std::function<void(const TCoverLine&)>;

    // Calls `line` for the device lines firstLine to lastLine that the
    // rectangle reaches, top down, and counts in `before` the spans the
    // rasteriser hands out above firstLine. False, calling nothing, where
    // the line reaches past the clip, lies along the device's lines or
    // columns, or is shorter than it is wide: the engine cuts, straightens
    // or widens those in ways not repeated here.
    bool Walk(const QRectF& target, const QTransform& m, const QRect& clip, int firstLine, int lastLine,
              size_t& before, const TLine& line);

private:
    std::vector<int> Excluded, Coverage;
};

}  // namespace kv
