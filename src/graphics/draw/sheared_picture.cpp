// A sheared picture: its strips, and their blending one scan line at a
// time. The raster engine spends most of a strip's time setting up its one
// span; the same arithmetic done here in a loop over the strips' pixels
// keeps its pixels and drops that set-up.

#include "graphics/draw/sheared_picture.h"

#include <QtMath>
#include <algorithm>
#include <cmath>
#include <cstdint>

namespace kv {

TShear TShear::Of(QPointF pt, QPointF orgPt, QSizeF shearAngle)
{
    return {pt, orgPt, std::tan(qDegreesToRadians(shearAngle.width())),
            std::tan(qDegreesToRadians(shearAngle.height())), shearAngle.width() != 0};
}

int TShear::Strips(QSize picture) const
{
    const int along = Rows ? picture.width() : picture.height();
    return along < 2 ? 0 : Rows ? picture.height() : picture.width();
}

QRectF TShear::Source(QSize picture, int i) const
{
    return Rows ? QRectF(0, i, picture.width() - 1, 1) : QRectF(i, 0, 1, picture.height() - 1);
}

QRectF TShear::Target(QSize picture, int i) const
{
    const double u = Rows ? 0 : i, v = Rows ? i : 0;
    const QPointF at(At.x() + u + Tx * (v - About.y()), At.y() + v + Ty * (u - About.x()));
    return QRectF(at, Rows ? QSizeF(picture.width(), 1) : QSizeF(1, picture.height()));
}

QRectF TShear::Bounds(QSize picture) const
{
    const int strips = Strips(picture);
    if (strips == 0)
        return QRectF();
    // The strips shift evenly: the first and the last reach furthest.
    return Target(picture, 0) | Target(picture, strips - 1);
}

namespace {

// The raster engine's fixed point: 16 bits of fraction, cut toward zero.
constexpr int One = 1 << 16;

int Fixed(double v)
{
    return int(v * One);
}

// How much of pixel p the interval [from, to) covers, in fixed point.
int Cover(int p, int from, int to)
{
    return std::max(0, std::min(to, (p + 1) * One) - std::max(from, p * One));
}

// The raster engine's products of a pixel and an alpha, and of two pixels
// weighted by distance (256ths), on premultiplied ARGB.
uint32_t Times(uint32_t x, uint32_t a)
{
    uint32_t t = (x & 0xff00ff) * a;
    t = (t + ((t >> 8) & 0xff00ff) + 0x800080) >> 8;
    t &= 0xff00ff;
    x = ((x >> 8) & 0xff00ff) * a;
    x = x + ((x >> 8) & 0xff00ff) + 0x800080;
    x &= 0xff00ff00;
    return x | t;
}

uint32_t Between(uint32_t a, uint32_t b, uint32_t d)
{
    const uint32_t e = 256 - d;
    const uint32_t rb = (((a & 0xff00ff) * e + (b & 0xff00ff) * d) >> 8) & 0xff00ff;
    const uint32_t ag = (((a >> 8) & 0xff00ff) * e + ((b >> 8) & 0xff00ff) * d) & 0xff00ff00;
    return rb | ag;
}

// Source over, the source faded by alpha (0..255).
void Over(uint32_t& d, uint32_t s, int alpha)
{
    if (alpha != 255)
        s = Times(s, uint32_t(alpha));
    else if (s >= 0xff000000) {
        d = s;
        return;
    }
    if (s != 0)
        d = s + Times(d, qAlpha(~s));
}

// One strip as the raster engine fills it: a rectangle one pixel across,
// antialiased, each pixel sampled between two source pixels along it, the
// ends held to the strip's own source.
struct TStrip {
    const uint32_t* Source;
    qsizetype SourceStep;  // pixels from one source pixel to the next along
    int Last;              // index of the last source pixel
    double From, To;       // along the surface
    double Across;         // where its one pixel across starts
};

// The surface as the strips run: along x and across y for rows, the other
// way for columns.
struct TLines {
    uchar* Pixels;
    qsizetype Stride;
    bool Rows;
    int AlongLow, AlongHigh, AcrossLow, AcrossHigh;  // the clip, inclusive

    uint32_t& At(int along, int across) const
    {
        const int x = Rows ? along : across, y = Rows ? across : along;
        return reinterpret_cast<uint32_t*>(Pixels + y * Stride)[x];
    }
};

void BlendStrip(const TLines& lines, const TStrip& strip, int opacity)
{
    const int from = Fixed(strip.From), to = Fixed(strip.To);
    const int first = std::max(from >> 16, lines.AlongLow), last = std::min((to - 1) >> 16, lines.AlongHigh);
    if (first > last)
        return;
    // Source pixels per surface pixel, as the engine inverts the strip's
    // stretch; each scan line of columns starts its own sampling, a row
    // steps along.
    const double scale = 1 / ((strip.To - strip.From) / (strip.Last + 1));
    const double offset = -strip.From * scale;
    const int step = int(scale * One);
    const int acrossFrom = Fixed(strip.Across), acrossTo = Fixed(strip.Across + 1);
    for (int a = acrossFrom >> 16; a <= (acrossTo - 1) >> 16; ++a) {
        if (a < lines.AcrossLow || a > lines.AcrossHigh)
            continue;
        const int64_t across = Cover(a, acrossFrom, acrossTo);
        int fx = Fixed((first + 0.5) * scale + offset) - One / 2;
        for (int p = first; p <= last; ++p) {
            if (!lines.Rows)
                fx = Fixed((p + 0.5) * scale + offset) - One / 2;
            const int64_t along = p == first || p == last ? Cover(p, from, to) : One;
            const int coverage = int(across * (along * 255) >> 32);
            const int alpha = (coverage * opacity) >> 8;
            const int at = fx;
            fx += step;
            if (alpha == 0)
                continue;
            int x1 = at >> 16, x2 = x1 + 1;
            if (x1 < 0)
                x1 = x2 = 0;
            else if (x1 >= strip.Last)
                x1 = x2 = strip.Last;
            const uint32_t s = Between(strip.Source[x1 * strip.SourceStep], strip.Source[x2 * strip.SourceStep],
                                       uint32_t(at & 0xffff) >> 8);
            Over(lines.At(p, a), s, alpha);
        }
    }
}

}  // namespace

void BlendShear(uchar* pixels, qsizetype stride, const QRect& clip, const QImage& picture, const TShear& shear,
                QPointF shift, qreal opacity)
{
    const QSize size = picture.size();
    const int strips = shear.Strips(size);
    if (clip.isEmpty() || strips == 0)
        return;
    const bool rows = shear.Rows;
    const TLines lines{pixels,
                       stride,
                       rows,
                       rows ? clip.left() : clip.top(),
                       rows ? clip.right() : clip.bottom(),
                       rows ? clip.top() : clip.left(),
                       rows ? clip.bottom() : clip.right()};
    const int alpha = int(opacity * 256);
    const auto* bits = reinterpret_cast<const uint32_t*>(picture.constBits());
    const qsizetype line = picture.bytesPerLine() / qsizetype(sizeof(uint32_t));
    for (int i = 0; i < strips; ++i) {
        const QRectF target = shear.Target(size, i).translated(shift);
        // A strip wholly outside the clip across is passed over unread.
        const double across = rows ? target.top() : target.left();
        if (across + 1 <= lines.AcrossLow || across >= lines.AcrossHigh + 1)
            continue;
        const TStrip strip{rows ? bits + i * line : bits + i,
                           rows ? 1 : line,
                           (rows ? size.width() : size.height()) - 2,
                           rows ? target.left() : target.top(),
                           rows ? target.right() : target.bottom(),
                           across};
        BlendStrip(lines, strip, alpha);
    }
}

}  // namespace kv
