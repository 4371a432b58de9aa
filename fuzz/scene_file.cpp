// Scene files come from outside: any bytes read as a scene or fail with the
// place and reason, never past the input. The test kinds are registered so
// that object records are read through the factory; the seeds in
// tests/data/scene_file are scenes of these kinds made by the scene writer,
// whole and broken, so that a short run gets past the header.
#include "../tests/scene/scene/test_kinds.h"
#include "platform/audio/audio_mixer.h"
#include "platform/clock.h"
#include "qt_fuzz_app.h"
#include "scene/object/raw_macro_list.h"
#include "scene/scene/dg_scene.h"

#include <QBuffer>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    EnsureQtApplication();
    static kv::TManualClock clock;
    static kv::TAudioMixer mixer(clock);
    static kv::TRawMacroEngine engine;
    static const kv::TObjectRegistry registry = [] {
        kv::TObjectRegistry r;
        kv::test::RegisterTestKinds(r);
        return r;
    }();
    QBuffer file;
    file.setData(reinterpret_cast<const char*>(data), qsizetype(size));
    file.open(QIODevice::ReadOnly);
    kv::TDGScene scene(mixer, engine, registry, kv::TCanvasQuality::HighQuality);
    // Nothing names a folder: entries that load on use find no file.
    scene.SetDesigning(true);
    if (!scene.LoadFromStream(file) && (!scene.ObjectList().empty() || scene.DibCount() != 0))
        std::abort();
    return 0;
}
