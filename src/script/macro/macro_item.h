#pragma once

#include "scene/object/object_ref.h"
#include "scene/object/value_kind.h"
#include "script/variables/variable_list.h"

#include <QString>
#include <cstdint>
#include <memory>

namespace kv {

class TFormula;
class TMacroScene;
class TProcedureInfo;

// The target designator names a plain "$" variable (Fnc0).
constexpr uint16_t FncPlainVariable = 0xFFFF;

// One line of a compiled script: its command, the texts it was written with
// and what resolution against a scene made of them. The run-time slots are
// the interpreter's.
class TMacroItem {
public:
    TMacroItem();
    ~TMacroItem();

    // Every field but the scene, the formulas, LineIndex, FLastReturnType and
    // what resolution made: the copy is resolved again before it runs.
    void CopyFrom(const TMacroItem& source);
    // Binds the line to FParent's objects, properties and procedures for the
    // object obj whose script it is (null for scene scripts and procedure
    // bodies). Never fails: a name that names nothing binds to nothing.
    void Analyze(TDGObjBase* obj);
    // The line's text without indentation, its trailing comment appended.
    QString Decode() const;
    // A Log line bound while its scene was not debugged: it stays in the
    // script and is written back, but does nothing when run.
    bool Skipped() const { return FSkipped; }
    // Formula1, as Analyze made it, runs no script (runs_no_script.h): a
    // run that evaluates it needs not ask again whether it lives.
    bool FirstRunsNoScript() const { return FFirstRunsNoScript; }

    QString FOriginName;  // the target as written; for ":=" the text before it
    TValueKind FLastReturnType = vkNone;
    TMacroScene* FParent = nullptr;   // not owned
    TProcedureInfo* FProc = nullptr;  // the procedure of Do and DoThread; not owned
    uint16_t Command = 0;             // TMacroCommand
    QString Name;
    QString Parameter1, Parameter2;
    TDGObjRef Obj0;
    QString StObj0;
    uint8_t objStyle0 = 0;  // TObjectStyle: named, THIS, CURRENT or a "$" variable's object
    uint16_t Fnc0 = 0;      // the property number of the target, or FncPlainVariable
    QString SPara1, SPara2;
    double IPara1 = 0, IPara2 = 0;
    TDGObjRef objPara1, objPara2;
    std::unique_ptr<TFormula> Formula1, Formula2;
    QString Fieldname;  // the field of "Obj.$Field"
    QString Comment;    // from the space before "//" to the end
    int32_t LineIndex = -1;
    // Name's last lookup as a "$" variable, kept by the interpreter; set
    // Name only through the parser or CopyFrom, which forget it.
    TVariableLookup NameLookup;

private:
    // Sets objStyle0 and Obj0 for an object designator.
    void ResolveObject(QStringView name, TDGObjBase* obj);
    // Sets Fnc0 (and Fieldname) for the part after the designator's ".".
    void ResolveProperty(QStringView part);
    // The operand text parsed and prepared against FParent; null when empty.
    std::unique_ptr<TFormula> Compile(const QString& text) const;

    bool FSkipped = false;
    bool FFirstRunsNoScript = false;
};

}  // namespace kv
