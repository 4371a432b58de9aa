#include "../tests/script/fake_formula_host.h"

#include <cstddef>
#include <cstdint>

namespace {

// A small scene with an object, variables of each kind and a user function,
// so that every kind of operand has something to find.
kv::test::TFakeFormulaHost& Scene()
{
    // Set up in place: the host holds variable lists, which are not copied.
    static kv::test::TFakeFormulaHost scene;
    static const bool ready = [] {
        kv::test::TFakeObject& ball = scene.AddObject(QStringLiteral("Ball"));
        ball.properties[kv::pnXPos] = {kv::vkNumber, 10, {}};
        ball.fields[QStringLiteral("Name")] = {kv::vkText, 0, QStringLiteral("Lan")};
        scene.globals = {kv::test::Variable("$g", 2)};
        scene.functions["F"] = {kv::vkNumber, [](kv::TUserFunctionResultInfo& r, const std::vector<double>& a) {
                                    r.ufValue = a.empty() ? 0 : a[0];
                                }};
        return true;
    }();
    (void)ready;
    return scene;
}

}  // namespace

// Formula text as script lines hand it over: parsed, prepared twice, evaluated.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    kv::test::TFakeFormulaHost& scene = Scene();
    kv::test::TFakeVariables locals = {kv::test::Variable("$a", 3),
                                       kv::test::Variable("$s", QStringLiteral("abc")),
                                       kv::test::Variable("$o", scene.objects.front())};
    const std::unique_ptr<kv::TFormula> formula = kv::ParseFormula(text);
    formula->Prepare(&scene);
    formula->Prepare(&scene);
    double value = 0;
    QString st;
    kv::TDGObjBase* obj = nullptr;
    kv::EvaluateFormula(scene, kv::test::Ref(scene.objects.front()), kv::test::Locals(locals), *formula, value, st,
                        obj);
    if (scene.results.Count() != 0)
        __builtin_trap();  // every call removes its frame
    scene.log.clear();
    return 0;
}
