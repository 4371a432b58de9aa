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

// Only the main scene's scripts reach the picture cursors; the sub scene's
// cursor services answer their defaults. The list never owns a picture: it
// belongs to a scene's picture table or to the shared resources.
void TDGPlayer::BindCursorServices()
{
    TDGScene& main = *FMainScene;
    main.OnCRSShow = [this](TDGScene*, bool visible) { FCursorVisible = visible; };
    main.OnCRSVisible = [this](TDGScene*) { return FCursorVisible; };
    main.OnCRSCount = [this](TDGScene*) { return CursorCount(); };
    main.OnCRSAdd = [this](TDGScene*, TDibObject* picture, int32_t frames, int32_t speed, int32_t hotX,
                           int32_t hotY, int32_t& id) { id = AddCursorItem(picture, frames, speed, hotX, hotY); };
    main.OnCRSReplace = [this](TDGScene*, int32_t id, TDibObject* picture, int32_t frames, int32_t speed,
                               int32_t hotX,
                               int32_t hotY) { ReplaceCursorItem(id, picture, frames, speed, hotX, hotY); };
}

void TDGPlayer::ReplaceCursorItem(int id, TDibObject* picture, int frames, int speed, int hotX, int hotY)
{
    if (!picture || id < 0 || id >= int(FCursorList.size()))
        return;
    TDibCursorInfoItem& item = *FCursorList[size_t(id)];
    item.dciDib = picture;
    item.dciFrames = uint16_t(frames);
    // A replaced shape keeps the speed it is given, even below 1.
    item.dciSpeed = speed;
    item.dciHotX = hotX;
    item.dciHotY = hotY;
    if (id == FDibCursorID)
        FDibCursor.SetCursor(&item);
}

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
