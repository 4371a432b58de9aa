// Object records come from scene files: any bytes read as an object or fail
// with a reason, never past the input, and what was read writes a record
// that reads back whole.
#include "../tests/scene/object/fake_scene.h"
#include "platform/byte_reader.h"
#include "platform/byte_writer.h"
#include "qt_fuzz_app.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    EnsureQtApplication();
    kv::test::TFakeScene scene;
    kv::TByteReader in(reinterpret_cast<const char*>(data), qint64(size));
    in.I16();
    in.U8();
    kv::TDGObjBase obj(kv::BlankObject);
    const bool ok = obj.Read(scene, nullptr, in, 0);
    if (in.Pos() > in.Size() || ok != in.Ok() || (!ok && obj.ReadFailure(in).isEmpty()))
        std::abort();
    if (!ok)
        return 0;
    QByteArray written;
    kv::TByteWriter out(written);
    obj.Write(out);
    kv::TByteReader again(written);
    again.Skip(3);
    kv::TDGObjBase back(kv::BlankObject);
    if (!back.Read(scene, nullptr, again, 0) || !again.AtEnd())
        std::abort();
    return 0;
}
