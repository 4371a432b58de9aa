/*
 * Feeds short item lists to the damage tracker and checks the region that comes back. The tracker
 * keeps the last list it was given, so each case starts a fresh one and the order of its Next
 * calls decides the result.
 */
#include "scene/render/frame_damage.h"

#include <gtest/gtest.h>

namespace kv {
namespace {

struct TLook {
    uint64_t key;
    QRect bounds;
    uint64_t stamp = 1;
};

std::vector<TItemLook> Items(std::initializer_list<TLook> looks)
{
    std::vector<TItemLook> items;
    for (const TLook& l : looks) {
        TItemLook item;
        item.Id = TDrawItemId{l.key, 0};
        item.Bounds = l.bounds;
        item.Stamp = l.stamp;
        items.push_back(item);
    }
    return items;
}

// Gaps of ten pixels keep the four apart, so a region shows which items it came from.
const QRect A(0, 0, 10, 10), B(20, 0, 10, 10), C(40, 0, 10, 10), D(60, 0, 10, 10);

struct TCase {
    const char* name;
    std::vector<TItemLook> before, after;
    QRegion damage;
};

// A new order damages only what left the common sequence: from 1, 2, 3 to 1, 3, 2 it is C alone,
// as 1 and 2 keep their order.
const TCase Cases[] = {
    {"nothing changed", Items({{1, A}, {2, B}}), Items({{1, A}, {2, B}}), QRegion()},
    {"one moved", Items({{1, A}, {2, B}}), Items({{1, A}, {2, C}}), QRegion(B) + C},
    {"one changed its look in place", Items({{1, A}, {2, B}}), Items({{1, A}, {2, B, 5}}), QRegion(B)},
    {"one appeared", Items({{1, A}}), Items({{1, A}, {3, C}}), QRegion(C)},
    {"one went", Items({{1, A}, {2, B}}), Items({{1, A}}), QRegion(B)},
    {"two swapped places in the order", Items({{1, A}, {2, B}, {3, C}}), Items({{1, A}, {3, C}, {2, B}}),
     QRegion(C)},
    {"one went to the bottom", Items({{1, A}, {2, B}, {3, C}, {4, D}}), Items({{4, D}, {1, A}, {2, B}, {3, C}}),
     QRegion(D)},
};

TEST(FrameDamage, OldAndNewBoundsOfWhatChanged)
{
    for (const TCase& c : Cases) {
        TFrameDamage damage;
        damage.Next(c.before);
        EXPECT_EQ(damage.Next(c.after), c.damage) << c.name;
    }
}

TEST(FrameDamage, TheFirstFrameIsAllDamage)
{
    TFrameDamage damage;
    EXPECT_EQ(damage.Next(Items({{1, A}, {2, C}})), QRegion(A) + C);
}

TEST(FrameDamage, EachFrameIsComparedWithTheOneJustBefore)
{
    TFrameDamage damage;
    damage.Next(Items({{1, A}}));
    damage.Next(Items({{1, B}}));
    // Compared with the first list this would be A and B; empty shows that the second replaced it.
    EXPECT_EQ(damage.Next(Items({{1, B}})), QRegion());
    EXPECT_EQ(damage.Next(Items({{1, C}})), QRegion(B) + C);
}

}  // namespace
}  // namespace kv
