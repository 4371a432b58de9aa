#pragma once

#include <QImage>
#include <QPointF>
#include <QRect>
#include <QRectF>
#include <QSizeF>
#include <QTransform>

namespace kv {

// A picture sheared about a point, drawn as it always was: strip by strip,
// rows for a horizontal shear (a vertical one then only shifts every row),
// columns for a vertical one; each strip sampled smoothly from one pixel
// less of its source than it spans on the surface.
//
// The shear maps image point (u, v) to
// (At.x + u + Tx (v - About.y), At.y + v + Ty (u - About.x)), leaving About
// in place.
struct TShear {
    QPointF At;
    QPointF About;
    double Tx = 0;
    double Ty = 0;
    bool Rows = true;

    // shearAngle in degrees: width horizontal, height vertical.
    static TShear Of(QPointF pt, QPointF orgPt, QSizeF shearAngle);
    bool operator==(const TShear&) const = default;

    // How many strips a picture of that size is drawn in (none for one
    // too thin to have a source), and strip i's source and target.
    int Strips(QSize picture) const;
    QRectF Source(QSize picture, int i) const;
    QRectF Target(QSize picture, int i) const;
    // What all the targets cover.
    QRectF Bounds(QSize picture) const;
    // Strip i's target on a device that the transform (a scale, a flip, a
    // shift) maps to, across from and to the device pixel edges nearest to
    // where it meets its neighbours: strips drawn so meet edge to edge, with
    // no pixel that two share, whatever the scale.
    QRectF Meeting(QSize picture, int i, const QTransform& device) const;
};

// Blends the sheared picture into the pixels of an ARGB32 premultiplied
// buffer of that stride, inside clip (device pixels, within the buffer),
// moved by shift, at opacity: the pixels that the raster engine draws for
// the strips with antialiased edges and smooth sampling, within a level,
// one scan line at a time instead of one strip. The picture is ARGB32
// premultiplied too.
void BlendShear(uchar* pixels, qsizetype stride, const QRect& clip, const QImage& picture, const TShear& shear,
                QPointF shift, qreal opacity);

}  // namespace kv
