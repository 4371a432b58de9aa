// A resource pack held in memory: its header, then every image and data
// resource it lists.

#include "graphics/image/resource_pack.h"
#include "graphics/image/dib_object.h"
#include "qt_fuzz_app.h"

#include <QBuffer>

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    EnsureQtApplication();
    auto buffer = std::make_unique<QBuffer>();
    buffer->setData(reinterpret_cast<const char*>(data), qsizetype(size));
    buffer->open(QIODevice::ReadOnly);
    kv::TYolResourceFile pack(std::move(buffer));
    // The first few numbers and the edges of the range are enough to reach
    // every kind of entry the fuzzer can make.
    const int last = std::min(pack.Count(), kv::TYolResourceFile::MaxResources) + 1;
    for (int id : {0, 1, 2, 3, 4, last - 1, last}) {
        QString name;
        pack.GetResourceData(id, name);
        pack.GetResourceDataStream(id);
        pack.GetDibObject(id);
    }
    return 0;
}
