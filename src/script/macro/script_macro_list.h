#pragma once

#include "scene/object/macro_list.h"

#include <QString>
#include <memory>
#include <vector>

namespace kv {

class TMacroItem;
class TMacroScene;
class TScriptMacroEngine;
class TVariableList;

// A compiled script: its lines in source order, bound to a scene by Analyze.
// It implements the scene's script seam; the engine that compiled it gives
// it the scene it is attached to.
class TScriptMacroList final : public TMacroList {
public:
    explicit TScriptMacroList(TScriptMacroEngine& engine);
    ~TScriptMacroList() override;

    void Execute(TDGObjBase* obj, uint8_t style) override;
    // Runs every line for obj with the caller's variables, for events whose
    // variables a kind names itself: no built-in variables, nothing handed
    // back. event is the name the kind gives the event ("OnStateChanged"),
    // which the log line of a run stopped for running too long names.
    void ExecuteCustom(TDGObjBase* obj, TVariableList& vars, const QString& event);
    // Analyze against the engine's scene; an engine made without one binds
    // to the script view of the scene file it is given.
    void Attach(TDGSceneServices& scene, TDGObjBase* obj) override;
    // Each line's text indented by the block it stands in, joined by CR LF;
    // every line's LineIndex becomes startLine + its position.
    QString Decode(int startLine = 0) override;
    std::unique_ptr<TMacroList> Copy() const override;

    // Binds every line to scene (may be null) for obj, the object the script
    // belongs to (null for scene scripts and procedure bodies).
    void Analyze(TMacroScene* scene, TDGObjBase* obj);
    // The same lines, copied and unresolved, under the same engine.
    std::unique_ptr<TScriptMacroList> Clone() const;

    void Add(std::unique_ptr<TMacroItem> item);
    // Null outside 0..Count() - 1.
    TMacroItem* GetItem(int index) const;
    int Count() const { return int(List.size()); }
    // Expires when the script is freed: a run that outlives its script (a
    // nested frame freed the object or emptied the scene) sees that it went.
    std::weak_ptr<const int> Life() const { return FLife; }
    // held made such a handle, unless it is one already: each new handle
    // costs atomic operations, and a procedure called on every pass of a
    // loop runs the same body again.
    void HoldLife(std::weak_ptr<const int>& held) const
    {
        if (held.owner_before(FLife) || FLife.owner_before(held))
            held = FLife;
    }

    TMacroScene* FParent = nullptr;  // not owned
    std::vector<std::unique_ptr<TMacroItem>> List;

private:
    TScriptMacroEngine* FEngine;
    std::shared_ptr<const int> FLife = std::make_shared<const int>(0);
};

}  // namespace kv
