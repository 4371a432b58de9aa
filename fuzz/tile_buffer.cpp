// The tile buffer of large pictures in exercise data: a head and DEX tiles.

#include "graphics/image/large_image.h"
#include "platform/byte_reader.h"
#include "qt_fuzz_app.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    EnsureQtApplication();
    kv::TByteReader in(reinterpret_cast<const char*>(data), qint64(size));
    kv::TLargeImage large(1024);
    large.LoadFromStream(in);
    return 0;
}
