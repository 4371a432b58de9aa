#include "documents/fonts/font_item.h"

#include "canvas/symbols/symbol_encoding.h"
#include "canvas/text_engine.h"
#include "documents/fonts/editor_fonts.h"
#include "documents/fonts/face_stretch.h"
#include "documents/model/editor_info.h"
#include "documents/model/record_io.h"

#include <algorithm>

namespace kv {

namespace {

constexpr TColor NoShadowColor = 0xC0C0C0;
// Super- and subscripts are this many points smaller than their format.
constexpr int ScriptShrink = 4;
constexpr double DevicePixelsPerPoint = 96.0 / 72.0;

}  // namespace

TFontItem::TFontItem(const TCharFormat& format)
    : FAttributes(format), FEmSize(format.ftHeight), FEmFontname(format.ftFaceName), FEmColor(format.ftColor),
      FTextColor(format.ftColor)
{
}

TFontItem::~TFontItem() = default;

void TFontItem::Write(TByteWriter& out) const
{
    WriteRecord(out, FAttributes);
}

void TFontItem::ResetFont(const TCharFormat& format)
{
    FAttributes = format;
    if (FAttributes.ftShadow == 0)
        FAttributes.ftShadColor = NoShadowColor;
    ReCreateFont();
}

void TFontItem::SetColor(TColor value)
{
    FAttributes.ftColor = value;
    FTextColor = value;
}

void TFontItem::SetEditorInfo(TEditorInfo& info, TFEFontCreateFontEvent onCreateFont)
{
    EditorInfo = &info;
    FOnCreateFont = std::move(onCreateFont);
    ReCreateFont();
}

// The document draws with the platform's text layout whatever eiUseDibFont
// says: no bitmap-font package is ever registered, so the font manager
// would answer none and the item would fall back to the layout anyway.
void TFontItem::ReCreateFont()
{
    if (!EditorInfo)
        return;
    if (FOnCreateFont)
        FOnCreateFont(EditorInfo->eiDocument, FAttributes, this);
    if (!FLayout)
        FLayout = EditorInfo->CreateTextEngine();
    const float scale = Scale();
    const TFaceStretch face = SplitFaceStretch(FAttributes.ftFaceName.Text());
    const int points = FAttributes.ftScript != 0 ? FAttributes.ftHeight - ScriptShrink : FAttributes.ftHeight;
    TTextEngineFont font;
    font.Family = face.Family;
    font.Stretch = face.Stretch;
    // A height of no pixel (0 or below in the data) makes the smallest font
    // instead of none, so the text still measures and the layout goes on.
    font.PixelSize = std::max(points * DevicePixelsPerPoint * scale, 1.0);
    font.Bold = (FAttributes.ftAttr & caBold) != 0;
    font.Italic = (FAttributes.ftAttr & caItalic) != 0;
    FLayout->SetFont(font);
    FSymbolText = IsSymbolFamily(face.Family);
    FTextColor = FAttributes.ftColor;
    // The engine's line is ascent and descent unrounded: what the text "gH"
    // stands for, so that line heights keep their proportion at every scale.
    FFontHeight = float(FLayout->LineHeight() / scale);
    FBaseline = float(FLayout->Ascent() / scale);
    FAWidth = float(FLayout->TextWidth(u"a"));
    FSpaceWidth = float(FLayout->TextWidth(u" a")) - FAWidth;
    if (FAttributes.ftScript < 0)
        ftPosition = FBaseline / 4;
    else if (FAttributes.ftScript > 0)
        ftPosition = -FBaseline / 3;
    else
        ftPosition = 0;
}

float TFontItem::Scale() const
{
    return EditorInfo->eiScale;
}

float TFontItem::JustifySpaceExtra() const
{
    return EditorInfo->eiFonts->JustifySpaceExtra();
}

QString TFontItem::Shown(QStringView text) const
{
    return FSymbolText ? SymbolTextToUnicode(text) : text.toString();
}

float TFontItem::CharWidth(QChar ch) const
{
    if (!FLayout)
        return 0;
    if (ch == u' ')
        return FSpaceWidth / Scale() + JustifySpaceExtra();
    return float(FLayout->TextWidth(Shown(QStringView(&ch, 1))) / Scale());
}

double TFontItem::RunAdvance(QStringView run, const std::function<void(QStringView piece, double x)>& draw) const
{
    // A run measured with an "a" after it keeps its trailing spaces, which
    // the layout would not count.
    const auto pieceWidth = [this](QStringView piece) {
        return FLayout->TextWidth(Shown(piece) + u'a') - FAWidth;
    };
    const float extra = JustifySpaceExtra();
    if (!(extra > 0)) {
        if (draw && !run.isEmpty())
            draw(run, 0);
        return pieceWidth(run);
    }
    const double space = FSpaceWidth + extra * Scale();
    double x = 0;
    qsizetype start = 0;
    for (;;) {
        const qsizetype blank = run.indexOf(u' ', start);
        const QStringView piece = run.sliced(start, (blank < 0 ? run.size() : blank) - start);
        if (draw && !piece.isEmpty())
            draw(piece, x);
        x += pieceWidth(piece);
        if (blank < 0)
            return x;
        x += space;
        start = blank + 1;
    }
}

float TFontItem::TextWidth(QStringView run) const
{
    if (!FLayout || run.isEmpty())
        return 0;
    return float(RunAdvance(run, {}) / Scale());
}

}  // namespace kv
