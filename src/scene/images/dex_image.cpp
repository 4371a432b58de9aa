/*
 * Keeps the picture count in step with the held bitmap and passes its changes on. The bitmap's
 * OnChanged leads to BitmapChanged, which takes over the frame count before Changed tells the
 * listeners. SetDEXBitmap and AssignDib rely on that path, while SetCount, Add and Remove call
 * Changed themselves.
 */
#include "scene/images/dex_image.h"

#include "graphics/image/dib_object.h"
#include "platform/rounding.h"
#include "scene/images/dex_image_message.h"

#include <algorithm>

namespace kv {

TDEXImage::TDEXImage(QObject* owner) : QObject(owner)
{
    FBitmap.OnChanged = [this] { BitmapChanged(); };
}

TDEXImage::~TDEXImage() = default;

void TDEXImage::BitmapChanged()
{
    // A strip does not tell how many pictures it holds, so without a frame list the count stays as
    // it was.
    if (FBitmap.HasFrameList())
        FNum = FBitmap.FrameCount();
    Changed();
}

void TDEXImage::Changed()
{
    TDexImageMessage::Channel().Send(this);
    if (OnChanged)
        OnChanged(*this);
}

void TDEXImage::SetDEXBitmap(const TDEXBitmap& source)
{
    FBitmap.Assign(source);
}

void TDEXImage::SetCount(int32_t value)
{
    if (FBitmap.HasFrameList()) {
        FNum = FBitmap.FrameCount();
        return;
    }
    // At least 1, because Width() divides by FNum.
    value = std::max(value, 1);
    if (value == FNum)
        return;
    FNum = value;
    Changed();
}

void TDEXImage::SetScale(float scale)
{
    if (scale == FScale)
        return;
    // Both copies must agree: FScale divides the frame box, the bitmap's own scale the strip.
    FScale = scale;
    FBitmap.SetScale(scale);
}

int32_t TDEXImage::Width() const
{
    // A strip 100 units wide with 3 pictures gives 33; the remainder is dropped.
    return FBitmap.HasFrameList() ? RoundHalfEven(FrameWidth()) : FBitmap.Width() / FNum;
}

int32_t TDEXImage::Height() const
{
    return FBitmap.HasFrameList() ? RoundHalfEven(FrameHeight()) : FBitmap.Height();
}

float TDEXImage::FrameWidth() const
{
    return FBitmap.FrameWidth() / FScale;
}

float TDEXImage::FrameHeight() const
{
    return FBitmap.FrameHeight() / FScale;
}

void TDEXImage::AssignDib(const TDibObject* dib)
{
    FBitmap.AssignDib(dib);
}

QImage TDEXImage::CreateNewBitmap() const
{
    return FBitmap.DEX() ? FBitmap.DEX()->Image().copy() : QImage();
}

void TDEXImage::Add(const TDibObject* dib)
{
    if (!dib || dib->IsEmpty())
        return;
    // The first picture of an empty list is the list's only one.
    FNum = IsEmpty() ? 1 : FNum + 1;
    // Comes after the count, which needs IsEmpty as it was before this picture went in.
    FBitmap.Add(dib);
    Changed();
}

void TDEXImage::Remove(int32_t num)
{
    FBitmap.Reduce(num * Width());
    FNum = std::max(FNum - num, 1);
    Changed();
}

}  // namespace kv
