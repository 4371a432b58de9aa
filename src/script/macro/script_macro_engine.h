#pragma once

#include "scene/object/macro_list.h"

#include <QString>
#include <memory>

namespace kv {

class TMacroScene;
class TScriptMacroList;

// Compiles script texts. The scene reaches it as its TMacroEngine; the
// scripts it makes are attached to its scene when it was given one, else to
// the scene file they are attached to (the player's engine serves the main
// and the sub scene), else to nothing: names then bind to nothing.
class TScriptMacroEngine final : public TMacroEngine {
public:
    explicit TScriptMacroEngine(TMacroScene* scene = nullptr) : FScene(scene) {}

    // Scene-file blocks compile without the parenthesis check.
    std::unique_ptr<TMacroList> ParseMacroText(const QString& text) override;
    int MacroErrorLine() const override { return FMacroErrorLine; }

    // With checkParens every line's parentheses must balance, as for texts
    // that scripts run directly.
    std::unique_ptr<TScriptMacroList> Parse(const QString& text, bool checkParens);
    TMacroScene* Scene() const { return FScene; }

private:
    TMacroScene* FScene;
    int FMacroErrorLine = 0;
};

}  // namespace kv
