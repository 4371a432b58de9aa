#include "graphics/draw/dib_context.h"
#include "scene/object/look_stamp.h"
#include "scene/object/macro_list.h"
#include "scene/render/recording_surface.h"
#include "scene/scene/dg_scene.h"

#include <algorithm>
#include <utility>

namespace kv {

void TDGScene::DoDraw(TDGDibContext* context)
{
    if (Closed || !context)
        return;
    auto* surface = dynamic_cast<TRecordingSurface*>(context->Bitmap());
    // A paused scene has no draw pass, and its picture stays: every frame is
    // recorded afresh, and one without the scene's drawing would clear its
    // pixels, so its last drawing is recorded again instead.
    if (FPaused) {
        if (surface)
            surface->Repeat(FLastDrawing);
        return;
    }
    const TRecordingSurface::TMark start = surface ? surface->Mark() : TRecordingSurface::TMark();
    FInDrawPass = true;
    for (size_t i = 0; i < FObjList.size() && !Closed; ++i) {
        TDGObjBase* obj = FObjList[i].get();
        if (surface)
            surface->BeginObject(obj->ObjectNumber());
        obj->DrawStep(*context, nullptr);
        if (surface)
            surface->EndObject();
    }
    FInDrawPass = false;
    DrawFade(*context);
    if (surface)
        FLastDrawing = surface->PartSince(start);
}

bool TDGScene::StampDrawing(TLookStamp& stamp)
{
    stamp.Mix(Closed);
    stamp.Mix(FPaused);
    // A closed scene draws nothing, a paused one what it drew last.
    if (Closed || FPaused)
        return true;
    // A fade covers the view anew every frame, and the frame after it the
    // whole view again.
    if (FadeDraws() || FFadeShown)
        return false;
    stamp.Mix(FViewWidth);
    stamp.Mix(FViewHeight);
    stamp.Mix(FObjList.size());
    for (const auto& obj : FObjList)
        if (!obj->StampDrawing(stamp))
            return false;
    return true;
}

bool TDGScene::FadeDraws() const
{
    return !(FFadeDelta == 0 || (FFadeDelta > 0 && FCurrentFade >= 100));
}

void TDGScene::DrawFade(TDGDibContext& context)
{
    // A fill covers the whole view, and so does the frame right after the
    // last one: damage follows neither.
    if (!FadeDraws()) {
        NeedFullRedraw = NeedFullRedraw || std::exchange(FFadeShown, false);
        return;
    }
    const QRectF view(0, 0, FViewWidth, FViewHeight);
    context.FillRect(view, TColor(FFadeColor), uint16_t(100 - FCurrentFade));
    FFadeShown = true;
    NeedFullRedraw = true;
    FCurrentFade = int16_t(std::clamp(FCurrentFade + FFadeDelta, 0, 100));
    if (FFadeDelta < 0 && FCurrentFade == 0)
        if (TMacroList* m = FScripts.Get(smOnFadeOut)) {
            FEvents.Value1 = 0;
            FEvents.Value2 = 0;
            m->Execute(nullptr, smOnFadeOut);
        }
}

TRectF TDGScene::CalculateDrawRect()
{
    const float w = float(FViewWidth);
    const float h = float(FViewHeight);
    if (!(Zoom > 1)) {
        ZoomOrigin = {};
        return {0, 0, w, h};
    }
    const float zw = w * Zoom;
    const float zh = h * Zoom;
    float left = w > 0 ? ZoomCenter.X - zw * (ZoomCenter.X / w) : 0;
    float top = h > 0 ? ZoomCenter.Y - zh * (ZoomCenter.Y / h) : 0;
    // The magnified picture always covers the view.
    if (left > 0)
        left = 0;
    if (top > 0)
        top = 0;
    if (top + zh < h)
        top += h - (top + zh);
    if (left + zw < w)
        left += w - (left + zw);
    ZoomOrigin = {left, top};
    return {left, top, left + zw, top + zh};
}

}  // namespace kv
