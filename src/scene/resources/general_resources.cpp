/*
 * Loads a fixed set of embedded pictures as child components of one QObject and hands that object
 * out through a lazily created, application-owned instance.
 */
#include "scene/resources/general_resources.h"

#include "scene/images/dex_image.h"
#include "scene/resources/built_in_image.h"

namespace kv {

// Each string names both the component and its resource file, so its spelling, as in
// dexExentLight, must match the file.
TGeneralResources::TGeneralResources(QObject* owner)
    : QObject(owner), dexCombo(MakeBuiltInImage(*this, "dexCombo", 2, 1)),
      dexRedArrow(MakeBuiltInImage(*this, "dexRedArrow", 2, 1)), dexOK(MakeBuiltInImage(*this, "dexOK", 2, 4)),
      dexCancel(MakeBuiltInImage(*this, "dexCancel", 2, 4)),
      dexSelector(MakeBuiltInImage(*this, "dexSelector", 2, 2)),
      dexSmallBackDark(MakeBuiltInImage(*this, "dexSmallBackDark", 2, 1)),
      dexSmallBackLight(MakeBuiltInImage(*this, "dexSmallBackLight", 2, 1)),
      dexExtentDark(MakeBuiltInImage(*this, "dexExtentDark", 2, 1)),
      dexExentLight(MakeBuiltInImage(*this, "dexExentLight", 2, 1))
{
}

TGeneralResources& GeneralResources()
{
    return DataModule<TGeneralResources>();
}

}  // namespace kv
