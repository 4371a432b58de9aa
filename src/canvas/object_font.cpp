/*
 * Turns a TObjectFont into settings on the canvas, from either the scene's bitmap font or the font
 * of the object's settings, with the text colour set for both.
 */
#include "canvas/object_font.h"

#include "canvas/dib_canvas.h"

namespace kv {

void ApplyObjectFont(TDibCanvas& canvas, const TObjectFont& font)
{
    if (font.FromScene) {
        canvas.SetScaleFactor(font.SceneFontScale);
        canvas.SetUseDibFont(true);
        canvas.SetDibFont(font.SceneFont);
        canvas.Outline = font.Outline;
        canvas.OutlineColor = font.OutlineColor;
        canvas.Shadow = font.Shadow;
        canvas.ShadowColor = font.ShadowColor;
    } else {
        // A scene font taken before may be gone by now.
        canvas.RejectExternalDibFont();
        canvas.SetScaleFactor(font.PlatformScale);
        canvas.SetUseDibFont(font.UseDibFont);
        canvas.SetFont(font.Font);
    }
    canvas.SetTextColor(font.Color);
}

TFontStyles FontStyleOf(bool bold, bool italic, bool underline)
{
    // Each argument decides its own flag: bold and underline without italic give fsBold together
    // with fsUnderline.
    TFontStyles style;
    style.setFlag(fsBold, bold);
    style.setFlag(fsItalic, italic);
    style.setFlag(fsUnderline, underline);
    return style;
}

}  // namespace kv
