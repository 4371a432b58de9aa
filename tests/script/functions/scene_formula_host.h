/*
 * Evaluates formulas against a real scene through a small adapter. Object lookup, the current
 * object and the scene itself come from the scene, while variables, user functions, database
 * fields and the clock get fixed empty answers, which keeps results repeatable. The fixture's Eval
 * parses a text, prepares the formula with the adapter and only then evaluates it, collecting
 * kind, number, text and object side by side.
 */
#pragma once

#include "../../scene/scene/scene_fixture.h"

#include "script/formula/formula.h"
#include "script/formula/formula_host.h"
#include "script/formula/formula_parser.h"
#include "script/procedures/user_function_result.h"

#include <QDir>
#include <memory>

namespace kv::test {

// Formulas over a real scene file: the scene's objects, handle table and
// services, with nothing of the interpreter (no variables, no user
// functions). Files that scripts name lie in the fixture's folder.
class TSceneFormulaHost final : public TFormulaHost {
public:
    explicit TSceneFormulaHost(TDGScene& scene) : scene_(scene) {}

    TDGObjBase* GetObjectName(QStringView name) override { return scene_.GetObjectName(name); }
    TProcedureInfo* GetFunc(QStringView) override { return nullptr; }
    TValueKind GetPropertyValue(TDGObjBase& o, int number, double& value, QString& st, TDGObjBase*& obj) override
    {
        // The property number is narrowed to 16 bits, so values above 65535 would wrap. The three
        // outputs are filled directly by the object.
        return TValueKind(o.GetValue(uint16_t(number), value, st, obj));
    }
    double ObjectIdentity(const TDGObjBase& o) override { return o.ObjectNumber(); }
    TDGObjBase* CurrentObj() override { return scene_.CurrentObj(); }
    TValueKind GetODFFieldInfo(TDGObjBase*, const QString&, double&, QString&) override { return vkNone; }
    const TVariableItem* GetVar(TVarScope, const TVariableList*, QStringView) override { return nullptr; }
    double SceneNumber(TPropertyNumber) override { return 0; }
    QString SceneText(TPropertyNumber) override { return {}; }
    TUserFunctionResultList& UserFunctionResultList() override { return results_; }
    TValueKind FunctionReturnKind(const TProcedureInfo&) override { return vkNumber; }
    void DoProcedure(TProcedureInfo&, TDGObjBase*, TVariableList*, const TToken&) override {}
    void MacroLog(const QString& text) override { log << text; }
    QDateTime CurrentDateTime() override { return {}; }
    const QLocale& Locale() override { return locale_; }
    double Random() override { return 0; }
    TDGScene* DGScene() override { return &scene_; }

    // Collects what formulas report through MacroLog, in order.
    QStringList log;

private:
    // Held by reference, so the scene must outlive this host.
    TDGScene& scene_;
    TUserFunctionResultList results_;
    QLocale locale_ = QLocale::c();
};

// The defaults matter: an output that evaluation does not set reads as no kind, 0, an empty text
// or null. The object pointer is not owned.
struct TSceneResult {
    TValueKind kind = vkNone;
    double value = 0;
    QString st;
    TDGObjBase* obj = nullptr;
};

// A scene with its data folder in the fixture's folder, and formulas
// evaluated over it.
struct TSceneFunctionFixture : TSceneFixture {
    TSceneFunctionFixture() { scene.SetDataPath(dir.path()); }

    // The parsed formula lives only for this call; the result keeps its own text, and its object
    // pointer stays valid only while the object exists.
    TSceneResult Eval(const QString& text, TDGObjBase* self = nullptr)
    {
        const std::unique_ptr<TFormula> formula = ParseFormula(text);
        formula->Prepare(&host);
        TSceneResult r;
        r.kind = EvaluateFormula(host, self, nullptr, *formula, r.value, r.st, r.obj);
        return r;
    }
    double Number(const QString& text) { return Eval(text).value; }
    // A plain object of the scene, appended at once.
    TDGObjBase& Add(const QString& name, float x, float y, int w, int h, std::unique_ptr<TDGObjBase> obj = {})
    {
        // A caller may pass a ready object of another class; otherwise a plain one is made.
        if (!obj)
            obj = std::make_unique<TDGObjBase>();
        obj->SetObjName(name);
        obj->SetPosition(x, y);
        obj->SetSize(w, h);
        obj->ChangeVisible(true);
        // Taken before the move, because obj is null afterwards while the object keeps its address
        // under the scene's ownership.
        TDGObjBase& added = *obj;
        scene.AddObject(std::move(obj));
        return added;
    }

    // Built after the base class, so the inherited scene exists when the host binds to it, and
    // destroyed before it.
    TSceneFormulaHost host{scene};
};

}  // namespace kv::test
