/*
 * Carries an event's values into its script's built-in variables and back. AddEventVariables walks
 * one table and appends a variable for each row of the event's style, reading the scene's event
 * values, which must therefore be filled in beforehand. HandBackEventVariables takes the variable
 * list and writes the few answers a script may give into the same kind of values, reusing fields
 * that carried input on the way in.
 */
#include "script/interpreter/event_variables.h"

#include "graphics/text/number_text.h"
#include "platform/rounding.h"
#include "scene/object/dg_obj_base.h"
#include "scene/object/macro_list.h"
#include "scene/object/scene_services.h"
#include "script/interpreter/script_scene.h"
#include "script/variables/variable_list.h"

namespace kv {
namespace {

// Where a built-in variable takes its value from.
enum TSource : uint8_t { sValue1, sValue2, sValue3, sZero, sDeltaText };

// One table row makes one variable. A name may stand under several styles, as $MouseX does, since
// only the rows of the running style are used.
struct TEventVariable {
    uint8_t Style;
    const char16_t* Name;
    TValueKind Kind;
    // For a text variable this fills just the number beside the text: $Key gets Value1 as its
    // number and the event string as its text.
    TSource Number;  // Object variables also hold the event object
};

// The built-in variables of each style, in the order they are made.
constexpr TEventVariable EventVariables[] = {
    {msMove, u"$Dx", vkNumber, sValue1},
    {msMove, u"$Dy", vkNumber, sValue2},
    {msMove, u"$EndPath", vkNumber, sValue3},
    {msMouseDown, u"$MouseX", vkNumber, sValue1},
    {msMouseDown, u"$MouseY", vkNumber, sValue2},
    {msMouseUp, u"$MouseX", vkNumber, sValue1},
    {msMouseUp, u"$MouseY", vkNumber, sValue2},
    {msCollide, u"$CollidedObject", vkObject, sZero},
    {msCollide, u"$CollidedEdge", vkNumber, sValue2},
    {msDrop, u"$DropOnObject", vkObject, sValue1},
    {msSoundEnd, u"$SoundID", vkNumber, sValue1},
    {msData, u"$DataID", vkNumber, sValue1},
    {msData, u"$DataText", vkText, sZero},
    {msItem, u"$ItemText", vkText, sZero},
    {msItem, u"$ItemHeight", vkNumber, sValue1},
    {msItem, u"$ItemIndex", vkNumber, sValue2},
    {msFrameChange, u"$OldFrame", vkNumber, sValue1},
    {msFrameChange, u"$NewFrame", vkNumber, sValue2},
    {msKeyPress, u"$Key", vkText, sValue1},
    {msMouseWheel, u"$MouseX", vkNumber, sValue1},
    {msMouseWheel, u"$MouseY", vkNumber, sValue2},
    {msMouseWheel, u"$Delta", vkNumber, sDeltaText},
    {msMoveObject, u"$Object", vkObject, sValue1},
    {msMoveObject, u"$ItemIndex", vkNumber, sValue2},
    // The gesture's velocities are not kept by the scene yet: they read 0.
    {msSwipe, u"$MouseX", vkNumber, sValue1},
    {msSwipe, u"$MouseY", vkNumber, sValue2},
    {msSwipe, u"$SwipeX", vkNumber, sZero},
    {msSwipe, u"$SwipeY", vkNumber, sZero},
    {msSwipe, u"$Handled", vkNumber, sZero},
    {msAnimationEnd, u"$AniName", vkText, sZero},
    {msScroll, u"$ScrollX", vkNumber, sValue1},
    {msScroll, u"$ScrollY", vkNumber, sValue2},
    {msApp, u"$ApplicationID", vkNumber, sValue1},
    {msApp, u"$ApplicationValue", vkNumber, sValue2},
    {msApp, u"$ApplicationString", vkText, sZero},
    {msSceneMouseDown, u"$MouseX", vkNumber, sValue1},
    {msSceneMouseDown, u"$MouseY", vkNumber, sValue2},
    {msSceneMouseMove, u"$MouseX", vkNumber, sValue1},
    {msSceneMouseMove, u"$MouseY", vkNumber, sValue2},
    {msSceneMouseUp, u"$MouseX", vkNumber, sValue1},
    {msSceneMouseUp, u"$MouseY", vkNumber, sValue2},
    {msEvent, u"$Event", vkNumber, sValue1},
    {msKeyPressed, u"$Key", vkText, sValue1},
    {msKeyboardShown, u"$KeyboardY", vkNumber, sValue1},
};

// The number a row starts with. With Value1 40 and Value2 25, a msMouseDown script finds $MouseX
// at 40 and $MouseY at 25.
double NumberOf(TSource source, const TSceneEventValues& v)
{
    switch (source) {
    case sValue1: return v.Value1;
    case sValue2: return v.Value2;
    case sValue3: return v.Value3;
    // The wheel's delta travels as text in the event string, because Value1 and Value2 already
    // hold the mouse position.
    case sDeltaText: return StrValueToInt(v.String);
    default: return 0;
    }
}

}  // namespace

void AddEventVariables(uint8_t style, TScriptScene& scene, TVariableList& list)
{
    const TSceneEventValues& v = scene.EventValues();
    // The whole table is walked, so a style's rows need not stand together. A style without rows,
    // such as msInit, adds nothing.
    for (const TEventVariable& e : EventVariables) {
        if (e.Style != style)
            continue;
        // Every text variable of the table carries the event string.
        list.AddVar(QString::fromUtf16(e.Name), e.Kind, NumberOf(e.Number, v),
                    e.Kind == vkText ? v.String : QString(), e.Kind == vkObject ? v.Object.Get() : nullptr);
    }
}

// Works on the list AddEventVariables filled, after the script has changed it. Styles not named
// here hand nothing back, and a variable missing from the list leaves its field as it was.
void HandBackEventVariables(uint8_t style, const TVariableList& list, TSceneEventValues& values)
{
    switch (style) {
    case msKeyPress:
        // Only msKeyPress returns its key; msKeyPressed has a $Key as well, but a change to that
        // one stays in the script.
        if (const TVariableItem* key = list.GetVar(u"$Key"))
            values.String = key->StValue;
        break;
    case msSwipe:
        // Value1 changes its meaning here: it brought $MouseX in and takes $Handled out. $Handled
        // starts at 0, so a script that never sets it hands back 0.
        if (const TVariableItem* handled = list.GetVar(u"$Handled"))
            values.Value1 = handled->Value;
        break;
    case msApp:
        // The answer replaces the $ApplicationValue that came in through Value2. An untouched
        // variable returns the incoming number, rounded.
        if (const TVariableItem* answer = list.GetVar(u"$ApplicationValue"))
            values.Value2 = RoundHalfEven(answer->Value);
        break;
    default: break;
    }
}

}  // namespace kv
