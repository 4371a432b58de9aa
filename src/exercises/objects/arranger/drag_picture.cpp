/*
 * Makes an owner's floating picture on first use, gives it to the scene through insert while the
 * owner keeps a reference, refills it on later calls, and pulls it back to its row whenever it
 * moves.
 */
#include "exercises/objects/arranger/drag_picture.h"

#include "graphics/image/dib_object.h"
#include "platform/rounding.h"

#include <algorithm>

namespace kv {

namespace {

// How far before the owner's right edge the picture may slide.
constexpr float RightMargin = 100;

}  // namespace

TDragPicture::TDragPicture() = default;

TDragPicture::~TDragPicture()
{
    // FPicture is destroyed before the base destructor runs, so the base must let go of it first.
    SetExternalDib(nullptr);
}

TDragPicture& TDragPicture::ShowFor(TObjRef<TDragPicture>& dragger, TDGObjBase& owner, TDGSceneServices& scene,
                                    QPointF at, const QImage& picture,
                                    const std::function<void(std::unique_ptr<TDragPicture>)>& insert)
{
    TDragPicture* shown = dragger.Get();
    if (!shown) {
        auto made = std::make_unique<TDragPicture>();
        shown = made.get();
        made->ChangeParent(&scene);
        made->SetPosition(float(at.x()), float(at.y()));
        // The tag is the row KeepInRowOf returns to, in whole units: 40.6 is kept as 41.
        made->SetTag(RoundHalfEven(at.y()));
        made->SetFloatWhenClick(true);
        // The owner clears this before it goes.
        made->OnMoved = [&owner](TDGObjBase* sender) { static_cast<TDragPicture*>(sender)->KeepInRowOf(owner); };
        insert(std::move(made));
        dragger = shown;
    }
    shown->ShowPicture(picture);
    shown->ChangeVisible(true);
    return *shown;
}

void TDragPicture::ShowPicture(const QImage& picture)
{
    const double ratio = picture.devicePixelRatio();
    QImage sized = picture.scaled(RoundHalfEven(picture.width() / ratio), RoundHalfEven(picture.height() / ratio));
    sized.setDevicePixelRatio(1);
    auto next = std::make_unique<TDibObject>();
    next->AssignBitmap(sized);
    // The base points at the new picture before the move below frees the old one.
    SetExternalDib(next.get());
    FPicture = std::move(next);
}

void TDragPicture::KeepInRowOf(const TDGObjBase& owner)
{
    const float left = owner.XPos();
    // At x 50 and width 400 the range is 50 to 350; below a width of 100, max keeps the bounds in
    // the order clamp requires.
    const float right = std::max(left, left + float(owner.Width()) - RightMargin);
    SetXPos(std::clamp(XPos(), left, right));
    SetYPos(float(Tag()));
}

}  // namespace kv
