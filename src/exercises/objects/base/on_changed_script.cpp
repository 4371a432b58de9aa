/*
 * Owns at most one script, under index 1, and runs it on the object it is given.
 */
#include "exercises/objects/base/on_changed_script.h"

#include "scene/object/macro_list.h"

namespace kv {

TOnChangedScript::TOnChangedScript() = default;
// Defined here, where TMacroList is a complete type, as the unique_ptr needs to delete it.
TOnChangedScript::~TOnChangedScript() = default;

TMacroList* TOnChangedScript::At(int index) const
{
    return index == 1 ? FScript.get() : nullptr;
}

QString TOnChangedScript::Name(int index)
{
    return index == 1 ? QStringLiteral("OnChanged") : QString();
}

bool TOnChangedScript::Set(int index, std::unique_ptr<TMacroList> macro)
{
    if (index != 1)
        return false;
    // The former script is destroyed; a null macro leaves none.
    FScript = std::move(macro);
    return true;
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
