#pragma once

#include "scene/object/object_ref.h"
#include "script/macro/macro_scene.h"
#include "script/procedures/user_function_result.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace kv {

class TDibObject;
class TMacroList;
class TMacroThread;
class TScriptMacroList;
struct TSceneEventValues;
struct TScriptRunState;

// The scene as running scripts see it: what compiled scripts and formulas
// need (TMacroScene) and the services that commands act through. The scene
// fills the run-time half; the procedure calls, the variable lookup and the
// result frames are the interpreter's and are final here.
class TScriptScene : public TMacroScene {
public:
    TScriptScene();
    ~TScriptScene() override;

    // Every "@" number other than the "@Value" registers, which are the
    // interpreter's own (SceneNumber).
    virtual double SceneStateNumber(TPropertyNumber number) = 0;
    // Scripts run only while the scene plays.
    virtual bool Playing() const = 0;
    virtual bool Designing() const = 0;
    virtual TSceneEventValues& EventValues() = 0;
    virtual void SetCurrentObj(TDGObjBase* obj) = 0;
    // The writable "@" numbers: pnEventValue1, pnEventValue2, pnCurrentX, pnCurrentY.
    virtual void SetSceneNumber(TPropertyNumber number, double value) = 0;
    // The writable "@" texts: pnEventString, pnDataPath (SetDataPath), pnScenePath (ChangeScenePath).
    virtual void SetSceneText(TPropertyNumber number, const QString& text) = 0;
    virtual void SetODFFieldInfo(TDGObjBase* object, const QString& field, double value, const QString& st) = 0;
    virtual TVariableList& GlobalVarList() = 0;
    // Null while the scene has no player.
    virtual TVariableList* AppVarList() = 0;
    virtual void DeleteThis(TDGObjBase* obj) = 0;
    // A copy of obj added to the scene.
    virtual void NewFrom(TDGObjBase* obj) = 0;
    virtual void SetFocus(TDGObjBase* obj) = 0;
    virtual TDibObject* GetDib(int index) = 0;
    // The player's frame step inside a long script; nothing without a player.
    virtual void ProcessLoop() = 0;
    // The scene's main procedure script, null when none.
    virtual TMacroList* MainProcScript() = 0;
    // For the line that names a stopped event.
    virtual QString SceneName() const = 0;
    // One finished line to the scene's log handler, when it has one.
    virtual void LogLine(const QString& line) = 0;
    // A steady clock in milliseconds (the one the player takes its time from).
    virtual int64_t ElapsedMs() = 0;

    TScriptScene* RunningScene() final { return this; }
    double SceneNumber(TPropertyNumber number) final;
    // Every message of a running script goes out with the line under way
    // (MacroLog of macro_execute.h).
    void MacroLog(const QString& text) final;
    // Stops the event under way, so that no value made without the call
    // reaches the pupil.
    void CallsNestedTooDeep(const QString& name) final;
    TProcedureInfo* GetFunc(QStringView name) final;
    TVariableScopes VariableScopes(TVariableList* locals) final;
    TUserFunctionResultList& UserFunctionResultList() final { return FResults; }
    TValueKind FunctionReturnKind(const TProcedureInfo& function) final;
    void DoProcedure(TProcedureInfo& function, TDGObjBase* object, TVariableList* vars, const TToken& call) final;

    // GlobalValue1..3 and GlobalObject1..3, the registers of "@Value1".."@Value3".
    std::array<int32_t, 3> GlobalValue{};
    std::array<TDGObjRef, 3> GlobalObject;

    // Shared with every run under way, so that a run whose scene went can
    // still see that it went.
    const std::shared_ptr<TScriptRunState>& RunState() const { return FRunState; }
    // Ends every run of the event under way after its current line, and
    // logs why once, naming the scene, the event's object and the event.
    void StopEvent(const QString& why);

    // The runs that DoThread started. None of them is a real thread: each
    // goes one line per StepThreads, and StepThreads must be called on the
    // scene's thread wherever it could also handle an event or start a
    // frame: once per frame tick, and inside a ProcessLoop line's frame.
    // DoThread adds a run with body's lines for obj and its bound locals;
    // name is the procedure's, for the log. A scene holds at most
    // MaxThreads runs: a start past them is refused, as a loop that starts
    // a run at every pass would otherwise fill the memory and make every
    // later frame step them all. The first refusal is logged, the ones after
    // it only once a start succeeded again, so such a loop logs one line.
    static constexpr int MaxThreads = 256;
    void StartThread(TScriptMacroList& body, TDGObjBase* obj, std::unique_ptr<TVariableList> locals,
                     const QString& name);
    // One line of every run started before this call, in the order they
    // were started; runs that ended are dropped. Nothing while the scene
    // does not play (the runs wait). A run whose body was freed ends at its
    // next step; a run whose own line is under way (it waits in ProcessLoop)
    // is passed over.
    void StepThreads();
    // Ends every started run: the scene is being emptied. A run whose line
    // is under way finishes that line and ends.
    void EndThreads();
    int ThreadCount() const { return int(FThreads.size()); }

private:
    TUserFunctionResultList FResults;
    std::shared_ptr<TScriptRunState> FRunState;
    // Shared so that a run stays whole until its step returns, even when the
    // step ends every run or frees the scene.
    std::vector<std::shared_ptr<TMacroThread>> FThreads;
    bool FThreadRefusalLogged = false;
};

}  // namespace kv
