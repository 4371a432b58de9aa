#include "scene/render/frame_cost.h"

#include "scene/render/frame_layout.h"
#include "scene/render/opaque_cache.h"
#include "scene/render/recording_surface.h"

#include <QRegion>
#include <functional>
#include <gtest/gtest.h>

namespace kv {
namespace {

// Antialiased fills of the given rectangles, recorded on a 200 x 400 surface.
TDrawList Fills(std::initializer_list<QRect> rects)
{
    TRecordingSurface surface(200, 400);
    QPainter p(&surface);
    p.setRenderHint(QPainter::Antialiasing);
    for (const QRect& r : rects)
        p.fillRect(r, QColor(200, 30, 30, 128));
    p.end();
    return surface.TakeFrame();
}

TEST(FrameCost, BandsShareTheCostNotTheRows)
{
    const QRect box(0, 0, 200, 400);
    struct TCase {
        const char* name;
        TDrawList frame;
        std::vector<int> cuts;  // to within two rows
    };
    const TCase cases[] = {
        {"even load: even bands", Fills({box}), {0, 100, 200, 300, 400}},
        // Clearing is all the top three quarters cost; the first two bands
        // share them, the second with a little of the twice-filled bottom,
        // where the last two are thin.
        {"the load at the bottom: thin bands there",
         Fills({QRect(0, 300, 200, 100), QRect(0, 300, 200, 100)}),
         {0, 164, 307, 354, 400}},
    };
    for (const TCase& c : cases) {
        TOpaqueCache opaque;
        const std::vector<int> cuts = BandCuts(c.frame, LayOutFrame(c.frame, opaque), box, 4);
        ASSERT_EQ(cuts.size(), c.cuts.size()) << c.name;
        for (size_t k = 0; k < cuts.size(); ++k)
            EXPECT_NEAR(cuts[k], c.cuts[k], 2) << c.name << ", cut " << k;
    }
}

// A distortion draws its picture in strips one pixel wide, which cost mostly
// their rows: eighty strips take longer than one turned and filtered ball
// of many more pixels, so the cut between two bands lies among the strips.
TEST(FrameCost, ThinStripsWeighByTheirRows)
{
    QImage picture(200, 256, QImage::Format_ARGB32_Premultiplied);
    picture.fill(QColor(40, 90, 160, 128));
    TRecordingSurface surface(200, 512);
    {
        QPainter p(&surface);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.translate(100, 128);
        p.rotate(45);
        p.drawImage(QRectF(-64, -64, 128, 128), picture, QRectF(0, 0, 128, 128));
        p.resetTransform();
        p.setRenderHint(QPainter::SmoothPixmapTransform, false);
        p.setOpacity(0.5);
        for (int i = 0; i < 80; ++i)
            p.drawImage(QRectF(20 + 2 * i, 256, 1, 256), picture, QRectF(i, 0, 1, 255));
    }
    const TDrawList frame = surface.TakeFrame();
    TOpaqueCache opaque;
    const std::vector<int> cuts = BandCuts(frame, LayOutFrame(frame, opaque), QRect(0, 0, 200, 512), 2);
    ASSERT_EQ(cuts.size(), 3u);
    EXPECT_GT(cuts[1], 256);
}

TEST(FrameCost, TheEstimateGrowsWithTheRegionDrawn)
{
    const TDrawList frame = Fills({QRect(0, 0, 200, 400)});
    TOpaqueCache opaque;
    const TFrameLayout layout = LayOutFrame(frame, opaque);
    const double small = EstimateMilliseconds(frame, layout, QRegion(0, 0, 50, 50));
    const double whole = EstimateMilliseconds(frame, layout, QRegion(0, 0, 200, 400));
    EXPECT_GT(small, 0);
    EXPECT_GT(whole, 10 * small);
}

// The replay draws nothing wholly under an opaque copy and clears nothing
// the copies cover, so neither costs: a backdrop over a filled background
// costs what the backdrop alone does, a backdrop that leaves a band free
// more.
TEST(FrameCost, WhatOpaqueCopiesHideCostsNothing)
{
    QImage backdrop(200, 400, QImage::Format_ARGB32_Premultiplied);
    backdrop.fill(QColor(10, 20, 30));
    const auto estimate = [&](bool filled, int top) {
        TRecordingSurface surface(200, 400);
        {
            QPainter p(&surface);
            if (filled)
                p.fillRect(QRect(0, 0, 200, 400), QColor(200, 30, 30, 128));
            p.drawImage(QPointF(0, top), backdrop);
        }
        const TDrawList frame = surface.TakeFrame();
        TOpaqueCache opaque;
        return EstimateMilliseconds(frame, LayOutFrame(frame, opaque), QRegion(0, 0, 200, 400));
    };
    EXPECT_DOUBLE_EQ(estimate(true, 0), estimate(false, 0));
    EXPECT_GT(estimate(true, 100), 2 * estimate(false, 0));
}

// What the raster engine spends on an operation depends on its kind: a
// smooth stretch pays a set-up of most of a microsecond, a turned strip
// one pixel wide pays for every pixel of its edges. A thousand strips of
// either kind are a heavy frame, whatever their few pixels say.
TEST(FrameCost, EachKindPaysItsOwnSetUp)
{
    QImage picture(100, 100, QImage::Format_ARGB32_Premultiplied);
    picture.fill(QColor(40, 90, 160, 128));
    struct TCase {
        const char* name;
        std::function<void(QPainter&, int)> strip;
        double least;  // milliseconds
    };
    const TCase cases[] = {
        {"smooth stretched rows",
         [&](QPainter& p, int i) {
             p.setRenderHint(QPainter::SmoothPixmapTransform);
             p.drawImage(QRectF(0.5, i % 400, 100, 1), picture, QRectF(0, i % 100, 99, 1));
         },
         0.7},
        {"turned rows",
         [&](QPainter& p, int i) {
             p.setTransform(QTransform().rotate(8) * QTransform::fromTranslate(50, i % 300));
             p.drawImage(QRectF(0, 0, 100, 1), picture, QRectF(0, i % 100, 100, 1));
         },
         5},
    };
    for (const TCase& c : cases) {
        TRecordingSurface surface(200, 400);
        {
            QPainter p(&surface);
            for (int i = 0; i < 1000; ++i)
                c.strip(p, i);
        }
        const TDrawList frame = surface.TakeFrame();
        TOpaqueCache opaque;
        EXPECT_GT(EstimateMilliseconds(frame, LayOutFrame(frame, opaque), QRegion(0, 0, 200, 400)), c.least)
            << c.name;
    }
}

}  // namespace
}  // namespace kv
