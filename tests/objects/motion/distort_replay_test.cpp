// A line distortion's strips recorded as one operation and replayed by
// their own loop keep the pixels of the strips drawn one by one by the
// painter, within a level, whole and in bands; so do the context's own
// line distortions, whose strips are stretched by a pixel.

#include "graphics/draw/gradient_mask.h"
#include "objects/motion/distort/dg_obj_distort.h"
#include "scene/object/property_names.h"
#include "scene/render/render_samples.h"
#include "test_support.h"

#include <QPainterPath>
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>

namespace kv {
namespace {

using namespace test;

const QSize Size(220, 170);

// A wave of up to six pixels either way.
const TLinePoint& Waves()
{
    static const TLinePoint waves = [] {
        TLinePoint w{};
        for (size_t i = 0; i < w.size(); ++i)
            w[i] = int16_t(std::lround(6 * std::sin(double(i) * 0.31)));
        return w;
    }();
    return waves;
}

struct TSettings {
    bool Columns = true;
    const TDibObject* Picture = nullptr;
    QPointF At;
    std::vector<std::pair<const char16_t*, QString>> Lines;
    int Opacity = 100;
    int FlipX = 1, FlipY = 1;
    const TGradientMask* Mask = nullptr;
};

// The distortion drawn as a scene object draws it, over a backdrop.
void DrawDistortion(TDGDibContext& c, const TSettings& s)
{
    c.DrawDib(&FrameBack(), 20, 15, 100);
    std::unique_ptr<TDGObjDistort> d;
    if (s.Columns)
        d = std::make_unique<TDGObjDistortX>();
    else
        d = std::make_unique<TDGObjDistortY>();
    d->SetID(0);
    d->ChangeDibObject(const_cast<TDibObject*>(s.Picture));
    for (int i = 0; i < int(Waves().size()); ++i)
        d->SetLineEntry(i, Waves()[size_t(i)]);
    d->SetMaxPoint(40);
    d->SetLineIncrease(3);
    d->Changed();
    for (const auto& [key, value] : s.Lines)
        d->SetPropFromText(QStringView(key), value);
    d->SetValue(pnOpacity, s.Opacity, {}, nullptr);
    d->SetValue(pnFlipX, s.FlipX, {}, nullptr);
    d->SetValue(pnFlipY, s.FlipY, {}, nullptr);
    d->SetMask(s.Mask);
    d->SetPosition(float(s.At.x()), float(s.At.y()));
    d->Draw(c);
}

const TGradientMask& Fading()
{
    static const TGradientMask mask = [] {
        TGradientMask m;
        m.StartValue = 0.1f;
        m.EndValue = 1;
        m.MinPos = 0.2f;
        m.MaxPos = 0.9f;
        return m;
    }();
    return mask;
}

// Rows long enough that the engine hands out a turned row's spans in more
// than one batch.
const TDibObject& LongRows()
{
    static const auto dib = Backdrop(180, 24);
    return *dib;
}

struct TCase {
    const char* name;
    TDraw draw;
    // How far the bands may stray from the whole: turned columns, and
    // turned rows that reach past the surface, go through the painter one
    // by one, whose antialiased fill of a turned picture moves by a few
    // levels under a band's clip, as it did when every strip was an
    // operation of its own.
    int bandLevels = 1;
};

TDraw Distortion(TSettings s)
{
    return [s](TDGDibContext& c) { DrawDistortion(c, s); };
}

const TCase Cases[] = {
    {"sharp columns at whole pixels", Distortion({true, &StripSharp(), {40, 30}, {}})},
    {"sharp rows at fractions", Distortion({false, &StripSharp(), {40.3, 30.7}, {}})},
    {"smooth columns half see-through, masked",
     Distortion({true, &StripSoft(), {60.5, 40.25}, {}, 50, 1, 1, &Fading()})},
    {"smooth rows faint", Distortion({false, &StripSoft(), {80.75, 50.5}, {}, 13})},
    {"columns flipped both ways", Distortion({true, &StripSharp(), {50.4, 40.6}, {}, 100, -1, -1})},
    {"rows flipped across, masked", Distortion({false, &StripSoft(), {70.2, 60.1}, {}, 80, -1, 1, &Fading()})},
    {"skewed columns",
     Distortion(
         {true, &StripSharp(), {60, 50}, {{u"Skew", QStringLiteral("1")}, {u"SkewDis", QStringLiteral("17.5")}}})},
    {"skewed rows at fractions, half see-through",
     Distortion({false,
                 &StripSoft(),
                 {60.3, 50.6},
                 {{u"Skew", QStringLiteral("1")}, {u"SkewDis", QStringLiteral("-22")}},
                 50})},
    {"a frame strip over a shifted canvas",
     [](TDGDibContext& c) {
         c.Canvas()->setViewport(7, -5, Size.width(), Size.height());
         DrawDistortion(c, {true, &FrameSheet(), {30.6, 70.4}, {}});
         DrawDistortion(c, {false, &FrameSheet(), {100.2, 20.9}, {}, 80});
     }},
    {"clipped by a rectangle, through its edges",
     [](TDGDibContext& c) {
         c.Canvas()->setClipRect(QRect(55, 45, 60, 40));
         DrawDistortion(c, {true, &StripSoft(), {50.5, 35.5}, {}});
         DrawDistortion(c, {false, &StripSharp(), {80.3, 40.1}, {}, 70, -1, 1});
     }},
    {"the surface's edge", Distortion({true, &StripSharp(), {180.4, 100.6}, {}})},
    {"clipped by an ellipse",
     [](TDGDibContext& c) {
         QPainterPath oval;
         oval.addEllipse(QRectF(40, 30, 90, 70));
         c.Canvas()->setClipPath(oval);
         DrawDistortion(c, {true, &StripSoft(), {50.5, 35.5}, {}});
     }},
    {"turned rows",
     Distortion({false, &StripSharp(), {60.5, 50.5}, {{u"Angle", QStringLiteral("8")}}, 100, 1, 1, &Fading()})},
    {"smooth rows turned steeply, half see-through",
     Distortion({false, &StripSoft(), {90.3, 60.7}, {{u"Angle", QStringLiteral("33.3")}}, 50})},
    {"rows turned past a right angle, flipped across",
     Distortion({false, &StripSharp(), {100.25, 70.6}, {{u"Angle", QStringLiteral("100")}}, 100, -1, 1})},
    {"rows turned back a little at fractions",
     Distortion({false, &StripSoft(), {70.6, 40.2}, {{u"Angle", QStringLiteral("-2.5")}}, 100, 1, -1, &Fading()})},
    {"skewed rows turned, faint",
     Distortion(
         {false,
          &StripSharp(),
          {70.6, 40.2},
          {{u"Angle", QStringLiteral("-12")}, {u"Skew", QStringLiteral("1")}, {u"SkewDis", QStringLiteral("15")}},
          13})},
    {"long rows turned a little",
     Distortion({false, &LongRows(), {12.3, 70.6}, {{u"Angle", QStringLiteral("2.5")}}, 100, 1, 1, &Fading()})},
    {"turned rows through the surface's edge",
     Distortion({false, &StripSharp(), {185.4, 20.3}, {{u"Angle", QStringLiteral("8")}}}), 3},
    {"turned columns", Distortion({true, &StripSoft(), {60.5, 40.5}, {{u"Angle", QStringLiteral("8")}}}), 3},
    {"the context's stretched columns and rows",
     [](TDGDibContext& c) {
         c.DrawDib(&FrameBack(), 20, 15, 100);
         c.Canvas()->setTransform(QTransform::fromTranslate(3.5, 2.25));
         c.DrawOnLineX(&StripSoft(), 30.3, 40.6, QPoint(1, 1), &Waves(), 7, 90, &Fading());
         c.DrawOnLineX(&StripSharp(), 120.5, 20.5, QPoint(-1, 1), &Waves(), -3, 100, nullptr);
         c.DrawOnLineY(&StripSharp(), 90.2, 100.7, QPoint(1, -1), &Waves(), 11, 60);
     }},
};

class DistortReplayTest : public ::testing::TestWithParam<TCase> {};

TEST_P(DistortReplayTest, KeepsThePaintersStripsWithinALevel)
{
    const TCase& c = GetParam();
    const QImage direct = DrawDirect(Size, c.draw);
    const TDrawList frame = Record(Size, c.draw);
    // The backdrops and one operation a distortion, no strip of its own.
    const QSize back = FrameBack().Image().size();
    EXPECT_TRUE(std::any_of(frame.Ops.begin(), frame.Ops.end(), [](const TDrawOp& op) {
        return op.Kind == TDrawKind::Strips;
    })) << c.name;
    EXPECT_TRUE(std::all_of(frame.Ops.begin(), frame.Ops.end(), [&](const TDrawOp& op) {
        return op.Kind == TDrawKind::Strips || frame.ImageOf(op).size() == back;
    })) << c.name;
    const QImage whole = ReplayWhole(frame);
    const QImage banded = ReplayInBands(frame);
    const QString name = QString::fromLatin1(c.name).replace(QLatin1Char(' '), QLatin1Char('_'));
    direct.save(OutputPath(QStringLiteral("distort_%1_direct.png").arg(name)));
    whole.save(OutputPath(QStringLiteral("distort_%1_replayed.png").arg(name)));
    banded.save(OutputPath(QStringLiteral("distort_%1_banded.png").arg(name)));
    EXPECT_LE(MaxDifference(direct, whole), 1) << c.name;
    EXPECT_LE(MaxDifference(direct, banded), c.bandLevels) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Pictures, DistortReplayTest, ::testing::ValuesIn(Cases), [](const auto& info) {
    std::string name = info.param.name;
    std::replace_if(
        name.begin(), name.end(), [](char ch) { return !std::isalnum(uchar(ch)); }, '_');
    return name;
});

TEST(DistortReplay, KeepsToThePictureUnderARegionPastItsEdges)
{
    const TDrawList frame = Record(Size, [](TDGDibContext& c) {
        DrawDistortion(c, {true, &StripSoft(), {-25.5, -15.25}, {}});
        DrawDistortion(c, {false, &StripSharp(), {190.3, 140.6}, {}, 80, -1, 1});
    });
    EXPECT_EQ(MaxDifference(ReplayWhole(frame), ReplayPastTheEdges(frame)), 0);
}

}  // namespace
}  // namespace kv
