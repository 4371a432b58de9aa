#include "scene/object/object_ref.h"

namespace kv {
namespace {

// One pool for the program: scripts of both scenes carry objects by number.
TObjectNumberPool& ObjectNumbers()
{
    static TObjectNumberPool pool;
    return pool;
}

}  // namespace

uint32_t TObjectNumberPool::Take()
{
    for (uint32_t tries = 1; tries < FLimit; ++tries) {
        const uint32_t number = FNext;
        FNext = FNext + 1 < FLimit ? FNext + 1 : 1;
        if (FInUse.insert(number).second)
            return number;
    }
    return 0;
}

TRefTarget::TRefTarget() : FLife(std::make_shared<TObjectLife>())
{
    FLife->Number = ObjectNumbers().Take();
    FConstLife = FLife;
}

TRefTarget::~TRefTarget()
{
    FLife->Alive = false;
    ObjectNumbers().Give(FLife->Number);
}

}  // namespace kv
