/*
 * Draws each button's picture as two frames side by side, the normal one left and the pressed one
 * right. ToolButtonGlyph gets size, colour and caption from LookOf, then moves the painter to each
 * frame's origin and calls DrawFrame. DrawFrame lays out plate and caption and leaves the white
 * sign to DrawSign, which draws in a square at the origin, so the painter must be moved there
 * first.
 */
#include "app/window/tool_glyphs.h"

#include <QFont>
#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <cmath>
#include <numbers>

namespace kv {
namespace {

struct TLook {
    // The size of one frame; the finished image is twice as wide.
    QSize frame;  // pixels
    QColor plate;
    // UTF-8 text. Where it is null, DrawFrame centres the sign and draws no text.
    const char* caption;  // none for Back
};

TLook LookOf(TToolGlyph glyph)
{
    const QSize tool(102 * ToolGlyphScale, 44 * ToolGlyphScale);
    const QSize caption(40 * ToolGlyphScale, 32 * ToolGlyphScale);
    switch (glyph) {
    case TToolGlyph::Back: return {QSize(133, 40 * ToolGlyphScale), QColor(0x1E, 0x76, 0x99), nullptr};
    case TToolGlyph::Explains: return {tool, QColor(0xF2, 0x9B, 0x28), "GIẢI THÍCH"};
    case TToolGlyph::Multiple: return {tool, QColor(0x3F, 0xA3, 0x4D), "NHIỀU CÁCH"};
    case TToolGlyph::Remember: return {tool, QColor(0xD8, 0x4A, 0x3A), "GHI NHỚ"};
    case TToolGlyph::Minimize: return {caption, QColor(0x40, 0x40, 0x40), nullptr};
    case TToolGlyph::Close: return {caption, QColor(0xC4, 0x2B, 0x1C), nullptr};
    }
    return {tool, Qt::gray, nullptr};
}

// The sign at the plate's left end, in a square of side `s` at the origin.
void DrawSign(QPainter& p, TToolGlyph glyph, double s)
{
    // Signs are given in fractions of `s`, so they scale with the button. Pen and brush are left
    // changed; DrawFrame saves and restores the painter around the call.
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    switch (glyph) {
    case TToolGlyph::Back: {
        QPainterPath arrow;
        arrow.moveTo(s * 0.15, s * 0.5);
        arrow.lineTo(s * 0.55, s * 0.15);
        arrow.lineTo(s * 0.55, s * 0.35);
        arrow.lineTo(s * 0.9, s * 0.35);
        arrow.lineTo(s * 0.9, s * 0.65);
        arrow.lineTo(s * 0.55, s * 0.65);
        arrow.lineTo(s * 0.55, s * 0.85);
        arrow.closeSubpath();
        p.drawPath(arrow);
        break;
    }
    case TToolGlyph::Explains:
        // A lamp: the idea that explains.
        p.drawEllipse(QRectF(s * 0.22, s * 0.08, s * 0.56, s * 0.56));
        p.drawRoundedRect(QRectF(s * 0.36, s * 0.6, s * 0.28, s * 0.22), s * 0.05, s * 0.05);
        p.drawRect(QRectF(s * 0.4, s * 0.84, s * 0.2, s * 0.08));
        break;
    case TToolGlyph::Multiple:
        // One way that branches into three.
        p.setPen(QPen(Qt::white, s * 0.1, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(s * 0.15, s * 0.5), QPointF(s * 0.45, s * 0.5));
        for (double y : {0.18, 0.5, 0.82})
            p.drawLine(QPointF(s * 0.45, s * 0.5), QPointF(s * 0.82, s * y));
        // The dots are filled without an outline, which would make each radius larger by half the
        // pen's width, 0.05 of `s`.
        p.setPen(Qt::NoPen);
        for (double y : {0.18, 0.5, 0.82})
            p.drawEllipse(QPointF(s * 0.82, s * y), s * 0.09, s * 0.09);
        break;
    case TToolGlyph::Minimize: p.drawRect(QRectF(s * 0.3, s * 0.62, s * 0.4, s * 0.08)); break;
    case TToolGlyph::Close:
        p.setPen(QPen(Qt::white, s * 0.08, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(s * 0.32, s * 0.32), QPointF(s * 0.68, s * 0.68));
        p.drawLine(QPointF(s * 0.68, s * 0.32), QPointF(s * 0.32, s * 0.68));
        break;
    case TToolGlyph::Remember: {
        // A star: what is worth keeping.
        QPainterPath star;
        // Ten points 36 degrees apart, even ones on the outer radius and odd ones on the inner. As
        // y grows downwards, the start at -90 degrees puts the first tip on top, at (0.5, 0.1) of
        // the square.
        for (int i = 0; i < 10; ++i) {
            const double r = (i % 2 == 0 ? 0.42 : 0.18) * s;
            const double a = -std::numbers::pi / 2 + i * std::numbers::pi / 5;
            const QPointF pt(s * 0.5 + r * std::cos(a), s * 0.52 + r * std::sin(a));
            if (i == 0)
                star.moveTo(pt);
            else
                star.lineTo(pt);
        }
        star.closeSubpath();
        p.drawPath(star);
        break;
    }
    }
}

// One look: the plate with its sign and caption; pressed, it is darker and
// sits lower, as if pushed in.
void DrawFrame(QPainter& p, TToolGlyph glyph, const TLook& look, bool pressed)
{
    if (glyph == TToolGlyph::Minimize || glyph == TToolGlyph::Close) {
        // The caption bar's buttons lie flat on the black bar: a sign, with
        // its plate behind it only while pressed.
        const double side = look.frame.height();
        if (pressed)
            p.fillRect(QRectF(QPointF(0, 0), QSizeF(look.frame)), look.plate);
        p.save();
        // The sign's square is as high as the frame, which is wider: at 40 × 32 units, 4 are left
        // free on each side.
        p.translate((look.frame.width() - side) / 2, 0);
        p.setOpacity(pressed ? 1 : 0.8);
        DrawSign(p, glyph, side);
        p.restore();
        return;
    }
    const double w = look.frame.width(), h = look.frame.height();
    const double drop = pressed ? h * 0.05 : 0;
    const QColor face = pressed ? look.plate.darker(125) : look.plate;
    // Three pixels stay free around the plate for its outline, and 5% of the height below it for
    // the drop. With h = 100 the plate runs from 3 to 92, and pressed from 8 to 97, still inside
    // the frame.
    const QRectF plate(3, 3 + drop, w - 6, h - 6 - h * 0.05);
    const double radius = plate.height() * 0.3;
    if (!pressed) {
        // Its shadow, where the pressed plate goes.
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 0, 0, 90));
        p.drawRoundedRect(plate.translated(0, h * 0.05), radius, radius);
    }
    // Shade and outline both derive from `face`, so the pressed look darkens as a whole.
    QLinearGradient shade(0, plate.top(), 0, plate.bottom());
    shade.setColorAt(0, face.lighter(120));
    shade.setColorAt(1, face.darker(115));
    p.setPen(QPen(face.darker(160), 2));
    p.setBrush(shade);
    p.drawRoundedRect(plate, radius, radius);
    // The sign takes 60% of the plate's height. Beside a caption it stands 15% in from the left;
    // alone it is centred.
    const double side = plate.height() * 0.6;
    p.save();
    if (look.caption)
        p.translate(plate.left() + plate.height() * 0.15, plate.top() + (plate.height() - side) / 2);
    else
        p.translate(plate.center().x() - side / 2, plate.top() + (plate.height() - side) / 2);
    DrawSign(p, glyph, side);
    p.restore();
    if (!look.caption)
        return;
    // The captions hold letters outside Latin-1, so they must be read as UTF-8.
    const QString caption = QString::fromUtf8(look.caption);
    const double textLeft = plate.left() + plate.height() * 0.15 + side;
    // The room starts where the sign ends and stops half a corner radius before the plate's right
    // edge.
    const QRectF room(textLeft, plate.top(), plate.right() - radius / 2 - textLeft, plate.height());
    QFont font(QStringLiteral("Arial"));
    // Set before measuring, since bold text is usually wider.
    font.setBold(true);
    // The caption fits between the sign and the rounded end.
    for (int size = int(plate.height() * 0.34); size > 8; --size) {
        // Starts at 34% of the plate's height and goes down a pixel at a time to the first size
        // that fits. If none does, the last size tried, 9, stays.
        font.setPixelSize(size);
        if (QFontMetricsF(font).horizontalAdvance(caption) <= room.width())
            break;
    }
    p.setFont(font);
    p.setPen(Qt::white);
    p.drawText(room, Qt::AlignCenter, caption);
}

}  // namespace

QImage ToolButtonGlyph(TToolGlyph glyph)
{
    const TLook look = LookOf(glyph);
    QImage image(2 * look.frame.width(), look.frame.height(), QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels; what the plate does not cover has to be cleared.
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    for (int frame = 0; frame < 2; ++frame) {
        // Restored after each frame, so the second shift starts from the image's origin and no
        // pen, brush or font carries over.
        p.save();
        p.translate(frame * look.frame.width(), 0);
        DrawFrame(p, glyph, look, frame == 1);
        p.restore();
    }
    return image;
}

}  // namespace kv
