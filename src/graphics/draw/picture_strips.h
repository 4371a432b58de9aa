#pragma once

#include <QImage>
#include <QRect>
#include <QRectF>
#include <QTransform>
#include <vector>

namespace kv {

// One strip of a picture as the line distortions draw it: the part of the
// picture at Source (inside it) onto Target, sampled nearest, at Opacity
// (0..1), under the painter's transform.
struct TPictureStrip {
    QRectF Source;
    QRectF Target;
    float Opacity = 1;
    bool operator==(const TPictureStrip&) const = default;
};

using TPictureStrips = std::vector<TPictureStrip>;

// What the strips' targets cover, before the transform.
QRectF StripBounds(const TPictureStrips& strips);

// Whether BlendStrips draws these strips under transform m as the painter
// does: a shift or a scale (a mirror too), and no strip of one source
// pixel where the painter does not antialias (it fills those as a colour);
// or an antialiased turn of rows (see BlendsTurnedStrips).
bool BlendsStrips(const TPictureStrips& strips, const QTransform& m, bool antialiased);

// Blends the strips of the picture into the pixels of an ARGB32
// premultiplied buffer of that stride, under m, within `clip` (the device
// rectangle and the painter's clip, whole pixels), writing only inside
// `band`: the pixels that the raster engine draws for each strip, one
// after another, by the same rounding and the same blend. The picture is
// ARGB32 premultiplied too. The engine works each strip out from the clip,
// so the band only limits what is written, never how it is worked out.
void BlendStrips(uchar* pixels, qsizetype stride, const QRect& clip, const QRect& band, const QImage& picture,
                 const TPictureStrips& strips, const QTransform& m);

}  // namespace kv
