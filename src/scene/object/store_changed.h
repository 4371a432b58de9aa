#pragma once

namespace kv {

// A setter's store: the new value kept, true when it differed from the one
// before, so that the setter draws or lays out again only after a change.
template <typename T> bool StoreChanged(T& field, T value)
{
    if (field == value)
        return false;
    field = value;
    return true;
}

}  // namespace kv
