// Motion paths of path movers are stored as text in scene files; any text
// reads, and the points it gave write a text that reads back the same.
#include "scene/path/path_item_list.h"

#include <QString>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString text = QString::fromLatin1(reinterpret_cast<const char*>(data), qsizetype(size));
    kv::TPathItemList list;
    list.SetItemsFromText(text);
    const QString written = list.ToText();
    kv::TPathItemList again;
    again.SetItemsFromText(written);
    if (again.ToText() != written)
        std::abort();
    return 0;
}
