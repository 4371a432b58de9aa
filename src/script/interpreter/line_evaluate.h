#pragma once

#include "scene/object/object_ref.h"
#include "scene/object/value_kind.h"

#include <QString>
#include <QStringView>

namespace kv {

class TDGObjBase;
class TMacroItem;
class TFormula;
struct TMacroRun;
struct TVariableItem;

// What evaluating a line found: its run-time target object and the kind of
// its first operand (vkNone without one). The target is found before the
// operands are evaluated and held weakly, since an operand may call a
// function that frees it.
struct TLineTarget {
    TDGObjRef Obj;
    TValueKind Kind1 = vkNone;
};

// Resolves the line's target and evaluates both operands into its slots.
// Both are evaluated before either slot changes: an operand may call a
// function that runs this same line again. When an operand's function freed
// the line's script (run.Alive() false) nothing is stored and the caller
// must not touch the line.
TLineTarget Evaluate(TMacroItem& item, TMacroRun& run);
// A Set line that stores into a plain "$" variable and has no second
// operand, as Evaluate and then the command would perform it, without the
// line's target: this is most lines of most loops. False when the operand's
// function freed the line's script; nothing is stored then. True only with
// the run still alive: storing runs no script.
bool SetPlainVariable(TMacroItem& item, TMacroRun& run);
// Stores what a Set line's slots hold into the plain "$" variable it names,
// made with the kind of the value when there is none; target is the line's.
void StoreSetVariable(TMacroItem& item, TMacroRun& run, TDGObjBase* target);
// The first operand alone, into its slots, and its kind; false, with
// nothing stored, when the operand's function ended the run.
bool EvaluateFirst(TMacroItem& item, TMacroRun& run, TValueKind& kind);
// A condition: a number (or truth value, or no operand) that is not 0; any
// other value holds.
bool ConditionHolds(const TMacroItem& item, TValueKind kind);

// The run's locals, then the scene's globals, then the player's.
TVariableItem* FindVariable(TMacroRun& run, QStringView name);
// The same for the line's Name, through the line's remembered lookup.
TVariableItem* FindVariable(TMacroRun& run, const TMacroItem& item);
// Stores into the plain "$" variable the line names; a missing one is made
// in the run's locals as kind `create` when that is not vkNone. The
// variable stored into; null when there was none to store into.
TVariableItem* SetVariable(TMacroRun& run, const TMacroItem& item, TValueKind create, double value,
                           const QString& st, TDGObjBase* obj);
// The integer a Select line chooses its Case by.
int32_t GetSelectValue(TMacroItem& item, TMacroRun& run, TDGObjBase* target);

}  // namespace kv
