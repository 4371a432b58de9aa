#pragma once

#include "canvas/dib_canvas.h"
#include "graphics/draw/dib_context.h"
#include "picture_difference.h"
#include "scene/player/player_fixture.h"
#include "scene/render/frame_renderer.h"

#include <QImage>
#include <QPainter>
#include <algorithm>
#include <cstdlib>
#include <vector>

namespace kv::test {

// Scenes of filled boxes and the pictures the player shows of them.
struct Box {
    const char* name;
    QRect rect;
    TColor color;  // 0x00BBGGRR
};

inline QColor ToQColor(TColor c)
{
    return QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF));
}

// Loads a scene where each box is an object whose draw script fills its rectangle through the
// scene's drawing context, as script drawing in the draw pass does.
inline void BoxScene(TPlayerFixture& f, const std::vector<Box>& boxes)
{
    for (const Box& b : boxes) {
        const QString script = QStringLiteral("fill ") + QString::fromLatin1(b.name);
        f.steps[script] = [&f, b](TScriptRun&) {
            f.player.MainScene().Canvas().Context()->FillRect(QRectF(b.rect), b.color, 100);
        };
    }
    const QString file = f.WriteScene(QStringLiteral("boxes.gmf"), [](TDGScene&) {});
    EXPECT_EQ(f.player.LoadFromFile(file), 0);
    for (const Box& b : boxes)
        f.player.MainScene().AddObject(
            f.Object(QString::fromLatin1(b.name), b.rect.x(), b.rect.y(), b.rect.width(), b.rect.height(),
                     {{msDraw, QStringLiteral("fill ") + QString::fromLatin1(b.name)}}));
}

inline QImage Plain(const std::vector<Box>& boxes, QSize size)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    for (const Box& b : boxes)
        p.fillRect(b.rect, ToQColor(b.color));
    return image;
}

inline const QImage& Presented(TDGPlayer& player)
{
    player.Renderer().Wait();
    return player.Renderer().Picture();
}

}  // namespace kv::test
