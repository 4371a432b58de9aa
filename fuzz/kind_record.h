#pragma once

// A kind's records come from scene files: any bytes read as the kind or fail
// with a reason, never past the input, and a record that reads writes one
// that reads back with the same settings. Read in a designed scene, as the
// editor would, so that no kind starts its work (speaking, fetching).
#include "../tests/scene/object/fake_scene.h"
#include "platform/byte_reader.h"
#include "platform/byte_writer.h"
#include "qt_fuzz_app.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

template <typename Kind>
int FuzzKindRecord(const uint8_t* data, size_t size)
{
    EnsureQtApplication();
    kv::test::TFakeScene scene;
    scene.IsDesigning = true;
    kv::TByteReader in(reinterpret_cast<const char*>(data), qint64(size));
    in.I16();
    in.U8();
    Kind obj(kv::BlankObject);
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
    Kind back(kv::BlankObject);
    if (!back.Read(scene, nullptr, again, 0) || !again.AtEnd() || back.PropsToText() != obj.PropsToText())
        std::abort();
    return 0;
}
