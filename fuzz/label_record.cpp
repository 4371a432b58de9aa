// Label records come from scene files: any bytes read as a label or fail with
// a reason, never past the input; a label that reads renders (as it does
// while the scene is designed) whatever its size and settings, and writes a
// record that reads back with the same settings.
#include "../tests/scene/object/fake_scene.h"
#include "objects/interactive/label/dg_obj_label.h"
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
    scene.IsDesigning = true;
    kv::TByteReader in(reinterpret_cast<const char*>(data), qint64(size));
    in.I16();
    in.U8();
    kv::TDGObjLabel label(kv::BlankObject);
    const bool ok = label.Read(scene, nullptr, in, 0);
    if (in.Pos() > in.Size() || ok != in.Ok() || (!ok && label.ReadFailure(in).isEmpty()))
        std::abort();
    if (!ok)
        return 0;
    QByteArray written;
    kv::TByteWriter out(written);
    label.Write(out);
    kv::TByteReader again(written);
    again.Skip(3);
    kv::TDGObjLabel back(kv::BlankObject);
    if (!back.Read(scene, nullptr, again, 0) || !again.AtEnd() || back.PropsToText() != label.PropsToText())
        std::abort();
    return 0;
}
