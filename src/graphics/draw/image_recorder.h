#pragma once

#include "graphics/draw/picture_strips.h"

#include <QImage>
#include <QRectF>
#include <QSize>
#include <memory>

namespace kv {

struct TShear;

// Whether the source of a picture draw lies inside the picture, so that the
// painter takes it as it is: compared in place, as it is asked once a strip.
inline bool InsidePicture(const QRectF& source, const QImage& image)
{
    return source.left() >= 0 && source.top() >= 0 && source.left() + source.width() <= image.width() &&
        source.top() + source.height() <= image.height();
}

// A bitmap that records what is drawn on it instead of painting (the
// player's scene surface) takes the drawing context's pictures from the
// context straight: the painter's own way to a recording engine re-derives
// its whole state for every draw, and the strips of a line distortion come
// a thousand to a frame.
class TImageRecorder {
public:
    virtual ~TImageRecorder() = default;

    // Does what QPainter::drawImage(target, image, source) does on the
    // painter open on this bitmap, under that painter's transform and
    // opacity as they stand. False, with nothing recorded, for what it must
    // leave to the painter: other state the painter has not handed on yet,
    // a source not inside the picture, a target of negative size.
    virtual bool RecordImage(const QRectF& target, const QImage& image, const QRectF& source) = 0;
    // The strips of a sheared picture (TShear) as one operation, sampled
    // smoothly, under the painter's transform and opacity as they stand;
    // false, with nothing recorded, where the strips must go one by one.
    virtual bool RecordShear(const QImage& image, const TShear& shear) = 0;
    // The strips of a line distortion (TPictureStrip, sources inside the
    // picture) as one operation, sampled nearest, under the painter's
    // transform as it stands; false, with nothing recorded, where they must
    // go one by one.
    virtual bool RecordStrips(const QImage& image, const TPictureStrips& strips) = 0;
    // A surface of that size for a picture drawn afresh every frame (a
    // layer): it records what is drawn on it, and the replay makes the
    // picture; null where there is none.
    virtual std::unique_ptr<QImage> NewLayer(QSize size) = 0;
    // As RecordStrips, from the picture of what was drawn on the layer
    // since it was last taken, which this takes whether it records or not.
    virtual bool RecordLayerStrips(QImage& layer, const TPictureStrips& strips) = 0;
};

}  // namespace kv
