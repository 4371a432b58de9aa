/*
 * Paints the course's pictures in code, at the sizes the callers give. Every public function hands
 * a painting lambda to one helper, which supplies a transparent image with an antialiased painter
 * and returns the finished picture. Fractions go through two shared helpers, one for pies and one
 * for bars, so they look alike on menus, lessons and exercise pages. The painter's pen, brush and
 * opacity carry over from step to step, so each step sets what it needs before drawing.
 */
#include "course_art.h"

#include <QFont>
#include <QFontMetrics>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QtMath>
#include <cmath>
#include <functional>

namespace kv::course {
namespace {

const QColor Ink(0x2B, 0x2B, 0x3A);

// Runs `draw` once, before returning, so a lambda may hold references to the caller's arguments.
// The image starts fully transparent because its memory is not cleared by Qt, and whatever `draw`
// leaves untouched stays see-through.
QImage Drawn(int width, int height, const std::function<void(QPainter&)>& draw)
{
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    draw(p);
    // The painter must let go of the image before the image is handed out.
    p.end();
    return image;
}

// Slices of a pie inside `box`: the first `filled` of `parts` coloured, the
// rest white, each edged in ink.
void DrawPie(QPainter& p, const QRectF& box, int parts, int filled, const QColor& fill, qreal edge)
{
    // Qt counts angles in 1/16 degree, anticlockwise from three o'clock.
    const int slice = 360 * 16 / parts;
    p.setPen(QPen(Ink, edge));
    for (int k = 0; k < parts; ++k) {
        p.setBrush(k < filled ? fill : QColor(Qt::white));
        // Starting at 90 degrees puts the first slice at twelve o'clock, and the negative span
        // runs clockwise. With 4 parts a slice is 1440 units: the first starts at 1440 and the
        // second at 0, which is three o'clock. `parts` must be at least 1.
        p.drawPie(box, 90 * 16 - k * slice, -slice);
    }
}

// One bar cut into `parts` slices, the first `filled` coloured.
void DrawBar(QPainter& p, const QRectF& bar, int parts, int filled, const QColor& fill)
{
    // A real width lets the slices fill the bar exactly even when the division leaves a remainder:
    // 160 pixels in 3 parts gives 53.33 each. `parts` must not be 0.
    const qreal w = bar.width() / parts;
    p.setPen(QPen(Ink, 3));
    for (int k = 0; k < parts; ++k) {
        p.setBrush(k < filled ? fill : QColor(Qt::white));
        p.drawRect(QRectF(bar.left() + k * w, bar.top(), w, bar.height()));
    }
}

}  // namespace

QImage MenuBackground(QSize size, const QRect& page)
{
    const int width = size.width(), height = size.height();
    return Drawn(width, height, [=](QPainter& p) {
        QLinearGradient sky(0, 0, 0, height);
        sky.setColorAt(0, QColor(0x0B, 0x4F, 0x60));
        sky.setColorAt(1, QColor(0x1C, 0x8C, 0x8C));
        p.fillRect(QRect(0, 0, width, height), sky);
        // Faint pieces of fractions in the page's corners, away from the title and buttons.
        p.setOpacity(0.35);
        // QRect's right() and bottom() name the last pixel inside, so 1 is added to get the true
        // edges that the offsets below count from.
        const int left = page.left(), right = page.right() + 1, bottom = page.bottom() + 1;
        DrawPie(p, QRectF(left + 20, bottom - 170, 150, 150), 4, 1, QColor(0xF2, 0xB1, 0x34), 2);
        DrawPie(p, QRectF(right - 170, bottom - 200, 140, 140), 3, 2, QColor(0xE0, 0x53, 0x3D), 2);
        DrawBar(p, QRectF(right - 230, page.top() + 20, 200, 30), 5, 3, QColor(0x9C, 0xCC, 0x65));
        DrawBar(p, QRectF(left + 30, page.top() + 20, 160, 30), 2, 1, QColor(0x64, 0xB5, 0xF6));
        // Full opacity again, or the glow would be faded to 0.35 of its already low alpha.
        p.setOpacity(1);
        // The glow fades to alpha 0 at its radius and the gradient carries that last colour
        // outwards, so filling the whole picture changes nothing beyond the circle.
        QRadialGradient glow(QPointF(width / 2.0, height * 0.45), page.width() * 0.45);
        glow.setColorAt(0, QColor(255, 255, 255, 40));
        glow.setColorAt(1, QColor(255, 255, 255, 0));
        p.fillRect(QRect(0, 0, width, height), glow);
    });
}

QImage LessonBackground(QSize size, const QRect& page, QColor tint)
{
    const int width = size.width(), height = size.height();
    return Drawn(width, height, [=](QPainter& p) {
        QLinearGradient paper(0, 0, width, height);
        paper.setColorAt(0, tint.lighter(104));
        paper.setColorAt(1, tint.darker(104));
        p.fillRect(QRect(0, 0, width, height), paper);
        p.setPen(QPen(tint.darker(125), 6));
        p.setBrush(Qt::NoBrush);
        // A 6-pixel pen reaches 3 pixels to either side of its line, so the inset of 3 puts the
        // frame's outer edge right on the edge of `page`.
        p.drawRoundedRect(QRectF(page).adjusted(3, 3, -3, -3), 18, 18);
    });
}

QImage PiePicture(int size, int parts, int filled, QColor fill)
{
    // The box is inset by 4 because the 4-pixel edge reaches 2 pixels beyond it; without the inset
    // the rim would be cut off by the picture.
    return Drawn(size, size,
                 [=](QPainter& p) { DrawPie(p, QRectF(4, 4, size - 8, size - 8), parts, filled, fill, 4); });
}

QImage BarsPicture(int width, int height, int topParts, int topFilled, QColor topFill, int bottomParts,
                   int bottomFilled, QColor bottomFill)
{
    return Drawn(width, height, [=](QPainter& p) {
        // The bars cover 12 to 42 and 58 to 88 percent of the height, and share their left edge
        // and width so that the coloured lengths can be compared.
        const qreal barHeight = height * 0.3;
        DrawBar(p, QRectF(4, height * 0.12, width - 8, barHeight), topParts, topFilled, topFill);
        DrawBar(p, QRectF(4, height * 0.58, width - 8, barHeight), bottomParts, bottomFilled, bottomFill);
    });
}

QImage ButtonStrip(int width, int height, QColor plate, const QString& caption)
{
    return Drawn(2 * width, height, [=](QPainter& p) {
        QFont font(QStringLiteral("DejaVu Sans"));
        font.setBold(true);
        // The caption keeps clear of the rounded ends: a long one is set smaller.
        const int room = width - height / 2 - 6;
        // Tries sizes from three tenths of the height downwards and stops at the first that fits:
        // a plate 60 high starts at 18 pixels. If none fits, the caption stays at 9, the last size
        // tried. Below a height of 30 the loop does not run and the font keeps its default size.
        for (int size = height * 3 / 10; size > 8; --size) {
            font.setPixelSize(size);
            if (QFontMetrics(font).horizontalAdvance(caption) <= room)
                break;
        }
        p.setFont(font);
        for (int frame = 0; frame < 2; ++frame) {
            const QColor face = frame == 0 ? plate : plate.lighter(125);
            // The margin of 3 leaves room for the outer half of the 3-pixel edge, so neither frame
            // paints into its neighbour.
            const QRectF r(frame * width + 3, 3, width - 6, height - 6);
            QLinearGradient shade(0, r.top(), 0, r.bottom());
            shade.setColorAt(0, face.lighter(115));
            shade.setColorAt(1, face.darker(115));
            p.setPen(QPen(face.darker(150), 3));
            p.setBrush(shade);
            p.drawRoundedRect(r, height / 4.0, height / 4.0);
            p.setPen(Qt::white);
            p.drawText(r, Qt::AlignCenter, caption);
        }
    });
}

QImage WalkerStrip(QSize cell, int frames, QColor shirt)
{
    const qreal w = cell.width(), h = cell.height();
    return Drawn(cell.width() * frames, cell.height(), [=](QPainter& p) {
        const QColor skin(0xF5, 0xC6, 0x9A), hair(0x3E, 0x27, 0x23), trousers(0x1E, 0x40, 0x8C);
        for (int k = 0; k < frames; ++k) {
            // One stride: the swing goes forward, back through the middle and behind.
            const qreal swing = 24 * std::sin(2 * M_PI * k / frames);
            const QPointF hip(k * w + w / 2, h * 0.62), shoulder(k * w + w / 2, h * 0.36);
            // Draws a limb from its joint at an angle measured from straight down; a positive
            // angle leans right, since y grows downwards. It leaves its own pen set, so the pen
            // has to be switched off again before each filled shape.
            const auto limb = [&](QPointF from, qreal length, qreal degrees, const QColor& colour, qreal width) {
                const qreal a = qDegreesToRadians(degrees);
                p.setPen(QPen(colour, width, Qt::SolidLine, Qt::RoundCap));
                p.drawLine(from, from + QPointF(length * std::sin(a), length * std::cos(a)));
            };
            // The order of drawing is the depth: legs and the far arm come first, the shirt covers
            // their upper ends, and the near arm goes over the shirt. Legs and arms each use
            // opposite signs of the swing, so one goes forward as the other goes back.
            limb(hip, h * 0.34, swing, trousers, w * 0.16);
            limb(hip, h * 0.34, -swing, trousers.darker(120), w * 0.16);
            limb(shoulder, h * 0.26, -swing, skin, w * 0.1);
            p.setPen(Qt::NoPen);
            p.setBrush(shirt);
            p.drawRoundedRect(QRectF(k * w + w * 0.3, h * 0.3, w * 0.4, h * 0.36), 6, 6);
            limb(shoulder, h * 0.26, swing, skin.darker(110), w * 0.1);
            p.setPen(Qt::NoPen);
            p.setBrush(skin);
            p.drawEllipse(QPointF(k * w + w / 2, h * 0.17), w * 0.17, w * 0.17);
            p.setBrush(hair);
            // Half a turn from three o'clock gives the upper half of the ellipse, closed by a
            // straight line: a cap of hair over the head.
            p.drawChord(QRectF(k * w + w / 2 - w * 0.18, h * 0.17 - w * 0.19, w * 0.36, w * 0.32), 0, 180 * 16);
        }
    });
}

QImage SparkPicture(int size, QColor fill)
{
    return Drawn(size, size, [=](QPainter& p) {
        QPainterPath star;
        const QPointF centre(size / 2.0, size / 2.0);
        for (int k = 0; k < 10; ++k) {
            // Even corners are the tips and odd ones the notches, 36 degrees apart, with the first
            // tip straight up. For a size of 42 the radii are 20 and 8.8, which leaves a pixel
            // around the star for its edge.
            const qreal r = (k % 2 == 0 ? 0.5 : 0.22) * (size - 2);
            const qreal a = M_PI * k / 5 - M_PI / 2;
            const QPointF at = centre + QPointF(r * std::cos(a), r * std::sin(a));
            k == 0 ? star.moveTo(at) : star.lineTo(at);
        }
        star.closeSubpath();
        p.setPen(QPen(fill.darker(140), 1));
        p.setBrush(fill);
        p.drawPath(star);
    });
}

QImage StonesPicture(int stones, int step, int height)
{
    return Drawn(stones * step, height, [=](QPainter& p) {
        p.setPen(QPen(QColor(0x6D, 0x5D, 0x4B), 2));
        p.setBrush(QColor(0xBC, 0xAA, 0xA4));
        // Each stone takes the middle 70 percent of its step: with a step of 40 the first spans 6
        // to 34, centred on 20, and 12 pixels lie between neighbours.
        for (int k = 0; k < stones; ++k)
            p.drawEllipse(QRectF(k * step + step * 0.15, 2, step * 0.7, height - 4));
    });
}

QImage ShapesPage(QSize size, const std::vector<TFractionShape>& shapes, QColor fill,
                  const std::vector<QRect>& answerBoxes)
{
    return Drawn(size.width(), size.height(), [&](QPainter& p) {
        p.fillRect(QRect(QPoint(), size), Qt::white);
        for (const TFractionShape& s : shapes) {
            if (s.Round)
                DrawPie(p, QRectF(s.Box), s.Parts, s.Filled, fill, 3);
            else
                DrawBar(p, QRectF(s.Box), s.Parts, s.Filled, fill);
        }
        // The shapes leave a solid pen and a filled brush behind; both are replaced so that the
        // answer boxes are dashed and hollow, and they go on last, over any shape they touch.
        p.setPen(QPen(Ink, 2, Qt::DashLine));
        p.setBrush(Qt::NoBrush);
        for (const QRect& box : answerBoxes)
            p.drawRoundedRect(QRectF(box).adjusted(1, 1, -1, -1), 6, 6);
    });
}

QImage SheetPicture(QSize size)
{
    return Drawn(size.width(), size.height(), [=](QPainter& p) {
        p.setPen(QPen(QColor(0xB0, 0xBE, 0xC5), 2));
        p.setBrush(Qt::white);
        // The inset of 1 is half the pen's width, so the edge ends flush with the picture; outside
        // the rounded corners it stays transparent.
        p.drawRoundedRect(QRectF(1, 1, size.width() - 2, size.height() - 2), 10, 10);
    });
}

QImage MarkPicture(int size, bool right, QColor fill)
{
    return Drawn(size, size, [=](QPainter& p) {
        p.setPen(Qt::NoPen);
        p.setBrush(fill);
        p.drawEllipse(QRectF(1, 1, size - 2, size - 2));
        p.setPen(QPen(Qt::white, size / 8.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(Qt::NoBrush);
        // The tick and cross are given as fractions of the size, like the pen, so the mark keeps
        // its proportions: at 48 pixels the stroke is 6 wide.
        const qreal s = size;
        if (right) {
            const QPointF tick[] = {{s * 0.27, s * 0.52}, {s * 0.44, s * 0.69}, {s * 0.74, s * 0.34}};
            p.drawPolyline(tick, 3);
        } else {
            p.drawLine(QPointF(s * 0.32, s * 0.32), QPointF(s * 0.68, s * 0.68));
            p.drawLine(QPointF(s * 0.68, s * 0.32), QPointF(s * 0.32, s * 0.68));
        }
    });
}

}  // namespace kv::course
