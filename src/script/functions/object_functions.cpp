// The objects of the running scene: finding, counting, cloning, meeting,
// animated values and moves along paths.

#include "scene/geometry/rect_f.h"
#include "scene/object/dg_obj_base.h"
#include "scene/path/path_object.h"
#include "scene/scene/dg_scene.h"
#include "script/formula/formula_host.h"
#include "script/formula/function_names.h"
#include "script/functions/formula_functions.h"
#include "script/functions/function_call.h"
#include "script/functions/scene_arguments.h"

namespace kv {
namespace {

// Only a text is looked up; a number, a date or even an object argument gives none. The search
// goes through the host, so unlike the other functions here it needs no scene file.
TValueKind GetObject(TFunctionCall& call)
{
    const TArgument a = call.Single();
    return call.Object(a.IsText() ? call.Scene().GetObjectName(a.St) : nullptr);
}

// The list a container argument chooses: the scene's for a number, an empty
// text or no object; a named or given object's own members otherwise. found
// is false when a name or object names nothing.
const TDGObjectList* ContainerList(TFunctionCall& call, const TArgument& a, bool& found)
{
    TDGScene* scene = SceneOf(call);
    found = scene != nullptr;
    if (!scene)
        return nullptr;
    TDGObjBase* container = nullptr;
    // A date or any other kind that is neither a non-empty text nor an object falls to the last
    // branch and means the scene's own list.
    if (a.IsText() && !a.St.isEmpty())
        container = scene->GetObjectName(a.St);
    else if (a.Kind == vkObject)
        container = a.Obj;
    else
        return &scene->ObjectList();
    // An object argument holding null falls back to the scene's list, while a text that names no
    // object gives no list at all.
    if (!container) {
        found = a.Kind == vkObject;
        return found ? &scene->ObjectList() : nullptr;
    }
    return container->ProvideObjectList();
}

// A missing list counts as 0, so a name that finds nothing reads like an empty container.
TValueKind GetObjCount(TFunctionCall& call)
{
    if (call.Count() < 1)
        return call.Number(0);
    bool found = false;
    const TDGObjectList* list = ContainerList(call, call.Arg(0), found);
    return call.Number(list ? double(list->size()) : 0);
}

TValueKind GetObjectOf(TFunctionCall& call)
{
    if (call.Count() < 2)
        return call.Object(nullptr);
    bool found = false;
    const TDGObjectList* list = ContainerList(call, call.Arg(0), found);
    // The index is 1-based and rounded first. In a list of three, 3 reads element 2, while 0 and 4
    // give none; the range test must come before the subtraction and the cast to size_t.
    const int32_t index = Whole(call.Arg(1));
    if (!list || index < 1 || index > int32_t(list->size()))
        return call.Object(nullptr);
    return call.Object((*list)[size_t(index - 1)].get());
}

// SceneObject is null without a scene file, so a non-null obj proves that SceneOf is non-null too.
TValueKind GetContainer(TFunctionCall& call)
{
    TDGObjBase* obj = SceneObject(call, call.Single());
    return call.Object(obj ? SceneOf(call)->SearchObjBelow(obj) : nullptr);
}

TValueKind GetFocus(TFunctionCall& call)
{
    TDGScene* scene = SceneOf(call);
    return call.Object(scene ? scene->FocusedObj() : nullptr);
}

TValueKind NewObjectFrom(TFunctionCall& call)
{
    TDGObjBase* obj = call.Count() >= 1 ? SceneObject(call, call.Arg(0)) : nullptr;
    TDGScene* scene = SceneOf(call);
    // The test of obj must stay first: it also guards scene, which is null only when obj is. While
    // the scene is being designed nothing is cloned.
    if (!obj || scene->Designing())
        return call.Object(nullptr);
    return call.Object(scene->NewFrom(obj));
}

// The two scene objects of a call of exactly two arguments.
bool TwoObjects(TFunctionCall& call, TDGObjBase*& a, TDGObjBase*& b)
{
    // A third argument fails the call just as a missing one does, and COLLIDED and INTERSECT then
    // read 0.
    if (call.Count() != 2)
        return false;
    a = SceneObject(call, call.Arg(0));
    b = SceneObject(call, call.Arg(1));
    return a && b;
}

TValueKind Collided(TFunctionCall& call)
{
    TDGObjBase *a = nullptr, *b = nullptr;
    return call.Number(TwoObjects(call, a, b) && a->IsCollidedWith(b) ? 1 : 0);
}

// Compares the two object rectangles only, whereas Collided leaves the decision to the first
// object's own test.
TValueKind Intersect(TFunctionCall& call)
{
    TDGObjBase *a = nullptr, *b = nullptr;
    return call.Number(TwoObjects(call, a, b) && a->ObjRect().IntersectsWith(b->ObjRect()) ? 1 : 0);
}

TValueKind IsInView(TFunctionCall& call)
{
    TDGObjBase* obj = call.Count() == 1 ? SceneObject(call, call.Arg(0)) : nullptr;
    return call.Number(obj && obj->IsInView() ? 1 : 0);
}

// Fewer than three arguments or no object gives 0. Coordinates go through Number(), so a text
// stands for 0 instead of failing the call.
TValueKind AlphaAt(TFunctionCall& call)
{
    TDGObjBase* obj = call.Count() >= 3 ? SceneObject(call, call.Arg(0)) : nullptr;
    return call.Number(obj ? obj->AlphaAt(float(call.Arg(1).Number()), float(call.Arg(2).Number())) : 0);
}

// Three answers: -1 when the arguments do not fit, otherwise 1 or 0 as the object accepts or
// refuses the value.
TValueKind SetAnimateValue(TFunctionCall& call)
{
    if (call.Count() < 4)
        return call.Number(-1);
    TDGObjBase* obj = SceneObject(call, call.Arg(0));
    // Evaluated before the object is tested, so these arguments' formulas run even when the first
    // names no object.
    const TArgument name = call.Arg(1), valueName = call.Arg(2), value = call.Arg(3);
    if (!obj || !name.IsText() || !valueName.IsText() || !value.IsNumber())
        return call.Number(-1);
    return call.Number(obj->SetAnimationValue(name.St, valueName.St, float(value.Value)) ? 1 : 0);
}

TValueKind GetAnimateValue(TFunctionCall& call)
{
    if (call.Count() < 3)
        return call.Number(-1);
    TDGObjBase* obj = SceneObject(call, call.Arg(0));
    const TArgument name = call.Arg(1), valueName = call.Arg(2);
    if (!obj || !name.IsText() || !valueName.IsText())
        return call.Number(-1);
    // The object's answer passes through unchanged; -1 stands for a call whose arguments do not
    // fit.
    return call.Number(obj->GetAnimationValue(name.St, valueName.St));
}

// The numbers from argument `first` on; false when one is no number.
bool Numbers(TFunctionCall& call, int first, int32_t* v, int count)
{
    // Arg reads a missing argument as the number 0, which would pass here, so callers check the
    // count first. On false v is only partly filled and must not be used.
    for (int i = 0; i < count; ++i) {
        const TArgument a = call.Arg(first + i);
        if (!a.IsNumber())
            return false;
        v[i] = Whole(a);
    }
    return true;
}

TValueKind MoveOnLine(TFunctionCall& call)
{
    TDGObjBase* obj = call.Count() >= 6 ? SceneObject(call, call.Arg(0)) : nullptr;
    int32_t v[5];
    if (!obj || !Numbers(call, 1, v, 5))
        return call.Number(0);
    // The path is replaced between the stop and the start, so the object never moves along a
    // half-built path and the new move begins on the new one.
    obj->StopPathMoving();
    obj->PathObject().CreateLinear(v[0], v[1], v[2], v[3], v[4]);
    obj->StartPathMoving();
    return call.Number(1);
}

TValueKind MoveByPath(TFunctionCall& call)
{
    if (call.Count() < 5)
        return call.Number(0);
    TDGObjBase* obj = SceneObject(call, call.Arg(0));
    TDGObjBase* mover = SceneObject(call, call.Arg(1));
    int32_t v[3];
    // The style is tested before MoverPath is asked for, and everything is checked before the
    // object's present move is stopped, so a refused call leaves that move alone.
    if (!obj || !mover || mover->Style() != KindPathMover || !Numbers(call, 2, v, 3))
        return call.Number(0);
    obj->StopPathMoving();
    TDGPathObject& path = obj->PathObject();
    path.CreateFromPathMover(mover->MoverPath(), TPointF{float(v[0]), float(v[1])});
    // The last argument was rounded by Numbers: 0.4 becomes 0 and leaves rotating off, 1 turns it
    // on.
    path.EnableRotating = v[2] != 0;
    obj->StartPathMoving();
    return call.Number(1);
}

}  // namespace

// Each code has a handler of its own, so none of them looks at call.Code().
void AddObjectFunctions(TFormulaFunctionTable& table)
{
    table.Add({fnGetObject}, GetObject);
    table.Add({fnGetObjCount}, GetObjCount);
    table.Add({fnGetObjectOf}, GetObjectOf);
    table.Add({fnGetContainer}, GetContainer);
    table.Add({fnGetFocus}, GetFocus);
    table.Add({fnNewObjectFrom}, NewObjectFrom);
    table.Add({fnCollided}, Collided);
    table.Add({fnIntersect}, Intersect);
    table.Add({fnIsInView}, IsInView);
    table.Add({fnAlphaAt}, AlphaAt);
    table.Add({fnSetAnimateValue}, SetAnimateValue);
    table.Add({fnGetAnimateValue}, GetAnimateValue);
    table.Add({fnMoveOnLine}, MoveOnLine);
    table.Add({fnMoveByPath}, MoveByPath);
}

}  // namespace kv
