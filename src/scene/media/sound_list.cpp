/*
 * Queues sounds and starts them together in reverse order.
 */
#include "scene/media/sound_list.h"

#include "scene/media/sound_entry.h"

#include <utility>

namespace kv {

TSoundItem* TSoundList::GetItem(qsizetype index)
{
    return index >= 0 && index < Count() ? &FItems[size_t(index)] : nullptr;
}

void TSoundList::PlayQueued()
{
    // Taking the queue out first keeps the iterators valid when Play leads to Add.
    const std::vector<TSoundItem> items = std::exchange(FItems, {});
    for (auto it = items.rbegin(); it != items.rend(); ++it)
        if (it->Entry)
            it->Entry->Play(it->Obj.Get(), it->ID, false);
}

}  // namespace kv
