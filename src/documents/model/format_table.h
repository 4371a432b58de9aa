#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

namespace kv {

// The entries of a font or paragraph table. The text names an entry by its
// index, its id, in a byte, so a table holds at most MaxEntries.
template <class TItem, int MaxEntries> class TFormatTable {
public:
    int Count() const { return int(List.size()); }
    void Clear() { List.clear(); }
    // False, and nothing added, once every id has its entry.
    bool Add(std::unique_ptr<TItem> item)
    {
        if (Full())
            return false;
        List.push_back(std::move(item));
        return true;
    }
    // The entry; entry 0 for an index outside the table, so that the text
    // always finds one; nullptr only for an empty table.
    TItem* GetFormatItem(int index) const
    {
        if (List.empty())
            return nullptr;
        return List[index >= 0 && index < Count() ? size_t(index) : 0].get();
    }

protected:
    bool Full() const { return Count() >= MaxEntries; }

    // Merges each entry, from the last, into the first other one that same
    // finds equal (renumber moves the text over, remove drops an entry and
    // moves the ids above it down), then removes, from the last, the entries
    // the text does not use. One entry always stays.
    void MergeSameEntries(const std::function<bool(const TItem& a, const TItem& b)>& same,
                          const std::function<void(int from, int to)>& renumber,
                          const std::function<bool(int id)>& used, const std::function<void(int id)>& remove)
    {
        if (Count() <= 1)
            return;
        for (int i = Count() - 1; i >= 0; --i) {
            for (int j = 0; j < Count(); ++j) {
                if (j != i && same(*List[size_t(j)], *List[size_t(i)])) {
                    renumber(i, j);
                    remove(i);
                    break;
                }
            }
        }
        for (int id = Count() - 1; id >= 0 && Count() > 1; --id)
            if (!used(id))
                remove(id);
    }

    std::vector<std::unique_ptr<TItem>> List;
};

}  // namespace kv
