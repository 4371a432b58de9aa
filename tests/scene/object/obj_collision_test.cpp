/*
 * Tests when objects collide, which edges they report and how few pixels the exact test looks at.
 * Collide takes a planned move, searches the scene, returns the mover's edges, puts the object it
 * hit into its last argument and runs that object's script. IsCollidedWith compares two given
 * objects pixel by pixel where they stand. Changing a position also looks for collisions, and then
 * the scripts of both sides run. Results are read from the edges and from the runs the fake scene
 * collects.
 */
#include "scene/object/dg_obj_base.h"

#include "scene/object/dg_obj_group.h"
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
    // Edge codes add up: 1 left, 2 right, 4 top, 8 bottom. Moving down and left gives the mover 1
    // + 8 = 9 and the wall the opposite sides, 2 + 4 = 6. A standing mover has no direction to go
    // by, so its side comes from the offsets, while the wall reports 4 in each of those cases.
    struct Case {
        const char* name;
        // Two levels meet when they are equal or when either of them is 0.
        int16_t moverLevel, wallLevel;
        float x, y;
        int w, h;
        // The move is added to the place before the test. A mover 10 wide at 85 ends at 95, and 10
        // more takes it to 105, past the wall's 100. From 80 a move of 5 ends at 95 and misses.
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
        // Starts as a real object, so that null after a miss is known to be written by Collide and
        // not left over.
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
        // Only the wall has a script here, so one run is all that can be recorded.
        ASSERT_EQ(scene.Runs.size(), 1u) << c.name << ": the wall reacts too";
        // The script sees its own object's edges as the second event value, and the mover as the
        // event object.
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
    // Both objects stand where the move would end, so finding either of them would report edges.
    // One call covers the two reasons for being skipped.
    EXPECT_FALSE(mover->Collide(10, 0, other));
    scene.IsDesigning = true;
    // Set to an object again, since a search that finds nothing would clear it. That tells a call
    // that returned early from one that searched.
    other = mover;
    EXPECT_FALSE(mover->Collide(10, 0, other));
    EXPECT_EQ(other, mover) << "untouched while designing";
}

TEST(ObjCollision, AMarkOfAHandledCollisionSkipsOneTest)
{
    class TBouncer : public TRecordingObject {
    public:
        // Sets the mark from a derived class, which can reach it where the test cannot.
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
    // The first call uses up the mark and reports nothing. The same move asked again reaches the
    // wall.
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
    // The new place itself is tested: 95 plus the width of 10 reaches 105, inside the wall that
    // starts at 100. The wall's script runs before the mover's. The wall reports its left edge, 1,
    // and the mover its right edge, 2.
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
    // Stands in the way before the wall does, so it would be hit first if other objects counted.
    Block(scene, QStringLiteral("Post"), 60, 0, 5, 100, 0);
    TRecordingObject* mover = Block(scene, QStringLiteral("Mover"), 0, 10, 10, 10, 0);
    mover->SetValue(pnNegCollide, 1, {}, nullptr);
    scene.SetScript(*mover, msCollide, QStringLiteral("Beep"));
    // The step of 5 is smaller than the mover's width of 10, so nothing is jumped over. The mover
    // overlaps the post at 55 and 60, and the wall from 95 on.
    for (float x = 5; x <= 150; x += 5)
        mover->SetXPos(x);
    EXPECT_TRUE(scene.Runs.empty()) << "no collide object: nothing collides";
    // Put back while no collide object is set, so the way back cannot add a run.
    mover->SetPosition(0, 10);
    mover->SetValue(pnCollidedObj, 0, QStringLiteral("Wall"), nullptr);
    for (float x = 5; x <= 150; x += 5)
        mover->SetXPos(x);
    // Has to come first: the loop below would pass on an empty list without checking anything.
    ASSERT_FALSE(scene.Runs.empty());
    for (const TRawMacroRun& run : scene.Runs)
        EXPECT_EQ(run.EventObject.Get(), wall);
}

TEST(ObjCollision, ThePixelTestWhereBothStand)
{
    TFakeScene scene;
    auto* ring = scene.Add<TRecordingObject>(QStringLiteral("Ring"));
    // One opaque pixel in the far corner. The picture stays owned by the test, and the object gets
    // only a pointer to it.
    auto picture = test::Picture(10, 10, {{9, 9}});
    ring->SetID(0);
    ring->ChangeDibObject(picture.get());
    ring->UpdateLocalRect();
    TRecordingObject* dot = Block(scene, QStringLiteral("Dot"), 5, 5, 3, 3, 0);
    EXPECT_FALSE(ring->IsCollidedWith(dot)) << "the rectangles meet, no pixel does";
    // From (5, 5) the dot covers 5 to 7 both ways and misses the pixel at 9. From (8, 8) it covers
    // 8 to 10 and meets it.
    dot->SetPosition(8, 8);
    EXPECT_TRUE(ring->IsCollidedWith(dot));
    EXPECT_FALSE(ring->IsCollidedWith(nullptr));
}

// Counts the pixels the scans ask it about.
class TAskedObject : public TRecordingObject {
public:
    // Counts, then answers as the base does, so counting does not alter the result. Questions that
    // a group passes on are counted by the member that receives them.
    bool IsSolidAt(float x, float y) override
    {
        ++Asked;
        return TRecordingObject::IsSolidAt(x, y);
    }
    int Asked = 0;
};

// Sizes come from records, and two large objects overlap in millions of
// pixels. The scan asks only where both may be solid and stops at the first
// pixel solid in both, so each answer below takes a few dozen questions.
TEST(ObjCollision, ThePixelScanAsksOnlyWhereBothMayBeSolid)
{
    struct Side {
        uint8_t kind;                // 255: solid without a picture
        int picture;                 // the side of a square picture, 0 for none
        std::vector<QPoint> opaque;  // its opaque pixels
        bool mirrored;
        TRectF place;
    };
    struct Case {
        const char* name;
        Side a, b;
        bool collided;
        // The bound for one scan, both objects' questions together. The check doubles it because
        // each case is scanned from both sides.
        int mostAsked;
    };
    // Two huge objects share up to 400 million points, while a 3 × 3 picture leaves at most nine
    // where both may be solid. The small bounds hold only if the scan is narrowed to those first.
    const TRectF huge{0, 0, 20000, 20000}, large{0, 0, 2000, 2000};
    const Case cases[] = {
        {"two objects without pictures",
         {1, 0, {}, false, large},
         {1, 0, {}, false, {100, 100, 2100, 2100}},
         false,
         0},
        {"an external object and one without a picture",
         {255, 0, {}, false, large},
         {1, 0, {}, false, large},
         false,
         0},
        {"two external objects meet at the first pixel",
         {255, 0, {}, false, huge},
         {255, 0, {}, false, {5, 5, 9, 9}},
         true,
         2},
        {"a picture far smaller than its object",
         {255, 0, {}, false, huge},
         {1, 3, {{2, 2}}, false, {1000, 1000, 21000, 21000}},
         true,
         60},
        {"a transparent picture",
         {255, 0, {}, false, large},
         {1, 3, {}, false, {100, 100, 2100, 2100}},
         false,
         60},
        {"a mirrored picture lies at the far edge",
         {255, 0, {}, false, {19990, 0, 20010, 3}},
         {1, 3, {{0, 0}}, true, {0, 0, 20000, 3}},
         true,
         60},
        {"nothing is solid at a mirrored picture's near edge",
         {255, 0, {}, false, {0, 0, 20, 3}},
         {1, 3, {{0, 0}}, true, {0, 0, 20000, 3}},
         false,
         0},
    };
    for (const Case& c : cases) {
        TFakeScene scene;
        // Keeps the pictures alive for the whole case, as the objects hold plain pointers. When
        // the vector grows it moves the owners, not the pictures.
        std::vector<std::unique_ptr<TDibObject>> pictures;
        auto make = [&](const Side& side, const QString& name) {
            auto* o = scene.Add<TAskedObject>(name);
            o->SetStyle(side.kind);
            if (side.picture > 0) {
                pictures.push_back(test::Picture(side.picture, side.picture, side.opaque));
                o->SetID(0);
                o->ChangeDibObject(pictures.back().get());
            }
            // In an object 20000 wide, a mirrored 3-pixel picture fills 19997 to 19999, and its
            // pixel (0, 0) lies at 19999. A block from 19990 on meets it, while one that ends at
            // 20 does not come near the picture, so nothing is asked.
            o->ChangeFlipX(side.mirrored ? -1 : 1);
            o->SetPosition(side.place.Left, side.place.Top);
            o->SetSize(int(side.place.Width()), int(side.place.Height()));
            o->UpdateLocalRect();
            return o;
        };
        TAskedObject* a = make(c.a, QStringLiteral("A"));
        TAskedObject* b = make(c.b, QStringLiteral("B"));
        // Asked both ways, as the answer must not depend on which object does the asking.
        EXPECT_EQ(a->IsCollidedWith(b), c.collided) << c.name;
        EXPECT_EQ(b->IsCollidedWith(a), c.collided) << c.name;
        EXPECT_LE(a->Asked + b->Asked, 2 * c.mostAsked) << c.name;
    }
}

// The member stands at the group's place with a 3 × 3 picture in a large
// object; the block overlaps the whole group.
TEST(ObjCollision, AGroupAnswersThroughItsShownMembers)
{
    for (const bool shown : {true, false}) {
        TFakeScene scene;
        auto* group = scene.Add<TDGObjGroup>(QStringLiteral("Box"));
        const auto picture =
            test::Picture(3, 3, {{0, 0}, {1, 0}, {2, 0}, {0, 1}, {1, 1}, {2, 1}, {0, 2}, {1, 2}, {2, 2}});
        auto member = std::make_unique<TAskedObject>();
        // Taken before the member is handed to the group, since its count is read afterwards.
        TAskedObject* inside = member.get();
        member->ChangeParent(&scene);
        member->SetStyle(1);
        member->SetID(0);
        member->ChangeDibObject(picture.get());
        member->SetSize(2000, 2000);
        member->ChangeVisible(shown);
        group->AddObject(std::move(member));
        group->UpdateLocalRect();
        auto* block = scene.Add<TAskedObject>(QStringLiteral("Block"));
        block->SetStyle(255);
        block->SetSize(2000, 2000);
        // The first point shared with the picture is then (1, 1), solid on both sides. One
        // question to each object settles it, which is the bound of 2 below.
        block->SetPosition(1, 1);
        block->UpdateLocalRect();
        EXPECT_EQ(block->IsCollidedWith(group), shown);
        EXPECT_LE(inside->Asked + block->Asked, 2) << shown;
    }
}

// Two solid 10 × 10 members 30 pixels apart in a group moved to (100, 50):
// each answers for the points where it stands, not at the group's corner.
TEST(ObjCollision, AGroupAwayFromTheOriginAsksEachMemberWhereItStands)
{
    TFakeScene scene;
    auto* group = scene.Add<TDGObjGroup>(QStringLiteral("Box"));
    std::vector<QPoint> solid;
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x)
            solid.emplace_back(x, y);
    const auto picture = test::Picture(10, 10, solid);
    // Members 10 wide at 0 and 40 make a group 50 wide, with a gap from 10 to 40.
    for (const float x : {0.0f, 40.0f}) {
        auto member = std::make_unique<TRecordingObject>();
        member->ChangeParent(&scene);
        member->SetStyle(1);
        member->SetID(0);
        member->ChangeDibObject(picture.get());
        member->SetPosition(x, 0);
        member->SetSize(10, 10);
        group->AddObject(std::move(member));
    }
    group->BeforePlay();
    group->SetPosition(100, 50);
    group->UpdateLocalRect();
    // Points and area are counted from the group's own corner, so they stay the same after the
    // move to (100, 50). 45 falls in the second member, and 25 in the gap.
    EXPECT_EQ(group->SolidArea(), (TRectF{0, 0, 50, 10}));
    EXPECT_TRUE(group->IsSolidAt(5, 5));
    EXPECT_TRUE(group->IsSolidAt(45, 5));
    EXPECT_FALSE(group->IsSolidAt(25, 5)) << "between the members";

    struct Case {
        const char* name;
        float x;
        bool collided;
    };
    // Less the group's 100, the first block covers 43 to 47, within the second member's 40 to 50.
    // The second covers 23 to 27, in the gap. Both lie 3 below the group's top, where the members
    // are solid, so only x decides.
    const Case cases[] = {{"over the second member", 143, true}, {"in the gap", 123, false}};
    for (const Case& c : cases) {
        TRecordingObject* block = Block(scene, QStringLiteral("Block"), c.x, 53, 4, 4, 0);
        block->UpdateLocalRect();
        EXPECT_EQ(block->IsCollidedWith(group), c.collided) << c.name;
    }
}

TEST(ObjCollision, AContainerTakesADraggedObjectThatCoversHalfOfIt)
{
    TFakeScene scene;
    TRecordingObject* box = Block(scene, QStringLiteral("Box"), 100, 100, 50, 50, 0);
    TRecordingObject* piece = Block(scene, QStringLiteral("Piece"), 0, 0, 20, 20, 0);
    // The box spans 100 to 150 and the piece is 20 wide and high. At (140, 110) 10 of its 20
    // pixels across lie inside, along with its whole height, and it is taken. At (141, 141) only 9
    // lie inside each way, and it is not.
    struct Case {
        const char* name;
        float x, y;
        bool container, visible, taken;
    };
    const Case cases[] = {
        {"inside", 110, 110, true, true, true},
        {"half its width over the edge", 140, 110, true, true, true},
        {"less than half both ways", 141, 141, true, true, false},
        {"apart", 200, 200, true, true, false},
        {"not a container", 110, 110, false, true, false},
        {"hidden", 110, 110, true, false, false},
    };
    for (const Case& c : cases) {
        // The box and the piece are shared by the cases, so both flags and the place are set again
        // each time.
        box->SetContainer(c.container);
        box->ChangeVisible(c.visible);
        piece->SetPosition(c.x, c.y);
        // The answer is the container that takes the piece, or null. The rectangle is fetched
        // after the move above, so it belongs to the new place.
        EXPECT_EQ(box->IntersectWith(piece, piece->ObjRect()), c.taken ? box : nullptr) << c.name;
    }
}

}  // namespace
}  // namespace kv
