// The items of the objects that hold item lists, and the words of labels.

#include "scene/object/object_capabilities.h"
#include "scene/scene/dg_scene.h"
#include "script/formula/function_names.h"
#include "script/functions/formula_functions.h"
#include "script/functions/function_call.h"
#include "script/functions/scene_arguments.h"

namespace kv {
namespace {

// Four codes share this one body, and the code picks the result kind as well as the scene call.
// Too few arguments or no object give an empty text for fnItems and 0 for the other three.
TValueKind Item(TFunctionCall& call)
{
    const bool text = call.Code() == fnItems;
    TDGObjBase* obj = call.Count() >= 2 ? SceneObject(call, call.Arg(0)) : nullptr;
    if (!obj)
        return text ? call.Text({}) : call.Number(0);
    // The dereference relies on SceneObject having given an object only when the call has a scene.
    TDGScene& scene = *SceneOf(call);
    const int32_t index = Whole(call.Arg(1));
    switch (call.Code()) {
    case fnItems: return call.Text(scene.GetItemText(obj, index));
    case fnItemData: return call.Number(scene.GetItemData(obj, index));
    // Both icon codes ask the scene only about list boxes; an object of another kind reads 0.
    // Texts and data are asked for whatever the kind.
    case fnItemIcon: return call.Number(obj->Style() == KindListBox ? scene.GetItemIcon(obj, index) : 0);
    default: return call.Number(obj->Style() == KindListBox ? scene.GetItemTrailIcon(obj, index) : 0);
    }
}

TValueKind WordInTextAtPos(TFunctionCall& call)
{
    TObjWords* label = call.Count() >= 3 ? KindOf(call, call.Arg(0), KindLabel, &TDGObjBase::AsWords) : nullptr;
    // These are read even when the call is too short. The label is null then, so the test below
    // answers with an empty text before x and y are used.
    const TArgument x = call.Arg(1), y = call.Arg(2);
    if (!label || !x.IsNumber() || !y.IsNumber())
        return call.Text({});
    return call.Text(label->WordAt(Whole(x), Whole(y)));
}

// The answer is 1 only when all three tests hold, in this order: a label was found, the second
// argument is a text, and the label accepts it. A short call fails at the first.
TValueKind CanAddText(TFunctionCall& call)
{
    TObjWords* label = call.Count() >= 2 ? KindOf(call, call.Arg(0), KindLabel, &TDGObjBase::AsWords) : nullptr;
    const TArgument text = call.Arg(1);
    return call.Number(label && text.IsText() && label->CanAddText(text.St) ? 1 : 0);
}

}  // namespace

void AddItemFunctions(TFormulaFunctionTable& table)
{
    table.Add({fnItems, fnItemData, fnItemIcon, fnItemTrailIcon}, Item);
    table.Add({fnWordInTextAtPos}, WordInTextAtPos);
    table.Add({fnCanAddText}, CanAddText);
    // List items may come from a table or a file.
    table.MarkOutside({fnItems});
}

}  // namespace kv
