#pragma once

#include "graphics/image/dex_frame_list.h"
#include "graphics/image/dib_object.h"

#include <QColor>
#include <QImage>
#include <QPainter>
#include <memory>

namespace kv::test {

// Sheets of frames for the kinds that play or pick frames.

// Frame n (from 1) of a sheet of w × h frames side by side, each its own colour.
inline QColor FrameColour(int n)
{
    return QColor::fromHsv((n * 47) % 360, 200, 230);
}

inline QImage SheetImage(int frames, int w, int h)
{
    QImage image(frames * w, h, QImage::Format_ARGB32_Premultiplied);
    for (int n = 1; n <= frames; ++n) {
        QPainter p(&image);
        p.fillRect(QRect((n - 1) * w, 0, w, h), FrameColour(n));
    }
    return image;
}

// The same sheet with a frame list, so that its frames rotate and scale.
inline std::unique_ptr<TDibObject> FrameListSheet(int frames, int w, int h)
{
    auto dib = std::make_unique<TDibObject>(true);
    dib->AssignBitmap(SheetImage(frames, w, h));
    TDexFrameList list;
    list.SetWidth(w);
    list.SetHeight(h);
    for (int n = 0; n < frames; ++n)
        list.AddFrameInfo(QPoint(n * w, 0), QPoint(0, 0), QSize(w, h), QSize(w, h), QString());
    dib->AssignFrameInfo(&list);
    return dib;
}

}  // namespace kv::test
