#pragma once

namespace kv {

// Read from the screen and the input devices on the first use after the Qt
// GUI application exists, and fixed for the rest of the run; asked before
// it exists they answer the defaults without fixing them.

// The primary screen's device pixel ratio; 1.0 without a screen.
float ScreenScale();
// True when a touch screen is attached. Touch devices get no hot-state images
// and larger hit sizes.
bool IsTouchDevice();

// The default drawing scale of text canvases, documents and image buttons.
constexpr float ContentScale = 2.0f;

}  // namespace kv
