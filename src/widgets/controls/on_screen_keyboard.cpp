#include "widgets/controls/on_screen_keyboard.h"

#include "graphics/draw/display_settings.h"
#include "widgets/controls/yol_keyboard_control.h"

#include <QCoreApplication>
#include <QPointer>

namespace kv {

namespace {

// A window that takes the keyboard in becomes its parent and deletes it with
// itself; the pointer then empties and the next request makes a new one.
QPointer<TYolKeyboardControl>& Instance()
{
    static QPointer<TYolKeyboardControl> keyboard;
    return keyboard;
}

// Runs while the application still exists, so the widget can go cleanly.
void DestroyOnScreenKeyboard()
{
    delete Instance().data();
}

}  // namespace

TYolKeyboardControl* OnScreenKeyboard()
{
    return Instance();
}

bool KeyboardWanted()
{
#if defined(Q_OS_WIN) || defined(Q_OS_MACOS)
    return (IsTouchDevice() && !IgnoreTouchKeyboard) || ForceOnScreenKeyboard;
#else
    return true;
#endif
}

void CreateOnScreenKeyboard()
{
    static const bool cleanUp = [] {
        qAddPostRoutine(DestroyOnScreenKeyboard);
        return true;
    }();
    Q_UNUSED(cleanUp);
    Instance() = new TYolKeyboardControl();
}

void ShowOnScreenKeyboard(uint8_t kind, bool)
{
    if (!Instance())
        CreateOnScreenKeyboard();
    TYolKeyboardControl& keyboard = *Instance();
    switch (kind) {
    case 0: keyboard.HideKeyboard(); break;
    case 2: keyboard.ShowNumbersKeyboard(); break;
    case 3: keyboard.ShowPhoneKeyboard(); break;
    default: keyboard.ShowNormalKeyboard(); break;
    }
}

void HideOnScreenKeyboard()
{
    if (Instance())
        Instance()->HideKeyboard();
}

bool OnScreenKeyboardVisible()
{
    return Instance() && Instance()->IsVisible();
}

void AnnounceOnScreenKeyboard()
{
    if (Instance())
        Instance()->Announce();
}

QRect OnScreenKeyboardBounds()
{
    return Instance() ? Instance()->GetScreenBounds() : QRect();
}

}  // namespace kv
