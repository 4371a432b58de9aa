// The scene's pen on a background's own canvas: lines, bars, ellipses and
// stamped objects, in the box's own coordinates.
#include "objects/motion/background/dg_obj_background.h"

#include "graphics/draw/dib_context.h"
#include "scene/object/dg_obj_group.h"
#include "scene/object/scene_services.h"
#include "scene/scene/dg_scene.h"

#include <QLineF>
#include <QPainter>
#include <cmath>

namespace kv {
namespace {

// Whether obj is box or a group that holds it, however deep.
bool Holds(TDGObjBase& obj, const TDGObjBase* box)
{
    if (&obj == box)
        return true;
    if (TDGObjectList* members = obj.ProvideObjectList()) {
        for (const auto& member : *members) {
            if (Holds(*member, box))
                return true;
        }
    }
    return false;
}

}  // namespace

float TDGObjBackground::PenOpacity() const
{
    const TDGScene* scene = FParent ? FParent->DGScene() : nullptr;
    return scene ? float(scene->GraphOpacity) / 100.0f : 1.0f;
}

void TDGObjBackground::PenMoveTo(float x, float y)
{
    FGraphPos = {x, y};
}

bool TDGObjBackground::PenLineTo(float x, float y)
{
    // Without its canvas the box takes the line and draws nothing.
    if (!FCanvas)
        return true;
    const TPointF to = AbsolutePoint(x + Fx, y + Fy);
    const QLineF line(FGraphPos.X, FGraphPos.Y, to.X, to.Y);
    PaintCanvas([&](QPainter& canvas) {
        canvas.setOpacity(PenOpacity());
        const double thick = FStroke.widthF();
        if (thick > line.length()) {
            // A segment shorter than the pen is a square of the pen's side,
            // turned along the segment, as the GPU canvas draws it.
            const QPointF middle = line.center();
            canvas.setTransform(QTransform().rotate(-line.angle()) *
                                QTransform::fromTranslate(middle.x(), middle.y()));
            canvas.fillRect(QRectF(-thick / 2, -thick / 2, thick, thick), FFill);
        } else {
            canvas.setPen(FStroke);
            canvas.drawLine(line);
        }
    });
    FGraphPos = to;
    return true;
}

bool TDGObjBackground::PenBarTo(float x, float y)
{
    if (FCanvas) {
        const QRectF bar = QRectF(QPointF(FGraphPos.X, FGraphPos.Y), QPointF(x, y)).normalized();
        PaintCanvas([&](QPainter& canvas) {
            canvas.setOpacity(PenOpacity());
            canvas.fillRect(bar, FFill);
        });
        FGraphPos = {x, y};
    }
    return true;
}

void TDGObjBackground::PenEllipseTo(float x, float y)
{
    if (!FCanvas)
        return;
    const QRectF box = QRectF(QPointF(FGraphPos.X, FGraphPos.Y), QPointF(x, y)).normalized();
    PaintCanvas([&](QPainter& canvas) {
        canvas.setOpacity(PenOpacity());
        canvas.setPen(Qt::NoPen);
        canvas.setBrush(FFill);
        canvas.drawEllipse(box);
    });
    FGraphPos = {x, y};
}

void TDGObjBackground::DrawObjectOn(TDGObjBase* obj, bool useLocal)
{
    // Stamping itself, or a group holding it, would draw the canvas into itself.
    if (!FCanvas || !obj || Holds(*obj, this))
        return;
    const TPointF at = useLocal ? AbsolutePoint(FGraphPos.X + Fx, FGraphPos.Y + Fy) : FGraphPos;
    PaintCanvas([&](QPainter&) {
        if (auto* group = dynamic_cast<TDGObjGroup*>(obj))
            group->DrawGroup(*FCanvas, at.X, at.Y);
        else
            obj->StampOn(*FCanvas, at.X, at.Y);
    });
}

}  // namespace kv
