#include "scene/images/dex_bitmap.h"
#include "scene/images/dex_image.h"
#include "scene/player/dg_player.h"
#include "scene/resources/zuvat_resource.h"

namespace kv {

namespace {

// The pixel of the built-in arrows that sits at the pointer.
constexpr int BuiltInHotX = 7;
constexpr int BuiltInHotY = 4;
constexpr int BuiltInSpeed = 8;

}  // namespace

void TDGPlayer::AddDefaultCursors()
{
    TZuvatResource& resources = GetZuvatResource();
    FDefCursorDib = resources.dexCursorNormal.DEXBitmap().DEX();
    FHotCursorDib = resources.dexCursorHot.DEXBitmap().DEX();
    if (FDefCursorDib)
        AddCursorItem(FDefCursorDib, 1, BuiltInSpeed, BuiltInHotX, BuiltInHotY);
    if (FHotCursorDib)
        AddCursorItem(FHotCursorDib, 2, BuiltInSpeed, BuiltInHotX, BuiltInHotY);
}

int TDGPlayer::AddCursorItem(TDibObject* picture, int frames, int speed, int hotX, int hotY)
{
    if (!picture)
        return -1;
    auto item = std::make_unique<TDibCursorInfoItem>();
    item->dciDib = picture;
    item->dciFrames = uint16_t(frames);
    item->dciSpeed = std::max(1, speed);
    item->dciHotX = hotX;
    item->dciHotY = hotY;
    FCursorList.push_back(std::move(item));
    return int(FCursorList.size()) - 1;
}

void TDGPlayer::SelectCursor(int index)
{
    if (index == FDibCursorID || index < 0 || index >= int(FCursorList.size()))
        return;
    FDibCursorID = index;
    FDibCursor.SetCursor(FCursorList[size_t(index)].get());
}

void TDGPlayer::ResetCursors()
{
    FDibCursor.InvalidDib();
    FDibCursor.SetCursor(nullptr);
    FCursorList.clear();
    AddDefaultCursors();
    FDibCursorID = -1;
    SelectCursor(0);
}

}  // namespace kv
