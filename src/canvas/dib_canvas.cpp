/*
 * Manages the canvas's drawing surface, its mapping to device pixels and its font state. The
 * surface is either owned, with FContext pointing into FOwnContext, or lent by the caller, with
 * FOwnContext empty. Font setters lead to RefreshFont, which picks the platform's text layout or a
 * bitmap font and renews FBaseline and FSpaceWidth, the metrics that measuring and drawing rely
 * on. Bitmap fonts are made for one scale and kept per style, so they have to go back to the font
 * manager before another scale, size or family can take effect.
 */
#include "canvas/dib_canvas.h"

#include "canvas/inline_equations.h"
#include "canvas/platform_text_engine.h"
#include "graphics/draw/display_settings.h"
#include "graphics/font/font_manager.h"
#include "platform/rounding.h"

#include <QPainter>
#include <cmath>

namespace kv {

namespace {

constexpr int DefaultSide = 20;
constexpr int MaxSide = 4096;

int ClampSide(int side)
{
    if (side < 1)
        return DefaultSide;
    return side > MaxSide - 1 ? MaxSide : side;
}

}  // namespace

TDibCanvas::TDibCanvas(TCanvasQuality quality, std::unique_ptr<TTextEngine> textEngine)
    : FQuality(quality), FTextLayout(textEngine ? std::move(textEngine) : std::make_unique<TPlatformTextEngine>()),
      FScale(ContentScale), FInlineEquations(std::make_unique<TInlineEquations>())
{
    SetOwnContext(std::make_unique<TDGDibContext>(DefaultSide, DefaultSide, TCanvasQuality::HighQuality));
    RefreshFont();
}

std::unique_ptr<TDibCanvas> TDibCanvas::CreateFromBitmap(QImage* bitmap, TCanvasQuality quality,
                                                         std::unique_ptr<TTextEngine> textEngine)
{
    // The constructor's 20 × 20 context is only a start; SetOwnContext replaces it and takes over
    // the size of the context around the bitmap.
    auto canvas = std::make_unique<TDibCanvas>(quality, std::move(textEngine));
    canvas->SetOwnContext(TDGDibContext::CreateFrom(bitmap, quality));
    return canvas;
}

TDibCanvas::~TDibCanvas()
{
    // Only fonts obtained from the font manager go back to it; a font set from outside is left to
    // its owner.
    ReturnStyleFonts();
}

void TDibCanvas::SetOwnContext(std::unique_ptr<TDGDibContext> context)
{
    // The context must not be null, as its size is read at once. The assignment frees the former
    // own context, so FContext has to be redirected straight after.
    FOwnContext = std::move(context);
    FContext = FOwnContext.get();
    FCanvasWidth = FContext->Width();
    FCanvasHeight = FContext->Height();
    FCanvasRect = QRectF(0, 0, FCanvasWidth, FCanvasHeight);
}

void TDibCanvas::SetCanvasSize(int width, int height)
{
    // The size asked for is compared before clamping: a width of 0 does not match the 20 it led
    // to, so repeating the call builds a new context again.
    if (FContext && width == FCanvasWidth && height == FCanvasHeight)
        return;
    FOwnContext.reset();
    FContext = nullptr;
    SetOwnContext(
        std::make_unique<TDGDibContext>(ClampSide(width), ClampSide(height), TCanvasQuality::HighQuality));
}

void TDibCanvas::SetCanvasContext(TDGDibContext* context)
{
    FOwnContext.reset();
    FContext = context;
    // Without a context the cached sizes keep their last values, so Width and CanvasRect still
    // answer.
    if (!context)
        return;
    FCanvasWidth = context->Width();
    FCanvasHeight = context->Height();
    FCanvasRect = QRectF(0, 0, FCanvasWidth, FCanvasHeight);
}

QImage* TDibCanvas::Bitmap() const
{
    return FContext ? FContext->Bitmap() : nullptr;
}

QPainter* TDibCanvas::Canvas() const
{
    return FContext ? FContext->Canvas() : nullptr;
}

QPainter* TDibCanvas::Painter() const
{
    // An inactive painter counts as none; this null result is what turns drawing calls outside a
    // scene into no-ops.
    QPainter* painter = Canvas();
    return painter && painter->isActive() ? painter : nullptr;
}

void TDibCanvas::SetViewPort(int32_t ox, int32_t oy)
{
    FOriginX = ox;
    FOriginY = oy;
}

QPointF TDibCanvas::DevicePoint(float X, float Y) const
{
    // The origin is added before scaling, so it counts canvas units: at scale 2 with an origin of
    // 10, X = 5 lands on pixel 30.
    return QPointF((double(X) + FOriginX) * FScale, (double(Y) + FOriginY) * FScale);
}

QRectF TDibCanvas::DeviceRect(const QRectF& Rt) const
{
    return QRectF(DevicePoint(float(Rt.left()), float(Rt.top())),
                  DevicePoint(float(Rt.right()), float(Rt.bottom())));
}

void TDibCanvas::Clear()
{
    if (FContext)
        FContext->Clear();
}

bool TDibCanvas::BeginScene()
{
    return FContext && FContext->BeginScene();
}

void TDibCanvas::EndScene()
{
    if (FContext)
        FContext->EndScene();
}

void TDibCanvas::Draw(QPainter& canvas, float x, float y, float opacity) const
{
    if (FContext)
        FContext->DrawOn(canvas, x, y, opacity);
}

void TDibCanvas::DrawStretchOn(QPainter& canvas, float x, float y, float w, float h, float opacity) const
{
    if (FContext)
        FContext->DrawStretchOn(canvas, x, y, w, h, opacity);
}

void TDibCanvas::ScrollContent(float dx, float dy)
{
    // Content moves by whole pixels, halves going to the even number: at scale 1.5 a dx of 1 gives
    // 1.5 and moves 2, a dx of 3 gives 4.5 and moves 4.
    if (FContext)
        FContext->ScrollContent(RoundHalfEven(double(dx) * FScale), RoundHalfEven(double(dy) * FScale));
}

// --- fonts -----------------------------------------------------------------

// Like a platform font, the canvas font refreshes only when a setting changes:
// equation layout sets the same size on every element.
void TDibCanvas::SetFont(const TCanvasFont& font)
{
    if (font == FFont)
        return;
    FFont = font;
    RefreshFont();
}

void TDibCanvas::SetFontSize(float size)
{
    TCanvasFont font = FFont;
    font.Size = size;
    SetFont(font);
}

void TDibCanvas::SetFontFamily(const QString& family)
{
    TCanvasFont font = FFont;
    font.Family = family;
    SetFont(font);
}

void TDibCanvas::SetFontStyle(TFontStyles style)
{
    TCanvasFont font = FFont;
    font.Style = style;
    SetFont(font);
}

void TDibCanvas::UpdateFont()
{
    RefreshFont();
}

void TDibCanvas::SetScaleFactor(float scale)
{
    if (scale == FScale)
        return;
    FScale = scale;
    // RefreshFont compares size, family and style but not the scale; without returning the fonts
    // here it would keep those made for the old scale.
    ReturnStyleFonts();
    RefreshFont();
}

void TDibCanvas::ResetToDefaultScale()
{
    FScale = ContentScale;
}

void TDibCanvas::SetUseDibFont(bool value)
{
    if (value == FUseDibFont)
        return;
    FUseDibFont = value;
    ReturnStyleFonts();
    RefreshFont();
}

void TDibCanvas::SetDibFont(TDibFont* font)
{
    FInlineEquations->Clear();
    FUsingExternalDibFont = font != nullptr;
    FCurrentDibFont = font ? font : FStyleFonts[0].get();
    // The metrics of formatted text and equations must be those of the font
    // that now draws.
    if (FUseDibFont && FCurrentDibFont)
        ApplyDibFontSettings();
    else
        RefreshFont();
}

void TDibCanvas::RejectExternalDibFont()
{
    if (!FUsingExternalDibFont)
        return;
    FInlineEquations->Clear();
    FUsingExternalDibFont = false;
    FCurrentDibFont = FStyleFonts[0].get();
    // Both style records are cleared together, so the plain font in slot 0 counts as matching if
    // it exists; otherwise RefreshFont selects a new one.
    FCurrentFontStyle = {};
    FFont.Style = {};
    RefreshFont();
}

void TDibCanvas::SetScriptMode(int32_t mode)
{
    FScriptMode = mode;
    RefreshFont();
}

void TDibCanvas::SetTextColor(TColor color)
{
    FTextColor = color;
    // The layout path reads FTextColor at each draw, but a bitmap font holds its own colour and
    // must be told.
    if (FCurrentDibFont)
        FCurrentDibFont->SetFontColor(color);
}

void TDibCanvas::SetSpecialDibTextColor(TColor nColor, TColor mColor)
{
    VioletTextColor = nColor;
    RedTextColor = mColor;
}

void TDibCanvas::RefreshFont()
{
    if (!FUseDibFont) {
        SetUpTextLayout();
        return;
    }
    // Leaving before the FCurrentFont fields are updated keeps their old values, so a size or
    // family set meanwhile is noticed once the outside font is rejected.
    if (FUsingExternalDibFont)
        return;
    const int32_t size = TruncSat(FFont.Size);
    const bool sizeOrFamily = size != FCurrentFontSize || FFont.Family != FCurrentFontName;
    if (sizeOrFamily || FFont.Style != FCurrentFontStyle || !FCurrentDibFont) {
        // The slots must be emptied first, or SelectStyleFont would find the old font in its slot
        // and reuse it. A change of style alone keeps them, so switching bold on and off does not
        // remake fonts.
        if (sizeOrFamily)
            ReturnStyleFonts();
        SelectStyleFont();
    }
    // If the manager gave no font, the platform layout supplies the metrics; the null pointer
    // makes the next refresh try again.
    if (FCurrentDibFont)
        ApplyDibFontSettings();
    else
        SetUpTextLayout();
    FCurrentFontSize = size;
    FCurrentFontName = FFont.Family;
    FCurrentFontStyle = FFont.Style;
}

void TDibCanvas::SelectStyleFont()
{
    const bool bold = FFont.Style.testFlag(fsBold);
    const bool italic = FFont.Style.testFlag(fsItalic);
    // Bold adds 1 and italic 2, so bold italic uses slot 3. Underline has no slot: it is a flag
    // set on the chosen font.
    std::shared_ptr<TDibFont>& font = FStyleFonts[(bold ? 1 : 0) + (italic ? 2 : 0)];
    if (!font)
        font = FontManager().CreateFont(FFont.Family, TruncSat(double(FFont.Size) * FScale), bold, italic);
    FCurrentDibFont = font.get();
    if (FCurrentDibFont) {
        FCurrentDibFont->SetScripMode(FScriptMode);
        FBaseline = FCurrentDibFont->Baseline();
    }
}

void TDibCanvas::ReturnStyleFonts()
{
    for (std::shared_ptr<TDibFont>& font : FStyleFonts) {
        if (!font)
            continue;
        // FCurrentDibFont is a plain pointer into a slot and would dangle after the reset. It
        // stays when it holds a font from outside.
        if (FCurrentDibFont == font.get() && !FUsingExternalDibFont)
            FCurrentDibFont = nullptr;
        FontManager().DeleteFont(font.get());
        font.reset();
    }
}

void TDibCanvas::ApplyDibFontSettings()
{
    TDibFont& font = *FCurrentDibFont;
    // The font gets the address of FJustify, not a copy, so later changes of justification reach
    // it without another call here.
    font.JustificationInfo = &FJustify;
    font.Underline = FFont.Style.testFlag(fsUnderline);
    font.SetScripMode(FScriptMode);
    font.SetFontColor(FTextColor);
    FBaseline = font.Baseline();
    FSpaceWidth = font.CharWidth(u' ');
}

void TDibCanvas::PrepareDibFont(TDibFont& font)
{
    // The setters for these values only store them, so they are handed over before each draw.
    // TextOut and DrawText put Opacity back to 100 afterwards.
    font.BkMode = FBkMode;
    font.BackColor = FBkColor;
    font.SetShadow(Shadow);
    font.SetShadowColor(ShadowColor);
    font.SetOutline(Outline);
    font.SetOutlineColor(OutlineColor);
    font.Opacity = FOpacity;
    font.JustificationInfo = &FJustify;
}

void TDibCanvas::SetUpTextLayout()
{
    // Superscript and subscript are both 4 points smaller. At scale 1, 12 points make 12 × 96 / 72
    // = 16 pixels, and in script mode 8 points make about 10.7.
    const double points = FScriptMode != 0 ? double(FFont.Size) - 4 : double(FFont.Size);
    TTextEngineFont font;
    font.Family = FFont.Family;
    font.PixelSize = points * 96 / 72 * FScale;
    font.Bold = FFont.Style.testFlag(fsBold);
    font.Italic = FFont.Style.testFlag(fsItalic);
    font.Underline = FFont.Style.testFlag(fsUnderline);
    font.StrikeOut = FFont.Style.testFlag(fsStrikeOut);
    // A size the platform cannot make keeps the metrics of the last font.
    if (!FTextLayout->SetFont(font))
        return;
    FBaseline = TruncSat(FTextLayout->Ascent());
    FSpaceWidth = float(FTextLayout->TextWidth(u"  ") / 2);
}

}  // namespace kv
