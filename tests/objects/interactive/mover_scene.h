#pragma once

#include "objects/interactive/moving_button/dg_obj_button_ex.h"
#include "objects/interactive/path_mover/dg_obj_path_mover.h"
#include "objects/interactive/picture/dg_obj_draw.h"
#include "objects/interactive/register_interactive_objects.h"
#include "objects/support/frame_sheets.h"
#include "objects/support/kind_harness.h"
#include "objects/support/property_access.h"
#include "scene/object/macro_list.h"
#include "scene/object/property_names.h"

#include <QImage>

namespace kv::test {

// The harness over this layer's kinds, for the kinds that move others or
// themselves.
struct TMoverScene : TKindHarness {
    TMoverScene() : TKindHarness(&registerInteractiveObjects) {}

    // A picture of w × h in one opaque colour.
    int Solid(int w, int h, QRgb colour = 0xFF3070C0)
    {
        QImage image(w, h, QImage::Format_ARGB32_Premultiplied);
        image.fill(colour);
        return AddPicture(image);
    }
    // A picture object at (x, y) showing picture `picture`.
    TDGObjDraw& Picture(TDGScene& scene, const QString& name, int picture, float x, float y)
    {
        TDGObjDraw& p = Place<TDGObjDraw>(scene, name, picture);
        p.SetPosition(x, y);
        return p;
    }
    // A script for the event style.
    void On(TDGObjBase& obj, uint8_t style, const char* text)
    {
        obj.SetMacro(style, Script(QString::fromUtf8(text)));
    }
    // A property-text line, as the scene file stores it.
    static void Line(TDGObjBase& obj, const char* key, const char* value)
    {
        obj.SetPropFromText(QString::fromUtf8(key), QString::fromUtf8(value));
    }
};

// A fixture of its own for each row of a table of cases.
struct TMoverRow : TMoverScene {
    void TestBody() override {}
};

}  // namespace kv::test
