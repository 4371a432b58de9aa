#include "script/variables/variable_list.h"

#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace kv {
namespace {

TEST(VariableList, LookupAddsTheDollarAndIgnoresCase)
{
    TVariableList list;
    TVariableItem* n = list.AddVar(QStringLiteral("$Count"), vkNumber, 3);
    TVariableItem* second = list.AddVar(QStringLiteral("$count"), vkText);
    TVariableItem* bare = list.AddVar(QStringLiteral("plain"), vkNumber);
    EXPECT_EQ(list.GetVar(u"count"), n);
    EXPECT_EQ(list.GetVar(u"$COUNT"), n) << "the first of a name wins";
    EXPECT_NE(second, n);
    EXPECT_EQ(list.GetVar(u"plain"), nullptr) << "a name without \"$\" is looked up with one";
    EXPECT_EQ(list.GetVar(u"$plai"), nullptr);
    EXPECT_EQ(list.GetVar(u""), nullptr);
    TVariableItem* score = list.AddVar(QStringLiteral("$điểm"), vkNumber);
    EXPECT_EQ(list.GetVar(u"$ĐIỂM"), score) << "case is ignored over every letter";
    EXPECT_EQ(list.GetVar(u"Điểm"), score);
    EXPECT_EQ(list.GetVar(u"$diem"), nullptr) << "marks are not case";
    EXPECT_EQ(list.GetItem(2), bare);
    EXPECT_EQ(list.GetItem(4), nullptr);
    EXPECT_EQ(list.GetItem(-1), nullptr);
    EXPECT_EQ(n->Value, 3);
    EXPECT_EQ(n->ObjValue.Get(), nullptr);
    list.FreeAll();
    EXPECT_EQ(list.Count(), 0);
}

// The first variables live inside the list and the rest apart; lines and
// formulas hold variables while more are declared, so none may move, and
// lookups and indices run on across the two parts.
TEST(VariableList, VariablesStayWhereTheyAreAsMoreAreAdded)
{
    TVariableList list;
    std::vector<TVariableItem*> made;
    for (int i = 0; i < 12; ++i) {
        made.push_back(list.AddVar(QStringLiteral("$v%1").arg(i), vkNumber, i));
        for (int j = 0; j <= i; ++j)
            ASSERT_EQ(list.GetItem(j), made[size_t(j)]) << "variable " << j << " after adding " << i;
    }
    EXPECT_EQ(list.Count(), 12);
    EXPECT_EQ(list.GetItem(12), nullptr);
    for (int i = 0; i < 12; ++i) {
        EXPECT_EQ(list.GetVar(QStringLiteral("V%1").arg(i)), made[size_t(i)]);
        EXPECT_EQ(made[size_t(i)]->Value, i);
    }
    TVariableItem* twin = list.AddVar(QStringLiteral("$v9"), vkText);
    EXPECT_EQ(list.GetVar(u"$v9"), made[9]) << "the first of a name wins past the inline part too";
    EXPECT_NE(twin, made[9]);

    list.FreeAll();
    EXPECT_EQ(list.Count(), 0);
    EXPECT_EQ(list.GetVar(u"$v5"), nullptr);
    TVariableItem* again = list.AddVar(QStringLiteral("$w"), vkNumber);
    EXPECT_EQ(list.GetItem(0), again);
}

TEST(VariableList, ScopesAreSearchedLocalsFirst)
{
    TVariableList locals, globals, app;
    TVariableItem* appScore = app.AddVar(QStringLiteral("$score"), vkNumber);
    TVariableItem* globalScore = globals.AddVar(QStringLiteral("$score"), vkNumber);
    TVariableItem* total = app.AddVar(QStringLiteral("$total"), vkNumber);
    TVariableScopes scopes{&locals, &globals, &app};
    EXPECT_EQ(scopes.Find(u"score"), globalScore);
    EXPECT_EQ(scopes.Find(u"$Total"), total);
    TVariableItem* localScore = locals.AddVar(QStringLiteral("$score"), vkText);
    EXPECT_EQ(scopes.Find(u"score"), localScore);
    EXPECT_EQ(scopes.List(TVarScope::App)->GetVar(u"score"), appScore);
    EXPECT_EQ(scopes.List(TVarScope::Local), &locals);
    EXPECT_EQ(scopes.List(TVarScope::Global), &globals);

    const TVariableScopes sceneOnly{nullptr, &globals, nullptr};
    EXPECT_EQ(sceneOnly.Find(u"score"), globalScore);
    EXPECT_EQ(sceneOnly.Find(u"total"), nullptr);
}

// A remembered lookup answers as a fresh one would after every change of
// the lists it went through; under ASan a stale answer would also be a read
// of a freed variable.
TEST(VariableList, ARememberedLookupFollowsEveryChangeOfItsLists)
{
    TVariableList globals, app;
    TVariableItem* appScore = app.AddVar(QStringLiteral("$score"), vkNumber);
    TVariableLookup lookup;
    auto locals = std::make_unique<TVariableList>();
    const auto find = [&] { return lookup.Find({locals.get(), &globals, &app}, u"$score"); };
    EXPECT_EQ(find(), appScore);
    EXPECT_EQ(find(), appScore) << "asked again, unchanged";

    TVariableItem* globalScore = globals.AddVar(QStringLiteral("$Score"), vkNumber);
    EXPECT_EQ(find(), globalScore) << "a scene variable made later comes first";
    TVariableItem* localScore = locals->AddVar(QStringLiteral("$score"), vkText);
    EXPECT_EQ(find(), localScore) << "and a local one before it";

    // The run ends and another starts, often in the freed list's memory.
    locals = std::make_unique<TVariableList>();
    EXPECT_EQ(find(), globalScore);
    globals.FreeAll();
    EXPECT_EQ(find(), appScore);
    app.FreeAll();
    EXPECT_EQ(find(), nullptr);
    TVariableItem* again = app.AddVar(QStringLiteral("$score"), vkNumber);
    EXPECT_EQ(find(), again) << "a name not found is looked for again once a list changed";

    // Without any list nothing is found, as a run without variables finds nothing.
    EXPECT_EQ(TVariableLookup().Find({}, u"$score"), nullptr);
}

// A call's locals are a kept list started again for each call: what the
// last call left is gone, and only a list that kept just the parameters
// keeps its stamp, so that the lookups remembered in the list stay right.
TEST(VariableList, StartAsMakesFreshParametersKeepingWhatItCan)
{
    TVariableList params, other, many;
    params.AddVar(QStringLiteral("$s"), vkText);
    params.AddVar(QStringLiteral("$n"), vkNumber);
    other.AddVar(QStringLiteral("$s"), vkText);
    other.AddVar(QStringLiteral("$m"), vkNumber);
    for (int i = 0; i < 6; ++i)
        many.AddVar(QStringLiteral("$v%1").arg(i), vkNumber);
    const TVariableList none;
    TVariableList locals;
    TVariableLookup lookup;
    const auto find = [&](QStringView name) { return lookup.Find({&locals, nullptr, nullptr}, name); };

    locals.StartAs(params);
    ASSERT_EQ(locals.Count(), 2);
    TVariableItem* s = locals.GetItem(0);
    TVariableItem* n = locals.GetItem(1);
    EXPECT_EQ(s->VarType, vkText);
    EXPECT_EQ(find(u"$n"), n);
    // What a call does to its locals.
    s->StValue = QStringLiteral("left");
    s->Outside = true;
    n->Value = 7;
    n->VarType = vkObject;
    uint64_t stamp = locals.Stamp();
    locals.StartAs(params);
    EXPECT_EQ(locals.Stamp(), stamp) << "the same parameters again";
    EXPECT_EQ(locals.GetItem(0), s);
    EXPECT_EQ(locals.GetItem(1), n);
    EXPECT_TRUE(s->StValue.isEmpty());
    EXPECT_FALSE(s->Outside);
    EXPECT_EQ(n->Value, 0);
    EXPECT_EQ(n->VarType, vkNumber) << "a parameter that came to hold an object is a Number again";

    locals.AddVar(QStringLiteral("$t"), vkNumber);
    stamp = locals.Stamp();
    locals.StartAs(params);
    EXPECT_EQ(locals.Count(), 2) << "a local the body made is gone";
    EXPECT_NE(locals.Stamp(), stamp);
    EXPECT_EQ(locals.GetVar(u"$t"), nullptr);
    EXPECT_EQ(find(u"$t"), nullptr);

    stamp = locals.Stamp();
    locals.StartAs(other);
    EXPECT_NE(locals.Stamp(), stamp) << "another procedure's parameters";
    EXPECT_EQ(locals.GetItem(0), s) << "a parameter of the same name in the same place stays";
    EXPECT_EQ(locals.GetVar(u"$n"), nullptr);
    EXPECT_EQ(locals.GetVar(u"$m")->VarType, vkNumber);

    // Past the variables that live inside the list and back.
    locals.StartAs(many);
    ASSERT_EQ(locals.Count(), 6);
    EXPECT_EQ(locals.GetVar(u"$v5"), locals.GetItem(5));
    locals.StartAs(params);
    EXPECT_EQ(locals.Count(), 2);
    EXPECT_EQ(locals.GetVar(u"$v5"), nullptr);
    locals.StartAs(none);
    EXPECT_EQ(locals.Count(), 0);
}

TEST(VariableList, KindWords)
{
    EXPECT_EQ(VarKindOfName(u"number"), vkNumber);
    EXPECT_EQ(VarKindOfName(u"STRING"), vkText);
    EXPECT_EQ(VarKindOfName(u"Object"), vkObject);
    EXPECT_EQ(VarKindOfName(u"Text"), vkNone);
    EXPECT_EQ(VarKindOfName(u""), vkNone);
    EXPECT_EQ(VarKindName(vkNumber), QStringLiteral("Number"));
    EXPECT_EQ(VarKindName(vkText), QStringLiteral("String"));
    EXPECT_EQ(VarKindName(vkObject), QStringLiteral("Object"));
    EXPECT_EQ(VarKindOfResult(vkText), vkText);
    EXPECT_EQ(VarKindOfResult(vkObject), vkObject);
    EXPECT_EQ(VarKindOfResult(vkBoolean), vkNumber);
    EXPECT_EQ(VarKindOfResult(vkNone), vkNumber);
}

}  // namespace
}  // namespace kv
