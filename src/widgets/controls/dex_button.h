#pragma once

#include "canvas/canvas_font.h"
#include "canvas/dib_canvas.h"
#include "graphics/draw/rect_drawing.h"
#include "scene/images/dex_bitmap.h"
#include "scene/images/dex_image.h"
#include "widgets/controls/dex_button_color_settings.h"

#include <QImage>
#include <QMetaObject>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <array>
#include <cstdint>
#include <functional>

class QPainter;

namespace kv {

enum TButtonTextAlign { baLeft, baCenter, baRight, baTop, baBottom };
enum TPicButtonLayout { blTwoPic, blLeft, blRight, blTop, blBottom, blWrapLeft, blWrapRight };

// The states a button paints, numbered as the owner-draw handler receives them.
enum TDexButtonState : uint8_t { dbsNormal = 0, dbsPressed = 1, dbsDisabled = 2, dbsHot = 3 };

// A button that paints itself: a glyph from a picture (its own Glyph, or a
// shared image list through Image), an optional rectangular or round
// background with outline, and an optional caption drawn with a bitmap font
// or the platform's text layout.
//
// Sizes are in button units (widget pixels). A button with a caption or a
// layout other than blTwoPic composes its four looks once into images at the
// content scale and stretches the state's look into itself; the looks are
// made again only after Refresh, which every change of the look runs. A
// button of the glyph alone draws the state's glyph directly.
class TDexButton : public QWidget {
public:
    using TDexButtonDrawItem = std::function<void(TDexButton& sender, QPainter& canvas, uint8_t state)>;

    explicit TDexButton(QWidget* parent = nullptr);
    ~TDexButton() override;

    // Raised when a left press is released over the button.
    std::function<void(TDexButton& sender)> OnClick;
    // Raised at a left press and at its release, wherever it ends, after
    // the button took its new state.
    std::function<void(TDexButton& sender)> OnMouseDown;
    std::function<void(TDexButton& sender)> OnMouseUp;
    // Draws the looks instead of the button while OwnerDraw is on; the canvas
    // is the look's image, in pixels at the content scale.
    TDexButtonDrawItem OnDrawItem;

    // --- caption ---
    const QString& Text() const { return FText; }
    void SetText(const QString& text);
    // Family and style of the caption; the size is in button units, or in
    // points when a bitmap font is asked for.
    const TCanvasFont& Font() const { return FFont; }
    void SetFont(const TCanvasFont& font);
    bool UseDibFont() const { return FUseDibFont; }
    void SetUseDibFont(bool value);
    float TextOpacity() const { return FFontOpacity; }
    void SetTextOpacity(float value);
    TButtonTextAlign Alignment() const { return FAlign; }
    void SetAlignment(TButtonTextAlign value);

    // --- background ---
    TDexButtonColorSettings& Colors() { return FColors; }
    // 1..6 units.
    int32_t OutlineWidth() const { return FLineWidth; }
    void SetOutlineWidth(int32_t value);
    // Fill the background in every state, not only pressed and hot.
    bool Fill() const { return FFill; }
    void SetFill(bool value);
    bool Outline() const { return FHasOutline; }
    void SetOutline(bool value);
    // Setting it makes the button square.
    bool CircleShape() const { return FCircle; }
    void SetCircleShape(bool value);
    float XRadius() const { return FXRadius; }
    void SetXRadius(float value);
    float YRadius() const { return FYRadius; }
    void SetYRadius(float value);
    TCorners Corners() const { return FCorners; }
    void SetCorners(TCorners value);
    TCornerType CornerType() const { return FCornerType; }
    void SetCornerType(TCornerType value);

    // --- glyph ---
    TDEXBitmap& Glyph() { return FBitmap; }
    // A copy of the source's picture.
    void SetGlyph(const TDEXBitmap& source) { FBitmap.Assign(source); }
    TDEXImage* Image() const { return FImage; }
    // A shared list, not owned, shown while the glyph holds no picture.
    void SetImage(TDEXImage* image);
    int32_t GlyphCount() const { return FNumGlyph; }
    void SetGlyphCount(int32_t value);
    // Glyph pixels per button unit, 1..5.
    float GlyphScale() const { return FDexScale; }
    void SetGlyphScale(float value);
    // Units between glyph and caption, at least 0.
    int32_t GlyphMargin() const { return FMargin; }
    void SetGlyphMargin(int32_t value);
    TPicButtonLayout GlyphLayout() const { return FLayout; }
    void SetGlyphLayout(TPicButtonLayout value);
    bool OwnerDraw() const { return FOwnerDraw; }
    void SetOwnerDraw(bool value);
    // Opacity of the glyph of a layout while disabled.
    float DisabledOpacity() const { return FDisabledOpacity; }
    void SetDisabledOpacity(float value);
    // The glyph's size in button units.
    QSizeF GlyphSize() const;

    // --- state ---
    // A left press is in progress.
    bool IsTouchedDown() const { return FLeftDown; }
    bool IsPressed() const { return FIsPressed; }
    void SetIsPressed(bool value);
    // A click toggles IsPressed instead of releasing it.
    bool StaysPressed() const { return FStaysPressed; }
    void SetStaysPressed(bool value) { FStaysPressed = value; }
    // The state painting shows now.
    uint8_t State() const;

    // Drops the looks and repaints; the next paint composes them again.
    void Refresh();
    // Drops the glyph's picture and the looks.
    void ReleaseResources();
    // The cached look of a state; nullptr while none is composed.
    const QImage* StateImage(uint8_t state) const;

    QSize sizeHint() const override { return QSize(64, 25); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // The glyph's picture when it holds one, else the Image's when not empty.
    const TDEXBitmap* Picture() const;
    bool Composed() const { return !FText.isEmpty() || FLayout != blTwoPic; }
    int GlyphIndex(uint8_t state) const;
    void GlyphChanged();
    template <typename T> void SetLook(T& field, T value);

    // The looks (dex_button_looks.cpp).
    void BuildLooks();
    void ComposeState(TDibCanvas& canvas, uint8_t state) const;
    void DrawBackground(TDibCanvas& canvas, uint8_t state) const;
    void DrawGlyphByLayout(QPainter& canvas, const TDEXBitmap& picture, uint8_t state) const;
    void DrawCaption(TDibCanvas& canvas, uint8_t state) const;
    // Glyph i of the picture with its top-left at (a, b) units, drawn at
    // `scale` pixels per unit.
    void DrawGlyph(QPainter& canvas, const TDEXBitmap& picture, float a, float b, int i, float opacity,
                   float scale) const;

    float FDexScale = 1;
    float FContentScale;
    TDexButtonColorSettings FColors;
    int32_t FLineWidth = 1;
    bool FFill = false;
    bool FHasOutline = true;
    bool FCircle = false;
    float FYRadius = 0;
    float FXRadius = 0;
    TCorners FCorners = AllCorners;
    TCornerType FCornerType = TCornerType::Round;
    TDEXBitmap FBitmap;
    QPointer<TDEXImage> FImage;
    QMetaObject::Connection FImageGone;
    int32_t FNumGlyph = 1;
    TButtonTextAlign FAlign = baCenter;
    int32_t FMargin = 4;
    TPicButtonLayout FLayout = blTwoPic;
    bool FOwnerDraw = false;
    bool FUseDibFont = false;
    float FFontOpacity = 1;
    float FDisabledOpacity = 1;
    QString FText;
    TCanvasFont FFont;
    bool FLeftDown = false;
    bool FIsPressed = false;
    bool FPressedAtDown = false;
    bool FStaysPressed = false;
    bool FHot = false;
    bool FEnableBitmapChanged = true;
    // Indexed by state; null images until composed.
    std::array<QImage, 4> FLooks;
};

}  // namespace kv
