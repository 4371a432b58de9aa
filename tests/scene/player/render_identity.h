#pragma once

#include "graphics/draw/dib_context.h"
#include "scene/player/player_pictures.h"
#include "scene/render/frame_renderer.h"
#include "scene/scene/dg_scene.h"

#include <QImage>

namespace kv::test {

// The renderer's identity check: the picture the player presents (recorded,
// replayed where damaged, in bands when heavy) shows what drawing the scene
// the plain way shows, every object straight into one bitmap on this thread.
struct TIdentity {
    QImage Shown;
    QImage Plain;
    // The largest difference of a colour channel between the two.
    int Difference = 0;
};

// Drawn as damage only the two are the same. In bands the raster engine
// scans an edge that a band's clip cuts from the clip's first row, so
// antialiased edges below a seam may differ a level.
inline int IdentityTolerance(TBanding banding)
{
    return banding == TBanding::Never ? 0 : 1;
}

// The scene's draw pass run once more, every object straight into one
// bitmap. Named in tests/tsan.supp: Qt paints parts of it on its own pool.
inline QImage DrawPlainPicture(TDGScene& scene)
{
    TDGDibContext plain(scene.ViewWidth(), scene.ViewHeight());
    plain.BeginScene();
    plain.Clear();
    scene.DoDraw(&plain);
    plain.EndScene();
    return plain.Bitmap()->convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

inline TIdentity CompareWithPlainDraw(TDGPlayer& player)
{
    TIdentity identity;
    identity.Plain = DrawPlainPicture(player.MainScene());
    identity.Shown = Presented(player).convertToFormat(QImage::Format_ARGB32_Premultiplied);
    identity.Difference = MaxDifference(identity.Shown, identity.Plain);
    return identity;
}

}  // namespace kv::test
