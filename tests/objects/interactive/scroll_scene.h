#pragma once

#include "objects/interactive/button/dg_obj_button.h"
#include "objects/interactive/picture/dg_obj_draw.h"
#include "objects/interactive/register_interactive_objects.h"
#include "objects/interactive/scrollbar/dg_obj_scrollbar.h"
#include "objects/interactive/scrollbox/dg_obj_scrollbox.h"
#include "objects/interactive/trackbar/dg_obj_track_bar.h"
#include "objects/support/frame_sheets.h"
#include "objects/support/kind_harness.h"
#include "objects/support/property_access.h"
#include "scene/object/macro_list.h"
#include "scene/object/mouse_gesture_info.h"

#include <QImage>
#include <QRgb>

namespace kv::test {

// A picture of one colour.
inline QImage Plain(int w, int h, QRgb colour)
{
    QImage image(w, h, QImage::Format_ARGB32_Premultiplied);
    image.fill(colour);
    return image;
}

inline std::unique_ptr<TDibObject> PictureOf(const QImage& image)
{
    auto dib = std::make_unique<TDibObject>(true);
    dib->AssignBitmap(image);
    return dib;
}

// The harness over the interactive kinds, with the scroll kinds' helpers:
// pointer input as the scene routes it, scripts that report, items placed
// in a scroll box.
struct TScrollScene : TKindHarness {
    TScrollScene() : TKindHarness(&registerInteractiveObjects) {}

    void On(TDGObjBase& obj, uint8_t style, const char* text)
    {
        obj.SetMacro(style, Script(QString::fromUtf8(text)));
    }
    // A script that reports "Name 1 0" for each run.
    void Report(TDGObjBase& obj, uint8_t style) { On(obj, style, "RaiseEvent THIS 1, 0"); }
    // Reports "Name n 0" for the n-th item from 0, "Name n 1" when it leaves the middle.
    void ReportCentring(TDGObjScrollbox& box)
    {
        box.SetCustomMacro(1, Script(QStringLiteral("RaiseEvent $Object $ItemIndex, 0")));
        box.SetCustomMacro(2, Script(QStringLiteral("RaiseEvent $Object $ItemIndex, 1")));
    }
    int CountOf(const QString& report) const { return int(Reports.count(report)); }

    // An item of the box at (x, y): a picture of the table.
    TDGObjDraw& Item(TDGScene& scene, TDGObjScrollbox& box, const QString& name, int picture)
    {
        auto item = std::make_unique<TDGObjDraw>();
        TDGObjDraw& placed = *item;
        item->SetObjName(name);
        item->ChangeParent(&scene);
        item->SetID(int16_t(picture));
        item->ChangeDibObject(scene.GetDib(picture));
        box.AddObject(std::move(item));
        return placed;
    }
    // A box at (x, y) of w × h holding n pictures named Item0 .. Item(n - 1).
    TDGObjScrollbox& Box(TDGScene& scene, int n, int picture, float x, float y, int w, int h)
    {
        TDGObjScrollbox& box = Place<TDGObjScrollbox>(scene, QStringLiteral("Box"));
        box.SetPosition(x, y);
        box.SetSize(w, h);
        for (int i = 0; i < n; ++i)
            Item(scene, box, QStringLiteral("Item%1").arg(i), picture);
        return box;
    }

    // The pointer, in scene coordinates, as the player hands it to the scene.
    bool Down(float x, float y) { return Scene().MouseDown(x, y); }
    bool Move(float x, float y) { return Scene().MouseMove(x, y); }
    void Up(float x, float y, TMouseGestureInfo gesture = {}) { Scene().MouseUp(x, y, gesture); }
    void Tap(float x, float y)
    {
        TMouseGestureInfo tap;
        tap.JustTapped = true;
        Down(x, y);
        Up(x, y, tap);
    }
};

}  // namespace kv::test
