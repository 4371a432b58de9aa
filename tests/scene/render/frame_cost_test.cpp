#include "scene/render/frame_cost.h"

#include "scene/render/frame_layout.h"
#include "scene/render/opaque_cache.h"
#include "scene/render/recording_surface.h"

#include <QRegion>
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
        // Clearing is all the top three quarters cost; the first band takes
        // them and a little of the twice-filled bottom.
        {"the load at the bottom: thin bands there", Fills({QRect(0, 300, 200, 100), QRect(0, 300, 200, 100)}),
         {0, 317, 345, 372, 400}},
    };
    for (const TCase& c : cases) {
        TOpaqueCache opaque;
        const std::vector<int> cuts = BandCuts(c.frame, LayOutFrame(c.frame, opaque), box, 4);
        ASSERT_EQ(cuts.size(), c.cuts.size()) << c.name;
        for (size_t k = 0; k < cuts.size(); ++k)
            EXPECT_NEAR(cuts[k], c.cuts[k], 2) << c.name << ", cut " << k;
    }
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

}  // namespace
}  // namespace kv
