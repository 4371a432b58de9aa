// A sheared picture recorded as one operation and replayed by its own
// scan-line loop keeps the pixels of its strips drawn one by one by the
// painter, within a level, whole and in bands.

#include "graphics/draw/sheared_picture.h"
#include "scene/render/frame_scale.h"
#include "scene/render/render_samples.h"
#include "test_support.h"

#include <QPainterPath>
#include <algorithm>
#include <gtest/gtest.h>
#include <vector>

namespace kv {
namespace {

using namespace test;

// The backdrop that Under puts at (20, 15) is 160 x 120, so a clear margin of 20 pixels at the
// sides and 15 above and below is left round it.
const QSize Size(200, 150);

struct TCase {
    const char* name;
    TDraw draw;
};

// Gives the strips something to blend with: where a strip is see-through or leaves a gap, the
// backdrop's differing pixels come through and show in the comparison.
void Under(TDGDibContext& c)
{
    c.DrawDib(&FrameBack(), 20, 15, 100);
}

// Each drawing runs twice, once in DrawDirect and once in Record, so it must draw the same both
// times and keep no state between the calls.
const TCase Cases[] = {
    {"sharp rows at whole pixels",
     [](TDGDibContext& c) {
         Under(c);
         c.DrawSkew(&StripSharp(), QPointF(40, 30), QPointF(0, 25), QSizeF(20, 0), 100);
     }},
    {"sharp columns at fractions",
     [](TDGDibContext& c) {
         Under(c);
         c.DrawSkew(&StripSharp(), QPointF(40.3, 30.7), QPointF(35.5, 0), QSizeF(0, -17.5), 100);
     }},
    {"smooth rows at fractions, half see-through",
     [](TDGDibContext& c) {
         Under(c);
         c.DrawSkew(&StripSoft(), QPointF(60.25, 40.6), QPointF(0, 28.3), QSizeF(-33, 0), 50);
     }},
    {"smooth columns, faint",
     [](TDGDibContext& c) {
         Under(c);
         c.DrawSkew(&StripSoft(), QPointF(100.5, 20.125), QPointF(28, 0), QSizeF(0, 25), 13);
     }},
    {"both shears at once",
     [](TDGDibContext& c) {
         Under(c);
         c.DrawSkew(&StripSharp(), QPointF(30.4, 35.2), QPointF(0, 20), QSizeF(30, 10), 100);
     }},
    {"a frame strip over a shifted canvas",
     [](TDGDibContext& c) {
         Under(c);
         // The viewport has the window's size, so it scales nothing and only moves what follows by
         // (7, -5): the first skew's place (20.7, 60.4) lands on (27.7, 55.4).
         c.Canvas()->setViewport(7, -5, Size.width(), Size.height());
         c.DrawSkew(&FrameSheet(), QPointF(20.7, 60.4), QPointF(0, 15), QSizeF(12, 0), 100);
         c.DrawSkew(&FrameSheet(), QPointF(90.2, 70.9), QPointF(48, 0), QSizeF(0, -12), 80);
     }},
    {"clipped by a rectangle, through its edges",
     [](TDGDibContext& c) {
         Under(c);
         // The clip spans x 55 to 115 and y 45 to 85. Before its shear the soft ball spans 50.5 to
         // 106.5 and 35.5 to 91.5, so it is cut at the left, the top and the bottom.
         c.Canvas()->setClipRect(QRect(55, 45, 60, 40));
         c.DrawSkew(&StripSoft(), QPointF(50.5, 35.5), QPointF(0, 28), QSizeF(25, 0), 100);
         c.DrawSkew(&StripSharp(), QPointF(80.3, 40.1), QPointF(30, 0), QSizeF(0, 20), 70);
     }},
    {"clipped by an ellipse",
     [](TDGDibContext& c) {
         Under(c);
         QPainterPath oval;
         oval.addEllipse(QRectF(40, 30, 90, 70));
         c.Canvas()->setClipPath(oval);
         c.DrawSkew(&StripSoft(), QPointF(50.5, 35.5), QPointF(0, 28), QSizeF(25, 0), 100);
     }},
    {"flipped under the caller's transform",
     [](TDGDibContext& c) {
         Under(c);
         // Takes x to 150 - x and y to y + 10: before the shear, the ball's left edge at 0 lands
         // on 150 and its right edge at 56 on 94.
         c.Canvas()->setTransform(QTransform(-1, 0, 0, 1, 150, 10));
         c.DrawSkewMultiply(StripSoft().Image(), QPointF(0, 0), QPointF(28, 28), QSizeF(20, 0), 90);
         // Replaces the mirror and does not add to it, as setTransform does unless told to
         // combine.
         c.Canvas()->setTransform(QTransform::fromTranslate(20.5, 70.25));
         c.DrawSkewMultiply(StripSharp().Image(), QPointF(0, 0), QPointF(0, 25), QSizeF(0, 15), 100);
     }},
};

class ShearedReplayTest : public ::testing::TestWithParam<TCase> {};

TEST_P(ShearedReplayTest, KeepsThePaintersStripsWithinALevel)
{
    const TCase& c = GetParam();
    const QImage direct = DrawDirect(Size, c.draw);
    const TDrawList frame = Record(Size, c.draw);
    // Without a Shear operation in the frame the comparisons below could pass and never touch the
    // scan-line loop.
    ASSERT_TRUE(std::any_of(frame.Ops.begin(), frame.Ops.end(), [](const TDrawOp& op) {
        return op.Kind == TDrawKind::Shear;
    })) << c.name;
    const QImage whole = ReplayWhole(frame);
    // The bands are cut at rows 37, 42, 103 and 104, and the last takes the remaining 46, so
    // strips are split at uneven places and one band is a single row high.
    const QImage banded = ReplayInBands(frame);
    const QString name = QString::fromLatin1(c.name).replace(QLatin1Char(' '), QLatin1Char('_'));
    direct.save(OutputPath(QStringLiteral("shear_%1_direct.png").arg(name)));
    whole.save(OutputPath(QStringLiteral("shear_%1_replayed.png").arg(name)));
    // Both replays are held against the direct picture and not against each other, so between
    // themselves they may differ by two levels.
    EXPECT_LE(MaxDifference(direct, whole), 1) << c.name;
    EXPECT_LE(MaxDifference(direct, banded), 1) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Pictures, ShearedReplayTest, ::testing::ValuesIn(Cases), [](const auto& info) {
    std::string name = info.param.name;
    // A parameter's name may hold only letters, digits and underscores, and must be unique in the
    // suite: "smooth columns, faint" becomes "smooth_columns__faint".
    std::replace_if(
        name.begin(), name.end(), [](char ch) { return !std::isalnum(uchar(ch)); }, '_');
    return name;
});

// One colour, opaque, so that any pixel inside it of another colour shows
// what lies beneath through a seam.
const QRgb PlainColor = qRgb(200, 60, 40);

const TDibObject& Plain()
{
    static const auto dib = [] {
        QImage image(60, 40, QImage::Format_ARGB32_Premultiplied);
        image.fill(PlainColor);
        auto picture = std::make_unique<TDibObject>();
        picture->AssignBitmap(image);
        return picture;
    }();
    return *dib;
}

TEST(ShearedReplay, UnderAScaledViewerTheStripsMeetWithoutStripes)
{
    struct TWay {
        const char* name;
        QSizeF angle;
        bool rows;
    };
    const TWay ways[] = {{"rows", QSizeF(20, 0), true}, {"columns", QSizeF(0, -15), false}};
    for (const TWay& way : ways)
        for (const double scale : {0.79, 1.18, 1.48, 2.0}) {
            // Recorded anew for each scale, because ScaleToTarget changes the frame it is given.
            TDrawList frame = Record(Size, [&](TDGDibContext& c) {
                Under(c);
                c.DrawSkew(&Plain(), QPointF(60.3, 40.6), QPointF(30, 20), way.angle, 100);
            });
            ASSERT_EQ(frame.Ops.back().Kind, TDrawKind::Shear);
            frame.Target = (QSizeF(Size) * scale).toSize();
            ScaleToTarget(frame);
            const QImage drawn = ReplayWhole(frame);
            drawn.save(
                OutputPath(QStringLiteral("shear_%1_scaled_%2.png").arg(QLatin1String(way.name)).arg(scale)));
            // Through the middle of the picture, across its strips: between
            // the first and the last pixel of its colour, every pixel is.
            const QPoint middle = (QPointF(90.3, 60.6) * (double(frame.Target.width()) / Size.width())).toPoint();
            const int length = way.rows ? drawn.height() : drawn.width();
            std::vector<QRgb> line;
            // Strips that are rows are crossed by going down a column of pixels, strips that are
            // columns by going along a row.
            for (int k = 0; k < length; ++k)
                line.push_back(way.rows ? drawn.pixel(middle.x(), k) : drawn.pixel(k, middle.y()));
            const auto first = std::find(line.begin(), line.end(), PlainColor);
            // The base of the reverse iterator is one past the last match: with the colour at 40
            // to 70, first is at 40, last at 71 and their distance 31. With no match first is the
            // end and last the beginning, which the next check refuses.
            const auto last = std::find(line.rbegin(), line.rend(), PlainColor).base();
            ASSERT_LT(first, last) << way.name << " at " << scale;
            // Keeps a picture shrunk to a few pixels from passing the loop below. The bound
            // follows the picture's height of 40, less two pixels for its edges: 29 at scale 0.79
            // and 78 at 2.0. Columns run along the width of 60, so for them it is looser.
            EXPECT_GE(last - first, int(40 * scale) - 2) << way.name << " at " << scale;
            for (auto p = first; p != last; ++p)
                EXPECT_EQ(*p, PlainColor) << way.name << " at " << scale << ": a seam at " << (p - line.begin());
        }
}

TEST(ShearedReplay, KeepsToThePictureUnderARegionPastItsEdges)
{
    const TDrawList frame = Record(Size, [](TDGDibContext& c) {
        Under(c);
        // Rows past the top left corner, columns past the bottom right one.
        c.DrawSkew(&StripSoft(), QPointF(-30.5, -20.25), QPointF(0, 28), QSizeF(25, 0), 100);
        c.DrawSkew(&StripSharp(), QPointF(170.3, 120.6), QPointF(30, 0), QSizeF(0, 20), 100);
    });
    // The same loop draws both, so no tolerance is given: a region 60 pixels wider on each side
    // must not change a pixel.
    EXPECT_EQ(MaxDifference(ReplayWhole(frame), ReplayPastTheEdges(frame)), 0);
}

TEST(ShearedReplay, ASkewIsRecordedAsOneOperation)
{
    const TDrawList frame = Record(Size, [](TDGDibContext& c) {
        Under(c);
        c.DrawSkew(&StripSoft(), QPointF(10, 10), QPointF(0, 28), QSizeF(20, 0), 100);
        c.DrawSkew(&StripSharp(), QPointF(10, 10), QPointF(35, 0), QSizeF(0, 20), 100);
    });
    // The backdrop is operation 0 and each skew adds one, however many strips it has.
    ASSERT_EQ(frame.Ops.size(), 3u);
    EXPECT_EQ(frame.Ops[1].Kind, TDrawKind::Shear);
    EXPECT_EQ(frame.Ops[2].Kind, TDrawKind::Shear);
}

}  // namespace
}  // namespace kv
