/*
 * Tests the translation of Qt input into the numbers the scene works with. A Qt key and its
 * modifiers first become a virtual key code, and that code alone then gives the scene key. Held
 * modifiers and mouse buttons are packed separately into one set of shift bits.
 */
#include "scene/keys/key_map.h"

#include <gtest/gtest.h>

namespace kv::test {
namespace {

TEST(KeyMap, QtKeysBecomeTheirVirtualKeyCodesAndSceneKeys)
{
    struct Case {
        const char* name;
        int qtKey;
        Qt::KeyboardModifiers modifiers;
        uint16_t code;
        int sceneKey;
    };
    // Codes outside the ten scene keys give scene key 0, and a key without a code gives 0 in both
    // columns. The keypad modifier changes the code: 7 is 55 in the main block, counting from 48
    // for digit 0, but 103 on the keypad.
    const Case cases[] = {
        {"left arrow", Qt::Key_Left, Qt::NoModifier, 37, 1},
        {"right arrow", Qt::Key_Right, Qt::NoModifier, 39, 2},
        {"up arrow", Qt::Key_Up, Qt::NoModifier, 38, 3},
        {"down arrow", Qt::Key_Down, Qt::NoModifier, 40, 4},
        {"space", Qt::Key_Space, Qt::NoModifier, 32, 5},
        {"return", Qt::Key_Return, Qt::NoModifier, 13, 6},
        {"keypad enter", Qt::Key_Enter, Qt::KeypadModifier, 13, 6},
        {"escape", Qt::Key_Escape, Qt::NoModifier, 27, 7},
        {"ctrl", Qt::Key_Control, Qt::ControlModifier, 17, 8},
        {"shift", Qt::Key_Shift, Qt::ShiftModifier, 16, 9},
        {"alt", Qt::Key_Alt, Qt::AltModifier, 18, 10},
        {"backspace", Qt::Key_Backspace, Qt::NoModifier, 8, 0},
        {"tab", Qt::Key_Tab, Qt::NoModifier, 9, 0},
        {"home", Qt::Key_Home, Qt::NoModifier, 36, 0},
        {"end", Qt::Key_End, Qt::NoModifier, 35, 0},
        {"delete", Qt::Key_Delete, Qt::NoModifier, 46, 0},
        {"letter a, named upper case by Qt", Qt::Key_A, Qt::NoModifier, 65, 0},
        {"letter z with shift", Qt::Key_Z, Qt::ShiftModifier, 90, 0},
        {"digit 0", Qt::Key_0, Qt::NoModifier, 48, 0},
        {"digit 7 on the keypad", Qt::Key_7, Qt::KeypadModifier, 103, 0},
        {"keypad plus", Qt::Key_Plus, Qt::KeypadModifier, 107, 0},
        {"plus of the main block keeps the = key", Qt::Key_Plus, Qt::ShiftModifier, 187, 0},
        {"shifted 1 keeps its key", Qt::Key_Exclam, Qt::ShiftModifier, 49, 0},
        {"comma", Qt::Key_Comma, Qt::NoModifier, 188, 0},
        {"F1", Qt::Key_F1, Qt::NoModifier, 112, 0},
        {"F12", Qt::Key_F12, Qt::NoModifier, 123, 0},
        {"hardware back", Qt::Key_Back, Qt::NoModifier, 137, 0},
        {"volume down", Qt::Key_VolumeDown, Qt::NoModifier, 174, 0},
        {"volume up", Qt::Key_VolumeUp, Qt::NoModifier, 175, 0},
        {"a key without a code", Qt::Key_LaunchMail, Qt::NoModifier, 0, 0},
    };
    for (const Case& c : cases) {
        // The second step sees just the code, so return and keypad enter, both 13, cannot be told
        // apart as scene keys.
        const uint16_t code = VirtualKeyOf(c.qtKey, c.modifiers);
        EXPECT_EQ(code, c.code) << c.name;
        EXPECT_EQ(SceneKeyOf(code), c.sceneKey) << c.name;
    }
}

TEST(KeyMap, HeldKeysAndButtonsBecomeTheShiftBits)
{
    EXPECT_EQ(ShiftStateOf(Qt::NoModifier), 0);
    // Shift is 1 and control 4, together 5. In the next check alt 2, left button 8 and middle
    // button 32 add up to 42.
    EXPECT_EQ(ShiftStateOf(Qt::ShiftModifier | Qt::ControlModifier), 1 | 4);
    EXPECT_EQ(ShiftStateOf(Qt::AltModifier, Qt::LeftButton | Qt::MiddleButton), 2 | 8 | 32);
    // The keypad modifier has no bit of its own, so the right button's 16 is all that remains.
    EXPECT_EQ(ShiftStateOf(Qt::KeypadModifier, Qt::RightButton), 16);
}

}  // namespace
}  // namespace kv::test
