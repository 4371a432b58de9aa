#include "scene/render/frame_replay.h"

#include "scene/render/render_samples.h"

#include <QPainter>
#include <gtest/gtest.h>

namespace kv {
namespace {

using namespace test;

const QSize Size(160, 120);

// The backdrop in two pieces over the whole surface, as a scrolled one is
// drawn, at the opacity given.
void Pieces(TDGDibContext& c, uint16_t opacity)
{
    c.DrawDib(&FrameBack(), QPointF(0, 0), QPointF(60, 0), QSizeF(100, 120), QPointF(1, 1), opacity);
    c.DrawDib(&FrameBack(), QPointF(100, 0), QPointF(0, 0), QSizeF(60, 120), QPointF(1, 1), opacity);
}

// Opaque copies set their pixels, one pixel wide as well as large; what
// lies under those that set every pixel of it is not drawn, nor is the
// surface cleared beneath them; and the picture stays the one the direct
// draw makes.
TEST(FrameReplay, OpaqueCopiesSetTheirPixelsAndHideWhatLiesBeneath)
{
    struct TCase {
        const char* name;
        TDraw draw;
        int drawn;  // operations
    };
    const TCase cases[] = {
        {"a fill and a ball under the pieces, a ball over them",
         [](TDGDibContext& c) {
             c.FillRect(QRectF(0, 0, 160, 120), 0x00FF00, 100);
             c.DrawDib(&FrameBall(), 50, 30, 100);
             Pieces(c, 100);
             c.DrawDib(&FrameBall(), 90, 60, 100);
         },
         3},
        {"pieces that leave a column free",
         [](TDGDibContext& c) {
             c.FillRect(QRectF(0, 0, 160, 120), 0x00FF00, 100);
             c.DrawDib(&FrameBall(), 20, 30, 100);
             c.DrawDib(&FrameBack(), QPointF(0, 0), QPointF(0, 0), QSizeF(100, 120), QPointF(1, 1), 100);
             c.DrawDib(&FrameBack(), QPointF(101, 0), QPointF(0, 0), QSizeF(59, 120), QPointF(1, 1), 100);
         },
         3},
        {"a piece reaching past the picture's end sets only what it has",
         [](TDGDibContext& c) {
             c.FillRect(QRectF(0, 0, 160, 120), 0x00FF00, 100);
             c.DrawDib(&FrameBall(), 100, 60, 100);
             c.DrawDib(&FrameBack(), QPointF(0, 0), QPointF(20, 0), QSizeF(160, 120), QPointF(1, 1), 100);
         },
         3},
        {"strips one pixel wide, each moved its own way",
         [](TDGDibContext& c) {
             c.FillRect(QRectF(0, 0, 160, 120), 0x00FF00, 100);
             for (int i = 0; i < 160; ++i)
                 c.NormalDrawDib(&FrameBack(), QPointF(i, i % 7), QPointF(i, 10), QSizeF(1, 100), 1);
         },
         161},
        {"pieces blended at half opacity",
         [](TDGDibContext& c) {
             c.FillRect(QRectF(0, 0, 160, 120), 0x00FF00, 100);
             Pieces(c, 50);
         },
         3},
        {"pieces under a clip of their own",
         [](TDGDibContext& c) {
             c.FillRect(QRectF(0, 0, 160, 120), 0x00FF00, 100);
             QPainterPath round;
             round.addEllipse(QRectF(0, 0, 160, 120));
             c.Canvas()->setClipPath(round);
             Pieces(c, 100);
         },
         3},
    };
    for (const TCase& c : cases) {
        const TDrawList frame = Record(Size, c.draw);
        TOpaqueCache opaque;
        const TFrameLayout layout = LayOutFrame(frame, opaque);
        EXPECT_EQ(TallyReplay(frame, layout, QRegion(QRect(QPoint(0, 0), Size))).Ops, c.drawn) << c.name;
        // Anything left uncleared or undrawn beneath would show through here.
        QImage replayed(Size, QImage::Format_ARGB32_Premultiplied);
        replayed.fill(QColor(255, 0, 255));
        OnPoolThread([&] { ReplayFrame(replayed, frame, layout, QRegion(replayed.rect())); });
        EXPECT_EQ(MaxDifference(DrawDirect(Size, c.draw), replayed), 0) << c.name;
    }
}

}  // namespace
}  // namespace kv
