// The hit areas of the kinds that draw beyond their plain box or without a
// picture: what a press hits, a collision meets and a drop finds is what
// the kind draws.
#include "motion_kinds.h"

#include "objects/motion/background/dg_obj_background.h"
#include "objects/motion/distort/dg_obj_distort.h"
#include "objects/motion/run_scroll/dg_obj_run_scroll.h"
#include "objects/motion/scale/dg_obj_scale.h"
#include "objects/motion/sprite/dg_obj_sprite.h"

#include <functional>
#include <optional>
#include <type_traits>

namespace kv::test {
namespace {

using HitArea = TMotionScene;

// A scene point inside the object's drawn rectangle, outside its plain box,
// where the object says it is solid: the proof that it draws beyond the box.
std::optional<QPoint> BeyondTheBox(TDGObjBase& obj)
{
    const TRectF drawn = obj.LocalRect(), plain = obj.ObjRect();
    for (int y = int(drawn.Top) + 1; y < int(drawn.Bottom) - 1; ++y)
        for (int x = int(drawn.Left) + 1; x < int(drawn.Right) - 1; ++x)
            if (!plain.Contains(float(x), float(y)) && obj.PtInObject(float(x), float(y)))
                return QPoint(x, y);
    return std::nullopt;
}

// How a row places its object: of kind T, showing the row's 40 x 10 bar
// (a background box without one, at that size), with the property text.
using TPlace = std::function<TDGObjBase&(TMotionScene&, TDGScene&, int)>;
template <typename T> TPlace Placed(const char* text)
{
    return [text](TMotionScene& f, TDGScene& scene, int bar) -> TDGObjBase& {
        constexpr bool box = std::is_same_v<T, TDGObjBackground>;
        TDGObjBase& o = f.Place<T>(scene, QStringLiteral("K"), box ? -1 : bar);
        if (box)
            o.SetSize(40, 10);
        o.SetPropsFromText(QString::fromLatin1(text));
        return o;
    };
}

TEST_F(HitArea, WhatAKindDrawsHitsAndCollidesAndNothingElse)
{
    const struct {
        const char* Name;
        TPlace Place;
        // A point off what is drawn; the point on it is found beyond the box.
        QPoint Off;
    } cases[] = {
        {"a sprite scaled three times", Placed<TDGObjSprite>("ScaleX:3\rScaleY:3"), {185, 105}},
        {"a sprite turned 90 degrees", Placed<TDGObjSprite>("Angle:90"), {104, 105}},
        {"a scale object at three times", Placed<TDGObjScale>("Scale:3"), {185, 105}},
        {"a background box turned 90 degrees", Placed<TDGObjBackground>("Angle:90"), {104, 105}},
        {"a background box sheared", Placed<TDGObjBackground>("Skew:1\rSkewDis:45"), {185, 105}},
        {"a distortion sheared", Placed<TDGObjDistortY>("Skew:1\rSkewDis:45"), {185, 105}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TKindRow f;
        const int bar = f.AddPicture(SheetImage(1, 40, 10));
        const int dot = f.AddPicture(SheetImage(1, 1, 1));
        f.Load([&](TDGScene& scene) {
            TDGObjBase& k = c.Place(f, scene, bar);
            k.SetPosition(100, 100);
            k.UpdateLocalRect();
            f.Place<TDGObjSprite>(scene, QStringLiteral("Dot"), dot).SetPosition(0, 0);
        });
        TDGObjBase* k = f.Obj<TDGObjBase>(QStringLiteral("K"));
        TDGObjBase* d = f.Obj<TDGObjBase>(QStringLiteral("Dot"));
        ASSERT_TRUE(k && d);
        const std::optional<QPoint> on = BeyondTheBox(*k);
        ASSERT_TRUE(on) << "drawn no further than its box";
        d->SetPosition(float(on->x()), float(on->y()));
        EXPECT_TRUE(d->IsCollidedWith(k)) << on->x() << "," << on->y();
        EXPECT_TRUE(k->IsCollidedWith(d));
        EXPECT_FALSE(k->PtInObject(float(c.Off.x()), float(c.Off.y())));
        d->SetPosition(float(c.Off.x()), float(c.Off.y()));
        EXPECT_FALSE(d->IsCollidedWith(k));
    }
}

TEST_F(HitArea, ARunningTextAndABackgroundBoxCollideAndABoxTakesADroppedDot)
{
    const int dot = AddPicture(SheetImage(1, 1, 1));
    // A strip narrower than the field it runs across.
    const int strip = AddPicture(SheetImage(1, 30, 20));
    Load([&](TDGScene& scene) {
        TDGObjBase& run = Place<TDGObjRunHorz>(scene, QStringLiteral("Run"), strip);
        run.SetPosition(10, 10);
        run.SetSize(60, 20);
        TDGObjBase& box = Place<TDGObjBackground>(scene, QStringLiteral("Box"));
        box.SetPosition(100, 10);
        box.SetSize(60, 20);
        box.SetPropsFromText(QStringLiteral("Container:1"));
        Place<TDGObjSprite>(scene, QStringLiteral("Dot"), dot);
    });
    TDGObjBase* run = Obj<TDGObjBase>(QStringLiteral("Run"));
    TDGObjBase* box = Obj<TDGObjBase>(QStringLiteral("Box"));
    TDGObjBase* d = Obj<TDGObjBase>(QStringLiteral("Dot"));
    ASSERT_TRUE(run && box && d);
    for (TDGObjBase* target : {run, box}) {
        SCOPED_TRACE(target->ObjName().toStdString());
        const TRectF r = target->ObjRect();
        ASSERT_FALSE(r.IsEmpty());
        d->SetPosition(r.Right - 5, (r.Top + r.Bottom) / 2);
        EXPECT_TRUE(d->IsCollidedWith(target));
        d->SetPosition(r.Right + 5, (r.Top + r.Bottom) / 2);
        EXPECT_FALSE(d->IsCollidedWith(target));
    }
    d->SetPosition(130, 20);
    EXPECT_EQ(box->IntersectWith(d, d->ObjRect()), box);
    d->SetPosition(165, 20);
    EXPECT_EQ(box->IntersectWith(d, d->ObjRect()), nullptr);
}

}  // namespace
}  // namespace kv::test
