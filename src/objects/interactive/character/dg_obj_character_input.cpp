// Hit tests, hot regions and drawing of the character.

#include "objects/interactive/character/dg_obj_character.h"

#include "canvas/dib_canvas.h"
#include "objects/interactive/character/dib_character.h"
#include "platform/rounding.h"
#include "scene/geometry/object_geometry.h"
#include "scene/object/macro_list.h"
#include "scene/object/scene_services.h"

namespace kv {

TPointF TDGObjCharacter::AbsolutePoint(float x, float y) const
{
    return UntransformObjPoint(x, y, *this, FCenterPos, FAngle, FScaleX, FScaleY);
}

bool TDGObjCharacter::PtInObject(float x, float y)
{
    const TPointF p = AbsolutePoint(x, y);
    const int32_t px = RoundHalfEven(p.X), py = RoundHalfEven(p.Y);
    if (px < 0 || py < 0 || px >= FWidth || py >= FHeight)
        return false;
    if (FDibChar)
        return FDibChar->AlphaAt(px, py) != 0;
    return ObjRect().Contains(x, y);
}

bool TDGObjCharacter::IsSolidAt(float x, float y)
{
    return FDibChar && PtInObject(Fx + x, Fy + y);
}

TRectF TDGObjCharacter::SolidArea() const
{
    return FDibChar ? LocalRect().Moved(-Fx, -Fy) : TRectF{};
}

bool TDGObjCharacter::MouseDown(float x, float y)
{
    const bool taken = TDGObjBase::MouseDown(x, y);
    if (!FEnabled || !FDibChar || !FEnableHotRegions || FHotRegions.empty() || FSpeaking || !FParent)
        return taken;
    // Relative to the position, as the regions were drawn: scale, turn and
    // mirror are not undone.
    const int32_t px = RoundHalfEven(x - Fx), py = RoundHalfEven(y - Fy);
    for (const THotRegionInfo& region : FHotRegions) {
        if (!region.Holds(px, py) || FDibChar->AlphaAt(px, py) == 0)
            continue;
        if (!region.hriMacro.isEmpty()) {
            if (std::unique_ptr<TMacroList> script = FParent->MacroEngine().ParseMacroText(region.hriMacro)) {
                script->Attach(*FParent, this);
                script->Execute(this, 0);
            }
        }
        return true;
    }
    return taken;
}

void TDGObjCharacter::Draw(TDGDibContext& context)
{
    if (!FEnabled || !FDibChar)
        return;
    // Flips and opacity also change through the base (a parent's flip, an
    // animation): the engine takes them as they are when it draws.
    FDibChar->SetFlipX(FFlipX);
    FDibChar->SetFlipY(FFlipY);
    FDibChar->Opacity = FTrans;
    FDibChar->DrawOn(context);
}

void TDGObjCharacter::DrawEx(TDibCanvas& canvas, float x, float y, float ox, float oy, float w, float h, float fx,
                             float fy, float opacity)
{
    if (FDibChar && canvas.Context())
        FDibChar->DrawExOn(x, y, *canvas.Context(), ox, oy, w, h, fx, fy, opacity);
}

}  // namespace kv
