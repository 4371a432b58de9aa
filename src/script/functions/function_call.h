#pragma once

#include "scene/object/value_kind.h"

#include <QString>
#include <cstdint>

namespace kv {

class TDGObjBase;
class TFormula;
class TFormulaHost;
class TToken;
struct TProccessInfo;

// One evaluated argument of a built-in function.
struct TArgument {
    TValueKind Kind = vkNumber;
    double Value = 0;
    QString St;
    TDGObjBase* Obj = nullptr;

    bool IsNumber() const { return Kind == vkNumber; }
    bool IsText() const { return Kind == vkText; }
    // The functions that read a date take a number or a date-time alike.
    bool IsDate() const { return Kind == vkNumber || Kind == vkDateTime; }
    // Where a number is wanted a text reads as 0 and any other kind as its
    // number (an object as its identity number).
    double Number() const { return Kind == vkText ? 0 : Value; }
    // Where a text is wanted any other kind reads as the empty text.
    QString Text() const { return Kind == vkText ? St : QString(); }
};

// A call of a built-in function: its arguments, evaluated on demand in the
// caller's context, and its outputs. The arguments are the holders of the
// call's argument list, in the order written.
class TFunctionCall {
public:
    TFunctionCall(const TToken& token, const TProccessInfo& info, double& value, QString& st, TDGObjBase*& obj);

    uint8_t Code() const { return code_; }
    int Count() const;
    // Argument index from 0; the number 0 outside the list.
    TArgument Arg(int index) const;
    // The whole argument list as one formula: the first argument's value and
    // kind, later ones evaluated and ignored, the number 0 for none. This is
    // how a function of one argument reads it.
    TArgument Single() const;
    // The argument's formula reads text from outside the scene's scripts.
    bool ArgReadsOutside(int index) const;
    TFormulaHost& Scene() const;

    // The result, as its kind.
    TValueKind None() const { return vkNone; }
    TValueKind Number(double v);
    TValueKind Boolean(bool b);
    TValueKind Date(double v);
    TValueKind Text(const QString& t);
    // An object with its identity number; null is the object value none.
    TValueKind Object(TDGObjBase* obj);
    // Another value as it stands, whatever its kind.
    TValueKind Result(const TArgument& a);

private:
    TArgument Evaluate(const TFormula* formula) const;

    uint8_t code_;
    const TFormula* args_;
    const TProccessInfo& info_;
    double& value_;
    QString& st_;
    TDGObjBase*& obj_;
};

}  // namespace kv
