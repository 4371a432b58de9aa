// Turned rows blended by their own loop keep the antialiasing painter's
// pixels exactly, on a thread of the engine's pool (where the render threads
// draw) and off it (where the engine cuts its spans into parts), and a band
// keeps the whole picture's pixels inside it.

#include "graphics/draw/turned_strips.h"

#include <QPainter>
#include <QThreadPool>
#include <algorithm>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>

namespace kv {
namespace {

// Opaque, see-through and half see-through pixels side by side, so that a
// pixel read one off shows.
QImage Picture()
{
    QImage image(200, 120, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const int alpha = (x / 7 + y / 5) % 3 == 0 ? 0 : (x + y) % 4 == 0 ? 128 : 255;
            image.setPixel(x, y, qPremultiply(qRgba((x * 37) & 255, (y * 53 + x) & 255, (x * y) & 255, alpha)));
        }
    return image;
}

QImage Backdrop()
{
    QImage image(400, 360, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, qRgba((x * 5) & 255, (y * 3) & 255, (x ^ y) & 255, 255));
    return image;
}

// A picture's rows on a wave, `height` rows a strip, each faded its own
// way, turned about the picture's middle.
TPictureStrips Rows(const QImage& picture, int height = 1)
{
    TPictureStrips strips;
    const qreal w = picture.width();
    for (int i = 0; i + height <= picture.height(); i += height)
        strips.push_back({QRectF(0, i, w, height), QRectF(6 * std::sin(i * 0.31) + 0.3, i, w, height),
                          i % 2 ? 1.f : float(0.2 + 0.8 * i / picture.height())});
    return strips;
}

QTransform Turn(const QImage& picture, double angle, QPointF at)
{
    const double w = picture.width(), h = picture.height();
    return QTransform::fromTranslate(-w / 2, -h / 2) * QTransform().rotate(angle) *
        QTransform::fromTranslate(at.x() + w / 2, at.y() + h / 2);
}

int MaxDifference(const QImage& a, const QImage& b)
{
    int most = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            most = std::max({most, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                             std::abs(qBlue(p) - qBlue(q)), std::abs(qAlpha(p) - qAlpha(q))});
        }
    return most;
}

void OnPool(const std::function<void()>& work)
{
    QThreadPool::globalInstance()->start(work);
    QThreadPool::globalInstance()->waitForDone();
}

struct TTurn {
    double Angle;
    QPointF At;
    // Within a hair of a right angle the short edges' corners fall on one
    // 64th of a pixel, and such rows go through the painter, whose pixels
    // move under a band's clip.
    bool Banded = true;
};

// Among them turns whose rows read a pixel of the picture one off where a
// loop steps on across the engine's batches or parts of spans.
const TTurn Turns[] = {{8, {100.5, 80.5}},         {-8, {60.3, 70.7}},     {7, {60.3, 70.7}},
                       {5, {110.4, 110.2}},        {2.5, {100.5, 80.5}},   {1.5, {90.1, 100.9}},
                       {33.3, {103.25, 120.6}},    {100, {103.25, 120.6}}, {-133, {110.4, 110.2}},
                       {178, {95.77, 85.13}},      {271, {101, 99}},       {90.2, {99.6, 100.3}, false},
                       {0.3, {100.5, 80.5}, false}};

class TurnedStripsTest : public ::testing::TestWithParam<bool> {};

TEST_P(TurnedStripsTest, KeepsThePaintersPixelsWholeAndInBands)
{
    const QImage picture = Picture(), backdrop = Backdrop();
    const auto draw = [&] {
        for (const int rows : {1, 3})
            for (const TTurn& turn : Turns) {
                const TPictureStrips strips = Rows(picture, rows);
                const QTransform m = Turn(picture, turn.Angle, turn.At);
                ASSERT_TRUE(BlendsTurnedStrips(strips, m, true)) << turn.Angle;
                QImage painted = backdrop.copy();
                {
                    QPainter p(&painted);
                    p.setRenderHint(QPainter::Antialiasing);
                    p.setTransform(m);
                    for (const TPictureStrip& strip : strips) {
                        p.setOpacity(strip.Opacity);
                        p.drawImage(strip.Target, picture, strip.Source);
                    }
                }
                QImage whole = backdrop.copy(), banded = backdrop.copy();
                BlendTurnedStrips(whole.bits(), whole.bytesPerLine(), whole.rect(), whole.rect(), picture, strips,
                                  m);
                // Bands, each cut in two side by side as a region of
                // rectangles is.
                for (int top = 0; top < banded.height(); top += 37)
                    for (const QRect& part : {QRect(0, top, 150, 37), QRect(150, top, banded.width() - 150, 37)})
                        BlendTurnedStrips(banded.bits(), banded.bytesPerLine(), banded.rect(), part, picture,
                                          strips, m);
                EXPECT_EQ(MaxDifference(painted, whole), 0) << turn.Angle << " " << rows;
                if (turn.Banded)
                    EXPECT_EQ(MaxDifference(whole, banded), 0) << turn.Angle << " " << rows;
            }
    };
    if (GetParam())
        OnPool(draw);
    else
        draw();
}

INSTANTIATE_TEST_SUITE_P(Threads, TurnedStripsTest, ::testing::Values(true, false),
                         [](const auto& info) { return std::string(info.param ? "pool" : "outside_the_pool"); });

TEST(TurnedStrips, LeavesColumnsAndRightAnglesToThePainter)
{
    const QImage picture = Picture();
    const QTransform m = Turn(picture, 8, {100, 100});
    EXPECT_FALSE(BlendsTurnedStrips({{QRectF(3, 0, 1, 40), QRectF(3, 2, 1, 40), 1}}, m, true));
    EXPECT_FALSE(BlendsTurnedStrips(Rows(picture), Turn(picture, 90, {100, 100}), true));
    EXPECT_FALSE(BlendsTurnedStrips(Rows(picture), m, false));
    EXPECT_FALSE(BlendsTurnedStrips(Rows(picture), QTransform().rotate(8).scale(1, 2), true));
}

}  // namespace
}  // namespace kv
