/*
 * Keeps a numbered table of pointers to script members that belong to someone else; lookups go
 * through At, which turns the 1-based number into a vector index.
 */
#include "scene/object/custom_script_slots.h"

#include "scene/object/macro_list.h"

namespace kv {

void TCustomScriptSlots::Add(const char16_t* name, const char16_t* prototype, std::unique_ptr<TMacroList>& member)
{
    // Stores addresses only: the texts and the member must outlive this list.
    FSlots.push_back({name, prototype, &member});
}

const TCustomScriptSlots::TSlot* TCustomScriptSlots::At(int index) const
{
    return index >= 1 && index <= Count() ? &FSlots[size_t(index - 1)] : nullptr;
}

std::unique_ptr<TMacroList>* TCustomScriptSlots::Member(int index) const
{
    const TSlot* slot = At(index);
    return slot ? slot->Member : nullptr;
}

QString TCustomScriptSlots::Name(int index) const
{
    const TSlot* slot = At(index);
    return slot ? QString::fromUtf16(slot->Name) : QString();
}

QString TCustomScriptSlots::Prototype(int index) const
{
    const TSlot* slot = At(index);
    return slot ? QString::fromUtf16(slot->Prototype) : QString();
}

void TCustomScriptSlots::Clear() const
{
    // Empties the members but keeps the slots, so numbering stays valid.
    for (const TSlot& slot : FSlots)
        slot.Member->reset();
}

}  // namespace kv
