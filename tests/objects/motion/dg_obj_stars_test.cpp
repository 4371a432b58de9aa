// The star field through a playing scene: its groups of scales, its
// writers, the star picture recoloured, the image list, the depth bands,
// the travel and rebirth, the ending with its one OnEnd, and its record.
#include "motion_kinds.h"

#include "graphics/image/dib_object.h"
#include "objects/motion/distort/dg_obj_distort.h"
#include "objects/motion/sprite/dg_obj_sprite.h"
#include "objects/motion/stars/dg_obj_stars.h"
#include "scene/media/dib_entry.h"
#include "scene/object/property_names.h"

#include <cmath>
#include <functional>
#include <memory>

namespace kv::test {
namespace {

using StarField = TMotionScene;

// A field named "F" covering (x, y, w, h), set up by `set`.
TDGObjStars* LoadField(TMotionScene& f, QRectF area, const std::function<void(TDGObjStars&)>& set = {})
{
    // Position and size are given while the scene is built, so the field is loaded with its area
    // in place. The size goes through int32_t, which cuts off fractions of a pixel.
    f.Load([&](TDGScene& scene) {
        TDGObjStars& s = f.Place<TDGObjStars>(scene, QStringLiteral("F"));
        s.SetPosition(float(area.x()), float(area.y()));
        s.SetSize(int32_t(area.width()), int32_t(area.height()));
        // Skipped when no setup was passed, since an empty std::function cannot be called.
        if (set)
            set(s);
    });
    return f.Obj<TDGObjStars>(QStringLiteral("F"));
}

// Checks the scale, the speed and the picture of each star straight after construction or after
// the number is written, with no scene. The list is ordered by group, so a star's index alone
// tells its group.
TEST_F(StarField, StarsComeInGroupsEachAStepLargerAndFasterThanTheOneBefore)
{
    const struct {
        const char* Name;
        int NumStar, Group, Groups;
        float FirstScale, LastScale;
    } cases[] = {
        {"the default field", 100, 10, 10, 0.1f, 0.55f},
        {"seven stars, one a group", 7, 1, 7, 0.1f, 0.4f},
    };
    for (const auto& c : cases) {
        TDGObjStars field;
        if (c.NumStar != 100)
            Set(field, pnMaximum, c.NumStar);
        const std::vector<TStar>& stars = field.Stars();
        ASSERT_EQ(int(stars.size()), c.NumStar) << c.Name;
        for (int i = 0; i < c.NumStar; ++i) {
            // The integer division gives the group: star 37 of the default field is in group 3, so
            // its largest scale is 0.1 + 3 × 0.05 = 0.25, its smallest 0.125 and its speed 1.5 a
            // tick.
            const float top = c.FirstScale + 0.05f * float(i / c.Group);
            EXPECT_NEAR(stars[size_t(i)].FMaxScale, top, 1e-5) << c.Name << " star " << i;
            EXPECT_NEAR(stars[size_t(i)].FMinScale, top / 2, 1e-5) << c.Name << " star " << i;
            // Speed 6 a tick at scale 1.
            EXPECT_NEAR(stars[size_t(i)].FCurrentSpeed, top * 6, 1e-4) << c.Name << " star " << i;
            // Compares addresses: the stars share the field's built-in picture and hold no copies
            // of it.
            EXPECT_EQ(field.PictureOf(stars[size_t(i)]), &field.StarDib()) << c.Name;
        }
        EXPECT_NEAR(stars.back().FMaxScale, c.LastScale, 1e-5) << c.Name;
    }
    // Smallest and largest moves of the default field.
    TDGObjStars field;
    EXPECT_NEAR(field.Stars().front().FCurrentSpeed, 0.6, 1e-5);
    EXPECT_NEAR(field.Stars().back().FCurrentSpeed, 3.3, 1e-5);
}

// The limits are 5 to 200 for the number and 0.25 to 1 for the scales. The default field's first
// star has a scale of 0.1, which a script write could not give; the text reader can, as a later
// test uses.
TEST_F(StarField, TheWritersHoldTheNumberAndTheScales)
{
    ExpectWritesRead<TDGObjStars>({
        {"fewer than 5 stars", pnMaximum, 3, 5},
        {"a scale below a quarter", pnMinScale, 0.1, 0.25},
        {"a scale above 1", pnMaxScale, 3, 1},
    });
    TDGObjStars field;
    // Stored as written, then held by the rebuild.
    Set(field, pnMaximum, 500);
    EXPECT_EQ(field.NumStar(), 200);
    EXPECT_EQ(field.Stars().size(), 200u);
    ExpectOfferedLast(field, {90,  136, 213, 30,  57,  58,  347, 331, 332, 348, 193,
                              360, 361, 125, 368, 234, 369, 370, 371, 372, 176});
}

// Compares the built-in star before and after the colour write, pixel by pixel. The colour has red
// in its low byte, so 0x0000FF is pure red. The alpha must stay as it was, because it carries the
// star's shape.
TEST_F(StarField, TheColourRecoloursTheBuiltInStarPremultiplied)
{
    TDGObjStars field;
    // Both images are brought to the same premultiplied format, for which pixel() returns the
    // stored channels. The expected values below are therefore already scaled by alpha.
    const QImage white = field.StarDib().Image().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    Set(field, pnColor, 0x0000FF);
    EXPECT_EQ(field.Color(), 0x0000FFu);
    const QImage red = field.StarDib().Image().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    ASSERT_EQ(red.size(), white.size());
    ASSERT_FALSE(red.isNull());
    int opaque = 0, partly = 0;
    for (int y = 0; y < red.height(); ++y) {
        for (int x = 0; x < red.width(); ++x) {
            const QRgb was = white.pixel(x, y), now = red.pixel(x, y);
            const int a = qAlpha(was);
            ASSERT_EQ(qAlpha(now), a) << x << "," << y;
            // Opaque pixels take the colour exactly. The formula for the partly clear ones would
            // give 255 × 255 / 256 = 254 here, hence a case of their own; at an alpha of 128 it
            // gives 127.
            if (a == 255) {
                ++opaque;
                EXPECT_EQ(now, qRgba(255, 0, 0, 255)) << x << "," << y;
            } else if (a > 0) {
                ++partly;
                EXPECT_EQ(qRed(now), 255 * a / 256) << x << "," << y;
                EXPECT_EQ(qGreen(now), 0) << x << "," << y;
            } else {
                EXPECT_EQ(now, was) << x << "," << y;
            }
        }
    }
    // Without this, a fully clear picture would pass the loop with no colour checked.
    EXPECT_GT(opaque + partly, 0);
    // The stars hold the new picture.
    EXPECT_EQ(field.PictureOf(field.Stars().front()), &field.StarDib());
    // A clone is recoloured by the colour it copies.
    TDGObjStars clone;
    clone.CopyFrom(field);
    EXPECT_EQ(clone.StarDib().Image().convertToFormat(QImage::Format_ARGB32_Premultiplied), red);
}

// The text and the ids are held apart: the property returns "3,x,99" as written, while the list
// drops x, which is no number, and 99, for which there is no picture.
TEST_F(StarField, TheImageListKeepsOnlyIdsOfTheScenesPictures)
{
    for (int i = 0; i < 10; ++i)
        AddPicture(SheetImage(1, 4 + i, 4));
    TDGObjStars* field = LoadField(*this, QRectF(0, 0, 160, 120), [](TDGObjStars& s) { Set(s, pnUseImages, 1); });
    ASSERT_TRUE(field);
    Set(*field, pnImageList, 0, QStringLiteral("3,x,99"));
    EXPECT_EQ(field->ImageList(), std::vector<int32_t>{3});
    EXPECT_EQ(TextOf(*field, pnImageList), QStringLiteral("3,x,99"));
    // With one id in the list the choice of picture is certain, so every star can be checked. The
    // list was written after loading, and the stars must have taken it up before play starts.
    for (const TStar& star : field->Stars())
        EXPECT_EQ(field->PictureOf(star), Scene().GetDib(3));
    Play();
    Frames(3);
    ExpectShownAsDrawn();
}

// The stars refer to pictures the scene owns, so each way of losing one is tried under a playing
// field. What counts is that PictureOf gives either nothing or the picture the entry holds now.
TEST_F(StarField, APictureTheSceneFreesOrReplacesIsNeverReadThroughTheStars)
{
    const struct {
        const char* Name;
        std::function<void(TDGScene&)> Free;
    } cases[] = {
        {"the player cleans the scene on focus loss", [](TDGScene& scene) { scene.Clean(); }},
        {"the entry is replaced",
         [](TDGScene& scene) {
             // The new picture exists before the old one is replaced, so the two have different
             // addresses and the check that the old one is gone cannot be fooled. The scene takes
             // ownership through the move.
             auto next = std::make_unique<TDibObject>(true);
             next->AssignBitmap(SheetImage(1, 6, 6));
             scene.ReplaceDibEntry(0, std::move(next));
         }},
        {"no object shows the entry any more",
         [](TDGScene& scene) {
             // As a picture stored to be read on use.
             scene.GetDibEntry(0)->SetLoadWhenUsed(true);
             scene.TryRemoveDib(0, nullptr);
         }},
    };
    for (const auto& c : cases) {
        TKindRow f;
        f.AddPicture(SheetImage(1, 4, 4));
        TDGObjStars* field = LoadField(f, QRectF(0, 0, 160, 120), [](TDGObjStars& s) {
            Set(s, pnUseImages, 1);
            Set(s, pnImageList, 0, QStringLiteral("0"));
        });
        ASSERT_TRUE(field) << c.Name;
        f.Play();
        f.Frames(2);
        // Kept for comparing addresses; it must not be dereferenced once the case has freed the
        // picture.
        const TDibObject* before = f.Scene().LoadedDib(0);
        c.Free(f.Scene());
        ASSERT_NE(f.Scene().LoadedDib(0), before) << c.Name << ": the picture the stars showed is gone";
        f.Frames(3);
        // Drawn with what the entry holds now, or without a picture until
        // the star is reborn with one.
        for (const TStar& star : field->Stars()) {
            const TDibObject* shown = field->PictureOf(star);
            EXPECT_TRUE(shown == nullptr || shown == f.Scene().LoadedDib(0)) << c.Name;
        }
        f.ExpectShownAsDrawn();
    }
}

// The bands are read from the order of the stars: the list runs from the smallest to the largest,
// so its first and last stars stand for the far ends of the depth.
TEST_F(StarField, WithPerspectiveEachGroupKeepsToItsDepthBandAlsoWhenTheScalesAreOne)
{
    const struct {
        const char* Name;
        const char16_t* Min;
        const char16_t* Max;
        bool NearEnd;
    } cases[] = {
        {"near end: the larger further down", u"0.1", u"1", true},
        {"far end: the larger further up", u"0.1", u"1", false},
        // Not held by the text reader: a spread of 0 has one band.
        {"one scale", u"0.5", u"0.5", true},
    };
    for (const auto& c : cases) {
        TKindRow f;
        TDGObjStars* field = LoadField(f, QRectF(0, 0, 160, 120), [&](TDGObjStars& s) {
            // Written as text because the script writer would raise 0.1 to 0.25.
            s.SetPropFromText(u"MinScale", QStringView(c.Min));
            s.SetPropFromText(u"MaxScale", QStringView(c.Max));
            Set(s, pnPerspective, 1);
            Set(s, pnNearEnd, c.NearEnd);
        });
        ASSERT_TRUE(field) << c.Name;
        f.Play();
        f.Frames(20);
        const std::vector<TStar>& stars = field->Stars();
        ASSERT_FALSE(stars.empty()) << c.Name;
        for (size_t i = 0; i < stars.size(); ++i) {
            const TStar& s = stars[i];
            // With both scales at 0.5 the spread is 0, and a position divided by it would be
            // infinite or not a number. Such a value would slip through the ordering checks below,
            // so it is caught here.
            ASSERT_TRUE(std::isfinite(s.X) && std::isfinite(s.Y)) << c.Name << " star " << i;
            // Drawn in list order: the larger ones over the smaller.
            if (i > 0) {
                EXPECT_GE(s.FMaxScale, stars[i - 1].FMaxScale) << c.Name << " star " << i;
            }
            EXPECT_EQ(s.Y, s.Y0) << c.Name << " star " << i;
        }
        // A single scale gives no larger or smaller star, so there is no order to compare.
        // Otherwise a greater Y is further down the screen.
        if (field->MaxScale() > field->MinScale()) {
            const float first = stars.front().Y, last = stars.back().Y;
            EXPECT_EQ(last > first, c.NearEnd) << c.Name;
        }
        f.ExpectShownAsDrawn();
    }
}

// Follows each star by its index, which it keeps through a rebirth. The field spans x from 20 to
// 120, and a star that has jumped against its direction must have landed before the side it enters
// from: below 20 forwards, at 120 or beyond backwards.
TEST_F(StarField, StarsTravelAcrossTheFieldAndAreRebornBeforeItsNearEnd)
{
    const struct {
        const char* Name;
        double Speed;
    } cases[] = {{"forwards", 6}, {"backwards", -6}};
    for (const auto& c : cases) {
        TKindRow f;
        TDGObjStars* field =
            LoadField(f, QRectF(20, 10, 100, 80), [&](TDGObjStars& s) { Set(s, pnSpeed, c.Speed); });
        ASSERT_TRUE(field) << c.Name;
        // The stars take the speed at their placement.
        f.Play();
        int reborn = 0;
        std::vector<float> last;
        for (const TStar& s : field->Stars())
            last.push_back(s.X);
        // The largest stars move 3.3 a tick and cover 198 pixels in this time, almost twice the
        // field's width, so rebirths are certain. The smallest, at 0.6, cover 36.
        for (int tick = 0; tick < 60; ++tick) {
            f.Frames(1);
            for (size_t i = 0; i < last.size(); ++i) {
                const float x = field->Stars()[i].X;
                // Between rebirths a star moves one way, so a step the other way marks one.
                const bool back = c.Speed > 0 ? x < last[i] : x > last[i];
                if (back) {
                    ++reborn;
                    // Outside the near end.
                    if (c.Speed > 0)
                        EXPECT_LT(x, 20.0f) << c.Name;
                    else
                        EXPECT_GE(x, 120.0f) << c.Name;
                }
                // Brought up to date each tick; against an older position a rebirth could be
                // counted again or missed.
                last[i] = x;
            }
        }
        EXPECT_GT(reborn, 0) << c.Name;
        f.ExpectShownAsDrawn();
    }
}

// Setting the pausing property lets the stars run out without new ones, and clearing it refills
// the field. The script on msEnd must report once for the whole ending, not once for each tick the
// field stays empty.
TEST_F(StarField, AnEndingFieldEmptiesRunsOnEndOnceAndFillsAgainWhenItGoesOn)
{
    TDGObjStars* field = LoadField(*this, QRectF(0, 0, 60, 40), [this](TDGObjStars& s) {
        // Few stars and a narrow field keep the wait short: at 0.6 a tick, the slowest speed of a
        // default field, 60 pixels take 100 ticks.
        Set(s, pnMaximum, 5);
        On(s, msEnd, ReportEnd);
    });
    ASSERT_TRUE(field);
    Play();
    Frames(2);
    Set(*field, pnPausing, 1);
    // The limit of 400 ticks makes a field that does not empty fail the next check instead of
    // looping without end.
    for (int tick = 0; tick < 400 && !field->Stars().empty(); ++tick)
        Frames(1);
    EXPECT_TRUE(field->Stars().empty());
    // Extra ticks on the empty field, in which a repeated OnEnd would raise the count to 2.
    Frames(5);
    EXPECT_EQ(Reports.count(QStringLiteral("F 0 end")), 1);
    Set(*field, pnPausing, 0);
    // Checked before another tick, so the write itself has to bring the stars back.
    EXPECT_EQ(field->Stars().size(), 5u);
    Frames(3);
    EXPECT_EQ(Reports.count(QStringLiteral("F 0 end")), 1);
}

TEST_F(StarField, TheFieldRoundTripsAndIsDrawnClippedToItsRectangle)
{
    TDGObjStars* field = LoadField(*this, QRectF(10, 10, 140, 100), [](TDGObjStars& s) {
        Set(s, pnMaximum, 60);
        // Dark blue, to show on the scene's white.
        Set(s, pnColor, 0x802010);
        Set(s, pnMinScale, 0.5);
        s.SetPropFromText(u"Turbulent", u"1");
        s.SetPropFromText(u"Angle", u"10");
    });
    ASSERT_TRUE(field);
    EXPECT_EQ(field->Color(), 0x802010u);
    ExpectRecordRoundTrip(*field);
    ExpectCloneKeeps(*field);
    Play();
    Frames(12);
    const QImage& shown = Shown();
    // The point (2, 2) lies outside the field, which starts at (10, 10), so no star may have
    // touched it.
    const QRgb background = shown.pixel(2, 2);
    int starred = 0;
    for (int y = 0; y < shown.height(); ++y) {
        for (int x = 0; x < shown.width(); ++x) {
            // Left and top belong to the field, right and bottom do not: 10 + 140 = 150 and 10 +
            // 100 = 110 are the first column and row outside.
            const bool inside = x >= 10 && x < 150 && y >= 10 && y < 110;
            if (!inside)
                ASSERT_EQ(shown.pixel(x, y), background) << x << "," << y;
            else if (shown.pixel(x, y) != background)
                ++starred;
        }
    }
    // Keeps the clipping check from passing on a field that drew nothing.
    EXPECT_GT(starred, 200);
    ExpectShownAsDrawn();
    shown.save(OutputPath(QStringLiteral("star_field.png")));
}

// Plays the same scene once per drawing mode and compares what is shown with a plain draw after
// every tick, because a wrong area left by one tick may be painted over by the next.
TEST_F(StarField, StarsAndDistortionsShowInBandsAndDamageOnlyWhatAPlainDrawShows)
{
    const struct {
        const char* Name;
        TBanding Banding;
    } modes[] = {{"damage only", TBanding::Never}, {"in bands", TBanding::Always}};
    for (const auto& mode : modes) {
        TKindRow f;
        f.Banding = mode.Banding;
        const int picture = f.AddPicture(SheetImage(3, 12, 12));
        f.Load([&](TDGScene& scene) {
            TDGObjStars& field = f.Place<TDGObjStars>(scene, QStringLiteral("F"));
            field.SetPosition(0, 0);
            field.SetSize(160, 60);
            Set(field, pnColor, 0x802010);
            f.Sprite(scene, QStringLiteral("S"), picture, 100, 70, 3);
            // The two distortions get their pixels in different ways: this one has a picture of
            // its own, the other is linked to the sprite by the name S.
            auto& own = f.Place<TDGObjDistortX>(scene, QStringLiteral("X"), picture);
            own.SetPosition(10, 70);
            own.SetPropFromText(u"DX", u"1");
            own.SetPropFromText(u"Region", u"0,0,60,120");
            auto& linked = f.Place<TDGObjDistortY>(scene, QStringLiteral("Y"));
            linked.SetPosition(60, 80);
            linked.SetPropFromText(u"Link", u"S");
            for (int i = 0; i < 10; ++i) {
                own.SetLineEntry(i, int16_t(i % 4));
                linked.SetLineEntry(i, int16_t(3 - i % 4));
            }
            own.Changed();
            linked.Changed();
        });
        f.Play();
        for (int frame = 0; frame < 12; ++frame) {
            f.Frames(1);
            f.ExpectShownAsDrawn();
        }
        // Confirms that the name was resolved; otherwise the frames could match without the linked
        // distortion taking part.
        EXPECT_TRUE(f.Obj<TDGObjDistortY>(QStringLiteral("Y"))->LinkedObj()) << mode.Name;
    }
}

}  // namespace
}  // namespace kv::test
