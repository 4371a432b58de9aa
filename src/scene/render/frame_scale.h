#pragma once

namespace kv {

struct TDrawList;

// Turns a frame recorded at the scene's view size into one drawn at its
// target size (the window's): every operation and clip is scaled on its way
// to the device, so pictures, shapes and text are drawn once at the size
// they are seen at, never a finished frame stretched. Pictures are sampled
// smoothly, as a stretched frame would be. Nothing for a frame without a
// target or with one of its own size.
void ScaleToTarget(TDrawList& frame);

}  // namespace kv
