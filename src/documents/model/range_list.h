#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace kv {

// An owning list of items over ranges of characters (links, marks), in the
// order they were made. Their stored forms count them in 16 bits.
template <class TItem> class TRangeList {
public:
    static constexpr int MaxItems = 0xFFFF;

    int Count() const { return int(List.size()); }
    void Clear() { List.clear(); }
    // nullptr outside the list.
    TItem* GetItems(int index) const
    {
        return index >= 0 && index < Count() ? List[size_t(index)].get() : nullptr;
    }
    // Frees every item with an end inside start .. end (both inclusive); an
    // item that encloses the range stays.
    void RemoveAt(int64_t start, int64_t end)
    {
        std::erase_if(List, [&](const auto& item) { return item->IntersectAt(start, end); });
    }
    // An edit of the text: delta characters inserted at index, or -delta
    // removed there. An item the edit took out whole is freed.
    void UpdateAt(int64_t index, int64_t delta)
    {
        std::erase_if(List, [&](const auto& item) { return !item->UpdateAt(index, delta); });
    }

protected:
    // The first item that holds the character, or nullptr.
    TItem* ItemAt(int64_t index) const
    {
        for (const auto& item : List)
            if (item->InItem(index))
                return item.get();
        return nullptr;
    }
    // Nothing once the list is full.
    void Append(std::unique_ptr<TItem> item)
    {
        if (Count() < MaxItems)
            List.push_back(std::move(item));
    }

    std::vector<std::unique_ptr<TItem>> List;
};

}  // namespace kv
