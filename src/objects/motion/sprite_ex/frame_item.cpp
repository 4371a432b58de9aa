/*
 * Turns a key frame into comma separated text and back; FDx and FDy are not written, since
 * ComputeItemDeltas works them out from the places.
 */
#include "objects/motion/sprite_ex/frame_item.h"

#include "graphics/text/number_text.h"

#include <QList>

namespace kv {

QString TFrameItem::ToString() const
{
    QString text = QString::number(fiFrame) + u',' + QString::number(fiInterval) + u',';
    for (const float value : {fiX, fiY, fiAngle, fiScaleX, fiScaleY})
        text += FloatToStrValue(value) + u',';
    return text;
}

TFrameItem TFrameItem::CreateFromString(QStringView text)
{
    const QList<QStringView> parts = text.split(u',');
    TFrameItem item;
    // The comma after the last value leaves an empty eighth part that nothing reads, so only a
    // lower bound on the parts is checked.
    if (parts.size() < 4)
        return item;
    item.fiFrame = int16_t(StrValueToInt(parts[0]));
    item.fiInterval = int16_t(StrValueToInt(parts[1]));
    item.fiX = StrValueToSingle(parts[2]);
    item.fiY = StrValueToSingle(parts[3]);
    if (parts.size() > 4)
        item.fiAngle = StrValueToSingle(parts[4]);
    if (parts.size() > 5)
        item.fiScaleX = StrValueToSingle(parts[5], 1);
    if (parts.size() > 6)
        item.fiScaleY = StrValueToSingle(parts[6], 1);
    return item;
}

}  // namespace kv
