/*
 * Translates Qt key events into the numbers scenes work with: virtual-key codes, scene key numbers
 * and a shift-state bit mask. VirtualKeyOf computes digits, letters and function keys by
 * arithmetic and looks the rest up in two constant tables, and its result can be passed to
 * SceneKeyOf. Both return 0 for no match. The functions keep no state, so they can be called in
 * any order.
 */
#include "scene/keys/key_map.h"

#include <array>

namespace kv {

namespace {

// One table entry: the Qt key to look for and the virtual-key code it gives. Several Qt keys may
// share a code, as Return and Enter do, so a table cannot be read backwards to a single Qt key.
struct TKeyRow {
    int Qt;
    uint16_t Virtual;
};

// Keys whose code is not their character. Shifted punctuation keeps the
// code of its key (Qt names the character, a virtual-key code the key).
constexpr TKeyRow KeyRows[] = {
    {Qt::Key_Backspace, vkBack},
    {Qt::Key_Tab, vkTab},
    {Qt::Key_Backtab, vkTab},
    {Qt::Key_Return, vkReturn},
    {Qt::Key_Enter, vkReturn},
    {Qt::Key_Shift, vkShift},
    {Qt::Key_Control, vkControl},
    {Qt::Key_Alt, vkMenu},
    {Qt::Key_AltGr, vkMenu},
    {Qt::Key_Pause, 19},
    {Qt::Key_CapsLock, 20},
    {Qt::Key_Escape, vkEscape},
    {Qt::Key_Space, vkSpace},
    {Qt::Key_PageUp, 33},
    {Qt::Key_PageDown, 34},
    {Qt::Key_End, 35},
    {Qt::Key_Home, 36},
    {Qt::Key_Left, vkLeft},
    {Qt::Key_Up, vkUp},
    {Qt::Key_Right, vkRight},
    {Qt::Key_Down, vkDown},
    {Qt::Key_Print, 44},
    {Qt::Key_Insert, 45},
    {Qt::Key_Delete, 46},
    {Qt::Key_Meta, 91},
    {Qt::Key_Menu, 93},
    {Qt::Key_NumLock, 144},
    {Qt::Key_ScrollLock, 145},
    {Qt::Key_Back, vkHardwareBack},
    {Qt::Key_VolumeMute, 173},
    {Qt::Key_VolumeDown, vkVolumeDown},
    {Qt::Key_VolumeUp, vkVolumeUp},
    {Qt::Key_Semicolon, 186},
    {Qt::Key_Colon, 186},
    {Qt::Key_Equal, 187},
    {Qt::Key_Plus, 187},
    {Qt::Key_Comma, 188},
    {Qt::Key_Less, 188},
    {Qt::Key_Minus, 189},
    {Qt::Key_Underscore, 189},
    {Qt::Key_Period, 190},
    {Qt::Key_Greater, 190},
    {Qt::Key_Slash, 191},
    {Qt::Key_Question, 191},
    {Qt::Key_QuoteLeft, 192},
    {Qt::Key_AsciiTilde, 192},
    {Qt::Key_BracketLeft, 219},
    {Qt::Key_BraceLeft, 219},
    {Qt::Key_Backslash, 220},
    {Qt::Key_Bar, 220},
    {Qt::Key_BracketRight, 221},
    {Qt::Key_BraceRight, 221},
    {Qt::Key_Apostrophe, 222},
    {Qt::Key_QuoteDbl, 222},
    {Qt::Key_Exclam, '1'},
    {Qt::Key_At, '2'},
    {Qt::Key_NumberSign, '3'},
    {Qt::Key_Dollar, '4'},
    {Qt::Key_Percent, '5'},
    {Qt::Key_AsciiCircum, '6'},
    {Qt::Key_Ampersand, '7'},
    {Qt::Key_Asterisk, '8'},
    {Qt::Key_ParenLeft, '9'},
    {Qt::Key_ParenRight, '0'},
};

// The keypad's own codes, for the keys it shares with the main block.
constexpr TKeyRow KeypadRows[] = {
    {Qt::Key_Asterisk, 106}, {Qt::Key_Plus, 107},  {Qt::Key_Minus, 109},
    {Qt::Key_Period, 110},   {Qt::Key_Comma, 110}, {Qt::Key_Slash, 111},
};

// Virtual keys 1 .. 10, by their codes.
constexpr std::array<uint16_t, 10> SceneKeyCodes = {vkLeft,   vkRight,  vkUp,      vkDown,  vkSpace,
                                                    vkReturn, vkEscape, vkControl, vkShift, vkMenu};

// Linear search in which the first matching row wins, so a second row for the same Qt key would
// never be reached. Since 0 means not found, no row may use 0 as its code.
template <size_t N> uint16_t Find(const TKeyRow (&rows)[N], int qtKey)
{
    for (const TKeyRow& row : rows)
        if (row.Qt == qtKey)
            return row.Virtual;
    return 0;
}

}  // namespace

uint16_t VirtualKeyOf(int qtKey, Qt::KeyboardModifiers modifiers)
{
    const bool keypad = modifiers.testFlag(Qt::KeypadModifier);
    // Qt gives the same key for both digit blocks, and only the modifier tells them apart: 5 is 53
    // on the main block, its character code, and 96 + 5 = 101 on the keypad.
    if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9)
        return uint16_t(keypad ? 96 + (qtKey - Qt::Key_0) : qtKey);
    // Qt's letter keys are the upper-case letters, as the codes are.
    if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z)
        return uint16_t(qtKey);
    // Relies on Qt numbering F1 to F24 without gaps, so F5 gives 112 + 4 = 116.
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24)
        return uint16_t(112 + (qtKey - Qt::Key_F1));
    // The keypad table must be asked first, because KeyRows also lists these keys with their
    // main-block codes: Plus is 107 on the keypad and 187 elsewhere. A keypad key without a row of
    // its own, such as Enter or an arrow, falls through to KeyRows.
    if (keypad)
        if (const uint16_t code = Find(KeypadRows, qtKey))
            return code;
    return Find(KeyRows, qtKey);
}

int SceneKeyOf(uint16_t virtualKey)
{
    // The scene number is the position in SceneKeyCodes plus one, so reordering that table
    // renumbers the keys. For example, vkSpace sits at index 4 and gives 5.
    for (size_t i = 0; i < SceneKeyCodes.size(); ++i)
        if (SceneKeyCodes[i] == virtualKey)
            return int(i) + 1;
    return 0;
}

int32_t ShiftStateOf(Qt::KeyboardModifiers modifiers, Qt::MouseButtons buttons)
{
    // Each key or button has its own bit, so held ones add up without clashing: Ctrl with the left
    // button gives 4 + 8 = 12, and nothing held gives 0.
    int32_t shift = 0;
    if (modifiers.testFlag(Qt::ShiftModifier))
        shift |= 1;
    if (modifiers.testFlag(Qt::AltModifier))
        shift |= 2;
    if (modifiers.testFlag(Qt::ControlModifier))
        shift |= 4;
    if (buttons.testFlag(Qt::LeftButton))
        shift |= 8;
    if (buttons.testFlag(Qt::RightButton))
        shift |= 16;
    if (buttons.testFlag(Qt::MiddleButton))
        shift |= 32;
    return shift;
}

}  // namespace kv
