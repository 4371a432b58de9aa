/*
 * Keeps one optional script for its owner: List hands the slot to the owner's script list, Run
 * executes what it holds, and Clear empties it.
 */
#include "exercises/objects/base/on_changed_script.h"

#include "scene/object/custom_script_slots.h"
#include "scene/object/macro_list.h"

namespace kv {

// Defined here because the header only forward-declares TMacroList, and the unique_ptr member
// needs the complete type.
TOnChangedScript::TOnChangedScript() = default;
TOnChangedScript::~TOnChangedScript() = default;

void TOnChangedScript::List(TCustomScriptSlots& list)
{
    list.Add(u"OnChanged", u"OnChanged", FScript);
}

void TOnChangedScript::Clear()
{
    FScript.reset();
}

void TOnChangedScript::Run(TDGObjBase& obj) const
{
    if (FScript)
        FScript->Execute(&obj, msCustom);
}

}  // namespace kv
