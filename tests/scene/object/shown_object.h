#pragma once

#include "scene/object/dg_obj_base.h"

#include <QRectF>
#include <QString>
#include <cstdint>

namespace kv::test {

// Makes `obj` a new, shown, active object of `kind` named `name` over `at`
// in scene pixels. It still ignores clicks, as every new object does.
inline void SetUpShownObject(TDGObjBase& obj, uint8_t kind, const QString& name, const QRectF& at)
{
    obj.Create();
    obj.SetStyle(kind);
    obj.SetObjName(name);
    obj.SetPosition(float(at.x()), float(at.y()));
    obj.SetSize(int(at.width()), int(at.height()));
    obj.ChangeVisible(true);
    obj.ChangeActive(true);
}

}  // namespace kv::test
