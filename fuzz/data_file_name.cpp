// File names from scene and table data: whatever they hold, the result is
// empty or a path below the base.
#include "graphics/files/data_file_name.h"

#include <QList>
#include <QString>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString base = QStringLiteral("/nonexistent-kv-base/Data/");
    const QString name = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    const QString path = kv::ResolveDataFileName(base, name);
    if (path.isEmpty())
        return 0;
    if (!path.startsWith(base) || path.size() == base.size())
        std::abort();
    for (QStringView part : QStringView(path).sliced(base.size()).split(u'/'))
        if (part == u".." || part == u"." || part.isEmpty())
            std::abort();
    return 0;
}
