#pragma once

#include "scene/object/macro_list.h"
#include "scene/object/scene_services.h"

#include <QString>
#include <cstdint>
#include <functional>
#include <memory>

namespace kv {

// One run of a script as the stand-in saw it: for which object, with which
// style, and the scene's event values at that moment.
struct TRawMacroRun {
    TDGObjRef Obj;
    uint8_t Style = 0;
    QString Text;
    double Value1 = 0;
    double Value2 = 0;
    double Value3 = 0;
    QString String;
    TDGObjRef EventObject;
};

using TRawMacroRunEvent = std::function<void(const TRawMacroRun& run)>;

// Stands in for the interpreter until it exists: a script is its raw source
// text, which reads, writes, copies and decodes unchanged, and a run does
// nothing but tell OnRun (when set) what would have run.
class TRawMacroEngine : public TMacroEngine {
public:
    // Any text with a non-blank character compiles.
    std::unique_ptr<TMacroList> ParseMacroText(const QString& text) override;
    int MacroErrorLine() const override { return 0; }

    TRawMacroRunEvent OnRun;
};

class TRawMacroList : public TMacroList {
public:
    TRawMacroList(QString text, TRawMacroEngine& engine) : FText(std::move(text)), FEngine(&engine) {}

    // Tells the engine unless the object's scene is designing; an object
    // without a scene has no event values and runs nothing.
    void Execute(TDGObjBase* obj, uint8_t style) override;
    void Attach(TDGSceneServices&, TDGObjBase*) override {}
    QString Decode(int) override { return FText; }
    std::unique_ptr<TMacroList> Copy() const override;

private:
    QString FText;
    TRawMacroEngine* FEngine;
};

}  // namespace kv
