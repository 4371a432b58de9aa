#pragma once

#include <QtCore/qnamespace.h>

#include <cstdint>

namespace kv {

// Windows-style virtual-key codes: the key numbers scenes and their scripts
// were written against, whatever keyboard the program runs on.
enum TVirtualKeyCode : uint16_t {
    vkBack = 8,
    vkTab = 9,
    vkReturn = 13,
    vkShift = 16,
    vkControl = 17,
    vkMenu = 18,
    vkEscape = 27,
    vkSpace = 32,
    vkPrior = 33,
    vkNext = 34,
    vkEnd = 35,
    vkHome = 36,
    vkLeft = 37,
    vkUp = 38,
    vkRight = 39,
    vkDown = 40,
    // The hardware Back key of phones and tablets, and the volume keys.
    vkHardwareBack = 137,
    vkVolumeDown = 174,
    vkVolumeUp = 175,
};

// The virtual-key code of a Qt key; keys on the keypad (the modifier
// carries it) give the keypad's codes. 0 for a key with no such code.
uint16_t VirtualKeyOf(int qtKey, Qt::KeyboardModifiers modifiers = Qt::NoModifier);

// The scene's virtual key (1 Left … 10 Alt) of a virtual-key code; 0 for
// a code that is none of the ten.
int SceneKeyOf(uint16_t virtualKey);

// The held keys and buttons as scene objects receive them with a key:
// 1 Shift, 2 Alt, 4 Ctrl, 8 left, 16 right, 32 middle button.
int32_t ShiftStateOf(Qt::KeyboardModifiers modifiers, Qt::MouseButtons buttons = Qt::NoButton);

}  // namespace kv
