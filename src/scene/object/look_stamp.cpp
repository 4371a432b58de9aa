/*
 * Folds a picture's address, pixel key, sizes, frames and insets into the running stamp, in a
 * fixed order because each mix depends on the value before it.
 */
#include "scene/object/look_stamp.h"

#include "graphics/image/dib_object.h"

namespace kv {

bool TLookStamp::Mix(const TDibObject* picture)
{
    Mix(uint64_t(reinterpret_cast<uintptr_t>(picture)));
    // Null has already been mixed in as 0, so it counts as stamped.
    if (!picture)
        return true;
    if (picture->UsingLargeImage())
        return false;
    Mix(uint64_t(picture->Image().cacheKey()));
    Mix(picture->Width());
    Mix(picture->Height());
    Mix(uint64_t(reinterpret_cast<uintptr_t>(picture->Frames())));
    Mix(picture->FrameCount());
    Mix(picture->FrameWidth());
    Mix(picture->FrameHeight());
    const QMargins insets = picture->CapInsets();
    for (const int v : {insets.left(), insets.top(), insets.right(), insets.bottom()})
        Mix(v);
    return true;
}

}  // namespace kv
