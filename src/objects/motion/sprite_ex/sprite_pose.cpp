/*
 * Turns a pose into comma separated text and back, with defaults where the text is short or does
 * not read.
 */
#include "objects/motion/sprite_ex/sprite_pose.h"

#include "graphics/text/number_text.h"
#include "graphics/text/property_text.h"

#include <QList>

namespace kv {

QString TDGSpritePose::ToString() const
{
    QString text = FName + u',';
    for (const int32_t value : {FStart, FEnd, FLoopCount})
        text += QString::number(value) + u',';
    for (const bool value : {FReturn, FFlipX, FFlipY})
        text += BoolToStrValue(value) + u',';
    return text;
}

TDGSpritePose TDGSpritePose::CreateFromString(QStringView text)
{
    const QList<QStringView> parts = text.split(u',');
    TDGSpritePose pose;
    // Splitting keeps empty parts, so even an empty text has this first one.
    pose.FName = parts[0].toString();
    const auto part = [&parts](qsizetype i) { return i < parts.size() ? parts[i] : QStringView(); };
    pose.FStart = StrValueToInt(part(1), 1);
    pose.FEnd = StrValueToInt(part(2), 1);
    // Missing passes give 0, which is endless, while a part that is there but does not read gives
    // 1, so the number of parts has to be looked at first.
    pose.FLoopCount = parts.size() > 3 ? StrValueToInt(parts[3], 1) : 0;
    if (parts.size() > 4)
        pose.FReturn = StrValueToBool(parts[4]);
    if (parts.size() > 5)
        pose.FFlipX = StrValueToBool(parts[5]);
    if (parts.size() > 6)
        pose.FFlipY = StrValueToBool(parts[6]);
    return pose;
}

}  // namespace kv
