#include "exercises/objects/arranger/drag_picture.h"

#include "graphics/image/dib_object.h"
#include "platform/rounding.h"

namespace kv {

TDragPicture::TDragPicture() = default;

TDragPicture::~TDragPicture()
{
    SetExternalDib(nullptr);
}

void TDragPicture::ShowPicture(const QImage& picture)
{
    const double ratio = picture.devicePixelRatio();
    QImage sized = picture.scaled(RoundHalfEven(picture.width() / ratio), RoundHalfEven(picture.height() / ratio));
    sized.setDevicePixelRatio(1);
    auto next = std::make_unique<TDibObject>();
    next->AssignBitmap(sized);
    SetExternalDib(next.get());
    FPicture = std::move(next);
}

}  // namespace kv
