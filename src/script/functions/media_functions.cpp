// Sounds, sound players, exercise holders and the picture cursors.

#include "scene/handles/object_manager.h"
#include "scene/object/object_capabilities.h"
#include "scene/scene/dg_scene.h"
#include "script/formula/function_names.h"
#include "script/functions/formula_functions.h"
#include "script/functions/function_call.h"
#include "script/functions/scene_arguments.h"

namespace kv {
namespace {

// A call without a scene or without a text answers -1, not 0. Otherwise the scene's own answer is
// passed on unchanged.
TValueKind SoundIDOf(TFunctionCall& call)
{
    TDGScene* scene = SceneOf(call);
    const TArgument name = call.Single();
    return call.Number(scene && name.IsText() ? scene->GetSoundName(name.St) : -1);
}

TValueKind MediaLoadFromFile(TFunctionCall& call)
{
    TObjMediaLoad* player =
        call.Count() >= 2 ? KindOf(call, call.Arg(0), KindSoundPlayer, &TDGObjBase::AsMediaLoad) : nullptr;
    const TArgument file = call.Arg(1);
    if (!player || !file.IsText())
        return call.Number(0);
    // The scene's handle table turns the script's file name into a path before the player sees it.
    // An empty path ends the call with 0 and leaves the player alone.
    const QString path = HandlesOf(call)->Resolve(file.St);
    return call.Number(!path.isEmpty() && player->OpenFromFile(path) ? 1 : 0);
}

TValueKind MediaLoadFromODF(TFunctionCall& call)
{
    if (call.Count() < 3)
        return call.Number(0);
    TObjMediaLoad* player = KindOf(call, call.Arg(0), KindSoundPlayer, &TDGObjBase::AsMediaLoad);
    TObjTableFields* database = KindOf(call, call.Arg(1), KindDatabase, &TDGObjBase::AsTableFields);
    const TArgument field = call.Arg(2);
    // The table is opened as soon as the second argument proves to be a database, before the
    // player and the field are tested. A call that answers 0 may therefore still have opened it.
    TODFFile* table = database ? database->OpenTable() : nullptr;
    return call.Number(player && table && field.IsText() && player->LoadFromODFMemo(*table, field.St) ? 1 : 0);
}

// Hands the data held under a handle to an exercise holder, then frees the handle unless the
// script asks to keep it. The early returns, for a missing holder or an id that is no number,
// leave the handle as it was.
TValueKind AddExercise(TFunctionCall& call)
{
    const int count = call.Count();
    TObjExercises* holder =
        count >= 2 ? KindOf(call, call.Arg(0), KindExerciseHolder, &TDGObjBase::AsExercises) : nullptr;
    const TArgument id = call.Arg(1);
    if (!holder || !id.IsNumber())
        return call.Number(0);
    TDGObjectManager& handles = *HandlesOf(call);
    const int32_t handle = Whole(id);
    const TDGData* data = handles.GetData(handle);
    // The holder is given a reference to data that is normally freed a few lines below, so it must
    // not hold on to that reference after the call.
    const bool added = data && holder->AddExerciseFromID(*data, count >= 3 ? call.Arg(2).Text() : QString());
    // With no kind set, a call of fewer than four arguments cannot pass for one that gave the
    // number 0, and its data is freed.
    TArgument keep;
    keep.Kind = vkNone;
    if (count >= 4)
        keep = call.Arg(3);
    // Only the exact number 0 keeps the data. The value is not rounded, so 0.4 frees it, as does
    // an argument that is no number. The data is freed even when the holder did not take it.
    if (!(keep.IsNumber() && keep.Value == 0))
        handles.FreeData(handle);
    return call.Number(added ? 1 : 0);
}

TValueKind CursorState(TFunctionCall& call)
{
    TDGScene* scene = SceneOf(call);
    if (call.Code() == fnCursorVisible)
        return call.Number(scene && scene->CursorVisible() ? 1 : 0);
    return call.Number(scene ? scene->CursorCount() : 0);
}

// The numbers of a cursor call, each rounded; false for too few.
bool CursorNumbers(TFunctionCall& call, int32_t* v, int count)
{
    // Arguments beyond count are ignored. On false nothing has been written to v, so callers must
    // return before reading it.
    if (call.Count() < count)
        return false;
    for (int i = 0; i < count; ++i)
        v[i] = Whole(call.Arg(i));
    return true;
}

TValueKind AddCursor(TFunctionCall& call)
{
    TDGScene* scene = SceneOf(call);
    int32_t v[5];
    if (!scene || !CursorNumbers(call, v, 5))
        return call.Number(-1);
    return call.Number(scene->AddCursor(v[0], v[1], v[2], v[3], v[4]));
}

// Answers with the first number as rounded, whatever the scene did with the call; -1 means that
// there was no scene or fewer than six arguments.
TValueKind ReplaceCursor(TFunctionCall& call)
{
    TDGScene* scene = SceneOf(call);
    int32_t v[6];
    if (!scene || !CursorNumbers(call, v, 6))
        return call.Number(-1);
    scene->ReplaceCursor(v[0], v[1], v[2], v[3], v[4], v[5]);
    return call.Number(v[0]);
}

}  // namespace

void AddMediaFunctions(TFormulaFunctionTable& table)
{
    table.Add({fnSoundIDOf}, SoundIDOf);
    table.Add({fnMediaLoadFromFile}, MediaLoadFromFile);
    table.Add({fnMediaLoadFromODF}, MediaLoadFromODF);
    table.Add({fnAddExercise}, AddExercise);
    table.Add({fnCursorVisible, fnCursorCount}, CursorState);
    table.Add({fnAddCursor}, AddCursor);
    table.Add({fnReplaceCursor}, ReplaceCursor);
}

}  // namespace kv
