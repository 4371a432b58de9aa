/*
 * Stores an item's selection, then reports it, but only when it changed.
 */
#include "exercises/models/list/yol_list_item.h"

namespace kv {

void TYolListItem::SetSelected(bool value)
{
    if (value == FSelected)
        return;
    FSelected = value;
    if (OnSelectedChanged)
        OnSelectedChanged(*this);
}

}  // namespace kv
