/*
 * Gathers the embedded pictures for the cursors, the star and the keyboard under one QObject,
 * loading them together when its accessor is first called.
 */
#include "scene/resources/zuvat_resource.h"

#include "scene/images/dex_image.h"
#include "scene/resources/built_in_image.h"

namespace kv {

// Cursors and star load at scale 1, the rest at 2; only dexCursorHot holds two pictures.
TZuvatResource::TZuvatResource(QObject* owner)
    : QObject(owner), dexBack(MakeBuiltInImage(*this, "dexBack", 2, 1)),
      dexShift(MakeBuiltInImage(*this, "dexShift", 2, 1)),
      dexHideKeyboard(MakeBuiltInImage(*this, "dexHideKeyboard", 2, 1)),
      dexCursorNormal(MakeBuiltInImage(*this, "dexCursorNormal", 1, 1)),
      dexCursorHot(MakeBuiltInImage(*this, "dexCursorHot", 1, 2)),
      dexStar(MakeBuiltInImage(*this, "dexStar", 1, 1)), dexKeyUp(MakeBuiltInImage(*this, "dexKeyUp", 2, 1)),
      dexKeyDown(MakeBuiltInImage(*this, "dexKeyDown", 2, 1)),
      dexKeyLeft(MakeBuiltInImage(*this, "dexKeyLeft", 2, 1)),
      dexKeyRight(MakeBuiltInImage(*this, "dexKeyRight", 2, 1)),
      dexKeyCtrl(MakeBuiltInImage(*this, "dexKeyCtrl", 2, 1))
{
}

TZuvatResource& GetZuvatResource()
{
    // The application object must exist by the first call, since it becomes the owner.
    return DataModule<TZuvatResource>();
}

}  // namespace kv
