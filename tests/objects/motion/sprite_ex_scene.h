#pragma once

#include "motion_kinds.h"
#include "objects/motion/sprite_ex/dg_obj_sprite_ex.h"

#include <QStringList>
#include <initializer_list>

namespace kv::test {

// One item of an extended sprite as its property text line holds it.
struct TItem {
    int Frame;
    int Interval;
    float X = 0;
    float Y = 0;
    float Angle = 0;
};

// The property text of a sequence of items, MaxItems their number.
inline QString ItemsText(std::initializer_list<TItem> items)
{
    QStringList lines{QStringLiteral("MaxItems:%1").arg(items.size())};
    for (const TItem& i : items) {
        lines << QStringLiteral("Item:%1,%2,%3,%4,%5,1,1,")
                     .arg(i.Frame)
                     .arg(i.Interval)
                     .arg(double(i.X))
                     .arg(double(i.Y))
                     .arg(double(i.Angle));
    }
    return lines.join(u'\r');
}

// An extended sprite "S" at (x, y) on a strip of 4 frames of 10 × 10,
// holding `text` (items, poses, settings), set up further by `set`.
inline TDGObjSpriteEx* LoadSpriteEx(TMotionScene& f, float x, float y, const QString& text,
                                    const std::function<void(TDGObjSpriteEx&)>& set = {})
{
    const int strip = f.AddPicture(SheetImage(4, 10, 10));
    f.Load([&](TDGScene& scene) {
        TDGObjSpriteEx& s = f.Place<TDGObjSpriteEx>(scene, QStringLiteral("S"), strip);
        // Placed first: the items travel with every move after.
        s.SetPosition(x, y);
        s.SetPropsFromText(QStringLiteral("MaxCount:4\r") + text);
        if (set)
            set(s);
    });
    return f.Obj<TDGObjSpriteEx>(QStringLiteral("S"));
}

}  // namespace kv::test
