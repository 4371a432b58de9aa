#pragma once

#include <memory>

namespace kv {

class TCustomScriptSlots;
class TDGObjBase;
class TMacroList;

// The one custom script "OnChanged" (index 1) of an object whose pupil's
// answer changes, with what the object answers for it.
class TOnChangedScript {
public:
    TOnChangedScript();
    ~TOnChangedScript();

    // As the owner's one custom script, "OnChanged" (its name and its
    // prototype alike).
    void List(TCustomScriptSlots& list);
    void Clear();
    // Without script variables; nothing without a script.
    void Run(TDGObjBase& obj) const;

private:
    std::unique_ptr<TMacroList> FScript;
};

}  // namespace kv
