#pragma once

// Pictures for the image-list tests.

#include "graphics/draw/dib_context_test_support.h"

namespace kv::test {

// A colour that names its pixel also past x 255: red and blue hold x, green y.
inline QRgb StripColour(int x, int y)
{
    return qRgb(x & 0xFF, y, 100 + (x >> 8));
}

inline std::unique_ptr<TDibObject> StripPicture(int w, int h)
{
    return MakePicture(w, h, StripColour);
}

}  // namespace kv::test
