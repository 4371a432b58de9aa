#pragma once

#include <cstdint>

namespace kv {

class TVariableList;
struct TSceneEventValues;
class TScriptScene;

// Event styles beyond the object base's own (macro_list.h): those of texts
// run directly, of the kinds' own events and of the scene's scripts.
enum TScriptStyle : uint8_t {
    msNone = 0,
    msData = 15,
    msItem = 16,
    msFrameChange = 17,
    msKeyPress = 18,
    msMoveObject = 22,
    msSceneProc = 30,
    msScroll = 31,
    msInit = 32,
    msFadeOut = 33,
    msApp = 34,
    msSceneMouseDown = 35,
    msSceneMouseMove = 36,
    msSceneMouseUp = 37,
    msClose = 38,
    msResize = 39,
    msEvent = 60,
    msKeyPressed = 61,
    msGoBack = 62,
    msKeyboardShown = 63,
    msKeyboardHidden = 64,
};

// Appends the built-in variables of the style, made from the scene's event values.
void AddEventVariables(uint8_t style, TScriptScene& scene, TVariableList& list);
// Copies back what the style's script hands to the scene's event values.
void HandBackEventVariables(uint8_t style, const TVariableList& list, TSceneEventValues& values);

}  // namespace kv
