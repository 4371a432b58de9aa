#pragma once

#include "canvas/canvas_font.h"
#include "canvas/text_engine.h"
#include "graphics/draw/colors.h"
#include "graphics/draw/dib_context.h"
#include "graphics/draw/rect_drawing.h"
#include "graphics/font/dib_font.h"

#include <QFlags>
#include <QImage>
#include <QPen>
#include <QRectF>
#include <QString>
#include <QStringView>
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

class QPainter;

namespace kv {

class TInlineEquations;

enum class TCornerType { Round, Bevel, InnerRound, InnerLine };
enum class TSide { Top = 1, Left = 2, Bottom = 4, Right = 8 };
Q_DECLARE_FLAGS(TSides, TSide)
Q_DECLARE_OPERATORS_FOR_FLAGS(TSides)
constexpr TSides AllSides = TSides(15);

// The text canvas: an off-screen drawing context with a small drawing
// vocabulary in canvas units (device pixels divided by ScaleFactor, which is
// ContentScale unless set), text drawn with bitmap fonts or the platform's
// text layout, and the formatted text with "~" markup and inline equations.
//
// Colours named TColor are 0x00BBGGRR and drawn opaque; TAlphaColor is
// 0xAARRGGBB. Shape opacities are 0..1, text opacity a percentage. Drawing
// happens between BeginScene and EndScene; outside them, and without a
// context, nothing is drawn and the text operations still measure.
class TDibCanvas {
public:
    // An own 20 × 20 context. Without an engine the platform's text layout
    // measures and draws text that bitmap fonts do not.
    explicit TDibCanvas(TCanvasQuality quality = TCanvasQuality::HighQuality,
                        std::unique_ptr<TTextEngine> textEngine = nullptr);
    // Draws into a bitmap that stays the caller's; the context around it is
    // the canvas's.
    static std::unique_ptr<TDibCanvas> CreateFromBitmap(QImage* bitmap,
                                                        TCanvasQuality quality = TCanvasQuality::HighQuality,
                                                        std::unique_ptr<TTextEngine> textEngine = nullptr);
    ~TDibCanvas();
    TDibCanvas(const TDibCanvas&) = delete;
    TDibCanvas& operator=(const TDibCanvas&) = delete;

    // --- surface (dib_canvas.cpp) ---
    // Device pixels; a side below 1 becomes 20 and one above 4095 becomes
    // 4096. The same size keeps the context and its content.
    void SetCanvasSize(int width, int height);
    // Draws into a context that stays the caller's; nullptr leaves the
    // canvas without one until the next SetCanvasSize.
    void SetCanvasContext(TDGDibContext* context);
    TDGDibContext* Context() const { return FContext; }
    QImage* Bitmap() const;
    // The context's painter; nullptr without a context.
    QPainter* Canvas() const;
    void SetViewPort(int32_t ox, int32_t oy);
    int32_t OriginX() const { return FOriginX; }
    int32_t OriginY() const { return FOriginY; }
    int32_t CanvasWidth() const { return FCanvasWidth; }
    int32_t CanvasHeight() const { return FCanvasHeight; }
    const QRectF& CanvasRect() const { return FCanvasRect; }
    float Width() const { return FCanvasWidth / FScale; }
    float Height() const { return FCanvasHeight / FScale; }
    void Clear();
    bool BeginScene();
    void EndScene();
    void Draw(QPainter& canvas, float x, float y, float opacity) const;
    void DrawStretchOn(QPainter& canvas, float x, float y, float w, float h, float opacity) const;
    void ScrollContent(float dx, float dy);

    // --- fonts and scale (dib_canvas.cpp) ---
    const TCanvasFont& Font() const { return FFont; }
    void SetFont(const TCanvasFont& font);
    void SetFontSize(float size);
    void SetFontFamily(const QString& family);
    void SetFontStyle(TFontStyles style);
    void UpdateFont();
    float ScaleFactor() const { return FScale; }
    void SetScaleFactor(float scale);
    // Back to ContentScale; the fonts follow at the next font change.
    void ResetToDefaultScale();
    bool UseDibFont() const { return FUseDibFont; }
    void SetUseDibFont(bool value);
    TDibFont* DibFont() const { return FCurrentDibFont; }
    // A font from outside stays current through every font change until
    // RejectExternalDibFont or SetDibFont(nullptr).
    void SetDibFont(TDibFont* font);
    void RejectExternalDibFont();
    bool UsingExternalDibFont() const { return FUsingExternalDibFont; }
    int32_t ScriptMode() const { return FScriptMode; }
    // 0 normal, 1 superscript, −1 subscript.
    void SetScriptMode(int32_t mode);
    TColor TextColor() const { return FTextColor; }
    void SetTextColor(TColor color);
    void SetSpecialDibTextColor(TColor nColor, TColor mColor);
    TDibFontDrawTextOptions TextAlignment() const { return FTextAlign; }
    void SetTextAlignment(TDibFontDrawTextOptions align) { FTextAlign = align; }
    uint32_t BackColor() const { return FBkColor; }
    void SetBackColor(uint32_t color) { FBkColor = color; }
    uint32_t BkMode() const { return FBkMode; }
    void SetBkMode(uint32_t mode) { FBkMode = mode; }
    uint16_t Opacity() const { return FOpacity; }
    void SetOpacity(uint16_t opacity) { FOpacity = opacity; }
    // Ascent of the current font in device pixels.
    int32_t Baseline() const { return FBaseline; }
    float BaselineLocal() const { return FBaseline / FScale; }
    float SpaceWidth() const { return FSpaceWidth / FScale; }

    // --- text (dib_canvas_text.cpp), canvas units ---
    float TextWidth(QStringView text);
    float TextHeight();
    float LineHeight();
    float TextOut(float X, float Y, QStringView text);
    float DrawText(const QRectF& Rt, QStringView text, TDibFontDrawTextOptions Flag);
    float CalcText(const QRectF& Rt, QStringView text);
    // TextOut with an underline style and a strike-out style (0: none).
    float AdvTextOut(float X, float Y, QStringView text, uint16_t AUStyle, TColor AUColor, int32_t AStrike,
                     TColor AStrikeColor);
    // Blanks get jaWidth more in total, spread over BreakCount breaks.
    void SetTextJustification(float jaWidth, int32_t BreakCount);
    void SetJustifyForLine(QStringView text, float AWidth);
    float DrawJustifyText(QStringView text, QPointF pt, float AWidth);
    // Blanks of the text, those at its end not counted.
    static int32_t ComputeBreakWord(QStringView text);
    const TTextJustificationInfo& Justification() const { return FJustify; }

    // --- formatted text with "~" markup (format_text.cpp) ---
    // Draws or, with dtoCalculate, measures; returns the height in canvas
    // units. EndLineWidth gets the x where the last line laid out ends.
    float DrawFormatText(QRectF& ARt, QStringView p, TDibFontDrawTextOptions Flag,
                         int32_t* EndLineWidth = nullptr);

    // --- shapes and bitmaps (dib_canvas_shapes.cpp) ---
    void FillRect(const QRectF& Rt, TColor AColor, float AOpacity);
    void FillRect(const QRectF& Rt, float XRadius, float YRadius, TCorners Corners, TAlphaColor AColor,
                  float AOpacity);
    void Line(float x1, float y1, float x2, float y2, TColor AColor, float AOpacity, float ALineWidth);
    void Rectangle(float x1, float y1, float x2, float y2, TColor AColor, float LineWidth, float AOpacity);
    void Rectangle(const QRectF& Rt, TColor AColor, float LineWidth, float AOpacity);
    // The stroke's thickness is scaled; the origin is not added.
    void Rectangle(const QRectF& ARect, float XRadius, float YRadius, TCorners ACorners, const QPen& AStroke,
                   float AOpacity, TCornerType ACornerType);
    void DrawRectSides(const QRectF& ARect, float XRadius, float YRadius, TCorners ACorners, TAlphaColor AColor,
                       TSides ASides, float LineWidth, float AOpacity, TCornerType ACornerType);
    // Device pixels, unscaled, opacity 1.
    void DrawBitmap(const QImage& Bm, float X, float Y);

    // Colours of the "~N" and "~M" marks.
    TColor VioletTextColor = 9699518;
    TColor RedTextColor = 14018;
    // Text colour at the start of the last formatted text.
    TColor DefaultColor = 0;
    // Letters of the last "~P" code: alignment (0 left, 1 centre, 2 right,
    // 3 justified) and indent (0 none, 1 first line, 2 hanging).
    uint8_t GlobalAlign = 0;
    uint8_t GlobalIndent = 0;
    // Handed to bitmap fonts.
    bool Shadow = false;
    TColor ShadowColor = 0;
    bool Outline = false;
    TColor OutlineColor = 0xFFFFFF;

private:
    struct TFormatState;
    struct TLineFit;

    void SetOwnContext(std::unique_ptr<TDGDibContext> context);
    // The painter while a scene is open, else nullptr.
    QPainter* Painter() const;
    QPointF DevicePoint(float X, float Y) const;
    QRectF DeviceRect(const QRectF& Rt) const;

    // Fonts (dib_canvas.cpp).
    void RefreshFont();
    void SelectStyleFont();
    void ReturnStyleFonts();
    void ApplyDibFontSettings();
    void SetUpTextLayout();
    TDibFont* TextDibFont() const { return FUseDibFont ? FCurrentDibFont : nullptr; }
    void PrepareDibFont(TDibFont& font);

    // Text on the layout path (dib_canvas_text.cpp), device pixels.
    int ScriptShift() const;
    QString EngineText(QStringView text) const;
    double LayoutWidth(QStringView text);
    double JustifiedWalk(QPainter* painter, QPointF pt, QStringView text, TTextJustificationInfo& counters);
    std::vector<TTextEngineLine> LayoutLines(QStringView text, double width, bool wrap) const;

    // Formatted text (format_text.cpp).
    TFormatState SaveFormatState() const;
    void RestoreFormatState(const TFormatState& state);
    TLineFit FitFormatLine(const QRectF& R, QStringView text, bool wordWrap, const QString& defaultFamily);
    void DrawFormatLine(double x, double y, QStringView text, qsizetype count, int32_t BL, bool measureOnly,
                        const QString& defaultFamily);
    void ApplyFormatCode(QStringView text, qsizetype& i, TColor defaultColor, const QString& defaultFamily,
                         int& markState);
    double MeasureInlineEquation(QStringView text, qsizetype& i, int32_t equationSize, int32_t& LH, int32_t& BL);
    double DrawInlineEquation(QStringView text, qsizetype& i, double x, double y, int32_t equationSize,
                              bool measureOnly);

    TCanvasQuality FQuality;
    bool FUseDibFont = false;
    std::unique_ptr<TDGDibContext> FOwnContext;
    TDGDibContext* FContext = nullptr;
    std::unique_ptr<TTextEngine> FTextLayout;
    float FSpaceWidth = 0;
    float FScale;
    int32_t FBaseline = 0;
    // The bitmap fonts of the four styles (plain, bold, italic, bold
    // italic), shared with the font manager.
    std::array<std::shared_ptr<TDibFont>, 4> FStyleFonts;
    TDibFont* FCurrentDibFont = nullptr;
    TCanvasFont FFont;
    TColor FTextColor = 0;
    TDibFontDrawTextOptions FTextAlign = dtoLeft;
    uint32_t FBkColor = 0xFFFFFF;
    uint32_t FBkMode = 0;
    uint16_t FOpacity = 100;
    int32_t FOriginX = 0;
    int32_t FOriginY = 0;
    int32_t FCanvasWidth = 20;
    int32_t FCanvasHeight = 20;
    QRectF FCanvasRect{0, 0, 20, 20};
    int32_t FCurrentFontSize = 0;
    QString FCurrentFontName;
    TFontStyles FCurrentFontStyle;
    int32_t FScriptMode = 0;
    TTextJustificationInfo FJustify;
    bool FUsingExternalDibFont = false;
    std::unique_ptr<TInlineEquations> FInlineEquations;
};

}  // namespace kv
