#include "script/interpreter/script_scene.h"

#include "script/interpreter/procedure_call.h"
#include "script/interpreter/run_state.h"
#include "script/procedures/procedure_info.h"
#include "script/procedures/procedure_list.h"
#include "script/variables/variable_list.h"

namespace kv {

TScriptScene::TScriptScene() : FRunState(std::make_shared<TScriptRunState>()) {}

// Runs still under way learn here that their scene is gone.
TScriptScene::~TScriptScene()
{
    FRunState->SceneAlive = false;
}

TProcedureInfo* TScriptScene::GetFunc(QStringView name)
{
    return ProcList().GetFunc(name);
}

const TVariableItem* TScriptScene::GetVar(TVarScope scope, const TVariableList* locals, QStringView name)
{
    switch (scope) {
    case TVarScope::Local: return locals ? locals->GetVar(name) : nullptr;
    case TVarScope::Global: return GlobalVarList().GetVar(name);
    default: {
        const TVariableList* app = AppVarList();
        return app ? app->GetVar(name) : nullptr;
    }
    }
}

TValueKind TScriptScene::FunctionReturnKind(const TProcedureInfo& function)
{
    return function.piReturnType;
}

void TScriptScene::DoProcedure(TProcedureInfo& function, TDGObjBase* object, TVariableList* vars, const TToken& call)
{
    kv::DoProcedure(*this, function, object, vars, &call);
}

}  // namespace kv
