/*
 * Carries one built-in call between the evaluator and the function. Arguments are evaluated on
 * request and not cached, so asking twice evaluates twice. The result methods write the caller's
 * outputs and return the matching kind, which the function must return in turn. The call keeps
 * references and a plain pointer, so it must not outlive them.
 */
#include "script/functions/function_call.h"

#include "script/formula/formula.h"
#include "script/formula/formula_host.h"
#include "script/functions/outside_text.h"

namespace kv {

TFunctionCall::TFunctionCall(const TToken& token, const TProccessInfo& info, double& value, QString& st,
                             TDGObjBase*& obj)
    : code_(token.ttkType), args_(token.ttkChildExpr.get()), info_(info), value_(value), st_(st), obj_(obj)
{
}

int TFunctionCall::Count() const
{
    return args_ ? args_->Count() : 0;
}

TArgument TFunctionCall::Evaluate(const TFormula* formula) const
{
    TArgument a;
    if (formula)
        a.Kind = formula->GetValue(info_, a.Value, a.St, a.Obj);
    return a;
}

TArgument TFunctionCall::Arg(int index) const
{
    // Each item of the list only holds an argument; the formula is its child.
    const TToken* holder = args_ ? args_->Items(index) : nullptr;
    return Evaluate(holder ? holder->ttkChildExpr.get() : nullptr);
}

bool TFunctionCall::ArgReadsOutside(int index) const
{
    const TToken* holder = args_ ? args_->Items(index) : nullptr;
    return holder && ReadsOutsideText(holder->ttkChildExpr.get(), info_);
}

TArgument TFunctionCall::Single() const
{
    // Evaluates the list itself as a formula, not one holder's child.
    return Evaluate(args_);
}

TFormulaHost& TFunctionCall::Scene() const
{
    return info_.Animator;
}

// Only value_ is written; the other outputs keep their contents.
TValueKind TFunctionCall::Number(double v)
{
    value_ = v;
    return vkNumber;
}

TValueKind TFunctionCall::Boolean(bool b)
{
    value_ = b ? 1 : 0;
    return vkBoolean;
}

TValueKind TFunctionCall::Date(double v)
{
    value_ = v;
    return vkDateTime;
}

TValueKind TFunctionCall::Text(const QString& t)
{
    st_ = t;
    return vkText;
}

TValueKind TFunctionCall::Object(TDGObjBase* obj)
{
    obj_ = obj;
    value_ = obj ? info_.Animator.ObjectIdentity(*obj) : 0;
    return vkObject;
}

TValueKind TFunctionCall::Result(const TArgument& a)
{
    value_ = a.Value;
    st_ = a.St;
    obj_ = a.Obj;
    return a.Kind;
}

}  // namespace kv
