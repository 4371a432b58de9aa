#include "scene/render/frame_damage.h"

#include <algorithm>

namespace kv {

namespace {

// Which entries of a sequence form one longest strictly rising run (patience
// sorting): the items kept in their order; every other one moved.
std::vector<bool> LongestRise(const std::vector<int>& values)
{
    std::vector<int> tails;  // index of the last entry of the best run of each length
    std::vector<int> before(values.size(), -1);
    for (int i = 0; i < int(values.size()); ++i) {
        const auto at = std::lower_bound(tails.begin(), tails.end(), values[i],
                                         [&](int index, int value) { return values[index] < value; });
        if (at != tails.begin())
            before[i] = *(at - 1);
        if (at == tails.end())
            tails.push_back(i);
        else
            *at = i;
    }
    std::vector<bool> kept(values.size(), false);
    for (int i = tails.empty() ? -1 : tails.back(); i >= 0; i = before[i])
        kept[i] = true;
    return kept;
}

}  // namespace

QRegion TFrameDamage::Next(const std::vector<TItemLook>& items)
{
    QRegion damage;
    std::vector<bool> seen(FItems.size(), false);
    std::vector<int> oldPlaces, newPlaces;  // unchanged items, in the new order
    for (int i = 0; i < int(items.size()); ++i) {
        const TItemLook& now = items[i];
        const auto it = FIndex.constFind(now.Id);
        if (it == FIndex.cend()) {
            damage += now.Bounds;
            continue;
        }
        const TItemLook& was = FItems[*it];
        seen[*it] = true;
        if (was.Stamp != now.Stamp || was.Bounds != now.Bounds) {
            damage += was.Bounds;
            damage += now.Bounds;
        } else {
            oldPlaces.push_back(*it);
            newPlaces.push_back(i);
        }
    }
    for (int i = 0; i < int(FItems.size()); ++i)
        if (!seen[i])
            damage += FItems[i].Bounds;
    const std::vector<bool> kept = LongestRise(oldPlaces);
    for (int k = 0; k < int(kept.size()); ++k)
        if (!kept[k])
            damage += items[newPlaces[k]].Bounds;

    FItems = items;
    FIndex.clear();
    for (int i = 0; i < int(FItems.size()); ++i)
        FIndex.insert(FItems[i].Id, i);
    return damage;
}

}  // namespace kv
