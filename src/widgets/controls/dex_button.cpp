/*
 * Holds the state of a button that paints itself and decides when its cached looks must be made
 * again. Changes of the look go through SetLook or GlyphChanged and end in Refresh, which empties
 * the images in FLooks; the next paint of a composed button builds them anew. Press, hover and
 * enabled changes only ask for a repaint, since State picks among looks that already exist. A
 * button with no caption in the blTwoPic layout skips the images and draws its glyph straight onto
 * the widget.
 */
#include "widgets/controls/dex_button.h"

#include "graphics/draw/display_settings.h"
#include "graphics/image/dib_object.h"
#include "platform/rounding.h"
#include "scene/images/dex_image.h"
#include "scene/images/dex_image_message.h"

#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace kv {

TDexButton::TDexButton(QWidget* parent) : QWidget(parent), FContentScale(ContentScale)
{
    FColors.OnChanged = [this] { Refresh(); };
    FBitmap.OnChanged = [this] { GlyphChanged(); };
    setFocusPolicy(Qt::NoFocus);
    resize(sizeHint());
    connect(&TDexImageMessage::Channel(), &TDexImageMessage::Received, this, [this](TDEXImage* sender) {
        // Without the null test, a null sender would match a button that has no Image.
        if (sender && sender == FImage)
            GlyphChanged();
    });
}

TDexButton::~TDexButton()
{
    // Dropping the glyph holder must not call back into a half-destroyed button.
    FBitmap.OnChanged = nullptr;
}

// Callers clamp before the comparison, so an out-of-range value that lands on the stored one costs
// nothing: an outline width of 9 becomes 6, and setting 9 again changes nothing.
template <typename T> void TDexButton::SetLook(T& field, T value)
{
    if (field == value)
        return;
    field = value;
    Refresh();
}

void TDexButton::SetText(const QString& text)
{
    SetLook(FText, text);
}
void TDexButton::SetFont(const TCanvasFont& font)
{
    SetLook(FFont, font);
}
void TDexButton::SetUseDibFont(bool value)
{
    SetLook(FUseDibFont, value);
}
void TDexButton::SetTextOpacity(float value)
{
    SetLook(FFontOpacity, value);
}
void TDexButton::SetAlignment(TButtonTextAlign value)
{
    SetLook(FAlign, value);
}
void TDexButton::SetOutlineWidth(int32_t value)
{
    SetLook(FLineWidth, std::clamp(value, 1, 6));
}
void TDexButton::SetFill(bool value)
{
    SetLook(FFill, value);
}
void TDexButton::SetOutline(bool value)
{
    SetLook(FHasOutline, value);
}
void TDexButton::SetCorners(TCorners value)
{
    SetLook(FCorners, value);
}
void TDexButton::SetCornerType(TCornerType value)
{
    SetLook(FCornerType, value);
}
void TDexButton::SetGlyphMargin(int32_t value)
{
    SetLook(FMargin, std::max(value, 0));
}
void TDexButton::SetGlyphLayout(TPicButtonLayout value)
{
    SetLook(FLayout, value);
}
void TDexButton::SetOwnerDraw(bool value)
{
    SetLook(FOwnerDraw, value);
}
void TDexButton::SetDisabledOpacity(float value)
{
    SetLook(FDisabledOpacity, value);
}

// Radii closer than this to the stored one are the same radius.
void TDexButton::SetXRadius(float value)
{
    if (std::abs(value - FXRadius) > 0.0001f)
        SetLook(FXRadius, value);
}

void TDexButton::SetYRadius(float value)
{
    if (std::abs(value - FYRadius) > 0.0001f)
        SetLook(FYRadius, value);
}

void TDexButton::SetCircleShape(bool value)
{
    if (value == FCircle)
        return;
    FCircle = value;
    if (value) {
        // The shorter side wins, so 64 by 25 becomes 25 by 25.
        const int side = std::min(width(), height());
        resize(side, side);
    }
    Refresh();
}

void TDexButton::SetImage(TDEXImage* image)
{
    // The replaced image must no longer refresh this button when it is destroyed.
    disconnect(FImageGone);
    FImage = image;
    if (image) {
        FImageGone = connect(image, &QObject::destroyed, this, [this] { Refresh(); });
        FNumGlyph = image->Count();
        // An image at scale 1 leaves the glyph scale as it was set before.
        if (image->Scale() != 1) {
            FDexScale = std::clamp(image->Scale(), 1.0f, 5.0f);
            FBitmap.SetScale(FDexScale);
        }
    }
    GlyphChanged();
}

void TDexButton::SetGlyphCount(int32_t value)
{
    // A frame list knows its own count, so the given value is ignored.
    if (FBitmap.HasFrameList()) {
        FNumGlyph = FBitmap.FrameCount();
        return;
    }
    if (value == FNumGlyph)
        return;
    FNumGlyph = value;
    // While a non-empty Image supplies the picture, this puts the Image's count back over the
    // value just stored.
    GlyphChanged();
}

void TDexButton::SetGlyphScale(float value)
{
    // Clamping keeps the scale at 1 or more, so it can serve as a divisor in GlyphSize and
    // DrawGlyph.
    value = std::clamp(value, 1.0f, 5.0f);
    if (value == FDexScale)
        return;
    FDexScale = value;
    FBitmap.SetScale(value);
    GlyphChanged();
}

QSizeF TDexButton::GlyphSize() const
{
    if (FBitmap.Empty())
        return FImage ? QSizeF(FImage->Width(), FImage->Height()) : QSizeF();
    // A frame 96 pixels wide at a glyph scale of 2 takes 48 units.
    if (FBitmap.HasFrameList())
        return QSizeF(FBitmap.FrameWidth() / FDexScale, FBitmap.FrameHeight() / FDexScale);
    return QSizeF(FBitmap.Width() / std::max(FNumGlyph, 1), FBitmap.Height());
}

const TDEXBitmap* TDexButton::Picture() const
{
    if (FBitmap.HasData())
        return &FBitmap;
    if (FImage && !FImage->IsEmpty())
        return &FImage->DEXBitmap();
    return nullptr;
}

void TDexButton::GlyphChanged()
{
    if (!FEnableBitmapChanged)
        return;
    bool fit = false;
    if (FBitmap.HasData()) {
        // A strip keeps the count it was given: it cannot tell how many
        // glyphs it holds.
        if (FBitmap.HasFrameList())
            FNumGlyph = FBitmap.FrameCount();
        FNumGlyph = std::max(FNumGlyph, 1);
        fit = true;
    } else if (FImage && !FImage->IsEmpty()) {
        FNumGlyph = FImage->Count();
        fit = true;
    }
    // Only blTwoPic takes its size from the glyph; in the other layouts the glyph is placed within
    // the size the button already has.
    if (fit && FLayout == blTwoPic) {
        const QSizeF size = GlyphSize();
        resize(RoundHalfEven(size.width()), RoundHalfEven(size.height()));
    }
    Refresh();
}

int TDexButton::GlyphIndex(uint8_t state) const
{
    // Four glyphs follow the numbering of TDexButtonState: normal, pressed, disabled, hot. With
    // three, hot falls back to the normal glyph; with two, pressed and disabled share the second.
    if (FNumGlyph >= 4)
        return state;
    if (FNumGlyph == 3)
        return state == dbsPressed ? 1 : state == dbsDisabled ? 2 : 0;
    if (FNumGlyph == 2)
        return state == dbsPressed || state == dbsDisabled ? 1 : 0;
    return 0;
}

uint8_t TDexButton::State() const
{
    // Disabled outranks pressed, and pressed outranks hot.
    if (!isEnabled())
        return dbsDisabled;
    if (FIsPressed)
        return dbsPressed;
    return FHot ? dbsHot : dbsNormal;
}

void TDexButton::SetIsPressed(bool value)
{
    if (value == FIsPressed)
        return;
    FIsPressed = value;
    update();
}

void TDexButton::Refresh()
{
    // Nothing is composed here, so a run of setters costs one rebuild at the next paint.
    for (QImage& look : FLooks)
        look = QImage();
    update();
}

void TDexButton::ReleaseResources()
{
    // With the flag off, GlyphChanged ignores the clearing, so the button neither resizes nor
    // takes its glyph count from the Image.
    FEnableBitmapChanged = false;
    FBitmap.Clear();
    FEnableBitmapChanged = true;
    Refresh();
}

const QImage* TDexButton::StateImage(uint8_t state) const
{
    // The result points into FLooks, and the image behind it turns null at the next Refresh.
    if (state >= FLooks.size() || FLooks[state].isNull())
        return nullptr;
    return &FLooks[state];
}

void TDexButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    uint8_t state = State();
    if (Composed()) {
        // BuildLooks makes all four looks together, so testing one is enough.
        if (FLooks[dbsNormal].isNull())
            BuildLooks();
        // Touch screens leave no pointer over the button, so no hot look.
        if (state == dbsHot && IsTouchDevice())
            state = dbsNormal;
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(QRectF(rect()), FLooks[state]);
        return;
    }
    const TDEXBitmap* picture = Picture();
    if (!picture)
        return;
    // A lone glyph has no picture of its own for these states and is drawn at 0.6 opacity instead;
    // DisabledOpacity plays no part on this path.
    const bool dimmed = FNumGlyph < 2 && (state == dbsPressed || state == dbsDisabled);
    DrawGlyph(painter, *picture, 0, 0, GlyphIndex(state), dimmed ? 0.6f : 1.0f, 1);
}

void TDexButton::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || FLeftDown)
        return;
    FLeftDown = true;
    // Kept before the state changes, because moving and releasing both decide from it.
    FPressedAtDown = FIsPressed;
    SetIsPressed(true);
    if (OnMouseDown)
        OnMouseDown(*this);
}

void TDexButton::mouseMoveEvent(QMouseEvent* event)
{
    if (!FLeftDown)
        return;
    // Sliding off the button while pressed shows it as it was before the press.
    SetIsPressed(rect().contains(event->position().toPoint()) || (FStaysPressed && FPressedAtDown));
}

void TDexButton::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !FLeftDown)
        return;
    FLeftDown = false;
    const bool inside = rect().contains(event->position().toPoint());
    // With StaysPressed, a click on a raised button leaves it pressed and the next click raises
    // it; a release outside restores the state before the press. Without it, the button always
    // ends up raised. This runs before the handlers, so they read the new state.
    SetIsPressed(FStaysPressed && (inside ? !FPressedAtDown : FPressedAtDown));
    update();
    if (OnMouseUp)
        OnMouseUp(*this);
    if (inside && OnClick)
        OnClick(*this);
}

void TDexButton::enterEvent(QEnterEvent*)
{
    FHot = true;
    update();
}

void TDexButton::leaveEvent(QEvent*)
{
    FHot = false;
    update();
}

void TDexButton::resizeEvent(QResizeEvent*)
{
    // The looks are sized from the widget, so a new size makes them stale.
    Refresh();
}

void TDexButton::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::EnabledChange)
        update();
    QWidget::changeEvent(event);
}

}  // namespace kv
