#pragma once

#include "graphics/draw/picture_strips.h"

namespace kv {

// Whether BlendTurnedStrips draws these strips under m as the antialiasing
// painter does: a turn, evenly scaled if at all and by no right angle, of
// strips wider than tall inside the picture.
bool BlendsTurnedStrips(const TPictureStrips& strips, const QTransform& m, bool antialiased);

// As BlendStrips for strips turned by m: each strip's coverage worked out
// from the whole clip as the engine's rasteriser makes it, sampled nearest
// and blended by the engine's own steps, written only inside the band. A
// strip the coverage cannot follow (one reaching past the clip, say) goes
// through a painter over the band, as every turned strip once did.
void BlendTurnedStrips(uchar* pixels, qsizetype stride, const QRect& clip, const QRect& band,
                       const QImage& picture, const TPictureStrips& strips, const QTransform& m);

}  // namespace kv
