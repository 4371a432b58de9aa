/*
 * Makes the bitmaps that controls paint for themselves: it checks the size, allocates the picture
 * and runs the caller's painting function on it. It also converts stored colours to the Qt colours
 * used for painting.
 */
#include "objects/interactive/parts/drawn_picture.h"

#include "graphics/draw/hls_color.h"
#include "graphics/image/dib_object.h"

#include <QLoggingCategory>
#include <QPainter>

namespace kv {
namespace {

Q_LOGGING_CATEGORY(lcDrawnParts, "kv.controls")

}  // namespace

std::unique_ptr<TDibObject> DrawnPicture(int32_t width, int32_t height, bool alphaPlane, const char* what,
                                         const std::function<void(QPainter&)>& draw)
{
    if (width < 1 || height < 1)
        return nullptr;
    // Each side is tested on its own: 4096 x 4096 passes, 4097 x 1 does not. Sizes below 1 have
    // already left without a warning.
    if (width > MaxDrawnSide || height > MaxDrawnSide) {
        qCWarning(lcDrawnParts).noquote() << what << "of" << width << "x" << height
                                          << "pixels is larger than a drawn picture can be: it is not drawn";
        return nullptr;
    }
    auto picture = std::make_unique<TDibObject>(alphaPlane);
    picture->SetSize(width, height);
    // Smooth edges are set before draw runs, so draw can still change that hint.
    picture->Paint([&draw](QPainter& painter) {
        painter.setRenderHint(QPainter::Antialiasing);
        draw(painter);
    });
    return picture;
}

QColor OpaqueColor(TColor color)
{
    return QColor::fromRgba(ColorToAlphaColor(color));
}

QColor ShadedColor(TColor color, int delta)
{
    return QColor::fromRgba(ChangeLuminance(ColorToAlphaColor(color), delta));
}

}  // namespace kv
