#pragma once

// Pictures and event helpers for the control tests.

#include "graphics/draw/dib_context_test_support.h"

#include <QCoreApplication>
#include <QEnterEvent>
#include <QImage>
#include <QWidget>
#include <vector>

namespace kv::test {

// A strip of square glyphs of side `side`, glyph i filled with colours[i].
inline std::unique_ptr<TDibObject> GlyphStrip(const std::vector<QRgb>& colours, int side = 10)
{
    return MakePicture(side * int(colours.size()), side, [&](int x, int) { return colours[x / side]; });
}

// What the widget paints of its own, on a transparent image.
inline QImage Shot(QWidget& widget)
{
    QImage shot(widget.size(), QImage::Format_ARGB32);
    shot.fill(Qt::transparent);
    widget.render(&shot, QPoint(), QRegion(), QWidget::DrawChildren);
    return shot;
}

// The pointer arrives over the widget.
inline void Hover(QWidget& widget)
{
    QEnterEvent enter(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
    QCoreApplication::sendEvent(&widget, &enter);
}

}  // namespace kv::test
