// The custom scripts of every kind the program plays: their names and call
// forms in stored order, each taken and handed back by its number, the
// numbers outside the list refused, and all of them cleared together.
#include "app/start_up.h"

#include "scene/object/dg_obj_base.h"
#include "scene/object/raw_macro_list.h"
#include "scene/scene/object_registry.h"

#include <gtest/gtest.h>

#include <map>
#include <utility>
#include <vector>

namespace kv {
namespace {

using TScripts = std::vector<std::pair<QString, QString>>;  // name, call form

// Shared by the kinds whose OnChanged has the same text for name and call form; the loop at the
// end of ExpectedScripts gives ten kinds this script alone.
const std::pair<QString, QString> OnChanged{QStringLiteral("OnChanged"), QStringLiteral("OnChanged")};

// Kinds with scripts of their own; every other registered kind has none.
std::map<int, TScripts> ExpectedScripts()
{
    // Kinds 25 and 27 both have this as their only script.
    const std::pair<QString, QString> onStateChanged{QStringLiteral("OnStateChanged"),
                                                     QStringLiteral("OnStateChanged($State)")};
    // Keyed by the kind's code. The order within each list matters, because an entry's place gives
    // its script number, counted from 1: for kind 45, OnPlay is 1, OnStopped 2 and OnPosChanged 3.
    std::map<int, TScripts> kinds{
        {25, {onStateChanged}},
        {27, {onStateChanged}},
        {45,
         {{QStringLiteral("OnPlay"), QStringLiteral("OnPlay")},
          {QStringLiteral("OnStopped"), QStringLiteral("OnStopped")},
          {QStringLiteral("OnPosChanged"), QStringLiteral("OnPosChanged($Position)")}}},
        {46,
         {{QStringLiteral("OnPageCountChanged"), QStringLiteral("OnPageCountChanged")},
          {QStringLiteral("OnPageChanged"), QStringLiteral("OnPageChanged")},
          {QStringLiteral("OnCreateFont"), QStringLiteral("OnCreateFont($Name, $Size, $Color)")},
          {QStringLiteral("OnHyperlink"), QStringLiteral("OnHyperlink($Data, $Text)")}}},
        {54,
         {OnChanged,
          {QStringLiteral("OnButtonClicked"), QStringLiteral("OnButtonClicked ($Text)")},
          {QStringLiteral("OnButtonAttached"), QStringLiteral("OnButtonAttached")}}},
        {55,
         {OnChanged,
          {QStringLiteral("OnQuestion"),
           QStringLiteral("OnQuestion($Index, $Question, $CurAnswer, $QuesSoundID, $Picture)")}}},
        {56,
         {{QStringLiteral("OnChanged"), QStringLiteral("OnPageCountChanged")},
          {QStringLiteral("OnButonClicked"), QStringLiteral("OnButtonClicked ($Text)")},
          {QStringLiteral("OnButtonAttached"), QStringLiteral("OnButtonAttached")},
          {QStringLiteral("OnQuestion"),
           QStringLiteral("OnQuestion($Index, $Question, $CurAnswer, $QuesSoundID, $Picture)")},
          {QStringLiteral("OnCreateFont"), QStringLiteral("OnCreateFont($Name, $Size, $Color)")}}},
        {57,
         {{QStringLiteral("OnObjCenter"), QStringLiteral("OnObjCenter($ItemIndex, $Object)")},
          {QStringLiteral("OnObjDeCenter"), QStringLiteral("OnObjDeCenter($ItemIndex, $Object)")}}},
        {58, {{QStringLiteral("OnProgress"), QStringLiteral("OnProgress($Pos, $Max, $Cancel)")}}},
        {59, {{QStringLiteral("OnProcess"), QStringLiteral("OnProcess($Value, $Percent)")}}},
    };
    // The text field and the exercises with nothing but their answer's change.
    for (int code : {31, 34, 39, 47, 48, 49, 50, 51, 52, 53})
        kinds[code] = {OnChanged};
    return kinds;
}

// Goes through the codes a byte can hold and skips those without a kind. A registered kind missing
// from the table must list nothing, so giving a kind its first script fails here until the table
// has it. A table entry whose kind is not registered is passed over here, but fails the next test.
TEST(CustomScriptSlots, EveryKindListsItsScriptsInStoredOrder)
{
    TObjectRegistry registry;
    RegisterProgramKinds(registry);
    // Kept in a variable because find and end below must refer to the same map; each call of
    // ExpectedScripts builds a new one.
    const std::map<int, TScripts> expected = ExpectedScripts();
    // The counter is an int, since a uint8_t would wrap from 255 to 0 and the loop would not end.
    for (int code = 0; code < 256; ++code) {
        const TObjectKind* kind = registry.Find(uint8_t(code));
        if (!kind)
            continue;
        SCOPED_TRACE(code);
        std::unique_ptr<TDGObjBase> object = kind->CreateBlank();
        const auto found = expected.find(code);
        const TScripts scripts = found == expected.end() ? TScripts{} : found->second;
        TScripts listed;
        for (int i = 1; i <= object->GetCustomMacroCount(); ++i)
            listed.emplace_back(object->GetCustomMacroName(i), object->GetCustomMacroPrototype(i));
        // One comparison covers the number of scripts, their order, and both texts of each.
        EXPECT_EQ(listed, scripts);
    }
}

// Works from the table instead of the registry: for each kind it fills the slots, reads them back,
// tries the numbers just outside, and clears the lot.
TEST(CustomScriptSlots, EachScriptIsKeptByItsNumberAndClearedWithTheRest)
{
    TObjectRegistry registry;
    RegisterProgramKinds(registry);
    TRawMacroEngine engine;
    for (const auto& [code, scripts] : ExpectedScripts()) {
        SCOPED_TRACE(code);
        const TObjectKind* kind = registry.Find(uint8_t(code));
        ASSERT_NE(kind, nullptr);
        std::unique_ptr<TDGObjBase> object = kind->CreateBlank();
        // Taken from the table, not from the object, so the object's own count does not decide
        // what is tested.
        const int count = int(scripts.size());
        std::vector<TMacroList*> given;
        for (int i = 1; i <= count; ++i) {
            std::unique_ptr<TMacroList> macro = engine.ParseMacroText(QStringLiteral("Script%1").arg(i));
            // The address is noted before the move, which hands the script to the object and
            // leaves macro empty.
            given.push_back(macro.get());
            EXPECT_TRUE(object->SetCustomMacro(i, std::move(macro)));
        }
        // Read back only after all slots are filled, so a script stored over another shows: if
        // number 2 landed in slot 1, slot 1 would return the wrong address.
        for (int i = 1; i <= count; ++i)
            EXPECT_EQ(object->GetCustomMacroIndex(i), given[size_t(i - 1)]);
        // The nearest numbers on either side of the valid range: 0 and 4 for kind 45 with its
        // three scripts. Setting must report failure, and reading must give a null script and
        // empty texts.
        for (int outside : {0, count + 1}) {
            EXPECT_FALSE(object->SetCustomMacro(outside, engine.ParseMacroText(QStringLiteral("Stray"))));
            EXPECT_EQ(object->GetCustomMacroIndex(outside), nullptr);
            EXPECT_EQ(object->GetCustomMacroName(outside), QString());
            EXPECT_EQ(object->GetCustomMacroPrototype(outside), QString());
        }
        // The addresses in given are not used past this point; the slots are only compared with
        // null.
        object->ClearMacros();
        for (int i = 1; i <= count; ++i)
            EXPECT_EQ(object->GetCustomMacroIndex(i), nullptr);
    }
}

}  // namespace
}  // namespace kv
