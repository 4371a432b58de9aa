#pragma once

#include "../../scene/scene/scene_fixture.h"

#include "script/binding/dg_script_scene.h"
#include "script/formula/formula.h"
#include "script/formula/formula_parser.h"

#include <QDir>
#include <memory>

namespace kv::test {

struct TSceneResult {
    TValueKind kind = vkNone;
    double value = 0;
    QString st;
    TDGObjBase* obj = nullptr;
};

// A scene with its data folder in the fixture's folder, and formulas
// evaluated over it through its own script view.
struct TSceneFunctionFixture : TSceneFixture {
    TSceneFunctionFixture() { scene.SetDataPath(dir.path()); }

    TSceneResult Eval(const QString& text, TDGObjBase* self = nullptr)
    {
        const std::unique_ptr<TFormula> formula = ParseFormula(text);
        TDGScriptScene& host = ScriptSceneOf(scene);
        formula->Prepare(&host);
        TSceneResult r;
        r.kind = EvaluateFormula(host, self, nullptr, *formula, r.value, r.st, r.obj);
        return r;
    }
    double Number(const QString& text) { return Eval(text).value; }
    // A plain object of the scene, appended at once.
    TDGObjBase& Add(const QString& name, float x, float y, int w, int h, std::unique_ptr<TDGObjBase> obj = {})
    {
        if (!obj)
            obj = std::make_unique<TDGObjBase>();
        obj->SetObjName(name);
        obj->SetPosition(x, y);
        obj->SetSize(w, h);
        obj->ChangeVisible(true);
        TDGObjBase& added = *obj;
        scene.AddObject(std::move(obj));
        return added;
    }
};

}  // namespace kv::test
