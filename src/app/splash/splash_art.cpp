/*
 * Paints the splash pictures and the bar tile at fixed pixel sizes. Each function makes its own
 * image, draws on it and returns it; nothing is cached, so a caller that paints often should keep
 * the result, as TSplashPanel does. The splash pictures start out transparent, so the panel's fill
 * shows around their shapes, while the tile is opaque.
 */
#include "app/splash/splash_art.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace kv {
namespace {

QImage Blank(int w, int h)
{
    QImage image(w, h, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels, so it is cleared before use.
    image.fill(Qt::transparent);
    return image;
}

QFont Bold(int pixels)
{
    QFont font(QStringLiteral("Arial"));
    // Pixels, not points, so the text keeps its size against the fixed rectangles whatever the
    // screen's resolution.
    font.setPixelSize(pixels);
    font.setBold(true);
    return font;
}

}  // namespace

QImage SplashManchette()
{
    QImage image = Blank(284, 218);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient shine(0, 0, 0, 218);
    shine.setColorAt(0, QColor(0xFF, 0xC9, 0x4D));
    shine.setColorAt(1, QColor(0xF2, 0x8C, 0x28));
    // It ends above 202, where the strip comes to rest under it.
    QPainterPath shield;
    shield.addRoundedRect(QRectF(8, 6, 268, 188), 36, 36);
    p.fillPath(shield, shine);
    // The pen straddles the outline: the shield's path ends at 194, and half of 6 makes it 197.
    p.setPen(QPen(Qt::white, 6));
    p.drawPath(shield);
    // A pie of four slices, one missing: the course is about parts of a whole.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x00, 0x33, 0x3E));
    // Angles are in sixteenths of a degree: from the top, 270 degrees clockwise, which leaves the
    // upper left quarter open.
    p.drawPie(QRectF(106, 18, 72, 72), 90 * 16, -270 * 16);
    p.setPen(Qt::white);
    p.setFont(Bold(44));
    p.drawText(QRectF(8, 92, 268, 52), Qt::AlignCenter, QStringLiteral("KAVOTI"));
    p.setFont(Bold(22));
    p.drawText(QRectF(8, 142, 268, 32), Qt::AlignCenter, QStringLiteral("HỌC DIVO"));
    return image;
}

QImage SplashFeature()
{
    QImage image = Blank(296, 17);
    QPainter p(&image);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setPen(QColor(0xBF, 0xE6, 0xF0));
    p.setFont(Bold(13));
    p.drawText(image.rect(), Qt::AlignCenter, QStringLiteral("BÀI GIẢNG · BÀI TẬP · TRÒ CHƠI"));
    return image;
}

QImage SplashNew()
{
    QImage image = Blank(389, 64);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath ribbon;
    ribbon.moveTo(0, 8);
    ribbon.lineTo(389, 8);
    ribbon.lineTo(369, 32);
    ribbon.lineTo(389, 56);
    ribbon.lineTo(0, 56);
    ribbon.lineTo(20, 32);
    ribbon.closeSubpath();
    p.fillPath(ribbon, QColor(0xE0, 0x53, 0x3D));
    p.setPen(Qt::white);
    p.setFont(Bold(30));
    p.drawText(QRectF(0, 8, 389, 48), Qt::AlignCenter, QStringLiteral("LỚP 5"));
    return image;
}

QImage BarFillTile()
{
    QImage image(24, 24, QImage::Format_ARGB32_Premultiplied);
    image.fill(QColor(0x00, 0x33, 0x3E));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // A faint diagonal weave.
    p.setPen(QPen(QColor(0x0A, 0x45, 0x52), 2));
    p.drawLine(0, 24, 24, 0);
    // These two cross the tile's corners, so that the diagonals meet across the seams when the
    // tile is repeated.
    p.drawLine(-12, 12, 12, -12);
    p.drawLine(12, 36, 36, 12);
    return image;
}

}  // namespace kv
