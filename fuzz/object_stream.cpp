// Objects-only streams and single object records come from outside: any
// bytes read as objects or fail with a log line, leaving no objects, and
// never read past the input.
#include "fuzz_scene.h"
#include "qt_fuzz_app.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    EnsureQtApplication();
    QBuffer stream;
    OpenInput(stream, data, size);
    const std::unique_ptr<kv::TDGScene> scene = NewFuzzScene();
    bool logged = false;
    scene->OnLog = [&logged](QObject*, const QString&) { logged = true; };
    if (!scene->LoadObjectsFrom(stream) && (!scene->ObjectList().empty() || !logged))
        std::abort();
    // The same bytes as one record after another, as far as they read.
    stream.seek(0);
    while (scene->ImportObjectFromStream(&stream)) {
    }
    if (stream.pos() > stream.size())
        std::abort();
    return 0;
}
