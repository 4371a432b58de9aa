// Pictures that scripts make and measure, and text and character frames
// drawn on the scene canvas. A picture a script makes is held in the scene's
// handle table and reaches the script as its handle, so that no picture is
// ever taken for a scene object; the script frees it with FreeDib.

#include "graphics/image/dib_object.h"
#include "graphics/image/resource_pack.h"
#include "scene/object/object_capabilities.h"
#include "scene/scene/dg_scene.h"
#include "script/formula/function_names.h"
#include "script/functions/formula_functions.h"
#include "script/functions/function_call.h"
#include "script/functions/scene_arguments.h"

namespace kv {
namespace {

// An argument that yields no picture reads 0 for either code.
TValueKind DibSize(TFunctionCall& call)
{
    const TDibObject* picture = PictureArg(call, call.Single());
    if (!picture)
        return call.Number(0);
    return call.Number(call.Code() == fnGetDibWidth ? picture->Width() : picture->Height());
}

// The position is rounded to whole pixels. The count is tested before the picture is looked up, so
// a short call reads 0.
TValueKind DibAlpha(TFunctionCall& call)
{
    const TDibObject* picture = call.Count() >= 3 ? PictureArg(call, call.Arg(0)) : nullptr;
    return call.Number(picture ? picture->AlphaAt(Whole(call.Arg(1)), Whole(call.Arg(2))) : 0);
}

// A new picture under a new handle; 0 for none.
TValueKind Held(TFunctionCall& call, std::unique_ptr<TDibObject> picture)
{
    // The handle table takes over the picture, and the script gets only the number. Without a
    // table the picture is destroyed when this function returns, so nothing leaks.
    TDGObjectManager* handles = HandlesOf(call);
    return call.Number(handles && picture ? handles->AddDib(std::move(picture)) : 0);
}

// The size a scaled picture takes, or false when the call has none.
bool ScaledSize(TFunctionCall& call, int32_t& width, int32_t& height)
{
    if (call.Count() < 3)
        return false;
    const TArgument w = call.Arg(1), h = call.Arg(2);
    // Both sizes are written before the arguments are known to be numbers, so after false they
    // must not be used. The first argument is left to the caller, as it means a handle in one call
    // and an index in the other.
    width = Whole(w);
    height = Whole(h);
    return w.IsNumber() && h.IsNumber();
}

TValueKind ScaleDib(TFunctionCall& call)
{
    int32_t width = 0, height = 0;
    if (!ScaledSize(call, width, height))
        return call.Number(0);
    // Looked up only once the size is known to be valid. The source stays as it is; the scaled
    // copy gets a handle of its own, and the script has to free both.
    const TDibObject* picture = PictureArg(call, call.Arg(0));
    return Held(call, picture ? picture->CreateScale(width, height) : nullptr);
}

TValueKind ScaleDibID(TFunctionCall& call)
{
    int32_t width = 0, height = 0;
    TDGScene* scene = SceneOf(call);
    if (!scene || !ScaledSize(call, width, height))
        return call.Number(0);
    const TArgument index = call.Arg(0);
    // The index picks one of the scene's own pictures, not a handle. It is compared with 0 after
    // rounding, so 0.4 is refused just like 0.
    const TDibObject* picture = index.IsNumber() && Whole(index) != 0 ? scene->GetDib(Whole(index)) : nullptr;
    return Held(call, picture ? picture->CreateScale(width, height) : nullptr);
}

TValueKind DibFromLib(TFunctionCall& call)
{
    TDGObjectManager* handles = HandlesOf(call);
    if (!handles || call.Count() < 2)
        return call.Number(0);
    const TArgument file = call.Arg(0), id = call.Arg(1);
    if (!file.IsText() || !id.IsNumber())
        return call.Number(0);
    // The file name goes through the scene's handle table, as for sound files, and an empty path
    // stops the call before a pack is opened.
    const QString path = handles->Resolve(file.St);
    if (path.isEmpty())
        return call.Number(0);
    // The pack lives only until this call returns, while the picture goes on living in the handle
    // table. What GetDibObject returns must therefore not depend on the pack.
    const TYolResourceFile pack(path);
    return Held(call, pack.GetDibObject(Whole(id)));
}

// Answers 0 without reading its arguments, so the codes registered with it give a script the same
// result as a picture that could not be made.
TValueKind NoPicture(TFunctionCall& call)
{
    return call.Number(0);
}

TValueKind CreateDibFromText(TFunctionCall& call)
{
    if (call.Count() < 3)
        return call.Number(0);
    TDGObjBase* obj = SceneObject(call, call.Arg(0));
    const TArgument text = call.Arg(1), colour = call.Arg(2);
    if (!obj || !text.IsText() || !colour.IsNumber())
        return call.Number(0);
    // The colour is rounded to a whole number and cast as it is, with no check of its range. If
    // the scene makes no picture, Held turns that into 0.
    return Held(call, SceneOf(call)->CreateDibFromText(obj, text.St, TColor(Whole(colour))));
}

// The number returned is whatever the scene's DATextOut gives, not a fixed 1 for success as in
// CharDraw. The object is required even though the position comes from the arguments.
TValueKind TextOut(TFunctionCall& call)
{
    if (call.Count() < 4)
        return call.Number(0);
    TDGObjBase* obj = SceneObject(call, call.Arg(0));
    const TArgument x = call.Arg(1), y = call.Arg(2), text = call.Arg(3);
    if (!obj || !x.IsNumber() || !y.IsNumber() || !text.IsText())
        return call.Number(0);
    return call.Number(SceneOf(call)->DATextOut(obj, Whole(x), Whole(y), text.St));
}

// Measures for the object given, as TextOut draws for one, so a script should pass the same object
// to both. Any code other than fnTextWidth asks for the height.
TValueKind TextSize(TFunctionCall& call)
{
    if (call.Count() < 2)
        return call.Number(0);
    TDGObjBase* obj = SceneObject(call, call.Arg(0));
    const TArgument text = call.Arg(1);
    if (!obj || !text.IsText())
        return call.Number(0);
    TDGScene& scene = *SceneOf(call);
    return call.Number(call.Code() == fnTextWidth ? scene.DATextWidth(obj, text.St)
                                                  : scene.DATextHeight(obj, text.St));
}

TValueKind CharDraw(TFunctionCall& call)
{
    // Ten arguments are needed: the character and the nine numbers that DrawEx takes.
    TObjFrameDraw* character =
        call.Count() >= 10 ? KindOf(call, call.Arg(0), KindCharacter, &TDGObjBase::AsFrameDraw) : nullptr;
    if (!character)
        return call.Number(0);
    float v[9];
    // All nine numbers are read before anything is drawn, so a bad last argument leaves the canvas
    // untouched. They stay fractions and are not rounded; argument i + 1 fills v[i], as argument 0
    // is the character.
    for (int i = 0; i < 9; ++i) {
        const TArgument a = call.Arg(i + 1);
        if (!a.IsNumber())
            return call.Number(0);
        v[i] = float(a.Value);
    }
    character->DrawEx(SceneOf(call)->Canvas(), v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], v[8]);
    return call.Number(1);
}

}  // namespace

void AddPictureFunctions(TFormulaFunctionTable& table)
{
    table.Add({fnGetDibWidth, fnGetDibHeight}, DibSize);
    table.Add({fnGetDibAlpha}, DibAlpha);
    table.Add({fnScaleDib}, ScaleDib);
    table.Add({fnScaleDibID}, ScaleDibID);
    table.Add({fnDibFromLib}, DibFromLib);
    // Registered although they make nothing, so that scripts calling them get a 0 from this table.
    table.Add({fnDibFromJpgLib, fnDibTextWidth}, NoPicture);
    table.Add({fnCreateDibFromText}, CreateDibFromText);
    table.Add({fnTextOut}, TextOut);
    table.Add({fnTextWidth, fnTextHeight}, TextSize);
    table.Add({fnCharDraw}, CharDraw);
}

}  // namespace kv
