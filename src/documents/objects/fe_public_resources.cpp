/*
 * Paints the loudspeaker strip with QPainter and hands it out through one shared module. The first
 * call of the accessor constructs the module, whose member initialiser paints both frames, wraps
 * them in a DIB and gives them to the image.
 */
#include "documents/objects/fe_public_resources.h"

#include "graphics/image/dib_object.h"
#include "scene/images/dex_image.h"
#include "scene/resources/built_in_image.h"

#include <QPainter>
#include <QPainterPath>

namespace kv {

namespace {

constexpr int SpeakerSide = 44;

void DrawSpeaker(QPainter& pen, QColor disc)
{
    pen.setRenderHint(QPainter::Antialiasing);
    pen.setPen(Qt::NoPen);
    pen.setBrush(disc);
    pen.drawEllipse(QRectF(1, 1, SpeakerSide - 2, SpeakerSide - 2));
    pen.setBrush(Qt::white);
    QPainterPath cone;
    cone.moveTo(10, 17);
    cone.lineTo(16, 17);
    cone.lineTo(24, 10);
    cone.lineTo(24, 34);
    cone.lineTo(16, 27);
    cone.lineTo(10, 27);
    cone.closeSubpath();
    pen.drawPath(cone);
    pen.setBrush(Qt::NoBrush);
    pen.setPen(QPen(Qt::white, 2.5, Qt::SolidLine, Qt::RoundCap));
    // Qt counts arc angles in sixteenths of a degree from three o'clock, so each wave runs from
    // -50 to +50 degrees and opens to the right, away from the cone.
    pen.drawArc(QRectF(20, 15, 10, 14), -50 * 16, 100 * 16);
    pen.drawArc(QRectF(19, 10, 16, 24), -50 * 16, 100 * 16);
}

TDEXImage& MakeSpeaker(QObject& module)
{
    QImage strip(2 * SpeakerSide, SpeakerSide, QImage::Format_ARGB32_Premultiplied);
    strip.fill(Qt::transparent);
    {
        // The inner block ends the painter before the strip is read below.
        QPainter pen(&strip);
        DrawSpeaker(pen, QColor(0x1E, 0x6F, 0xD9));
        // Both frames use the same coordinates; shifted by 44, the second disc spans x 45 to 87 of
        // the 88-pixel strip.
        pen.translate(SpeakerSide, 0);
        DrawSpeaker(pen, QColor(0xF0, 0x50, 0x28));
    }
    auto* image = new TDEXImage(&module);
    image->setObjectName(QStringLiteral("dexSpeaker"));
    TDibObject dib;
    dib.AssignBitmap(strip);
    image->AssignDib(&dib);
    image->SetCount(2);
    return *image;
}

}  // namespace

// The QObject base is built before the reference member, so the module can already be passed as
// the image's owner.
TFEPublicResources::TFEPublicResources(QObject* owner) : QObject(owner), dexSpeaker(MakeSpeaker(*this)) {}

TFEPublicResources& FEPublicResources()
{
    return DataModule<TFEPublicResources>();
}

}  // namespace kv
