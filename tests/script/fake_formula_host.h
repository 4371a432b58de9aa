#pragma once

#include "graphics/text/case_fold.h"
#include "scene/object/dg_obj_base.h"
#include "scene/object/property_names.h"
#include "script/formula/formula.h"
#include "script/formula/formula_host.h"
#include "script/formula/formula_parser.h"
#include "script/procedures/user_function_result.h"
#include "script/variables/variable_item.h"

#include <QHash>
#include <QStringList>
#include <algorithm>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace kv::test {

// A scene object as the fake scene keeps it: a real, named object, which is
// what formulas hold and what weak handles to it follow, and the answers the
// test sets for it.
struct TFakeObject {
    std::unique_ptr<TDGObjBase> object = std::make_unique<TDGObjBase>();
    double identity = 0;
    struct TProperty {
        TValueKind kind = vkNumber;
        double value = 0;
        QString text;
    };
    std::map<int, TProperty> properties;
    std::map<QString, TProperty> fields;  // a database object's current record
};

inline TDGObjBase* Ref(TFakeObject& object)
{
    return object.object.get();
}

// A list of variables written as a list of values in a test.
class TFakeVariables : public TVariableList {
public:
    TFakeVariables(std::initializer_list<TVariableItem> items = {}) { *this = items; }
    TFakeVariables& operator=(std::initializer_list<TVariableItem> items)
    {
        FreeAll();
        for (const TVariableItem& item : items)
            AddVar(item.Name, item.VarType, item.Value, item.StValue, item.ObjValue.Get())->Outside = item.Outside;
        return *this;
    }
};

inline TVariableList* Locals(TFakeVariables& variables)
{
    return &variables;
}

inline TVariableItem Variable(const QString& name, double value)
{
    return {name, vkNumber, value, {}, nullptr};
}

inline TVariableItem Variable(const QString& name, const QString& text)
{
    return {name, vkText, 0, text, nullptr};
}

inline TVariableItem Variable(const QString& name, TFakeObject& object)
{
    return {name, vkObject, object.identity, {}, Ref(object)};
}

// A user function of the fake scene: its return kind and a body that sets
// the result frame from the arguments of the call.
struct TFakeFunction {
    TValueKind returnKind = vkNumber;
    std::function<void(TUserFunctionResultInfo& result, const std::vector<double>& arguments)> body;
};

// The scene, the interpreter and the platform as a formula sees them, with
// every answer set by the test.
class TFakeFormulaHost final : public TFormulaHost {
public:
    std::deque<TFakeObject> objects;
    TFakeObject* current = nullptr;
    TFakeVariables globals, appVariables;
    std::map<QString, TFakeFunction> functions;  // by upper-case name
    std::map<int, double> sceneNumbers;
    std::map<int, QString> sceneTexts;
    QStringList log;
    QDateTime now = QDateTime(QDate(2021, 3, 5), QTime(14, 25, 36, 789));
    QLocale locale = QLocale(QLocale::Vietnamese, QLocale::Vietnam);
    // Random draws are taken from here in turn, then from a fixed sequence;
    // a source that always gives the same draw is set in `always`.
    std::deque<double> draws;
    std::optional<double> always;
    int procedureRuns = 0;
    TUserFunctionResultList results;

    TFakeObject& AddObject(const QString& name)
    {
        TFakeObject& added = objects.emplace_back();
        added.object->SetObjName(name);
        added.identity = double(objects.size());
        return added;
    }
    // The test's answers for one of its objects.
    const TFakeObject& Fake(const TDGObjBase& object) const
    {
        const auto found = std::find_if(objects.begin(), objects.end(),
                                        [&](const TFakeObject& o) { return o.object.get() == &object; });
        Q_ASSERT(found != objects.end());
        return *found;
    }

    TDGObjBase* GetObjectName(QStringView name) override
    {
        for (TFakeObject& object : objects) {
            if (SameAsciiCaseBlind(object.object->ObjName(), name))
                return Ref(object);
        }
        return nullptr;
    }
    TProcedureInfo* GetFunc(QStringView name) override
    {
        const auto found = functions.find(name.toString().toUpper());
        return found == functions.end() ? nullptr : reinterpret_cast<TProcedureInfo*>(&found->second);
    }
    TValueKind GetPropertyValue(TDGObjBase& object, int number, double& value, QString& st, TDGObjBase*&) override
    {
        const auto& properties = Fake(object).properties;
        const auto found = properties.find(number);
        if (found == properties.end())
            return vkNumber;
        value = found->second.value;
        st = found->second.text;
        return found->second.kind;
    }
    double ObjectIdentity(const TDGObjBase& object) override { return Fake(object).identity; }
    TDGObjBase* CurrentObj() override { return current ? Ref(*current) : nullptr; }
    TValueKind GetODFFieldInfo(TDGObjBase* object, const QString& field, double& value, QString& st) override
    {
        if (!object)
            return vkNone;
        const auto& fields = Fake(*object).fields;
        const auto found = fields.find(field);
        if (found == fields.end())
            return vkNone;
        value = found->second.value;
        st = found->second.text;
        return found->second.kind;
    }
    TVariableScopes VariableScopes(TVariableList* locals) override { return {locals, &globals, &appVariables}; }
    double SceneNumber(TPropertyNumber number) override { return sceneNumbers[number]; }
    QString SceneText(TPropertyNumber number) override { return sceneTexts[number]; }
    TUserFunctionResultList& UserFunctionResultList() override { return results; }
    TValueKind FunctionReturnKind(const TProcedureInfo& function) override
    {
        return reinterpret_cast<const TFakeFunction&>(function).returnKind;
    }
    // Evaluates the call's argument holders in the caller's context, as the
    // interpreter binds them to parameters, and runs the body on the top frame.
    void DoProcedure(TProcedureInfo& function, TDGObjBase* object, TVariableList* vars,
                     const TToken& call) override
    {
        ++procedureRuns;
        std::vector<double> arguments;
        const TProccessInfo info{*this, object, vars};
        const TFormula& list = *call.ttkChildExpr;
        for (int i = 0; i < list.Count(); ++i) {
            double value = 0;
            QString st;
            TDGObjBase* obj = nullptr;
            list.Items(i)->GetValue(info, value, st, obj);
            arguments.push_back(value);
        }
        const TFakeFunction& fake = reinterpret_cast<const TFakeFunction&>(function);
        if (fake.body)
            fake.body(*results.Top(), arguments);
    }
    void MacroLog(const QString& text) override { log << text; }
    void CallsNestedTooDeep(const QString& name) override
    {
        log << QStringLiteral("Calls nested too deep: ") + name;
    }
    QDateTime CurrentDateTime() override { return now; }
    const QLocale& Locale() override { return locale; }
    double Random() override
    {
        if (always)
            return *always;
        if (!draws.empty()) {
            const double r = draws.front();
            draws.pop_front();
            return r;
        }
        // A fixed sequence that visits [0, 1) evenly.
        sequence_ = (sequence_ * 1103515245u + 12345u) & 0x7FFFFFFFu;
        return sequence_ / 2147483648.0;
    }

private:
    uint32_t sequence_ = 1;
};

// One formula evaluated as a script line would: parsed, prepared, then
// evaluated for an object's script with the run's locals.
struct TEvaluated {
    TValueKind kind = vkNone;
    double value = 0;
    QString st;
    TDGObjBase* obj = nullptr;
};

inline TEvaluated Evaluate(TFakeFormulaHost& scene, QStringView text, TFakeVariables* locals = nullptr,
                           TDGObjBase* self = nullptr)
{
    const std::unique_ptr<TFormula> formula = ParseFormula(text);
    formula->Prepare(&scene);
    TEvaluated e;
    e.kind = EvaluateFormula(scene, self, locals ? Locals(*locals) : nullptr, *formula, e.value, e.st, e.obj);
    return e;
}

}  // namespace kv::test
