#pragma once

#include "graphics/draw/colors.h"

#include <QRect>
#include <cstdint>

namespace kv {

class TYolKeyboardControl;

// Settings every on-screen keyboard reads.
// A keyboard is wanted on every platform and device; the main window sets it.
inline bool ForceOnScreenKeyboard = false;
// Touch devices on desktop platforms want no keyboard unless forced.
inline bool IgnoreTouchKeyboard = false;
// Accent rows pop up after a vowel or d/D.
inline bool AccentKeys = true;
// The background every new keyboard takes.
inline TAlphaColor KeyboardColor = 0xFF000A14;

// The one keyboard of the program; nullptr until the first request.
TYolKeyboardControl* OnScreenKeyboard();
// Desktop systems other than Linux want it only on touch screens or when forced.
bool KeyboardWanted();
void CreateOnScreenKeyboard();
// Kind 0 hides, 2 numbers, 3 the phone pad, any other the letters; the
// keyboard is made on the first request. `small` changes nothing.
void ShowOnScreenKeyboard(uint8_t kind, bool small);
void HideOnScreenKeyboard();
bool OnScreenKeyboardVisible();
// Tells the active window the keyboard's state again.
void AnnounceOnScreenKeyboard();
// Empty when there is no keyboard.
QRect OnScreenKeyboardBounds();

}  // namespace kv
