#pragma once

#include <cstdint>

namespace kv {

class TDGDibContext;
class TDGObjBase;
class TDibObject;
struct TObjTransform;

// A sprite's picture, shown one frame at a time: the frames of its frame
// list, or else a strip of equal cells side by side, as many as the sprite
// says it has (a count below 1 counts as 1). Frames count from 1. The
// sprite and the extended sprite show their frames this way.

// The frame list's count when the object's picture has one; else `cells`.
int16_t SheetFrameCount(const TDGObjBase& obj, int16_t cells);
// The object takes one frame's size: that of frame `sourceFrame` of the
// list when it has one, else the list's frame size; a strip's cell width,
// its height kept. Without a picture nothing changes.
void FitSheetFrame(TDGObjBase& obj, int16_t cells, int32_t sourceFrame);
// Frame `frame` at the object's place with its flip and opacity: a listed
// frame turned and scaled by the transform (a frame beyond the list draws
// nothing), a strip's cell plain.
void DrawSheetFrame(TDGDibContext& context, const TDGObjBase& obj, const TDibObject& picture, int frame,
                    const TObjTransform& transform);
// A scene point on frame `frame` of `cells`, mapped back through the
// transform, inside the object; with alphaSensitive on a pixel that is not clear.
bool SheetFrameHit(const TDGObjBase& obj, const TDibObject& picture, float x, float y, int frame, int cells,
                   const TObjTransform& transform, bool alphaSensitive);
// Tells the object's user event ("OnFrameChange") that what it shows went
// from `old` to `now`: the scene's event values 1 and 2 hold them.
void RunFrameChange(TDGObjBase& obj, int32_t old, int32_t now);

}  // namespace kv
