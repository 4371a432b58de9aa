/*
 * Keeps a table of 256 slots indexed directly by the kind byte, so no code can fall outside it; a
 * non-null creator marks a taken slot.
 */
#include "scene/scene/object_registry.h"

namespace kv {

bool TObjectRegistry::Add(uint8_t code, TCreateBlankObject create, bool takesPicture, bool tablePicture)
{
    if (!create || FKinds[code].CreateBlank)
        return false;
    FKinds[code] = {create, takesPicture, tablePicture};
    return true;
}

const TObjectKind* TObjectRegistry::Find(uint8_t code) const
{
    return FKinds[code].CreateBlank ? &FKinds[code] : nullptr;
}

}  // namespace kv
