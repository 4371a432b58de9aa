/*
 * Decodes every picture before drawing, because the slot width and strip height are known only
 * after the last one. The result replaces whatever the object held.
 */
#include "graphics/image/dib_object.h"

#include <QFileInfo>
#include <QPainter>

#include <algorithm>
#include <limits>
#include <vector>

namespace kv {

void TDibObject::MakeFramesFromFiles(const QStringList& files)
{
    std::vector<QImage> pictures;
    int32_t slot = 0, height = 0;
    for (const QString& file : files) {
        // The files are the user's own choice, named in full.
        const QFileInfo info(file);
        TDibObject picture;
        if (!picture.LoadFromFile(info.path(), info.fileName()))
            continue;
        slot = std::max(slot, picture.Width());
        height = std::max(height, picture.Height());
        pictures.push_back(picture.Image());
    }
    // Clearing comes before the size check, so a list where nothing decoded, or a strip too wide
    // for an int, leaves the object empty.
    Clear();
    // Pictures 30, 50 and 40 wide give slots of 50 and a strip of 150.
    const qint64 width = qint64(slot) * qint64(pictures.size());
    if (pictures.empty() || width > std::numeric_limits<int>::max())
        return;
    QImage strip(int(width), height, QImage::Format_ARGB32_Premultiplied);
    strip.fill(Qt::transparent);
    {
        QPainter painter(&strip);
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        for (size_t i = 0; i < pictures.size(); ++i)
            painter.drawImage(int(i) * slot, 0, pictures[i]);
    }
    TakeImage(std::move(strip));
    if (FAlphaBufferNeeded)
        CreateAlphaBuffer();
}

}  // namespace kv
