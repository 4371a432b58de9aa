#pragma once

// Records of an object layer's kinds come from scene files: any bytes read
// as a record of the kind their kind code names (or, for a code of no kind
// of the layer, the one it picks among them), or fail with a reason, never
// past the input. A record that reads plays a few ticks and draws, whatever
// its settings, and writes a record that reads back; from then on writing
// and reading change nothing. Every kind the layer registers is picked, the
// later ones too.
#include "graphics/draw/dib_context.h"
#include "objects/support/picture_scene.h"
#include "platform/byte_reader.h"
#include "platform/byte_writer.h"
#include "qt_fuzz_app.h"
#include "scene/scene/object_registry.h"

#include <QByteArrayView>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <memory>
#include <vector>

namespace kv::fuzz {

struct TLayerKinds {
    TObjectRegistry Registry;
    std::vector<uint8_t> Codes;

    explicit TLayerKinds(void (*registerKinds)(TObjectRegistry&))
    {
        registerKinds(Registry);
        for (int code = 0; code < 256; ++code) {
            if (Registry.Find(uint8_t(code)))
                Codes.push_back(uint8_t(code));
        }
    }
};

// The record after its head, as the factory reads it; the scene's first
// picture stands for whichever the record names, so that every record plays.
inline std::unique_ptr<TDGObjBase> ReadLayerRecord(const TObjectKind& kind, test::TPictureScene& scene,
                                                   TByteReader& in, bool& ok)
{
    std::unique_ptr<TDGObjBase> obj = kind.CreateBlank();
    ok = obj->Read(scene, kind.TakesPicture ? scene.GetDib(0) : nullptr, in, 0);
    if (in.Pos() > in.Size() || ok != in.Ok() || (!ok && obj->ReadFailure(in).isEmpty()))
        std::abort();
    obj->SetID(kind.TakesPicture ? 0 : -1);
    return obj;
}

inline QByteArray LayerRecordOf(TDGObjBase& obj)
{
    QByteArray written;
    TByteWriter out(written);
    obj.Write(out);
    return written;
}

// One input. The scene holds a strip of four 8 × 8 frames with a clear
// pixel; furnish may add objects to it. The record's object stays outside
// the scene's list: no name finds it. After the object is ready to play,
// use may work it with the input's bytes that follow its record.
inline int FuzzLayerRecord(const TLayerKinds& kinds, const uint8_t* data, size_t size,
                           const std::function<void(test::TPictureScene&)>& furnish = {},
                           const std::function<void(TDGObjBase&, QByteArrayView rest)>& use = {})
{
    EnsureQtApplication();
    if (size < 3 || kinds.Codes.empty())
        return 0;
    const uint8_t code = data[2];
    const TObjectKind* named = kinds.Registry.Find(code);
    const TObjectKind& kind = named ? *named : *kinds.Registry.Find(kinds.Codes[code % kinds.Codes.size()]);
    test::TPictureScene scene;
    scene.AddPicture(32, 8, 0xFF2040C0, {QPoint(1, 1)});
    if (furnish)
        furnish(scene);
    TByteReader in(reinterpret_cast<const char*>(data), qint64(size));
    in.Skip(3);
    bool ok = false;
    std::unique_ptr<TDGObjBase> obj = ReadLayerRecord(kind, scene, in, ok);
    if (!ok)
        return 0;
    obj->BeforePlay();
    if (use)
        use(*obj, QByteArrayView(data + in.Pos(), qsizetype(size) - qsizetype(in.Pos())));
    TDGDibContext context(64, 48);
    context.BeginScene();
    for (int tick = 0; tick < 4; ++tick) {
        obj->ActionStep(context, false);
        obj->DrawStep(context, nullptr);
    }
    context.EndScene();
    // A record that says its settings out of the writer's order may settle
    // them on its first trip (stand frames against a frame count read after
    // them); the second trip keeps every setting and every byte.
    const QByteArray first = LayerRecordOf(*obj);
    TByteReader once(first);
    once.Skip(3);
    std::unique_ptr<TDGObjBase> settled = ReadLayerRecord(kind, scene, once, ok);
    if (!ok || !once.AtEnd())
        std::abort();
    const QByteArray second = LayerRecordOf(*settled);
    TByteReader twice(second);
    twice.Skip(3);
    std::unique_ptr<TDGObjBase> back = ReadLayerRecord(kind, scene, twice, ok);
    if (!ok || !twice.AtEnd() || back->PropsToText() != settled->PropsToText() || LayerRecordOf(*back) != second)
        std::abort();
    return 0;
}

}  // namespace kv::fuzz
