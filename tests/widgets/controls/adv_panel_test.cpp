/*
 * Renders a panel into an image and probes single pixels to check how its fill and stroke are laid
 * out and when its cached look is rebuilt. The look is made by painting, kept across repaints,
 * dropped by a change of colour, and bypassed when a paint handler is set.
 */
#include "widgets/controls/adv_panel.h"

#include "control_support.h"

#include <gtest/gtest.h>

namespace kv {
namespace {

using test::Near;
using test::Shot;

// A 10 × 10 tile whose colour names the pixel inside the tile.
QImage Tile()
{
    // Red grows by 20 per column and green by 20 per row, so a shifted tile shows up as a wrong
    // colour.
    QImage tile(10, 10, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x)
            tile.setPixel(x, y, qRgb(20 * x, 20 * y, 99));
    return tile;
}

TEST(AdvPanel, ABitmapFillIsTiledFromThePanelsCorner)
{
    struct Case {
        const char* name;
        bool stroked;
        TSides sides;
        QPoint probe;
    };
    // The stroke is 2 wide: the fill starts inside it, but the tiles stay on
    // the panel's own grid; a side without a line lets the fill run to the edge.
    const Case cases[] = {{"no stroke", false, AllSides, QPoint(0, 0)},
                          {"stroke", true, AllSides, QPoint(12, 3)},
                          {"far tile", true, AllSides, QPoint(27, 13)},
                          {"top line only", true, TSide::Top, QPoint(0, 5)},
                          {"top line only, bottom edge", true, TSide::Top, QPoint(24, 19)}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TAdvPanel panel;
        panel.resize(35, 20);
        panel.SetFillKind(TPanelFillKind::Bitmap);
        panel.SetFillBitmap(Tile());
        panel.SetStroked(c.stroked);
        panel.SetStrokeThickness(2);
        panel.SetSides(c.sides);
        const QImage shot = Shot(panel);
        // The expected colour comes from the panel's own coordinates modulo 10: the probe (27, 13)
        // must show tile pixel (7, 3), which is (140, 60, 99). Tiles laid from inside the 2-wide
        // stroke would be off by 2 each way, 40 in red and green.
        EXPECT_TRUE(Near(shot.pixel(c.probe), Tile().pixel(c.probe.x() % 10, c.probe.y() % 10), 2))
            << std::hex << shot.pixel(c.probe);
        if (c.stroked) {
            EXPECT_TRUE(Near(shot.pixel(5, 0), qRgb(0, 0, 0))) << "the top line";
        }
    }
}

TEST(AdvPanel, TheLookIsRenderedOncePerChange)
{
    TAdvPanel panel;
    panel.resize(30, 30);
    panel.SetFillColor(0xFF336699);
    Shot(panel);
    // An equal cache key after another paint means the same image was used again.
    const qint64 first = panel.Look().cacheKey();
    Shot(panel);
    EXPECT_EQ(panel.Look().cacheKey(), first);
    EXPECT_TRUE(Near(Shot(panel).pixel(15, 15), qRgb(0x33, 0x66, 0x99)));
    panel.SetFillColor(0xFF993366);
    // The setter only drops the look; the next paint builds it.
    EXPECT_TRUE(panel.Look().isNull());
    EXPECT_TRUE(Near(Shot(panel).pixel(15, 15), qRgb(0x99, 0x33, 0x66)));

    bool painted = false;
    panel.OnPaint = [&](TAdvPanel&, QPainter&, const QRectF& rect) { painted = rect == QRectF(0, 0, 30, 30); };
    // Full transparency shows that the fill is not painted beneath the handler either.
    EXPECT_EQ(qAlpha(Shot(panel).pixel(15, 15)), 0) << "the handler paints instead";
    EXPECT_TRUE(painted);
}

}  // namespace
}  // namespace kv
