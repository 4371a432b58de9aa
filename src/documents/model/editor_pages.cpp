/*
 * Keeps pages by value behind checked indexes, so a pointer from GetItems must not be held across
 * a change to the list.
 */
#include "documents/model/editor_pages.h"

namespace kv {

void TEditorPages::Delete(int index)
{
    if (index >= 0 && index < Count())
        List.erase(List.begin() + index);
}

const TPageItem* TEditorPages::GetItems(int index) const
{
    return index >= 0 && index < Count() ? &List[size_t(index)] : nullptr;
}

}  // namespace kv
