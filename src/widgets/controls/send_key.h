#pragma once

#include <QChar>
#include <cstdint>

namespace kv {

// Typing of the on-screen keyboard into the application's focus widget, as
// key-down events only (no key-up follows). key is the virtual-key code: 8
// Backspace, 13 Enter, 0 a character; keyChar the character typed. Enter
// always arrives as a key press. A widget that offers its text to input
// methods gets its edit as input-method events: the selection is replaced,
// Backspace deletes the selection or else the character before the caret,
// and with `replace` the character before the caret gives way to keyChar.
// Any other widget gets key presses: Backspace first when replacing. The
// widget's own rules (validator, maximum length) decide what it accepts.
// Nothing without a focus widget.
void SendKey(uint16_t key, QChar keyChar, bool replace);

// A caret key: 36 Home, 35 End, 37 Left, 39 Right, as a key press.
void SendCaretKey(uint16_t key);

}  // namespace kv
