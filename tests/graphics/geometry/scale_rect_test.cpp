/*
 * Checks that a rectangle is scaled by multiplying both its corners by the factor, with no
 * reordering, so a negative factor yields a flipped rectangle.
 */
#include "graphics/geometry/scale_rect.h"

#include <gtest/gtest.h>

namespace kv {
namespace {

TEST(ScaleRect, ScalesAllFourCoordinatesAboutTheOrigin)
{
    const QRectF scaled = ScaleRectF(QRectF(QPointF(1, -2), QPointF(3, 4)), 2.5);
    EXPECT_EQ(scaled, QRectF(QPointF(2.5, -5), QPointF(7.5, 10)));
    EXPECT_EQ(ScaleRectF(QRectF(QPointF(1, 2), QPointF(3, 4)), -1), QRectF(QPointF(-1, -2), QPointF(-3, -4)))
        << "a negative factor keeps the corners, it does not normalise";
}

}  // namespace
}  // namespace kv
