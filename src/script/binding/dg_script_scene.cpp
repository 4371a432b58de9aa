/*
 * Answers what running scripts ask of a scene by forwarding nearly every call to the TDGScene it
 * holds, and to that scene's player where there is one. State of its own is small: globals,
 * registers and a library of compiled procedures. BindingScripts clears these and marks the
 * library stale, and the next ProcList call rebuilds it from the scene's stored text.
 * ScriptSceneOf is the way in: it finds the scene's adapter or makes and installs one. Values are
 * read and written by property number, through one pair of switches for numbers and another for
 * texts.
 */
#include "script/binding/dg_script_scene.h"

#include "platform/rounding.h"
#include "scene/object/dg_obj_base.h"
#include "scene/scene/dg_player_abstract.h"
#include "scene/scene/dg_scene.h"
#include "script/macro/script_macro_list.h"
#include "script/procedures/procedure_info.h"

#include <cmath>

namespace kv {

TDGScriptScene::TDGScriptScene(TDGScene& scene) : FScene(scene) {}

TDGScriptScene::~TDGScriptScene() = default;

void TDGScriptScene::BindingScripts()
{
    // Runs are ended before the globals and object slots are cleared, so none is left half way
    // through with its variables gone.
    EndThreads();
    FGlobals.FreeAll();
    GlobalValue.fill(0);
    for (TDGObjRef& slot : GlobalObject)
        slot.Reset();
    // Only the flag drops here. The old compiled procedures stay in FProcs until the next ProcList
    // call frees and replaces them, so a pointer to one must not be kept across a binding.
    FProcsBuilt = false;
}

// --- the library ---

TProcedureList& TDGScriptScene::ProcList()
{
    if (!FProcsBuilt)
        BuildProcedures();
    return FProcs;
}

// The stored bodies are the scene's, compiled by whatever engine read the
// file; the library holds its own compiled copies, made from their text.
// Every procedure is in the library before any body is bound, so that a body
// may call itself or one declared after it.
void TDGScriptScene::BuildProcedures()
{
    // Set before the work, not after: Analyze is handed this object, and a ProcList call made from
    // there must get the list being filled, not start a second build that frees it.
    FProcsBuilt = true;
    FProcs.FreeAll();
    for (const auto& stored : FScene.ProcList()) {
        auto proc = std::make_unique<TProcedureInfo>();
        proc->piName = stored->Name;
        for (const TSceneProcedure::TParam& p : stored->Params)
            proc->piParams.AddVar(p.Name, TValueKind(p.Kind));
        proc->piReturnType = TValueKind(stored->ReturnKind);
        // A procedure stored without a body still enters the library, with its name, parameters
        // and return kind but a null piMacro, which the binding loop below passes over.
        if (stored->Body)
            proc->piMacro = FEngine.Parse(stored->Body->Decode(0), false);
        FProcs.Add(std::move(proc));
    }
    for (int i = 0; i < FProcs.Count(); ++i)
        if (TScriptMacroList* body = FProcs.GetItem(i)->piMacro.get())
            body->Analyze(this, nullptr);
}

// --- formulas ---

TDGObjBase* TDGScriptScene::GetObjectName(QStringView name)
{
    return FScene.GetObjectName(name);
}

TValueKind TDGScriptScene::GetPropertyValue(TDGObjBase& object, int number, double& value, QString& st,
                                            TDGObjBase*& obj)
{
    // The number is cut to 16 bits, so it must lie within 0 to 65535; 65537 would be read as
    // property 1.
    return TValueKind(object.GetValue(uint16_t(number), value, st, obj));
}

double TDGScriptScene::ObjectIdentity(const TDGObjBase& object)
{
    return object.ObjectNumber();
}

TDGObjBase* TDGScriptScene::CurrentObj()
{
    return FScene.CurrentObj();
}

TValueKind TDGScriptScene::GetODFFieldInfo(TDGObjBase* object, const QString& field, double& value, QString& st)
{
    // With no object the answer is vkNone, and value and st keep what the caller had in them.
    return object ? TValueKind(FScene.GetODFFieldInfo(object, field, value, st)) : vkNone;
}

double TDGScriptScene::SceneStateNumber(TPropertyNumber number)
{
    const QRect bounds = FScene.VisibleBounds();
    switch (number) {
    case pnEventValue1: return FScene.EventValues().Value1;
    case pnEventValue2: return FScene.EventValues().Value2;
    // Scripts get the distance without its sign: a scene at position -120 reads as 120.
    case pnPositionX: return std::abs(FScene.PositionX());
    case pnPositionY: return std::abs(FScene.PositionY());
    case pnCurrentX: return FScene.GraphX;
    case pnCurrentY: return FScene.GraphY;
    case pnThisIsSubScene: return FScene.ThisIsSubScene ? 1 : 0;
    case pnViewWidth: return FScene.ViewWidth();
    case pnViewHeight: return FScene.ViewHeight();
    case pnEnableSizeX: return FScene.EnableSizeX() ? 1 : 0;
    case pnEnableSizeY: return FScene.EnableSizeY() ? 1 : 0;
    // The sides as the scene keeps them: right and bottom just outside.
    case pnBoundLeft: return bounds.left();
    case pnBoundTop: return bounds.top();
    // Added up by hand because QRect::right() is one less: left 10 and width 100 give 110 here,
    // while right() gives 109.
    case pnBoundRight: return bounds.left() + bounds.width();
    case pnBoundBottom: return bounds.top() + bounds.height();
    case pnIsPhone: return FScene.IsPhone ? 1 : 0;
    case pnSceneWidth: return FScene.Width();
    case pnSceneHeight: return FScene.Height();
    default: return 0;
    }
}

QString TDGScriptScene::SceneText(TPropertyNumber number)
{
    switch (number) {
    case pnEventString: return FScene.EventValues().String;
    case pnDataPath: return FScene.DataPath;
    case pnCharPath: return FScene.CharacterPath;
    case pnScenePath: return FScene.ScenePath();
    default: return {};
    }
}

QDateTime TDGScriptScene::CurrentDateTime()
{
    return QDateTime::currentDateTime();
}

double TDGScriptScene::Random()
{
    // The result is at least 0 and below 1, and each call moves the scene's generator on.
    return FScene.RandomSource().generateDouble();
}

bool TDGScriptScene::Debugging() const
{
    return FScene.Debugging;
}

// --- running scripts ---

bool TDGScriptScene::Playing() const
{
    return FScene.Playing() || FScene.EnableExecuteCode;
}

bool TDGScriptScene::Designing() const
{
    return FScene.Designing();
}

TSceneEventValues& TDGScriptScene::EventValues()
{
    return FScene.EventValues();
}

void TDGScriptScene::SetCurrentObj(TDGObjBase* obj)
{
    FScene.SetCurrentObj(obj);
}

void TDGScriptScene::SetSceneNumber(TPropertyNumber number, double value)
{
    // Just these four numbers can be written; setting another, such as pnViewWidth, does nothing
    // and reports nothing.
    switch (number) {
    case pnEventValue1: FScene.EventValues().Value1 = value; return;
    case pnEventValue2: FScene.EventValues().Value2 = value; return;
    // Narrowed to float, so a script that stores 0.1 reads back about 0.1000000015.
    case pnCurrentX: FScene.GraphX = float(value); return;
    case pnCurrentY: FScene.GraphY = float(value); return;
    default: return;
    }
}

void TDGScriptScene::SetSceneText(TPropertyNumber number, const QString& text)
{
    // pnCharPath can be read through SceneText but is ignored here.
    switch (number) {
    case pnEventString: FScene.EventValues().String = text; return;
    // Both stay inside the host's data folder.
    case pnDataPath: FScene.ChangeDataPath(text); return;
    case pnScenePath: FScene.ChangeScenePath(text); return;
    default: return;
    }
}

void TDGScriptScene::SetODFFieldInfo(TDGObjBase* object, const QString& field, double value, const QString& st)
{
    // A null object makes this a no-op. Halves round to the even neighbour, so 2.5 is stored as 2
    // and 3.5 as 4.
    if (object)
        FScene.SetODFFieldInfo(object, field, RoundHalfEven<int32_t>(value), st);
}

namespace {

// Only AppVarList fills the player's slot, so what it holds is this.
struct TAppVariables final : TPlayerScriptState {
    TVariableList List;
};

}  // namespace

// The player's, shared by both scenes and kept across every load, since the
// player replaces a scene object by the one a load has read.
TVariableList* TDGScriptScene::AppVarList()
{
    // A scene without a player has no application variables, so callers must be ready for null.
    if (!FScene.Player)
        return nullptr;
    // Taken by reference, so that the list made below lands in the player's own slot and is found
    // again on the next call.
    std::unique_ptr<TPlayerScriptState>& state = FScene.Player->ScriptState;
    if (!state)
        state = std::make_unique<TAppVariables>();
    return &static_cast<TAppVariables&>(*state).List;
}

void TDGScriptScene::DeleteThis(TDGObjBase* obj)
{
    FScene.DeleteThis(obj);
}

void TDGScriptScene::NewFrom(TDGObjBase* obj)
{
    FScene.NewFrom(obj);
}

void TDGScriptScene::SetFocus(TDGObjBase* obj)
{
    FScene.SetFocus(obj);
}

TDibObject* TDGScriptScene::GetDib(int index)
{
    return FScene.GetDib(index);
}

void TDGScriptScene::ProcessLoop()
{
    if (FScene.Player)
        FScene.Player->ProcessLoop();
}

TMacroList* TDGScriptScene::MainProcScript()
{
    return FScene.Scripts().Get(smProc);
}

QString TDGScriptScene::SceneName() const
{
    return FScene.SceneFilename;
}

void TDGScriptScene::LogLine(const QString& line)
{
    if (FScene.OnLog)
        FScene.OnLog(nullptr, line);
}

int64_t TDGScriptScene::ElapsedMs()
{
    // Nothing here aligns the two clocks, so take differences only between readings made with the
    // same player, or both without one.
    return FScene.Player ? FScene.Player->Clock().NowMs() : TClock::System().NowMs();
}

// The scene owns one binding; only this fills it, so what it holds is this
// class unless the slot is empty.
TDGScriptScene& ScriptSceneOf(TDGScene& scene)
{
    if (auto* bound = dynamic_cast<TDGScriptScene*>(scene.ScriptBinding()))
        return *bound;
    auto made = std::make_unique<TDGScriptScene>(scene);
    // Taken before the move, which leaves made empty; the object itself stays where it is, so the
    // reference remains good once the scene owns it.
    TDGScriptScene& result = *made;
    scene.SetScriptBinding(std::move(made));
    return result;
}

}  // namespace kv
