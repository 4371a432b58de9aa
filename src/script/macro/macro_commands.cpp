/*
 * Translates between command words and their numeric codes through one table, in which a word's
 * position plus one is its code. Both directions read the same table, so they agree as long as its
 * order is kept. Code 0 is left free to mean that no command matched.
 */
#include "script/macro/macro_commands.h"

#include "graphics/text/case_fold.h"

#include <array>

namespace kv {
namespace {

// The order is the data: "Show" is 1, "Hide" is 2 and "If" is 22. A word inserted in the middle
// would shift the code of every word after it. Too many words fail to compile, but too few compile
// and leave null views at the end.
constexpr std::array<QStringView, MacroCommandCount> MacroCommandNames = {
    u"Show",
    u"Hide",
    u"SwapVisible",
    u"Active",
    u"Deactive",
    u"SwapActive",
    u"Die",
    u"ShowAndActive",
    u"SetXPos",
    u"SetYPos",
    u"SetDib",
    u"PlayFrames",
    u"MakeFloat",
    u"SwapFloat",
    u"EnableEndEvent",
    u"PlaySound",
    u"StopSound",
    u"EnableOnClick",
    u"EnableCollide",
    u"SwapCollide",
    u"RaiseEvent",
    u"If",
    u"EndIf",
    u"For",
    u"EndFor",
    u"While",
    u"EndWhile",
    u"Break",
    u"Set",
    u"Bury",
    u"NewFrom",
    u"SetCurrent",
    u"CallProc",
    u"CallOnClick",
    u"CallOnAction",
    u"CallMouseDown",
    u"CallMouseUp",
    u"CallDrop",
    u"CallOnMove",
    u"CallOnEnd",
    u"CallOnCollide",
    u"CallOnSoundEnd",
    u"CallOnUser",
    u"Scroll",
    u"Else",
    u"FadeIn",
    u"FadeOut",
    u"ScrollTo",
    u"Random",
    u"CallMainProc",
    u"MoveTo",
    u"LineTo",
    u"SetGraph",
    u"SetGraphOpacity",
    u"SmoothLineTo",
    u"Select",
    u"Case",
    u"EndSelect",
    u"CaseElse",
    u"Var",
    u"Global",
    u"DrawDib",
    u"FreeDib",
    u"FreeData",
    u"PlaySoundData",
    u"SetFocus",
    u"PlayMSSound",
    u"LoopSound",
    u"StopMSSound",
    u"PlayFile",
    u"PlayFileLoop",
    u"StopFile",
    u"BarTo",
    u"MoveFront",
    u"MoveBack",
    u"MoveAbove",
    u"MoveBelow",
    u"ReplaceDib",
    u"DrawDibItem",
    u"Clear",
    u"DeleteItem",
    u"AddItem",
    u"Float",
    u"Do",
    u"ShowCursor",
    u"HideCursor",
    u"AppVar",
    u"LoadScene",
    u"LoadSubScene",
    u"ClearSubScene",
    u"Repeat",
    u"Until",
    u"SetArray",
    u"FreeArray",
    u"ScenePause",
    u"SceneResume",
    u"SetData",
    u"SetSubData",
    u"odfAppendBlank",
    u"odfInsertBlank",
    u"odfFlush",
    u"Execute",
    u"SoundVolume",
    u"Sort",
    u"RaiseError",
    u"EnableItem",
    u"Invalidate",
    u"Log",
    u"ProcessLoop",
    u"DrawObject",
    u"PathTo",
    u"PathFrom",
    u"RaiseString",
    u"SetDataString",
    u"SetSubDataString",
    u"MoveSubSceneBelow",
    u"DoThread",
    u"TurnAnimation",
    u"PlayFramesEx",
};

}  // namespace

// Scans from the front and ignores ASCII case, so "hide" matches at index 1 and gives 2. An
// unknown word gives 0, which callers must tell apart from a command.
uint16_t GetCommandIndex(QStringView word)
{
    for (size_t i = 0; i < MacroCommandNames.size(); ++i) {
        if (SameAsciiCaseBlind(MacroCommandNames[i], word))
            return uint16_t(i + 1);
    }
    return 0;
}

// The range is tested before the table is indexed, as code 0 would otherwise read in front of it.
// Codes outside the table give a null string. The spelling returned is the table's: a script's
// "SHOW" comes back as "Show".
QString MacroCommandName(uint16_t code)
{
    return code >= 1 && code <= MacroCommandCount ? MacroCommandNames[code - 1].toString() : QString();
}

}  // namespace kv
