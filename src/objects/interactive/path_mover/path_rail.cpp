/*
 * Indexes a path's points by rounded x or y and looks them up by binary search. Find relies on the
 * order Build leaves, and since Build copies the coordinates, later path edits show only after
 * another Build.
 */
#include "objects/interactive/path_mover/path_rail.h"

#include "platform/rounding.h"
#include "scene/path/path_item_list.h"

#include <algorithm>

namespace kv {

void TPathRail::Build(const TPathItemList& path, TAxis axis)
{
    FKeys.clear();
    FKeys.reserve(size_t(path.Count()));
    for (int32_t i = 0; i < path.Count(); ++i) {
        const TPathItem& point = *path.GetItem(i);
        FKeys.emplace_back(RoundHalfEven(axis == rX ? point.X : point.Y), i);
    }
    std::stable_sort(FKeys.begin(), FKeys.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
}

int32_t TPathRail::Find(int32_t at) const
{
    // With keys 10, 20, 20, 30, a search for 20 gives the first 20, 25 gives the second, and 5
    // gives -1.
    const auto first =
        std::lower_bound(FKeys.begin(), FKeys.end(), at, [](const auto& key, int32_t v) { return key.first < v; });
    if (first != FKeys.end() && first->first == at)
        return first->second;
    return first == FKeys.begin() ? -1 : std::prev(first)->second;
}

}  // namespace kv
