// The label at play: turning and rocking, drifting and bouncing in its
// region, scaling while pressed and the hover colour.

#include "objects/interactive/label/dg_obj_label.h"

#include "graphics/draw/dib_context.h"
#include "graphics/image/dib_object.h"
#include "objects/interactive/label_support.h"
#include "scene/object/macro_list.h"
#include "scene/object/mouse_gesture_info.h"
#include "scene/object/property_names.h"

#include <QImage>
#include <gtest/gtest.h>
#include <vector>

namespace kv {
namespace {

using test::AddLabel;
using test::Number;
using test::Set;
using test::TFakeScene;

// Scene is declared before Label because Label's initialiser adds the label to it. Each case
// builds its own, so angles and speeds start fresh.
struct TPlayingLabel {
    TFakeScene Scene;
    TDGObjLabel* Label = AddLabel(Scene, QStringLiteral("Số"), 60, 30);
    TDGDibContext Context{640, 480};

    // Reads the property after each Action, so the first entry is the value after one tick and not
    // the starting value.
    std::vector<double> Ticks(int count, uint16_t number)
    {
        std::vector<double> seen;
        for (int tick = 0; tick < count; ++tick) {
            Label->Action(Context);
            seen.push_back(Number(*Label, number));
        }
        return seen;
    }
};

TEST(LabelPlay, TurningWrapsRoundAndRockingSwingsBetweenItsAngles)
{
    struct Case {
        const char* name;
        double angle, delta, minAngle, maxAngle;
        bool rocking;
        std::vector<double> angles;
    };
    // The angle restarts at 0 only once it is past the bound. With DAngle 5 that is 355: 350 goes
    // to 355, which stays, then 360 becomes 0. With -5 it is 365, so -365 stays and the next step
    // gives 0. Rocking does not clamp: with limits of 5 and steps of 2 the angle reaches 6, and
    // only then turns back to 4.
    const Case cases[] = {
        {"round: 360 is past 355, so the angle starts again", 350, 5, -5, 5, false, {355, 0, 5}},
        {"backwards the bound is 360 - DAngle too: one step past -360",
         -350,
         -5,
         -5,
         5,
         false,
         {-355, -360, -365, 0, -5}},
        {"rocking turns back at each limit", 0, 2, -5, 5, true, {2, 4, 6, 4, 2, 0, -2, -4, -6, -4}},
        {"equal limits switch rocking off", 0, 2, 5, 5, true, {2, 4, 6, 8}},
    };
    for (const Case& c : cases) {
        TPlayingLabel p;
        Set(*p.Label, pnAngle, c.angle);
        Set(*p.Label, pnDAngle, c.delta);
        Set(*p.Label, pnMinAngle, c.minAngle);
        Set(*p.Label, pnMaxAngle, c.maxAngle);
        Set(*p.Label, pnRocking, c.rocking);
        EXPECT_EQ(p.Ticks(int(c.angles.size()), pnAngle), c.angles) << c.name;
    }
    // DAngle is not set here, so the tick does not turn the label, and the equal limits that ended
    // rocking in the last case leave it at 1.
    TPlayingLabel p;
    Set(*p.Label, pnMinAngle, 5);
    Set(*p.Label, pnMaxAngle, 5);
    Set(*p.Label, pnRocking, 1);
    p.Ticks(1, pnAngle);
    EXPECT_EQ(Number(*p.Label, pnRocking), 1) << "rocking is checked only on ticks that turn";
}

TEST(LabelPlay, ADriftingLabelBouncesAtTheEdgesOfItsRegion)
{
    // A position on the edge is still inside. From 634 the label goes to 637 and 640, and only 643
    // reverses DX; the overshoot is kept, and the next tick gives 640. At the bottom y goes 398,
    // 400, 402, and DY turns at 402.
    struct Case {
        const char* name;
        float x, y, dx, dy;
        std::vector<double> xs;
        double dxAfter, dyAfter, deltaAfter;
    };
    // The region is (0, 0, 640, 400); only the label's position is tested.
    const Case cases[] = {
        {"past the right edge", 634, 10, 3, 0, {637, 640, 643, 640}, -3, 0, -1},
        {"past the left edge", 5, 10, -3, 0, {2, -1, 2}, 3, 0, -1},
        {"past the bottom: only DY turns", 10, 398, 1, 2, {11, 12, 13}, 1, -2, 1},
        {"inside: no bounce", 100, 100, 3, 3, {103, 106}, 3, 3, 1},
    };
    for (const Case& c : cases) {
        TPlayingLabel p;
        p.Label->SetPosition(c.x, c.y);
        // The scene records script runs, which is how the last check of the loop sees whether a
        // collision was reported.
        p.Scene.SetScript(*p.Label, msCollide, QStringLiteral("bounce"));
        Set(*p.Label, pnDX, c.dx);
        Set(*p.Label, pnDY, c.dy);
        Set(*p.Label, pnDAngle, 1);
        std::vector<double> xs;
        for (size_t tick = 0; tick < c.xs.size(); ++tick) {
            p.Label->Action(p.Context);
            xs.push_back(p.Label->XPos());
        }
        EXPECT_EQ(xs, c.xs) << c.name;
        EXPECT_EQ(Number(*p.Label, pnDX), c.dxAfter) << c.name;
        EXPECT_EQ(Number(*p.Label, pnDY), c.dyAfter) << c.name;
        EXPECT_EQ(Number(*p.Label, pnDAngle), c.deltaAfter) << c.name << ": DAngle turns with DX";
        // No case bounces more than once, so a changed speed is a sure sign of a bounce; a second
        // one on the same axis would restore the sign and hide it.
        EXPECT_EQ(p.Scene.Runs.empty(), c.dxAfter == c.dx && c.dyAfter == c.dy) << c.name << ": OnCollide";
    }
}

TEST(LabelPlay, TheRegionMovesWithTheLabelUnlessItIsLocked)
{
    TPlayingLabel p;
    p.Label->SetPosition(10, 10);
    p.Label->ChangePosition({100, 50});
    // ChangePosition takes a distance: the right edge moves from 640 to 740. SetPosition above
    // leaves the region where it was.
    EXPECT_EQ(Number(*p.Label, 23), 740) << "RegionRight";
    p.Label->SetPropFromText(u"Locked", u"1");
    p.Label->ChangePosition({100, 50});
    EXPECT_EQ(Number(*p.Label, 23), 740);
}

TEST(LabelPlay, APressedLabelScalesByItsAutoScaleUntilReleased)
{
    TPlayingLabel p;
    p.Label->SetPosition(100, 100);
    p.Label->ChangeIgnoreClick(false);
    Set(*p.Label, pnProportional, 1);
    Set(*p.Label, pnAutoScale, 1.2);
    TMouseGestureInfo gesture;
    EXPECT_FALSE(p.Label->MouseDown(10, 10)) << "a press beside the label";
    EXPECT_FLOAT_EQ(float(Number(*p.Label, pnScaleY)), 1);
    // The centre of the 60 × 30 label at (100, 100).
    ASSERT_TRUE(p.Label->MouseDown(130, 115));
    EXPECT_FLOAT_EQ(float(Number(*p.Label, pnScaleY)), 1.2f);
    ASSERT_NE(p.Label->TextPicture(), nullptr);
    p.Label->MouseUp(130, 115, gesture);
    // The scale returns to what it was before the press, 1, so repeated presses do not add up.
    EXPECT_FLOAT_EQ(float(Number(*p.Label, pnScaleY)), 1);
}

// Whether the text picture holds a pixel of mostly the colour.
bool Shows(const TDibObject& picture, QColor color)
{
    const QImage image = picture.Image().convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            // Nearly opaque pixels only, which leaves out the blended edges of the letters. Each
            // channel may differ by up to 39, so red matches from 216 up.
            if (c.alpha() > 200 && std::abs(c.red() - color.red()) < 40 &&
                std::abs(c.green() - color.green()) < 40 && std::abs(c.blue() - color.blue()) < 40)
                return true;
        }
    }
    return false;
}

TEST(LabelPlay, ASensitiveLabelShowsItsHoverColourWhileThePointerIsOverIt)
{
    TPlayingLabel p;
    // Colours are written blue, green, red from the high byte down, so $000000FF is the red that
    // the checks look for.
    p.Label->SetPropsFromText(u"FontColor:$00FFFFFF\rSelColor:$000000FF\rFontSize:20\r");
    p.Label->RenderText();
    // The reference is taken once and read after every hover change, so the label has to redraw
    // into this same picture object and not replace it.
    const TDibObject& picture = *p.Label->TextPicture();
    p.Label->SetMouseIn(true);
    EXPECT_FALSE(Shows(picture, Qt::red)) << "an insensitive label keeps its colour";
    // The pointer leaves before the label becomes sensitive, so that the next SetMouseIn(true) is
    // a real change.
    p.Label->SetMouseIn(false);

    p.Label->ChangeSensitive(true);
    p.Label->SetMouseIn(true);
    EXPECT_TRUE(Shows(picture, Qt::red));
    // Both colours are checked, since text drawn over the old one could show the two together.
    EXPECT_FALSE(Shows(picture, Qt::white));
    p.Label->SetMouseIn(false);
    EXPECT_TRUE(Shows(picture, Qt::white));
    EXPECT_FALSE(Shows(picture, Qt::red));

    // No longer sensitive while hovered: back to the font colour.
    p.Label->SetMouseIn(true);
    // The pointer is still over the label here, so losing sensitivity must itself redraw the text.
    p.Label->ChangeSensitive(false);
    EXPECT_TRUE(Shows(picture, Qt::white));
}

}  // namespace
}  // namespace kv
