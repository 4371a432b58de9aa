#include "scene/object/dg_obj_base.h"

#include "scene/object/fake_scene.h"
#include "scene/object/macro_list.h"
#include "scene/object/property_names.h"
#include "scene/object/recording_object.h"

#include <gtest/gtest.h>

namespace kv {
namespace {

using test::TFakeScene;
using test::TRecordingObject;

// Solid all over, colliding, at (x, y).
TRecordingObject* Block(TFakeScene& scene, const QString& name, float x, float y, int w, int h, int16_t level)
{
    auto* o = scene.Add<TRecordingObject>(name);
    o->SetStyle(255);
    o->SetSize(w, h);
    o->SetPosition(x, y);
    o->SetLevel(level);
    o->SetCollision(true);
    o->SetValue(pnNegCollide, 0, {}, nullptr);
    return o;
}

TEST(ObjCollision, LevelsAndEdgesOfAMove)
{
    struct Case {
        const char* name;
        int16_t moverLevel, wallLevel;
        float x, y;
        int w, h;
        float dx, dy;
        int moverCode, wallCode;  // -1: no collision
    };
    // The wall stands at (100, 0), 20 × 100.
    const Case cases[] = {
        {"right into the wall", 0, 0, 85, 10, 10, 10, 10, 0, 2, 1},
        {"down and left into it", 0, 0, 125, 10, 10, 10, -10, 5, 9, 6},
        {"levels 2 and 3 never meet", 2, 3, 85, 10, 10, 10, 10, 0, -1, -1},
        {"levels 0 and 3 do", 0, 3, 85, 10, 10, 10, 10, 0, 2, 1},
        {"levels 3 and 0 do", 3, 0, 85, 10, 10, 10, 10, 0, 2, 1},
        {"equal levels do", 3, 3, 85, 10, 10, 10, 10, 0, 2, 1},
        {"a move that stops short", 0, 0, 80, 10, 10, 10, 5, 0, -1, -1},
        {"standing, the wider offset picks left", 0, 0, 95, 2, 20, 10, 0, 0, 1, 4},
        {"standing, the taller offset picks top", 0, 0, 100, -3, 10, 20, 0, 0, 4, 4},
        {"standing past the middle picks right", 0, 0, 90, 2, 20, 10, 0, 0, 2, 4},
    };
    for (const Case& c : cases) {
        TFakeScene scene;
        TRecordingObject* wall = Block(scene, QStringLiteral("Wall"), 100, 0, 20, 100, c.wallLevel);
        TRecordingObject* mover = Block(scene, QStringLiteral("Mover"), c.x, c.y, c.w, c.h, c.moverLevel);
        scene.SetScript(*wall, msCollide, QStringLiteral("Beep"));
        TDGObjBase* other = mover;
        const TCollideEdges edges = mover->Collide(c.dx, c.dy, other);
        if (c.moverCode < 0) {
            EXPECT_FALSE(edges) << c.name;
            EXPECT_EQ(other, nullptr) << c.name;
            EXPECT_TRUE(scene.Runs.empty()) << c.name;
            continue;
        }
        EXPECT_EQ(TDGObjBase::EdgeCode(edges), c.moverCode) << c.name;
        EXPECT_EQ(other, wall) << c.name;
        ASSERT_EQ(scene.Runs.size(), 1u) << c.name << ": the wall reacts too";
        EXPECT_EQ(scene.Runs[0].Value2, c.wallCode) << c.name;
        EXPECT_EQ(scene.Runs[0].EventObject.Get(), mover) << c.name;
    }
}

TEST(ObjCollision, WhatTheSceneSearchSkips)
{
    TFakeScene scene;
    TRecordingObject* hidden = Block(scene, QStringLiteral("Hidden"), 100, 0, 20, 100, 0);
    TRecordingObject* off = Block(scene, QStringLiteral("Off"), 100, 0, 20, 100, 0);
    TRecordingObject* mover = Block(scene, QStringLiteral("Mover"), 85, 10, 10, 10, 0);
    hidden->ChangeVisible(false);
    off->SetCollision(false);
    TDGObjBase* other = nullptr;
    EXPECT_FALSE(mover->Collide(10, 0, other));
    scene.IsDesigning = true;
    other = mover;
    EXPECT_FALSE(mover->Collide(10, 0, other));
    EXPECT_EQ(other, mover) << "untouched while designing";
}

TEST(ObjCollision, AMarkOfAHandledCollisionSkipsOneTest)
{
    class TBouncer : public TRecordingObject {
    public:
        void MarkCollided() { FHasCollided = true; }
    };
    TFakeScene scene;
    Block(scene, QStringLiteral("Wall"), 100, 0, 20, 100, 0);
    auto* mover = scene.Add<TBouncer>(QStringLiteral("Mover"));
    mover->SetStyle(255);
    mover->SetSize(10, 10);
    mover->SetPosition(85, 10);
    mover->MarkCollided();
    TDGObjBase* other = nullptr;
    EXPECT_FALSE(mover->Collide(10, 0, other));
    EXPECT_TRUE(mover->Collide(10, 0, other));
}

TEST(ObjCollision, AMoveCollidesWhereTheObjectNowStandsAndBothReact)
{
    TFakeScene scene;
    TRecordingObject* wall = Block(scene, QStringLiteral("Wall"), 100, 0, 20, 100, 0);
    TRecordingObject* mover = Block(scene, QStringLiteral("Mover"), 80, 10, 10, 10, 0);
    scene.SetScript(*wall, msCollide, QStringLiteral("Beep"));
    scene.SetScript(*mover, msCollide, QStringLiteral("Beep"));
    mover->SetXPos(95);
    ASSERT_EQ(scene.Runs.size(), 2u);
    EXPECT_EQ(scene.Runs[0].Obj.Get(), wall);
    EXPECT_EQ(scene.Runs[0].Value2, 1);
    EXPECT_EQ(scene.Runs[1].Obj.Get(), mover);
    EXPECT_EQ(scene.Runs[1].Value2, 2);
    EXPECT_EQ(scene.Runs[1].EventObject.Get(), wall);
}

TEST(ObjCollision, WithNegCollideOnlyTheCollideObjectCounts)
{
    TFakeScene scene;
    TRecordingObject* wall = Block(scene, QStringLiteral("Wall"), 100, 0, 20, 100, 0);
    Block(scene, QStringLiteral("Post"), 60, 0, 5, 100, 0);
    TRecordingObject* mover = Block(scene, QStringLiteral("Mover"), 0, 10, 10, 10, 0);
    mover->SetValue(pnNegCollide, 1, {}, nullptr);
    scene.SetScript(*mover, msCollide, QStringLiteral("Beep"));
    for (float x = 5; x <= 150; x += 5)
        mover->SetXPos(x);
    EXPECT_TRUE(scene.Runs.empty()) << "no collide object: nothing collides";
    mover->SetPosition(0, 10);
    mover->SetValue(pnCollidedObj, 0, QStringLiteral("Wall"), nullptr);
    for (float x = 5; x <= 150; x += 5)
        mover->SetXPos(x);
    ASSERT_FALSE(scene.Runs.empty());
    for (const TMacroRun& run : scene.Runs)
        EXPECT_EQ(run.EventObject.Get(), wall);
}

TEST(ObjCollision, ThePixelTestWhereBothStand)
{
    TFakeScene scene;
    auto* ring = scene.Add<TRecordingObject>(QStringLiteral("Ring"));
    auto picture = test::Picture(10, 10, {{9, 9}});
    ring->SetID(0);
    ring->ChangeDibObject(picture.get());
    ring->UpdateLocalRect();
    TRecordingObject* dot = Block(scene, QStringLiteral("Dot"), 5, 5, 3, 3, 0);
    EXPECT_FALSE(ring->IsCollidedWith(dot)) << "the rectangles meet, no pixel does";
    dot->SetPosition(8, 8);
    EXPECT_TRUE(ring->IsCollidedWith(dot));
    EXPECT_FALSE(ring->IsCollidedWith(nullptr));
}

TEST(ObjCollision, AContainerTakesADraggedObjectThatCoversHalfOfIt)
{
    TFakeScene scene;
    TRecordingObject* box = Block(scene, QStringLiteral("Box"), 100, 100, 50, 50, 0);
    TRecordingObject* piece = Block(scene, QStringLiteral("Piece"), 0, 0, 20, 20, 0);
    struct Case { const char* name; float x, y; bool container, visible, taken; };
    const Case cases[] = {
        {"inside", 110, 110, true, true, true},
        {"half its width over the edge", 140, 110, true, true, true},
        {"less than half both ways", 141, 141, true, true, false},
        {"apart", 200, 200, true, true, false},
        {"not a container", 110, 110, false, true, false},
        {"hidden", 110, 110, true, false, false},
    };
    for (const Case& c : cases) {
        box->SetContainer(c.container);
        box->ChangeVisible(c.visible);
        piece->SetPosition(c.x, c.y);
        EXPECT_EQ(box->IntersectWith(piece, piece->ObjRect()), c.taken ? box : nullptr) << c.name;
    }
}

}  // namespace
}  // namespace kv
