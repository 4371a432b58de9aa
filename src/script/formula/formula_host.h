#pragma once

#include "scene/object/property_names.h"
#include "scene/object/value_kind.h"
#include "script/variables/variable_list.h"

#include <QDateTime>
#include <QLocale>
#include <QString>
#include <QStringView>

namespace kv {

class TDGObjBase;
class TDGScene;
class TProcedureInfo;
class TToken;
class TUserFunctionResultList;

// Everything a formula needs of its surroundings: the scene it is prepared
// against and evaluated in, the variables and user functions of the scripts,
// the time, the locale and the random source. The scene and the interpreter
// fill it; a formula never looks inside an object itself, it hands objects
// back through here.
class TFormulaHost {
public:
    virtual ~TFormulaHost() = default;

    // Asked once, when a formula is prepared.
    // The live scene object of that name, case ignored; null for none.
    virtual TDGObjBase* GetObjectName(QStringView name) = 0;
    // The scene's function (a procedure with a return kind) of that name,
    // case ignored over every letter; null for none.
    virtual TProcedureInfo* GetFunc(QStringView name) = 0;

    // The object's property by number (its GetValue): fills value, st or obj
    // (with the object's identity number in value) and answers the kind; a
    // number the object does not answer gives the number 0.
    virtual TValueKind GetPropertyValue(TDGObjBase& object, int number, double& value, QString& st,
                                        TDGObjBase*& obj) = 0;
    // A number unique among live objects, carried with an object value.
    virtual double ObjectIdentity(const TDGObjBase& object) = 0;
    // The scene's current object (the last one a script made or picked); may be null.
    virtual TDGObjBase* CurrentObj() = 0;
    // The named field of a database object's current record: fills value or
    // st and answers the kind; 0 when object is null or no open table has it.
    virtual TValueKind GetODFFieldInfo(TDGObjBase* object, const QString& field, double& value, QString& st) = 0;

    // The lists a run with these locals (null for none) looks "$" names up
    // in: its locals, the scene's globals and the player's application
    // variables (null when there is no player).
    virtual TVariableScopes VariableScopes(TVariableList* locals) = 0;

    // The scene's number behind an "@" name: pnValue1..3 (GlobalValue1..3),
    // pnEventValue1, pnEventValue2, pnPositionX and pnPositionY (the absolute
    // scroll position), pnCurrentX and pnCurrentY (the pen), pnThisIsSubScene,
    // pnViewWidth, pnViewHeight, pnEnableSizeX, pnEnableSizeY, pnBoundLeft,
    // pnBoundTop, pnBoundRight, pnBoundBottom (the visible bounds), pnIsPhone,
    // pnSceneWidth and pnSceneHeight; switches answer 1 or 0.
    virtual double SceneNumber(TPropertyNumber number) = 0;
    // The scene's text behind pnEventString, pnDataPath, pnCharPath or pnScenePath.
    virtual QString SceneText(TPropertyNumber number) = 0;

    // User-function calls: the formula pushes a frame of the function's
    // return kind (2 Number or 3 String) on the scene's result list, runs the
    // function through DoProcedure, which binds the argument holders of
    // call's child formula (evaluated in the caller's context) to the
    // declared parameters, then takes the frame's result and pops it.
    virtual TUserFunctionResultList& UserFunctionResultList() = 0;
    virtual TValueKind FunctionReturnKind(const TProcedureInfo& function) = 0;
    virtual void DoProcedure(TProcedureInfo& function, TDGObjBase* object, TVariableList* vars,
                             const TToken& call) = 0;

    // The script log ("Variable not found: …").
    virtual void MacroLog(const QString& text) = 0;
    // A call of the function of that name refused: calls are nested as deep
    // as the result frames go. The host logs it; a running script stops its
    // event there.
    virtual void CallsNestedTooDeep(const QString& name) = 0;

    // The local date and time now.
    virtual QDateTime CurrentDateTime() = 0;
    // The locale of the user: its decimal separator and its case mapping.
    virtual const QLocale& Locale() = 0;
    // The one pseudo-random source of the scripts: uniform in [0, 1).
    virtual double Random() = 0;

    // The scene file the scripts run in, for the functions and commands that
    // act on pictures, sounds, the pen, the view and the scene's tasks; null
    // where a host stands in for one (those answer 0 or do nothing).
    virtual TDGScene* DGScene() { return nullptr; }
};

// The context of one evaluation: the scene, the object whose script runs
// (null for scene scripts) and the run's local variables (may be null).
struct TProccessInfo {
    TProccessInfo(TFormulaHost& host, TDGObjBase* obj, TVariableList* vars)
        : TProccessInfo(host, obj, vars, host.VariableScopes(vars))
    {
    }
    // For a caller that holds the lists already, as a run does.
    TProccessInfo(TFormulaHost& host, TDGObjBase* obj, TVariableList* vars, const TVariableScopes& lists)
        : Animator(host), AniObj(obj), VarList(vars), Variables(lists)
    {
    }

    TFormulaHost& Animator;
    TDGObjBase* AniObj = nullptr;
    TVariableList* VarList = nullptr;
    // The lists "$" names are looked up in, asked of the host once for the
    // whole evaluation rather than at every name.
    TVariableScopes Variables;
};

}  // namespace kv
