/*
 * Keeps a bitmap font's images in step with the colours asked for. In recolour mode the colour
 * sits in the pixels: SetFontColor repaints a freshly loaded glyph image once, and later picks or
 * adds a copy in a small list. FFontImg is the index of the copy in use, and FontBitmap checks
 * only its sign, so whatever changes the list must set it again.
 */
#include "graphics/font/dib_font.h"

#include "graphics/text/narrow_buffer.h"
#include "platform/ui_thread.h"

#include <algorithm>

namespace kv {

namespace {

// Nine coloured copies of the glyph image at most: text that alternates a few
// colours never recolours, and a font stays small.
constexpr size_t ColorCacheLimit = 9;

constexpr float ScriptScale = 0.6666667f;

}  // namespace

// Shared by every font without a lock: text is laid out on the
// user-interface thread only.
TTextJustificationInfo& DibFontJustification()
{
    Q_ASSERT(OnUiThread());
    static TTextJustificationInfo info;
    return info;
}

QString TDibFontFileHeader::Name() const
{
    return PWideToStr(dfName.data(), DibFontNameUnits);
}

void TDibFontFileHeader::SetName(const QString& name)
{
    // Clearing the whole array removes the tail of a longer earlier name and supplies the NUL
    // after the copied units.
    dfName.fill(0);
    const qsizetype n = std::min<qsizetype>(name.size(), DibFontNameUnits - 1);
    std::copy_n(name.utf16(), n, dfName.begin());
}

TDibFont::TDibFont() : JustificationInfo(&DibFontJustification()) {}

// The requested colours and the scale stay, so the reader can recolour the next file's outline and
// shadow with them.
void TDibFont::Reset()
{
    FColorItems.clear();
    FFontImg = -1;
    FOImg = QImage();
    FSImg = QImage();
    FGlyphTints.Clear();
    FOutlineTints.Clear();
    FShadowTints.Clear();
    FHeader = TDibFontFileHeader();
    FOldVersion = false;
    SpecialFontWithAlpha = false;
    tmAscent = 0;
}

QImage TDibFont::FontBitmap() const
{
    return FFontImg >= 0 ? FColorItems[size_t(FFontImg)].Bitmap : QImage();
}

void TDibFont::SetFontImage(QImage bm)
{
    FColorItems.clear();
    FColorItems.push_back({0, std::move(bm)});
    FFontImg = 0;
}

void TDibFont::SetColor(TColor color, TColor outlineColor)
{
    SetFontColor(color);
    SetOutlineColor(outlineColor);
}

void TDibFont::SetFontColor(TColor value)
{
    if (value == FColor) {
        FFirstTime = false;
        return;
    }
    FColor = value;
    // A colour glyph image keeps its own colours, so for it the value is only stored.
    if (DibFontColorMode() != fcmRecolor || SpecialFontWithAlpha || FFontImg < 0)
        return;
    if (FFirstTime) {
        // Nothing drew with the loaded colour yet: repaint it instead of copying.
        TDibFontColorItem& item = FColorItems[size_t(FFontImg)];
        RecolorImage(item.Bitmap, value);
        item.Color = value;
        FFirstTime = false;
        return;
    }
    const auto cached = std::find_if(FColorItems.begin(), FColorItems.end(),
                                     [value](const TDibFontColorItem& item) { return item.Color == value; });
    if (cached != FColorItems.end()) {
        FFontImg = int(cached - FColorItems.begin());
        return;
    }
    QImage image = FColorItems.front().Bitmap.copy();
    RecolorImage(image, value);
    // Erasing the oldest copy shifts the indexes, so FFontImg is set after the push: with nine
    // copies held, the new one lands at index 8.
    if (FColorItems.size() >= ColorCacheLimit)
        FColorItems.erase(FColorItems.begin());
    FColorItems.push_back({value, std::move(image)});
    FFontImg = int(FColorItems.size()) - 1;
}

void TDibFont::SetOutlineColor(TColor value)
{
    if (value == FOutlineColor)
        return;
    FOutlineColor = value;
    // The outline has a single image, repainted in place at each change of colour.
    if (DibFontColorMode() == fcmRecolor)
        RecolorImage(FOImg, value);
}

void TDibFont::SetShadowColor(TColor value)
{
    if (value == FShadowColor)
        return;
    FShadowColor = value;
    if (DibFontColorMode() == fcmRecolor)
        RecolorImage(FSImg, value);
}

void TDibFont::Clean()
{
    FGlyphTints.Clear();
    FOutlineTints.Clear();
    FShadowTints.Clear();
    if (FColorItems.empty()) {
        FFontImg = -1;
        return;
    }
    FColorItems.resize(1);
    FFontImg = 0;
    // FColor must name the colour of the image that is left, or SetFontColor would take a request
    // for the old colour as already done.
    FColor = FColorItems.front().Color;
}

void TDibFont::SetScripMode(int32_t value)
{
    // Only the sign counts: 5 becomes 1, and both script modes scale alike.
    const int32_t mode = value < 0 ? -1 : value > 0 ? 1 : 0;
    if (mode == FScripMode)
        return;
    FScripMode = mode;
    FScriptScale = mode == 0 ? 1.0f : ScriptScale;
    FScale = FFontScale * FScriptScale;
}

}  // namespace kv
