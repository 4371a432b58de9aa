/*
 * Divides a keyboard's width into key rectangles: ForWidth derives the pitch, gap and key width
 * that Row and BottomRow place keys by.
 */
#include "widgets/controls/keyboard_layout.h"

namespace kv {

TKeyMetrics TKeyMetrics::ForWidth(float width, int buttonHeight, int vspace)
{
    TKeyMetrics m;
    // Ten pitches fit between margins of 4: a width of 488 gives a pitch of 48, a gap of 4 and
    // keys of 44.
    m.u = (width - 8) / 10;
    // Narrow keys need the room more than the gaps do.
    m.g = m.u < 48 ? 2 : 4;
    m.w = m.u - m.g;
    m.ButtonHeight = buttonHeight;
    m.VSpace = vspace;
    return m;
}

std::vector<QRectF> TKeyMetrics::Row(int r, int count) const
{
    std::vector<QRectF> keys;
    // Any other count is indented by half a key.
    const float left = count == 10 ? 4 : 4 + w / 2;
    for (int i = 0; i < count; ++i)
        keys.emplace_back(left + i * u, RowTop(r), w, ButtonHeight);
    return keys;
}

std::vector<QRectF> TKeyMetrics::BottomRow(int r, float width) const
{
    const float top = RowTop(r);
    const float enterWidth = 1.5f * w;
    const float enter = width - 4 - (enterWidth + g);
    const float space = 4 + 2 * u;
    // Space takes what remains: at width 488 it runs from 100 to 266.
    const float spaceEnd = enter - 3 * u - g;
    return {QRectF(4, top, w, ButtonHeight),
            QRectF(4 + u, top, w, ButtonHeight),
            QRectF(space, top, spaceEnd - space, ButtonHeight),
            QRectF(enter - 3 * u, top, w, ButtonHeight),
            QRectF(enter - 2 * u, top, w, ButtonHeight),
            QRectF(enter - u, top, w, ButtonHeight),
            QRectF(enter, top, enterWidth, ButtonHeight)};
}

}  // namespace kv
