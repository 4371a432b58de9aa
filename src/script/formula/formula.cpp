#include "script/formula/formula.h"

#include "platform/rounding.h"
#include "script/formula/formula_host.h"
#include "script/formula/text_limit.h"
#include "script/functions/formula_functions.h"
#include "script/procedures/user_function_result.h"

#include <cmath>

namespace kv {
namespace {

// Numbers closer than this are equal for "=", "<", ">", "<=" and ">="
// (not for "#"), so that 0.1+0.2=0.3 holds.
constexpr double Tolerance = 0.001;
// "^" multiplies this many times at most; beyond, every base but 0, 1 and -1
// has long run out of range, and a power of a million must not keep a script
// busy, so the rest is taken at once.
constexpr int64_t MaxRepeatedPower = 1024;

int64_t Whole(double v)
{
    // Most operands of the whole-number operators are whole already; they
    // need no rounding, which is a call of the C library.
    const auto whole = SaturateCast<int64_t>(v);
    return double(whole) == v ? whole : RoundHalfEven<int64_t>(v);
}

double Power(double base, int64_t power)
{
    if (power == 0)
        return 1;
    if (power < 0)
        return base;
    if (power > MaxRepeatedPower)
        return std::pow(base, double(power));
    double result = base;
    for (int64_t k = 1; k < power; ++k)
        result *= base;
    return result;
}

// "%" and ":" of whole numbers; a divisor of -1 is taken apart, as the
// smallest 64-bit integer divided by it does not fit.
double Modulo(double left, double right)
{
    const int64_t divisor = Whole(right);
    if (divisor == 0)
        return left;
    return divisor == -1 ? 0.0 : double(Whole(left) % divisor);
}

double IntDivide(double left, double right)
{
    const int64_t divisor = Whole(right);
    if (divisor == 0)
        return left;
    const int64_t dividend = Whole(left);
    return divisor == -1 ? -double(dividend) : double(dividend / divisor);
}

// The operators that act on the numbers whatever the kinds.
double Arithmetic(uint8_t op, double left, double right)
{
    switch (op) {
    case opSubtract: return left - right;
    case opMultiply: return left * right;
    case opDivide: return right == 0 ? left : left / right;
    case opModulo: return Modulo(left, right);
    case opIntDivide: return IntDivide(left, right);
    case opPower: return Power(left, Whole(right));
    case opAnd: return double(Whole(left) & Whole(right));
    case opOr: return double(Whole(left) | Whole(right));
    case opNot: return double(~Whole(right));
    case opXor: return double(Whole(left) ^ Whole(right));
    default: return left;
    }
}

int NumberOrder(double left, double right)
{
    if (std::fabs(left - right) <= Tolerance)
        return 0;
    return left < right ? -1 : 1;
}

bool OrderHolds(uint8_t op, int order)
{
    switch (op) {
    case opGreater: return order > 0;
    case opLess: return order < 0;
    case opGreaterEqual: return order >= 0;
    default: return order <= 0;  // opLessEqual
    }
}

bool IsNumberLike(TValueKind kind)
{
    return kind == vkNumber || kind == vkDateTime;
}

// What a fold holds: the kind and the number here, the text and the object
// in the caller's outputs. An operand is joined to it by what the kind of
// the operand on the right, k, asks for; the result keeps the kind of the
// first operand unless a comparison makes it Boolean or an object is added.
struct TFold {
    TValueKind kind;
    double value;
    QString& st;
    TDGObjBase*& obj;

    // The first operand becomes what the fold holds; a text or nothing
    // leaves the caller's number.
    void Start(TValueKind k, double r, QString&& text, TDGObjBase* o)
    {
        kind = k;
        switch (k) {
        case vkText: st = std::move(text); return;
        case vkObject:
            obj = o;
            value = r;
            return;
        case vkNone: return;
        default: value = r; return;
        }
    }

    // A number on the right, the most common join of all: it does not
    // depend on what the fold holds.
    [[gnu::always_inline]] void JoinNumber(uint8_t op, double r)
    {
        switch (op) {
        case opNone: return;
        case opAdd: value += r; return;
        case opSubtract: value -= r; return;
        case opMultiply: value *= r; return;
        case opGreater:
        case opLess:
        case opGreaterEqual:
        case opLessEqual:
            value = OrderHolds(op, NumberOrder(value, r));
            kind = vkBoolean;
            return;
        case opEqual:
            value = std::fabs(value - r) <= Tolerance;
            kind = vkBoolean;
            return;
        case opNotEqual:
            value = value != r;
            kind = vkBoolean;
            return;
        default: value = Arithmetic(op, value, r); return;
        }
    }

    void Join(uint8_t op, TValueKind k, double r, QStringView text, TDGObjBase* o)
    {
        if (IsNumberLike(k)) {
            JoinNumber(op, r);
            return;
        }
        switch (op) {
        case opNone: return;
        case opAdd:
            if (k == vkText) {
                AppendCapped(st, text);
            } else if (k == vkObject) {
                value += r;
                kind = vkNumber;
            }
            return;
        case opGreater:
        case opLess:
        case opGreaterEqual:
        case opLessEqual:
            if (k == vkObject)
                value = OrderHolds(op, NumberOrder(value, r));
            else if (k == vkText)
                value = OrderHolds(op, QStringView(st).compare(text));
            kind = vkBoolean;
            return;
        case opEqual:
        case opNotEqual: {
            const bool equal = op == opEqual;
            if (k == vkText)
                value = (st == text) == equal;
            else if (k == vkObject)
                value = (obj == o) == equal;
            kind = vkBoolean;
            return;
        }
        default: value = Arithmetic(op, value, r);
        }
    }
};

}  // namespace

TFormula::TFormula() = default;
TFormula::~TFormula() = default;

void TFormula::Add(std::unique_ptr<TToken> token)
{
    FList.push_back(std::move(token));
}

void TFormula::Clear()
{
    FList.clear();
}

void TFormula::Prepare(TFormulaHost* scene)
{
    for (const auto& token : FList)
        token->Prepare(scene);
}

TToken::TToken() = default;
TToken::~TToken() = default;

namespace {

// Apart, so that the lookup around it stays small enough to go in line.
[[gnu::noinline]] void ReportMissingVariable(TFormulaHost& scene, const QString& name)
{
    scene.MacroLog(QStringLiteral("Variable not found: ") + name);
}

}  // namespace

// Without a variable list a "$" name reads as 0 and is not reported; a name
// found in no list is reported at every evaluation. In line in the fold,
// which reads most "$" names.
[[gnu::always_inline]] inline const TVariableItem* TToken::LookUpVariable(const TProccessInfo& info) const
{
    if (!info.VarList)
        return nullptr;
    if (const TVariableItem* variable = FVariableLookup.Find(info.Variables, ttkVariable))
        return variable;
    ReportMissingVariable(info.Animator, ttkVariable);
    return nullptr;
}

[[gnu::always_inline]] inline const TVariableItem* TToken::RememberedVariable(const TProccessInfo& info) const
{
    if (FFoldWay != TFoldWay::Variable || !info.VarList)
        return nullptr;
    return FVariableLookup.Remembered(info.Variables);
}

const TVariableItem* TToken::FindVariable(const TProccessInfo& info) const
{
    return LookUpVariable(info);
}

TValueKind TToken::GetVariableValue(const TProccessInfo& info, double& value, QString& st, TDGObjBase*& obj) const
{
    const TVariableItem* variable = LookUpVariable(info);
    if (!variable)
        return vkNumber;
    switch (variable->VarType) {
    case vkText: st = variable->StValue; break;
    case vkObject: obj = variable->ObjValue.Get(); break;
    default: value = variable->Value; break;
    }
    return variable->VarType;
}

namespace {

// A token that the fold reads through its general path, or a group through
// its own fold: its outputs start at 0, empty and null.
struct TOperand {
    double value = 0;
    QString st;
    TDGObjBase* obj = nullptr;
    TValueKind kind;  // after the outputs, which its evaluation fills

    TOperand(const TToken& token, const TProccessInfo& info)
        : kind(token.FoldWay() == TFoldWay::Group ? token.ttkChildExpr->GetValue(info, value, st, obj)
                                                  : token.GetValue(info, value, st, obj))
    {
    }
};

// The first operand of a formula, or one joined after an operator, that
// takes a call: a group, the general path, or a variable that must be
// searched or holds no number (the fold reads the rest in line).
void StartWith(TFold& fold, const TToken& token, const TProccessInfo& info)
{
    TOperand operand(token, info);
    fold.Start(operand.kind, operand.value, std::move(operand.st), operand.obj);
}

void JoinWith(TFold& fold, uint8_t op, const TToken& token, const TProccessInfo& info)
{
    switch (token.FoldWay()) {
    case TFoldWay::Variable: {
        // As GetVariableValue reads it, the text not copied.
        const TVariableItem* variable = token.LookUpVariable(info);
        if (!variable) {
            fold.JoinNumber(op, 0);
            return;
        }
        if (IsNumberLike(variable->VarType))
            fold.JoinNumber(op, variable->Value);
        else if (variable->VarType == vkText)
            fold.Join(op, vkText, 0, variable->StValue, nullptr);
        else if (variable->VarType == vkObject)
            fold.Join(op, vkObject, 0, {}, variable->ObjValue.Get());
        else
            fold.Join(op, variable->VarType, variable->Value, {}, nullptr);
        return;
    }
    default: {
        const TOperand operand(token, info);
        if (IsNumberLike(operand.kind))
            fold.JoinNumber(op, operand.value);
        else
            fold.Join(op, operand.kind, operand.value, operand.st, operand.obj);
        return;
    }
    }
}

// What a fold holds between its operands, handed to and from the operands
// that take a call.
struct THeld {
    double value;
    TValueKind kind;
};

// StartWith and JoinWith apart, what the fold holds passed in and out, so
// that the fold's number stays in a register through its loop: any call
// that could reach it there would keep it in memory.
[[gnu::noinline]] THeld StartSlowly(double value, const TToken& token, const TProccessInfo& info, QString& st,
                                    TDGObjBase*& obj)
{
    TFold fold{vkNumber, value, st, obj};
    StartWith(fold, token, info);
    return {fold.value, fold.kind};
}

[[gnu::noinline]] THeld JoinSlowly(THeld held, uint8_t op, const TToken& token, const TProccessInfo& info,
                                   QString& st, TDGObjBase*& obj)
{
    TFold fold{held.kind, held.value, st, obj};
    JoinWith(fold, op, token, info);
    return {fold.value, fold.kind};
}

}  // namespace

TValueKind TFormula::GetValue(const TProccessInfo& info, double& value, QString& st, TDGObjBase*& obj) const
{
    auto at = FList.begin();
    const auto end = FList.end();
    if (at == end)
        return vkNumber;
    // Number literals and remembered variables that hold a number are most
    // operands; they are read here, the rest apart.
    TFold fold{vkNumber, value, st, obj};
    const TToken& first = **at;
    const TVariableItem* variable = first.RememberedVariable(info);
    if (first.FoldWay() == TFoldWay::Literal) {
        fold.value = first.ttkValue;
    } else if (variable && IsNumberLike(variable->VarType)) {
        fold.kind = variable->VarType;
        fold.value = variable->Value;
    } else {
        const THeld held = StartSlowly(value, first, info, st, obj);
        fold.value = held.value;
        fold.kind = held.kind;
    }
    for (uint8_t op = first.ttkOperator; ++at != end; op = (*at)->ttkOperator) {
        const TToken& token = **at;
        variable = token.RememberedVariable(info);
        if (token.FoldWay() == TFoldWay::Literal) {
            fold.JoinNumber(op, token.ttkValue);
        } else if (variable && IsNumberLike(variable->VarType)) {
            fold.JoinNumber(op, variable->Value);
        } else {
            const THeld held = JoinSlowly({fold.value, fold.kind}, op, token, info, st, obj);
            fold.value = held.value;
            fold.kind = held.kind;
        }
    }
    value = fold.value;
    return fold.kind;
}

TValueKind TToken::GetValue(const TProccessInfo& info, double& value, QString& st, TDGObjBase*& obj) const
{
    value = 0;
    st.clear();
    obj = nullptr;
    if (!ttkChildExpr) {
        switch (ttkType) {
        case ttName:
            if (ttkObjStyle == osVariable && !ttkHasMember)
                return GetVariableValue(info, value, st, obj);
            return GetOperandValue(info, value, st, obj);
        case ttString: st = ttkString; return vkText;
        default: value = ttkValue; return vkNumber;
        }
    }
    if (ttkType >= ttFirstFunction && ttkType <= ttLastFunction)
        return RunFormulaFunction(*this, info, value, st, obj);
    switch (ttkType) {
    case ttProc: return vkNumber;
    case ttUserFunction:
    case ttUserFunctionArgs: return CallUserFunction(info, value, st, obj);
    default: return ttkChildExpr->GetValue(info, value, st, obj);
    }
}

TValueKind TToken::CallUserFunction(const TProccessInfo& info, double& value, QString& st, TDGObjBase*& obj) const
{
    if (!ttkProc)
        return vkNone;
    TFormulaHost& scene = info.Animator;
    TUserFunctionResultList& frames = scene.UserFunctionResultList();
    if (!frames.Push(scene.FunctionReturnKind(*ttkProc))) {
        scene.CallsNestedTooDeep(ttkFieldname);
        return vkNone;
    }
    scene.DoProcedure(*ttkProc, info.AniObj, info.VarList, *this);
    const TUserFunctionResultInfo& frame = *frames.Top();
    value = frame.ufValue;
    st = frame.ufStValue;
    obj = frame.ufObjValue.Get();
    const TValueKind kind = frame.ufReturnType;
    frames.Pop();
    return kind;
}

TValueKind EvaluateFormula(TFormulaHost& scene, TDGObjBase* object, TVariableList* variables,
                           const TFormula& formula, double& value, QString& st, TDGObjBase*& obj)
{
    return EvaluateFormula(TProccessInfo(scene, object, variables), formula, value, st, obj);
}

}  // namespace kv
