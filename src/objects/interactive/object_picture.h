#pragma once

namespace kv {

class TDGDibContext;
class TDGObjBase;

// The part of the object's picture at its origin, of the object's size, at
// its position, with its flips and opacity: how a kind draws its picture
// plainly. Nothing without a picture, with an empty one or with no size.
void DrawObjectPicture(TDGDibContext& context, const TDGObjBase& obj);

}  // namespace kv
