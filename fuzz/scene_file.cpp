// Scene files come from outside: any bytes read as a scene or fail with the
// place and reason, never past the input. The seeds in tests/data/scene_file
// are scenes of the test kinds made by the scene writer, whole and broken, so
// that a short run gets past the header.
#include "fuzz_scene.h"
#include "qt_fuzz_app.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    EnsureQtApplication();
    QBuffer file;
    OpenInput(file, data, size);
    const std::unique_ptr<kv::TDGScene> scene = NewFuzzScene();
    // Nothing names a folder: entries that load on use find no file.
    scene->SetDesigning(true);
    if (!scene->LoadFromStream(file) && (!scene->ObjectList().empty() || scene->DibCount() != 0))
        std::abort();
    return 0;
}
