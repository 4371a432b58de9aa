// Path texts come from the symbol table; whatever they hold, reading must
// fail cleanly or give points whose written text reads back the same.
#include "graphics/geometry/path_data_ex.h"

#include <QString>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString text = QString::fromLatin1(reinterpret_cast<const char*>(data), qsizetype(size));
    kv::TPathDataEx path;
    if (!path.SetData(text))
        return 0;
    const QString written = path.Data();
    kv::TPathDataEx again;
    if (!again.SetData(written) || again.Data() != written)
        std::abort();
    path.ToPath();
    return 0;
}
