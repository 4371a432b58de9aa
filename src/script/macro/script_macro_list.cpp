/*
 * Keeps the lines of a script, binds them to a scene, passes them to the interpreter and writes
 * them back as indented text. Attach chooses the scene and Analyze hands it to each line, which
 * must happen before names in the script mean anything. Copies made by Clone are unbound and need
 * the same step before they run.
 */
#include "script/macro/script_macro_list.h"

#include "scene/object/dg_obj_base.h"
#include "scene/object/scene_services.h"
#include "script/binding/dg_script_scene.h"
#include "script/interpreter/macro_execute.h"
#include "script/macro/macro_commands.h"
#include "script/macro/macro_item.h"
#include "script/macro/script_macro_engine.h"

namespace kv {
namespace {

// How far a line moves the indentation of what follows it, in spaces.
int IndentChange(uint16_t command)
{
    switch (command) {
    case mcIf:
    case mcFor:
    case mcWhile:
    case mcSelect:
    case mcCase:
    case mcCaseElse:
    case mcRepeat: return 2;
    case mcEndIf:
    case mcEndFor:
    case mcEndWhile:
    // Else closes the body above it here; Decode opens the next one after printing it.
    case mcElse:
    case mcUntil: return -2;
    // Closes two levels at once, that of the last Case and that of Select.
    case mcEndSelect: return -4;
    default: return 0;
    }
}

}  // namespace

// The engine is not owned, and Attach and Clone read it later, so it must outlive the list.
TScriptMacroList::TScriptMacroList(TScriptMacroEngine& engine) : FEngine(&engine) {}

TScriptMacroList::~TScriptMacroList() = default;

void TScriptMacroList::Execute(TDGObjBase* obj, uint8_t style)
{
    ExecuteMacro(*this, obj, style);
}

void TScriptMacroList::ExecuteCustom(TDGObjBase* obj, TVariableList& vars, const QString& event)
{
    ExecuteMacroCustom(*this, obj, vars, event);
}

void TScriptMacroList::Attach(TDGSceneServices& services, TDGObjBase* obj)
{
    // The engine's own scene wins over the one from services. With neither, the lines are analyzed
    // against null.
    TMacroScene* scene = FEngine->Scene();
    if (!scene)
        if (TDGScene* dgScene = services.DGScene())
            scene = &ScriptSceneOf(*dgScene);
    Analyze(scene, obj);
}

void TScriptMacroList::Analyze(TMacroScene* scene, TDGObjBase* obj)
{
    FParent = scene;
    for (const auto& item : List) {
        // Set before the call, since the line looks its names up through its own FParent.
        item->FParent = scene;
        item->Analyze(obj);
    }
}

QString TScriptMacroList::Decode(int startLine)
{
    QString text;
    int level = 0;
    uint16_t previous = mcComment;
    for (size_t i = 0; i < List.size(); ++i) {
        TMacroItem& item = *List[i];
        item.LineIndex = startLine + int(i);
        const int change = IndentChange(item.Command);
        // A Case after the body of the one before it closes that body first.
        if ((item.Command == mcCase || item.Command == mcCaseElse) && !(i > 0 && previous == mcSelect))
            level -= 2;
        // Closing lines move the level before they are printed and opening lines after, so both
        // stand in the same column. Select prints at 0, each Case at 2, their bodies at 4, and
        // EndSelect takes 4 back to 0.
        if (change < 0)
            level += change;
        if (i > 0)
            text += QStringLiteral("\r\n");
        // A stray EndIf can take the level to -2; it prints without indentation, while level
        // itself keeps the negative count.
        text += QString(qMax(level, 0), u' ') + item.Decode();
        if (item.Command == mcElse)
            level += 2;
        if (change >= 0)
            level += change;
        previous = item.Command;
    }
    return text;
}

std::unique_ptr<TScriptMacroList> TScriptMacroList::Clone() const
{
    auto copy = std::make_unique<TScriptMacroList>(*FEngine);
    for (const auto& item : List) {
        auto line = std::make_unique<TMacroItem>();
        line->CopyFrom(*item);
        // CopyFrom leaves LineIndex out, so it is carried over here.
        line->LineIndex = item->LineIndex;
        copy->Add(std::move(line));
    }
    return copy;
}

std::unique_ptr<TMacroList> TScriptMacroList::Copy() const
{
    return Clone();
}

void TScriptMacroList::Add(std::unique_ptr<TMacroItem> item)
{
    List.push_back(std::move(item));
}

TMacroItem* TScriptMacroList::GetItem(int index) const
{
    return index >= 0 && index < Count() ? List[size_t(index)].get() : nullptr;
}

}  // namespace kv
