#pragma once

#include "scene/object/dg_obj_base.h"

#include <QString>
#include <cstdint>

namespace kv::test {

// A script's write and read of a property by number.
inline void Set(TDGObjBase& o, uint16_t number, double value, const QString& text = {})
{
    o.SetValue(number, value, text, nullptr);
}

inline double Number(TDGObjBase& o, uint16_t number)
{
    double value = 0;
    QString text;
    TDGObjBase* obj = nullptr;
    o.GetValue(number, value, text, obj);
    return value;
}

}  // namespace kv::test
