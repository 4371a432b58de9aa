#pragma once

#include "canvas/canvas_font.h"
#include "graphics/draw/colors.h"

namespace kv {

class TDibCanvas;
class TDibFont;

// How a scene object that shows text (a label, an exercise, an answer
// field) sets up its text canvas, in one place so that they measure and draw
// alike: either the bitmap font the object found in its scene at scale 1
// with the font's outline and shadow, or the font of its settings at
// PlatformScale. With UseDibFont on, the settings name a bitmap font of the
// font manager, else a platform font.
struct TObjectFont {
    TCanvasFont Font;
    bool UseDibFont = false;
    // Draw with SceneFont, a font object's or the scene's own; none leaves
    // the canvas its own bitmap fonts.
    bool FromScene = false;
    TDibFont* SceneFont = nullptr;
    // Platform text is drawn larger and scaled down for smooth edges; an
    // object that scales its canvas itself passes that scale.
    float PlatformScale = 2;
    float SceneFontScale = 1;
    TColor Color = 0;
    bool Outline = false;
    TColor OutlineColor = 0xFFFFFF;
    bool Shadow = false;
    TColor ShadowColor = 0;
};

void ApplyObjectFont(TDibCanvas& canvas, const TObjectFont& font);

TFontStyles FontStyleOf(bool bold, bool italic, bool underline = false);

}  // namespace kv
