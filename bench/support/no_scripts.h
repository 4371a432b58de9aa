#pragma once

#include "scene/object/macro_list.h"

#include <QString>
#include <memory>

namespace kv::bench {

// A script engine that reads no script: the frame benchmarks time drawing,
// not the interpreter.
class TNoScripts : public TMacroEngine {
public:
    std::unique_ptr<TMacroList> ParseMacroText(const QString&) override { return nullptr; }
    int MacroErrorLine() const override { return 0; }
};

}  // namespace kv::bench
