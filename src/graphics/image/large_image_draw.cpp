/*
 * Scales one rectangle of a tiled picture onto a canvas: a first pass finds where to start, a
 * second places each tile by its Region with the same two scale factors.
 */
#include "graphics/image/large_image_draw.h"

#include "graphics/image/large_image.h"
#include "platform/rounding.h"

#include <QPainter>

namespace kv {

void DrawLargeImage(QPainter& canvas, const TLargeImage& image, const QRectF& srt, const QRectF& drt,
                    float opacity)
{
    if (image.IsEmpty() || srt.width() <= 0 || srt.height() <= 0)
        return;
    const double sx = drt.width() / srt.width(), sy = drt.height() / srt.height();
    const int left = RoundHalfEven(srt.left()), top = RoundHalfEven(srt.top());
    // The corners of a QRect are inclusive, hence the − 1: a source from 0 to 10 covers pixels 0
    // to 9 and does not meet a tile that begins at 10.
    const QRect source(QPoint(left, top), QPoint(RoundHalfEven(srt.right()) - 1, RoundHalfEven(srt.bottom()) - 1));
    int start = 0;
    for (int i = 0; i < image.Count(); ++i) {
        if (image.Item(i)->Region.intersects(source)) {
            start = i;
            break;
        }
    }
    canvas.setOpacity(opacity);
    canvas.setRenderHint(QPainter::SmoothPixmapTransform, true);
    for (int i = start; i < image.Count(); ++i) {
        const TLargeImageItem& tile = *image.Item(i);
        const double x = (tile.Region.left() - left) * sx + drt.left();
        const double y = (tile.Region.top() - top) * sy + drt.top();
        if (!tile.Image.isNull())
            canvas.drawImage(QRectF(x, y, tile.Width() * sx, tile.Height() * sy), tile.Image);
        if (x > drt.right() || y > drt.bottom())
            break;
    }
}

}  // namespace kv
