// Script blocks come from object records in scene files: any bytes read as a
// script or none, never past the input, and a script read writes back.
#include "platform/byte_reader.h"
#include "platform/byte_writer.h"
#include "scene/object/raw_macro_list.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    kv::TRawMacroEngine engine;
    kv::TByteReader in(reinterpret_cast<const char*>(data), qint64(size));
    auto script = kv::ReadMacroList(in, engine);
    if (in.Pos() > in.Size())
        std::abort();
    if (script) {
        QByteArray written;
        kv::TByteWriter out(written);
        script->Write(out, 1);
    }
    return 0;
}
