/*
 * Rewrites a frame in place on the render thread before Render lays it out and sizes the picture
 * by it.
 */
#include "scene/render/frame_scale.h"

#include "scene/render/draw_list.h"

#include <QTransform>

namespace kv {

void ScaleToTarget(TDrawList& frame)
{
    if (frame.Target.isEmpty() || frame.Target == frame.Size || frame.Size.isEmpty())
        return;
    const QTransform scale = QTransform::fromScale(double(frame.Target.width()) / frame.Size.width(),
                                                   double(frame.Target.height()) / frame.Size.height());
    // Multiplied on the right, the scale acts last: at scale 2 a shift of 10 becomes 20.
    for (TDrawOp& op : frame.Ops)
        op.Transform *= scale;
    for (TDrawState& state : frame.States) {
        state.Hints |= QPainter::SmoothPixmapTransform;
        if (state.Clipped)
            state.Clip = scale.map(state.Clip);
    }
    frame.Size = frame.Target;
}

}  // namespace kv
