#pragma once

#include "graphics/draw/colors.h"

#include <functional>

namespace kv {

// The eight colours of an image button, stored as TColor and drawn opaque.
// Every setter that changes a value raises OnChanged, which the button turns
// into a rebuild of its looks.
class TDexButtonColorSettings {
public:
    std::function<void()> OnChanged;

    // Background fill and outline, normal and disabled.
    TColor BackColor() const { return FBackColor; }
    void SetBackColor(TColor value) { Set(FBackColor, value); }
    TColor OutlineColor() const { return FOutlineColor; }
    void SetOutlineColor(TColor value) { Set(FOutlineColor, value); }
    // Background fill and outline, pressed and hot.
    TColor HighlightColor() const { return FHighlightColor; }
    void SetHighlightColor(TColor value) { Set(FHighlightColor, value); }
    TColor HighOutlineColor() const { return FHighOutlineColor; }
    void SetHighOutlineColor(TColor value) { Set(FHighOutlineColor, value); }
    // Caption, one colour per state.
    TColor TextNormal() const { return FNormalColor; }
    void SetTextNormal(TColor value) { Set(FNormalColor, value); }
    TColor TextPressed() const { return FPressedColor; }
    void SetTextPressed(TColor value) { Set(FPressedColor, value); }
    TColor TextHot() const { return FHotColor; }
    void SetTextHot(TColor value) { Set(FHotColor, value); }
    TColor TextDisabled() const { return FDisableColor; }
    void SetTextDisabled(TColor value) { Set(FDisableColor, value); }

private:
    void Set(TColor& field, TColor value)
    {
        if (field == value)
            return;
        field = value;
        if (OnChanged)
            OnChanged();
    }

    TColor FBackColor = 0xFFFFFF;
    TColor FOutlineColor = 0;
    TColor FHighlightColor = 0xC00000;
    TColor FHighOutlineColor = 0xC00000;
    TColor FNormalColor = 0;
    TColor FPressedColor = 0xFFFFFF;
    TColor FHotColor = 0xE00000;
    TColor FDisableColor = 0xC0C0C0;
};

}  // namespace kv
