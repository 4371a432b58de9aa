#include "app/window/main_layout.h"

#include <gtest/gtest.h>

#include <limits>

namespace kv {
namespace {

// The viewer keeps the lessons' aspect; what is left over goes to the bars
// and side panels, and only a tool bar of its full height offers buttons.
TEST(MainLayout, TheViewerKeepsItsAspectAndTheSpareSpaceGoesToTheBars)
{
    struct TCase {
        const char* name;
        QSizeF client;
        bool phone;
        QRectF viewer;
        double toolBar, bottomBar;
        bool sidePanels, toolButtons;
    };
    // 1024 x 768: H ≈ 595.78 and W ≈ 1210.18, under a 60-high tool bar.
    constexpr double Narrow = 1024 * 640.0 / 1100;
    const TCase cases[] = {
        // Wider than 1.71875: the viewer is as high as the work area and its sides fall outside.
        {"1280 x 720", {1280, 720}, false, {-58.75, 32, 1397.5, 688}, 0, 0, false, false},
        // Narrower: the viewer is 640 / 1100 of the width high, wider than the window.
        {"1024 x 768",
         {1024, 768},
         false,
         {(1024 - Narrow * 2.03125) / 2, 32 + 60, Narrow * 2.03125, Narrow},
         60,
         736 - Narrow - 60,
         false,
         true},
        {"1920 x 1080",
         {1920, 1080},
         false,
         {(1920 - 1048 * 2.03125) / 2, 32, 1048 * 2.03125, 1048},
         0,
         0,
         false,
         false},
        // Wider than the aspect itself: panels at the sides.
        {"2560 x 1080",
         {2560, 1080},
         false,
         {(2560 - 1048 * 2.03125) / 2, 32, 1048 * 2.03125, 1048},
         0,
         0,
         true,
         false},
        // A phone takes the whole work height and never has tool buttons.
        {"phone 1024 x 768",
         {1024, 768},
         true,
         {(1024 - 736 * 2.03125) / 2, 32, 736 * 2.03125, 736},
         0,
         0,
         false,
         false},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        const TMainLayout layout = ComputeMainLayout(c.client, 32, c.phone);
        const QRectF& viewer = c.viewer;
        EXPECT_NEAR(layout.Viewer.x(), viewer.x(), 1e-9);
        EXPECT_NEAR(layout.Viewer.y(), viewer.y(), 1e-9);
        EXPECT_NEAR(layout.Viewer.width(), viewer.width(), 1e-9);
        EXPECT_NEAR(layout.Viewer.height(), viewer.height(), 1e-9);
        EXPECT_NEAR(layout.ToolBarHeight, c.toolBar, 1e-9);
        EXPECT_NEAR(layout.BottomBarHeight, c.bottomBar, 1e-9);
        EXPECT_EQ(layout.SidePanels, c.sidePanels);
        EXPECT_EQ(layout.UseToolButtons, c.toolButtons);
        if (c.sidePanels) {
            EXPECT_EQ(layout.LeftPanel, QRectF(0, 32, viewer.x(), c.client.height() - 32));
            EXPECT_EQ(layout.RightPanel,
                      QRectF(c.client.width() - viewer.x(), 32, viewer.x(), c.client.height() - 32));
        }
    }
}

TEST(MainLayout, ASmallSpareHeightIsAllBottomBar)
{
    // 1100 x 680: work 648, ratio 1.70 < 1.71875, H = 640, d = 8.
    const TMainLayout layout = ComputeMainLayout({1100, 680}, 32, false);
    EXPECT_DOUBLE_EQ(layout.Viewer.height(), 640);
    EXPECT_DOUBLE_EQ(layout.ToolBarHeight, 0);
    EXPECT_DOUBLE_EQ(layout.BottomBarHeight, 8);
    EXPECT_DOUBLE_EQ(layout.Viewer.y(), 32);
    EXPECT_FALSE(layout.UseToolButtons);
}

TEST(MainLayout, TheResultsBarShowsDoneOfTotalCappedAndNeverNegative)
{
    struct TCase {
        int32_t value;
        int32_t done, total;
        double percent;
    };
    const TCase cases[] = {
        {10003, 3, 10, 30},
        {3007, 3, 3, 100},  // done capped at the total
        {0, 0, 0, 0},
        {999, 0, 0, 0},  // no total: nothing done, an empty bar
        {-5, 0, 0, 0},
        {-10003, 0, 0, 0},
        {4997, 4, 4, 100},
        {std::numeric_limits<int32_t>::max(), 647, 2147483, 647.0 / 2147483 * 100},
        {std::numeric_limits<int32_t>::min(), 0, 0, 0},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.value);
        const TResultsValue r = ResultsFromValue(c.value);
        EXPECT_EQ(r.Done, c.done);
        EXPECT_EQ(r.Total, c.total);
        EXPECT_DOUBLE_EQ(r.Percent, c.percent);
    }
}

}  // namespace
}  // namespace kv
