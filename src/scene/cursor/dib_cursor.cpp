/*
 * Steps an animated cursor through its frames and draws the current one. SetCursor selects a
 * shape, then each Action advances the countdown and ends in DrawOn, which puts the hot spot at
 * FX, FY. The shape is shared by pointer, so after InvalidDib ticks still count but draw nothing.
 */
#include "scene/cursor/dib_cursor.h"

#include "graphics/draw/dib_context.h"
#include "graphics/image/dex_frame_list.h"
#include "graphics/image/dib_object.h"

#include <algorithm>

namespace kv {

void TDibCursor::SetCursor(TDibCursorInfoItem* info)
{
    FInfo = info;
    if (!info)
        return;
    FCurrentFrame = 0;
    FCount = info->dciSpeed;
    const TDibObject* dib = info->dciDib;
    if (!dib || dib->IsEmpty())
        return;
    if (const TDexFrameList* frames = dib->Frames()) {
        info->dciFrames = uint16_t(frames->Count());
        FWidth = frames->Width();
    } else {
        // The strip is cut into equal frames; a count of 0 must not reach the division.
        FWidth = dib->Width() / std::max<int>(info->dciFrames, 1);
    }
    FHeight = dib->FrameHeight();
}

void TDibCursor::Action(TDGDibContext& context)
{
    if (!FInfo)
        return;
    // The countdown runs out when it would reach 0; compared before counting
    // so that no speed, however negative, can overflow it.
    if (FCount <= 1) {
        if (++FCurrentFrame >= FInfo->dciFrames)
            FCurrentFrame = 0;
        // With a speed of 3, two ticks count 3 down to 1 and the third changes the frame and
        // reloads 3.
        FCount = FInfo->dciSpeed;
    } else {
        --FCount;
    }
    DrawOn(context);
}

void TDibCursor::DrawOn(TDGDibContext& context) const
{
    if (!FInfo || !FInfo->dciDib || FInfo->dciDib->IsEmpty())
        return;
    const TDibObject* dib = FInfo->dciDib;
    const QPointF topLeft(FX - FInfo->dciHotX, FY - FInfo->dciHotY);
    if (dib->Frames())
        context.DrawFrame(dib, topLeft, FCurrentFrame, QPointF(1, 1), 100);
    else
        context.DrawDib(dib, topLeft, QPointF(FCurrentFrame * FWidth, 0), QSizeF(FWidth, FHeight), QPointF(1, 1),
                        100);
}

void TDibCursor::InvalidDib()
{
    if (FInfo)
        FInfo->dciDib = nullptr;
}

}  // namespace kv
