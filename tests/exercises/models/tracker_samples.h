#pragma once

#include "exercises/models/tracker/tracker_model.h"
#include "graphics/image/dib_object.h"

#include <QByteArray>
#include <QImage>
#include <QPainter>
#include <QString>
#include <QStringList>

namespace kv::test {

// The names of the model's regions in list order.
inline QStringList RegionNames(const TTrackerModel& model)
{
    QStringList names;
    for (int i = 0; i < model.ItemCount(); ++i)
        names << model.GetItem(i)->Text();
    return names;
}

// A small keyboard as the packs hold them: a picture of `keys` 40-unit
// squares in a row, light grey with dark borders, and one region a key
// named by the key's text; "space" takes two touching squares below.
struct TKeyboardSample {
    QStringList keys{u"a"_qs, u"b"_qs, u"c"_qs};

    QImage Picture() const
    {
        QImage picture(int(keys.size()) * 40, 80, QImage::Format_ARGB32_Premultiplied);
        picture.fill(QColor(230, 230, 230));
        QPainter painter(&picture);
        painter.setPen(QColor(60, 60, 60));
        for (int i = 0; i < keys.size(); ++i) {
            painter.drawRect(i * 40, 0, 39, 39);
            painter.drawText(QRect(i * 40, 0, 40, 40), Qt::AlignCenter, keys[i]);
        }
        painter.drawRect(0, 40, 79, 39);
        return picture;
    }
    // The model holding it, through the model's own picture and regions.
    void Fill(TTrackerModel& model) const
    {
        TDibObject dib;
        dib.AssignBitmap(Picture());
        model.SetImage(dib);
        for (int i = 0; i < keys.size(); ++i)
            model.AddItem(QRect(QPoint(i * 40, 0), QPoint(i * 40 + 40, 40)), keys[i]);
        model.AddItem(QRect(QPoint(0, 40), QPoint(40, 80)), u"space"_qs);
        model.AddItem(QRect(QPoint(40, 40), QPoint(80, 80)), u"space"_qs);
    }
    // Its tracker data buffer, written by the model.
    QByteArray Buffer() const
    {
        TTrackerModel model(QRectF(0, 0, 100, 100));
        Fill(model);
        return model.GetDataBuffer(100);
    }
};

}  // namespace kv::test
