// The scroll box drawn: its items onto its own canvas, which clips them to
// the box, and the canvas onto the scene.
#include "objects/interactive/scrollbox/dg_obj_scrollbox.h"

#include "canvas/dib_canvas.h"
#include "graphics/draw/dib_context.h"
#include "platform/rounding.h"
#include "scene/caret/dib_caret.h"
#include "scene/object/macro_list.h"
#include "scene/object/scene_services.h"

#include <QPainter>

namespace kv {
namespace {

constexpr uint8_t ExternalKind = 255;

}  // namespace

void TDGObjScrollbox::Draw(TDGDibContext& context)
{
    if (!FEnabled || !FParent || FParent->Designing() || FWidth <= 0 || FHeight <= 0)
        return;
    TDGDibContext* surface = FDibCanvas->Context();
    if (!surface || !FDibCanvas->BeginScene())
        return;
    FDibCanvas->Clear();
    TDibCaret& caret = FParent->Caret();
    const TDGObjectList& items = Objects();
    // By index: a draw script may clone an item into the box.
    for (size_t i = 0; i < items.size(); ++i) {
        TDGObjBase* item = items[i].get();
        if (!item->Visible())
            continue;
        item->RunWithoutValues(msBeforeDraw);
        if (item->Style() == ExternalKind) {
            FParent->DrawExternal(this, item, *surface);
        } else {
            // Moved onto the canvas by its fields alone, for this call: a
            // move through the position writers would run the item's move
            // scripts and collisions at every frame.
            const float x = item->Fx, y = item->Fy;
            item->Fx = x - Fx;
            item->Fy = y - Fy;
            item->Draw(*surface);
            item->Fx = x;
            item->Fy = y;
        }
        item->RunWithoutValues(msDraw);
        if (FParent->FocusedObj() == item && caret.Owner() == item) {
            // The caret stands in scene pixels too.
            const int32_t cx = caret.X(), cy = caret.Y();
            caret.SetX(cx - RoundHalfEven(Fx));
            caret.SetY(cy - RoundHalfEven(Fy));
            caret.Draw(*surface);
            caret.SetX(cx);
            caret.SetY(cy);
        }
    }
    FDibCanvas->EndScene();
    QPainter* canvas = context.Canvas();
    if (!canvas)
        return;
    canvas->setWorldTransform(QTransform());
    FDibCanvas->Draw(*canvas, Fx, Fy, 1);
}

}  // namespace kv
