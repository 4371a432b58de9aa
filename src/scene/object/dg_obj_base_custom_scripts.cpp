// TDGObjBase: the kind's own scripts, through the list its CustomScripts gives.

#include "scene/object/dg_obj_base.h"

#include "scene/object/custom_script_slots.h"
#include "scene/object/macro_list.h"

namespace kv {

TCustomScriptSlots TDGObjBase::ListCustomScripts() const
{
    TCustomScriptSlots list;
    // Listing only takes the members' addresses; the const readers below
    // hand out no way to change them.
    const_cast<TDGObjBase*>(this)->CustomScripts(list);
    return list;
}

int TDGObjBase::GetCustomMacroCount() const
{
    return ListCustomScripts().Count();
}

TMacroList* TDGObjBase::GetCustomMacroIndex(int index) const
{
    std::unique_ptr<TMacroList>* member = ListCustomScripts().Member(index);
    return member ? member->get() : nullptr;
}

QString TDGObjBase::GetCustomMacroName(int index) const
{
    return ListCustomScripts().Name(index);
}

QString TDGObjBase::GetCustomMacroPrototype(int index) const
{
    return ListCustomScripts().Prototype(index);
}

bool TDGObjBase::SetCustomMacro(int index, std::unique_ptr<TMacroList> macro)
{
    std::unique_ptr<TMacroList>* member = ListCustomScripts().Member(index);
    if (!member)
        return false;
    *member = std::move(macro);
    return true;
}

}  // namespace kv
