#pragma once

#include "scene/scene/script_binding.h"
#include "script/interpreter/script_scene.h"
#include "script/macro/script_macro_engine.h"
#include "script/procedures/procedure_list.h"
#include "script/variables/variable_list.h"

namespace kv {

class TDGScene;

// A scene file as its running scripts see it: every question and service of
// the interpreter answered by the scene, its player and its sound manager.
// One per scene, kept by the scene in its script binding and freed with it,
// so scripts bound to it never outlive what they ask. It holds what only
// scripts make of the scene: the globals their start script declares, the
// "@Value" registers, and the stored procedures compiled into the library
// that Do, function calls and CallMainProc reach. The application variables
// are the player's, shared by both scenes.
class TDGScriptScene final : public TScriptScene, public TScriptBinding {
public:
    explicit TDGScriptScene(TDGScene& scene);
    ~TDGScriptScene() override;

    TDGScene& Scene() const { return FScene; }

    // --- TScriptBinding ---
    // Globals and registers start again, procedure runs still under way
    // end, the library is built anew on its next use.
    void BindingScripts() override;
    void SceneEmptied() override { EndThreads(); }
    void StepThreads() override { TScriptScene::StepThreads(); }
    void HandleLog(const QString& msg) override { MacroLog(msg); }

    // --- TFormulaHost ---
    TDGObjBase* GetObjectName(QStringView name) override;
    TValueKind GetPropertyValue(TDGObjBase& object, int number, double& value, QString& st,
                                TDGObjBase*& obj) override;
    double ObjectIdentity(const TDGObjBase& object) override;
    TDGObjBase* CurrentObj() override;
    TValueKind GetODFFieldInfo(TDGObjBase* object, const QString& field, double& value, QString& st) override;
    QString SceneText(TPropertyNumber number) override;
    QDateTime CurrentDateTime() override;
    const QLocale& Locale() override { return FLocale; }
    double Random() override;
    TDGScene* DGScene() override { return &FScene; }

    // --- TMacroScene ---
    // The scene's stored procedures, compiled and bound here on first use
    // after each binding.
    TProcedureList& ProcList() override;
    bool Debugging() const override;

    // --- TScriptScene ---
    double SceneStateNumber(TPropertyNumber number) override;
    // The scene plays, or runs code while stopped on request.
    bool Playing() const override;
    bool Designing() const override;
    TSceneEventValues& EventValues() override;
    void SetCurrentObj(TDGObjBase* obj) override;
    void SetSceneNumber(TPropertyNumber number, double value) override;
    // A data folder or scene folder a script names stays inside the data
    // folder: other names are refused with a log line.
    void SetSceneText(TPropertyNumber number, const QString& text) override;
    void SetODFFieldInfo(TDGObjBase* object, const QString& field, double value, const QString& st) override;
    TVariableList& GlobalVarList() override { return FGlobals; }
    TVariableList* AppVarList() override;
    void DeleteThis(TDGObjBase* obj) override;
    void NewFrom(TDGObjBase* obj) override;
    void SetFocus(TDGObjBase* obj) override;
    TDibObject* GetDib(int index) override;
    void ProcessLoop() override;
    TMacroList* MainProcScript() override;
    QString SceneName() const override;
    void LogLine(const QString& line) override;
    int64_t ElapsedMs() override;

private:
    void BuildProcedures();

    TDGScene& FScene;
    TVariableList FGlobals;
    // Compiles the stored procedure bodies for this scene; it lives as long
    // as the bodies, which keep it for their copies.
    TScriptMacroEngine FEngine{this};
    TProcedureList FProcs;
    bool FProcsBuilt = false;
    QLocale FLocale;
};

// The adapter bound to scene, made on first use.
TDGScriptScene& ScriptSceneOf(TDGScene& scene);

}  // namespace kv
