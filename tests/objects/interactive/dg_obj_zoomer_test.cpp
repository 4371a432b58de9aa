/*
 * Checks a zoomer object that passes its factor and its own position to the scene as zoom and zoom
 * centre. Activation sends both, and while the zoomer is active, writes to its factor or position
 * reach the scene at once. While it is inactive they are only stored until the next activation.
 * Some tests play a loaded scene and look at its zoom, while others use a small recording scene to
 * see what was sent.
 */
#include "objects/interactive/zoomer/dg_obj_zoomer.h"

#include "objects/interactive/mover_scene.h"
#include "objects/support/picture_scene.h"
#include "objects/support/property_access.h"
#include "scene/object/property_names.h"
#include "scene/scene/dg_scene.h"

#include <gtest/gtest.h>
#include <optional>

namespace kv::test {
namespace {

using ZoomerPlay = TMoverScene;

TDGObjZoomer* LoadZoomer(TMoverScene& f, const char* zoom)
{
    f.View = {200, 100};
    f.Load([&](TDGScene& scene) {
        TDGObjZoomer& z = f.Place<TDGObjZoomer>(scene, QStringLiteral("Z"));
        z.SetPosition(40, 30);
        // The factor goes in as property text, a path that keeps values below 1, unlike the
        // property writer.
        TMoverScene::Line(z, "Zoom", zoom);
    });
    return f.Obj<TDGObjZoomer>(QStringLiteral("Z"));
}

TEST_F(ZoomerPlay, AnActiveZoomerMagnifiesItsSceneAboutItselfAndFollowsItsMoves)
{
    TDGObjZoomer* z = LoadZoomer(*this, "2.5");
    ASSERT_TRUE(z);
    Play();
    Frames(1);
    // Read inactive: the scene keeps its zoom.
    EXPECT_FALSE(z->Active());
    EXPECT_EQ(Scene().Zoom, 1);
    Set(*z, pnActive, 1);
    EXPECT_EQ(Scene().Zoom, 2.5f);
    EXPECT_EQ(Scene().ZoomCenter, (TPointF{40, 30}));
    Set(*z, pnXPos, 70);
    Set(*z, pnYPos, 20);
    // Each coordinate is written separately, and the scene's centre has followed both by now.
    EXPECT_EQ(Scene().ZoomCenter, (TPointF{70, 20}));
    Frames(1);
    ExpectShownAsDrawn();
    Set(*z, pnZoom, 3);
    EXPECT_EQ(Scene().Zoom, 3);
    Set(*z, pnZoom, 0.5);
    // The writer raises 0.5 to 1 in the zoomer itself, so both the object and the scene read 1.
    EXPECT_EQ(Number(*z, pnZoom), 1);
    EXPECT_EQ(Scene().Zoom, 1);
    Set(*z, pnActive, 0);
    EXPECT_EQ(Scene().Zoom, 1);
    // Inactive, a new factor is only stored; activation applies it.
    Set(*z, pnZoom, 4);
    EXPECT_EQ(Scene().Zoom, 1);
    Set(*z, pnXPos, 10);
    // The move to x 10 was made while inactive, so the scene still holds the old centre until the
    // activation below sends (10, 20).
    EXPECT_EQ(Scene().ZoomCenter, (TPointF{70, 20}));
    Set(*z, pnActive, 1);
    EXPECT_EQ(Scene().Zoom, 4);
    EXPECT_EQ(Scene().ZoomCenter, (TPointF{10, 20}));
}

TEST_F(ZoomerPlay, AStoredFactorBelowOneIsKeptAndTheSceneRaisesIt)
{
    TDGObjZoomer* z = LoadZoomer(*this, "0.50");
    ASSERT_TRUE(z);
    EXPECT_EQ(z->Zoom(), 0.5f);
    Play();
    Set(*z, pnActive, 1);
    // The limit of 1 is applied on the scene's side here; the zoomer goes on holding its 0.5.
    EXPECT_EQ(Scene().Zoom, 1);
    EXPECT_EQ(z->Zoom(), 0.5f);
}

// A designed scene that notes the zoom and centre it is given.
struct TZoomScene : TPictureScene {
    void SetZoom(float zoom) override { Zoom = zoom; }
    void SetZoomCenter(TPointF center) override { Center = center; }
    // Empty until the setter is called, which lets a test tell "nothing sent" from a value that
    // was sent.
    std::optional<float> Zoom;
    std::optional<TPointF> Center;
};

TEST(ZoomerObject, InADesignedSceneTheCentreIsUnderTheScrollOffset)
{
    TZoomScene scene;
    scene.IsDesigning = true;
    scene.Scroll = {15, 5};
    auto* z = scene.Add<TDGObjZoomer>(QStringLiteral("Z"));
    z->SetPosition(40, 30);
    EXPECT_FALSE(scene.Center);
    z->ChangeActive(true);
    // The scroll offset is taken off the zoomer's place: 40 - 15 = 25 and 30 - 5 = 25.
    EXPECT_EQ(scene.Center, (TPointF{25, 25}));
    EXPECT_EQ(scene.Zoom, 1.0f);
}

TEST(ZoomerObject, ItsFactorIsItsOnlySettingAndAReadOrACloneIsInactive)
{
    TDGObjZoomer z;
    EXPECT_EQ(z.Style(), 60);
    EXPECT_EQ(z.ID(), -1);
    EXPECT_FALSE(z.Active());
    EXPECT_EQ(z.Zoom(), 1);
    ExpectPropertyNames({{pnZoom, u"Zoom"}});
    ExpectOffersLast(z, {pnZoom});
    ExpectTextReads<TDGObjZoomer>({
        {"two decimals", "Zoom", "1.75", pnZoom, 1.75},
        {"unreadable text gives 1", "Zoom", "big", pnZoom, 1},
    });
    TZoomScene scene;
    // The parent must be set before activation, or this scene would have no zoom of 2 for the last
    // check to compare.
    z.ChangeParent(&scene);
    Set(z, pnZoom, 2);
    z.ChangeActive(true);
    TDGObjZoomer clone(BlankObject);
    clone.CopyFrom(z);
    EXPECT_FALSE(clone.Active());
    EXPECT_EQ(clone.Zoom(), 2);
    // The record is made while the zoomer is active, so the inactive state below shows that
    // reading does not bring activity back.
    std::unique_ptr<TDGObjZoomer> back = ReadRecordOf<TDGObjZoomer>(scene, RecordOf(z), nullptr);
    ASSERT_TRUE(back);
    EXPECT_FALSE(back->Active());
    EXPECT_EQ(back->Zoom(), 2);
    // Reading leaves the scene's zoom alone.
    EXPECT_EQ(scene.Zoom, 2.0f);
}

}  // namespace
}  // namespace kv::test
