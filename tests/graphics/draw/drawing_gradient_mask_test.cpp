/*
 * Checks that a mask's value runs linearly from StartValue at MinPos to EndValue at MaxPos and
 * holds at the ends outside, and that Assign copies these four fields.
 */
#include "graphics/draw/gradient_mask.h"

#include <gtest/gtest.h>

#include <cmath>

namespace kv {
namespace {

TEST(GradientMask, RampsBetweenItsEndsAndHoldsOutside)
{
    struct Case {
        const char* name;
        float start, end, min, max, pos, value;
    };
    // The narrow range gives 0.2 + 0.8 * (0.4 - 0.2) / (0.6 - 0.2) = 0.6. When MinPos equals
    // MaxPos that division would be by zero, so StartValue is expected, even past the range.
    const Case cases[] = {
        {"defaults at 0", 1, 0, 0, 1, 0, 1},
        {"defaults half way", 1, 0, 0, 1, 0.5f, 0.5f},
        {"defaults at 1", 1, 0, 0, 1, 1, 0},
        {"below the range", 1, 0, 0.2f, 0.6f, 0, 1},
        {"above the range", 1, 0, 0.2f, 0.6f, 0.9f, 0},
        {"inside a narrow range", 0.2f, 1, 0.2f, 0.6f, 0.4f, 0.6f},
        {"no length: the start", 0.3f, 0.9f, 0.5f, 0.5f, 0.5f, 0.3f},
        {"no length, past it", 0.3f, 0.9f, 0.5f, 0.5f, 0.8f, 0.3f},
    };
    for (const Case& c : cases) {
        TGradientMask mask;
        mask.StartValue = c.start;
        mask.EndValue = c.end;
        mask.MinPos = c.min;
        mask.MaxPos = c.max;
        const float value = mask.GetValue(c.pos);
        EXPECT_TRUE(std::isfinite(value)) << c.name;
        EXPECT_NEAR(value, c.value, 1e-6) << c.name;
    }
}

TEST(GradientMask, AssignCopiesAndIgnoresNothing)
{
    TGradientMask source;
    source.StartValue = 0.25f;
    source.EndValue = 0.75f;
    source.MinPos = 0.1f;
    source.MaxPos = 0.9f;
    TGradientMask mask;
    mask.Assign(&source);
    EXPECT_EQ(mask.StartValue, 0.25f);
    EXPECT_EQ(mask.EndValue, 0.75f);
    EXPECT_EQ(mask.MinPos, 0.1f);
    EXPECT_EQ(mask.MaxPos, 0.9f);
    // A null source must leave the mask as it was, so this comes after a copy has set 0.25.
    mask.Assign(nullptr);
    EXPECT_EQ(mask.StartValue, 0.25f);
}

}  // namespace
}  // namespace kv
