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
    return RoundHalfEven<int64_t>(v);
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

// One operand joined to what the fold holds. What happens depends on the
// kind of the operand on the right, k; the result keeps the kind of the
// first operand unless a comparison makes it Boolean or an object is added.
struct TFold {
    TValueKind& kind;
    double& value;
    QString& st;
    TDGObjBase*& obj;

    void Join(uint8_t op, TValueKind k, double r, const QString& text, TDGObjBase* o)
    {
        switch (op) {
        case opNone:
            return;
        case opAdd:
            if (IsNumberLike(k)) {
                value += r;
            } else if (k == vkText) {
                AppendCapped(st, text);
            } else if (k == vkObject) {
                value += r;
                kind = vkNumber;
            }
            return;
        case opGreater: case opLess: case opGreaterEqual: case opLessEqual:
            if (IsNumberLike(k) || k == vkObject)
                value = OrderHolds(op, NumberOrder(value, r));
            else if (k == vkText)
                value = OrderHolds(op, st.compare(text));
            kind = vkBoolean;
            return;
        case opEqual: case opNotEqual: {
            const bool equal = op == opEqual;
            if (IsNumberLike(k))
                value = equal ? std::fabs(value - r) <= Tolerance : value != r;
            else if (k == vkText)
                value = (st == text) == equal;
            else if (k == vkObject)
                value = (obj == o) == equal;
            kind = vkBoolean;
            return;
        }
        default:
            value = Arithmetic(op, value, r);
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

const TVariableItem* TToken::FindVariable(const TProccessInfo& info) const
{
    return LookUpVariable(info);
}

// In line in the fold, which reads most of its operands here.
[[gnu::always_inline]] inline TValueKind TToken::GetVariableValue(const TProccessInfo& info, double& value,
                                                                   QString& st, TDGObjBase*& obj) const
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

TValueKind TFormula::GetValue(const TProccessInfo& info, double& value, QString& st, TDGObjBase*& obj) const
{
    TValueKind kind = vkNumber;
    TFold fold{kind, value, st, obj};
    uint8_t op = opNone;
    bool first = true;
    QString text;
    for (const auto& token : FList) {
        double r;
        TDGObjBase* o = nullptr;
        TValueKind k;
        // Number literals, plain variables and groups are most operands;
        // they are read without the general path.
        if (token->ttkType == ttNumber && !token->ttkChildExpr) {
            r = token->ttkValue;
            text.clear();
            k = vkNumber;
        } else if (token->PlainVariable()) {
            r = 0;
            text.clear();
            k = token->GetVariableValue(info, r, text, o);
        } else if (token->ttkType == ttNumber) {
            // A group (a product, a bracket): its own fold, as the token's
            // general path would reach it.
            r = 0;
            text.clear();
            k = token->ttkChildExpr->GetValue(info, r, text, o);
        } else {
            k = token->GetValue(info, r, text, o);
        }
        if (first) {
            first = false;
            kind = k;
            if (k == vkText) {
                st = text;
            } else if (k == vkObject) {
                obj = o;
                value = r;
            } else if (k != vkNone) {
                value = r;
            }
        } else {
            fold.Join(op, k, r, text, o);
        }
        op = token->ttkOperator;
    }
    return kind;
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
    case ttUserFunction: case ttUserFunctionArgs: return CallUserFunction(info, value, st, obj);
    default: return ttkChildExpr->GetValue(info, value, st, obj);
    }
}

TValueKind TToken::CallUserFunction(const TProccessInfo& info, double& value, QString& st,
                                    TDGObjBase*& obj) const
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
