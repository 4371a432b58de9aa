// Property texts come from object records in scene files; whatever they hold,
// reading must not fail, and what it read must write and read back the same.
#include "scene/object/dg_obj_base.h"

#include <QString>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString text = QString::fromLatin1(reinterpret_cast<const char*>(data), qsizetype(size));
    kv::TDGObjBase obj;
    obj.SetPropsFromText(text);
    const QString written = obj.PropsToText();
    kv::TDGObjBase again;
    again.SetPropsFromText(written);
    if (again.PropsToText() != written)
        std::abort();
    return 0;
}
