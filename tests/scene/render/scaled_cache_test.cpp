#include "scene/render/scaled_cache.h"

#include "scene/render/frame_scale.h"
#include "scene/render/render_samples.h"

#include <QPainter>
#include <gtest/gtest.h>

namespace kv {
namespace {

using namespace test;

const QSize Size(160, 120);

// The frame the drawing records, drawn at the target size when one is given.
TDrawList Scaled(const TDraw& draw, QSize target)
{
    TDrawList frame = Record(Size, draw);
    frame.Target = target;
    ScaleToTarget(frame);
    return frame;
}

// The frame's plans, the cache's copies made where the damage is due, on a
// thread of the pool as the renderer makes them.
TFrameLayout Plan(TScaledCache& cache, TOpaqueCache& opaque, const TDrawList& frame, const QRegion& damage)
{
    TFrameLayout layout;
    OnPoolThread([&] {
        layout = LayOutFrame(frame, opaque);
        cache.Plan(frame, layout, damage, opaque);
    });
    return layout;
}

// The frame's plans once the cache has seen it `frames` times in a row,
// damaged where given.
TFrameLayout Planned(TScaledCache& cache, const TDrawList& frame, int frames, const QRegion& damage)
{
    TOpaqueCache opaque;
    TFrameLayout layout;
    for (int k = 0; k < frames; ++k)
        layout = Plan(cache, opaque, frame, damage);
    return layout;
}

// The frame replayed whole over a colour that nothing draws, so that a copy
// that set pixels it should have blended, or left some unset, shows.
QImage Replayed(const TDrawList& frame, const TFrameLayout& layout)
{
    QImage image(frame.Size, QImage::Format_ARGB32_Premultiplied);
    image.fill(QColor(255, 0, 255));
    OnPoolThread([&] { ReplayFrame(image, frame, layout, QRegion(image.rect())); });
    return image;
}

// Copies are made only for pictures whose copy gives their very pixels; the
// frame replayed from them is the one replayed from the pictures, to the
// last level, whether the picture is opaque or blends.
TEST(ScaledCache, ACopyStandsOnlyForAPictureWhosePixelsItGivesExactly)
{
    struct TCase {
        const char* name;
        TDraw draw;
        QSize target;
        bool copied;
    };
    // The last as the menu's window scales a scene: by other factors across
    // and down, neither of which puts the scene's edges on whole pixels.
    const QSize larger(240, 180), smaller(120, 90), uneven(302, 149);
    const TCase cases[] = {
        {"a backdrop one and a half times larger", [](TDGDibContext& c) { c.DrawDib(&FrameBack(), 0, 0, 100); },
         larger, true},
        {"a backdrop smaller", [](TDGDibContext& c) { c.DrawDib(&FrameBack(), 0, 0, 100); }, smaller, true},
        {"a see-through ball over a fill",
         [](TDGDibContext& c) {
             c.FillRect(QRectF(0, 0, 160, 120), 0x00FF00, 100);
             c.DrawDib(&FrameBall(), 40, 20, 100);
         },
         larger, true},
        {"a part of the backdrop",
         [](TDGDibContext& c) {
             c.DrawDib(&FrameBack(), QPointF(20, 10), QPointF(30, 20), QSizeF(100, 80), QPointF(1, 1), 100);
         },
         larger, true},
        {"a backdrop partly off the device", [](TDGDibContext& c) { c.DrawDib(&FrameBack(), 60, -40, 100); },
         larger, true},
        {"a mirrored backdrop",
         [](TDGDibContext& c) {
             c.DrawDib(&FrameBack(), QPointF(0, 0), QPointF(0, 0), QSizeF(160, 120), QPointF(-1, 1), 100);
         },
         larger, true},
        {"stretched, not smoothed",
         [](TDGDibContext& c) {
             QPainter& p = *c.Canvas();
             p.setRenderHint(QPainter::SmoothPixmapTransform, false);
             p.drawImage(QRectF(0, 0, 160, 120), FrameBack().Image(), QRectF(0, 0, 80, 60));
         },
         {},
         true},
        {"at half opacity", [](TDGDibContext& c) { c.DrawDib(&FrameBack(), 0, 0, 50); }, larger, false},
        {"turned",
         [](TDGDibContext& c) { c.DrawScaleRotate(&FrameBack(), 80, 60, 1.2, 1.2, 10, 100); },
         {},
         false},
        {"under a clip of its own",
         [](TDGDibContext& c) {
             QPainterPath round;
             round.addEllipse(QRectF(0, 0, 160, 120));
             c.Canvas()->setClipPath(round);
             c.DrawDib(&FrameBack(), 0, 0, 100);
         },
         larger, false},
        {"edges between pixels", [](TDGDibContext& c) { c.DrawDib(&FrameBack(), 0.5, 0, 100); }, larger, true},
        {"a see-through ball between pixels at an uneven scale",
         [](TDGDibContext& c) {
             c.FillRect(QRectF(0, 0, 160, 120), 0x00FF00, 100);
             c.DrawDib(&FrameBall(), 33.3, 21.7, 100);
         },
         uneven, true},
        {"a part of the backdrop between pixels at an uneven scale",
         [](TDGDibContext& c) {
             c.FillRect(QRectF(0, 0, 160, 120), 0x0000FF, 100);
             c.DrawDib(&FrameBack(), QPointF(12.5, 7.25), QPointF(30, 20), QSizeF(100, 60), QPointF(1, 1), 100);
         },
         uneven, true},
        {"between pixels with edges not smoothed",
         [](TDGDibContext& c) {
             QPainter& p = *c.Canvas();
             p.fillRect(QRectF(0, 0, 160, 120), Qt::blue);
             p.setRenderHint(QPainter::Antialiasing, false);
             p.setRenderHint(QPainter::SmoothPixmapTransform);
             p.drawImage(QRectF(10.3, 5.6, 100.2, 70.9), FrameBall().Image());
         },
         {},
         true},
        {"too small to pay",
         [](TDGDibContext& c) {
             c.DrawDib(&FrameBack(), QPointF(10, 10), QPointF(0, 0), QSizeF(40, 40), QPointF(1, 1), 100);
         },
         larger, false},
    };
    for (const TCase& c : cases) {
        const TDrawList frame = Scaled(c.draw, c.target);
        TScaledCache cache;
        const TFrameLayout layout = Planned(cache, frame, 2, QRegion(QRect(QPoint(), frame.Size)));
        const auto copied = std::count_if(layout.Ops.begin(), layout.Ops.end(),
                                          [](const TOpPlan& plan) { return !plan.Scaled.isNull(); });
        EXPECT_EQ(copied, c.copied ? 1 : 0) << c.name;
        TOpaqueCache opaque;
        EXPECT_EQ(MaxDifference(Replayed(frame, layout), Replayed(frame, LayOutFrame(frame, opaque))), 0)
            << c.name;
    }
}

// A backdrop drawn at the same scale frame after frame is scaled once, on
// its second frame, and only once the damage reaches it; at a new scale it
// waits a frame again.
TEST(ScaledCache, APictureIsScaledOnceForTheFramesThatDrawItAlike)
{
    const TDraw draw = [](TDGDibContext& c) { c.DrawDib(&FrameBack(), 0, 0, 100); };
    const TDrawList frame = Scaled(draw, QSize(240, 180));
    const QRegion whole(QRect(0, 0, 240, 180)), elsewhere(QRect(300, 0, 10, 10));
    TScaledCache cache;
    TOpaqueCache opaque;
    const auto plan = [&](const TDrawList& f, const QRegion& damage) {
        return Plan(cache, opaque, f, damage).Ops[0];
    };
    EXPECT_TRUE(plan(frame, whole).Scaled.isNull()) << "first frame";
    EXPECT_TRUE(plan(frame, elsewhere).Scaled.isNull()) << "second frame, undamaged";
    const TOpPlan made = plan(frame, whole);
    ASSERT_FALSE(made.Scaled.isNull()) << "third frame";
    EXPECT_TRUE(made.Copy);
    EXPECT_EQ(made.Cover, QRect(0, 0, 240, 180));
    for (int n = 0; n < 3; ++n)
        EXPECT_EQ(plan(frame, whole).Scaled.cacheKey(), made.Scaled.cacheKey()) << "frame " << n;

    const TDrawList other = Scaled(draw, QSize(320, 240));
    EXPECT_TRUE(plan(other, QRegion(QRect(0, 0, 320, 240))).Scaled.isNull()) << "a new scale";
    EXPECT_FALSE(plan(other, QRegion(QRect(0, 0, 320, 240))).Scaled.isNull()) << "its second frame";
}

}  // namespace
}  // namespace kv
