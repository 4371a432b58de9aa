/*
 * Stands in for a scene while scripts are bound, with no run behind it. A test adds objects and
 * procedures, hands the scene to an engine or to Analyze, and the binding code finds them again by
 * name. Queries that only a running script would need return fixed values, so no test outcome can
 * hang on them.
 */
#pragma once

#include "scene/object/dg_obj_base.h"
#include "script/macro/macro_scene.h"
#include "script/procedures/procedure_list.h"
#include "script/procedures/user_function_result.h"

#include <deque>

namespace kv::test {

// A scene as scripts see it while they are bound: real objects found by
// name, a procedure library and the debugging switch. Everything a run would
// ask answers the neutral value.
class TFakeMacroScene final : public TMacroScene {
public:
    // A deque keeps references to its other elements valid when one is added or removed at the
    // end. Tests hold the references Add returns, so a vector would leave them dangling once it
    // grew.
    std::deque<TDGObjBase> objects;
    TProcedureList procs;
    bool debugging = false;

    TDGObjBase& Add(const QString& name)
    {
        objects.emplace_back();
        objects.back().SetObjName(name);
        return objects.back();
    }

    TProcedureList& ProcList() override { return procs; }
    bool Debugging() const override { return debugging; }

    // The first object whose name SameName accepts is returned, so of two objects with one name
    // the earlier one is found.
    TDGObjBase* GetObjectName(QStringView name) override
    {
        for (TDGObjBase& object : objects) {
            if (TDGObjBase::SameName(object.ObjName(), name))
                return &object;
        }
        return nullptr;
    }
    TProcedureInfo* GetFunc(QStringView name) override { return procs.GetFunc(name); }
    TValueKind GetPropertyValue(TDGObjBase&, int, double&, QString&, TDGObjBase*&) override { return vkNumber; }
    double ObjectIdentity(const TDGObjBase& object) override { return object.ObjectNumber(); }
    TDGObjBase* CurrentObj() override { return nullptr; }
    TValueKind GetODFFieldInfo(TDGObjBase*, const QString&, double&, QString&) override { return vkNone; }
    TVariableScopes VariableScopes(TVariableList*) override { return {}; }
    double SceneNumber(TPropertyNumber) override { return 0; }
    QString SceneText(TPropertyNumber) override { return {}; }
    TUserFunctionResultList& UserFunctionResultList() override { return results; }
    TValueKind FunctionReturnKind(const TProcedureInfo&) override { return vkNone; }
    void DoProcedure(TProcedureInfo&, TDGObjBase*, TVariableList*, const TToken&) override {}
    void MacroLog(const QString&) override {}
    void CallsNestedTooDeep(const QString&) override {}
    QDateTime CurrentDateTime() override { return {}; }
    const QLocale& Locale() override { return locale; }
    double Random() override { return 0; }

private:
    TUserFunctionResultList results;
    QLocale locale = QLocale::c();
};

}  // namespace kv::test
