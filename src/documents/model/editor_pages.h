#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace kv {

// One page of the page view: its first laid-out line and the character it
// begins with.
struct TPageItem {
    uint16_t AtLine = 0;
    int32_t Index = 0;
};

// The pages the page view finds after each layout, in page order.
class TEditorPages {
public:
    int Count() const { return int(List.size()); }
    void Add(const TPageItem& page) { List.push_back(page); }
    // Nothing for an index outside the list.
    void Delete(int index);
    void Clear() { List.clear(); }
    // nullptr outside the list.
    const TPageItem* GetItems(int index) const;

private:
    std::vector<TPageItem> List;
};

}  // namespace kv
