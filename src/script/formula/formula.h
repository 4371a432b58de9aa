#pragma once

#include "platform/ui_thread.h"
#include "scene/object/object_ref.h"
#include "scene/object/value_kind.h"
#include "script/variables/variable_list.h"

#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

namespace kv {

class TDGObjBase;
class TFormulaHost;
class TProcedureInfo;
class TToken;
class TVariableList;
struct TProccessInfo;
struct TVariableItem;

// Token types (ttkType). Types 6 to 161 call built-in function type - 5 of
// the function table (function_names.h).
enum TTokenType : uint8_t {
    ttName = 1,    // an object, "$" variable or "@" value, with an optional member
    ttNumber = 2,  // a number literal; with a child: a group, product group or argument holder
    ttString = 3,
    ttFirstFunction = 6,
    ttLastFunction = 161,
    ttProc = 162,              // the argument holder of a procedure call line: the number 0
    ttUserFunction = 163,      // a user function called without arguments
    ttUserFunctionArgs = 164,  // a user function called with arguments
};

// How a name operand finds its object (ttkObjStyle).
enum TObjectStyle : uint8_t {
    osNamed = 0,     // the scene object bound at preparation
    osThis = 1,      // the object whose script runs
    osCurrent = 2,   // the scene's current object
    osVariable = 3,  // the object a "$" variable holds
    osSystem = 4,    // an "@" value of the scene
};

// The operator that joins a token to the next one of its formula (ttkOperator).
enum TOperatorCode : uint8_t {
    opNone = 0,
    opAdd,
    opSubtract,
    opMultiply,
    opDivide,
    opModulo,
    opIntDivide,
    opPower,
    opAnd,
    opOr,
    opNot,
    opXor,
    opGreater,
    opLess,
    opEqual,
    opNotEqual,
    opGreaterEqual,
    opLessEqual,
};

// A list of tokens folded strictly from left to right; it owns them.
class TFormula {
public:
    TFormula();
    ~TFormula();

    void Add(std::unique_ptr<TToken> token);
    void Clear();
    // Null outside 0..Count() - 1. Here, as every call line asks for its
    // argument holders by index.
    TToken* Items(int index) const { return index >= 0 && index < Count() ? FList[size_t(index)].get() : nullptr; }
    int Count() const { return int(FList.size()); }

    // Binds every token, depth first, to the scene's objects and functions
    // (scene may be null: names then bind to nothing). Called after parsing
    // and again whenever the script is resolved anew.
    void Prepare(TFormulaHost* scene);
    // The fold. A formula without tokens answers kind 2 and leaves the
    // outputs as the caller set them. Changes nothing in the tree, so the
    // same formula may be evaluated again from inside its own evaluation.
    TValueKind GetValue(const TProccessInfo& info, double& value, QString& st, TDGObjBase*& obj) const;

private:
    std::vector<std::unique_ptr<TToken>> FList;
};

// How the fold reads a token: the three kinds of operand that make most of
// every formula without the general path, known once the token is prepared.
enum class TFoldWay : uint8_t {
    General,   // a call, a string, an object, a member, or a token not prepared
    Literal,   // a number literal
    Variable,  // a plain "$" operand
    Group,     // a product group, a bracket or an argument holder
};

// One operand, group or call, with the operator that follows it.
class TToken {
public:
    TToken();
    ~TToken();

    void Prepare(TFormulaHost* scene);
    // The value of this token alone, its outputs starting at 0, empty and
    // null. The interpreter evaluates each argument holder of a call with it.
    TValueKind GetValue(const TProccessInfo& info, double& value, QString& st, TDGObjBase*& obj) const;
    TFoldWay FoldWay() const { return FFoldWay; }
    // The variable a plain "$" operand reads: locals first, then the
    // scene's, then the player's; null, reported, when none has it, and null
    // unreported without a variable list. In line in the fold's file, the
    // one that reads it.
    const TVariableItem* LookUpVariable(const TProccessInfo& info) const;
    // The variable a plain "$" operand read last, when its lookup holds
    // without a search; null otherwise. In line in the fold's file too.
    const TVariableItem* RememberedVariable(const TProccessInfo& info) const;

    TDGObjRef ttkObj;  // the named object, bound at preparation; it may go before a run
    uint8_t ttkObjStyle = osNamed;
    uint16_t ttkFunction = 0;           // property number of the member; 0 = the object itself
    QString ttkFieldname;               // the field of "Table.$Field"; the name of a called user function
    TProcedureInfo* ttkProc = nullptr;  // the user function bound at preparation; not owned
    double ttkValue = 0;                // a number literal's value
    QString ttkString;                  // a string literal's text; a name operand's source text
    // The "$" name a variable operand reads: the whole source text, or the
    // part before the member. Kept apart from ttkString so that preparing
    // again still sees the member.
    QString ttkVariable;
    // The operand names a member after "."; one outside the property table
    // (ttkFunction 0) then reads as 0, not as the object.
    bool ttkHasMember = false;
    uint8_t ttkType = 0;
    uint8_t ttkOperator = opNone;
    std::unique_ptr<TFormula> ttkChildExpr;  // a group's expression or a call's argument list

private:
    // LookUpVariable for the other file.
    const TVariableItem* FindVariable(const TProccessInfo& info) const;
    // A plain "$" operand's value: the outputs must start at 0, empty and null.
    TValueKind GetVariableValue(const TProccessInfo& info, double& value, QString& st, TDGObjBase*& obj) const;

    // ttkVariable's last lookup, made again when the lists it went through
    // change; preparing the token forgets it with the name.
    TVariableLookup FVariableLookup;
    TFoldWay FFoldWay = TFoldWay::General;
    TValueKind GetOperandValue(const TProccessInfo& info, double& value, QString& st, TDGObjBase*& obj) const;
    TValueKind CallUserFunction(const TProccessInfo& info, double& value, QString& st, TDGObjBase*& obj) const;
};

// Evaluates formula for the object's script in the scene with the run's
// variables (object and variables may be null).
TValueKind EvaluateFormula(TFormulaHost& scene, TDGObjBase* object, TVariableList* variables,
                           const TFormula& formula, double& value, QString& st, TDGObjBase*& obj);
// The same in a context made already, as a run makes it for its lines;
// here, as every line of a run comes through it.
inline TValueKind EvaluateFormula(const TProccessInfo& info, const TFormula& formula, double& value, QString& st,
                                  TDGObjBase*& obj)
{
    Q_ASSERT(OnUiThread());
    return formula.GetValue(info, value, st, obj);
}

}  // namespace kv
