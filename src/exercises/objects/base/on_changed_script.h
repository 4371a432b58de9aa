#pragma once

#include <QString>
#include <memory>

namespace kv {

class TDGObjBase;
class TMacroList;

// The one custom script "OnChanged" (index 1) of an object whose pupil's
// answer changes, with what the object answers for it.
class TOnChangedScript {
public:
    TOnChangedScript();
    ~TOnChangedScript();

    TMacroList* At(int index) const;
    // "OnChanged" for index 1, else "" (its name and its prototype alike).
    static QString Name(int index);
    // False, and nothing kept, for another index.
    bool Set(int index, std::unique_ptr<TMacroList> macro);
    void Clear();
    // Without script variables; nothing without a script.
    void Run(TDGObjBase& obj) const;

private:
    std::unique_ptr<TMacroList> FScript;
};

}  // namespace kv
