#include "graphics/text/char_refs.h"

#include <QString>
#include <cstddef>
#include <cstdint>

// Stored narrow text, widened byte = code as the readers do, then decoded.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString text = QString::fromLatin1(reinterpret_cast<const char*>(data), qsizetype(size));
    const QString decoded = kv::DecodeCharRefs(text);
    if (decoded.size() > text.size())
        __builtin_trap();
    kv::EncodeCharRefs(decoded);
    return 0;
}
