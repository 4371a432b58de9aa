// Character files come from lesson folders: any bytes open or are refused
// with a reason, every gesture reads or fails with one, and an engine on
// them plays, walks and draws every gesture without reading past the file.

#include "objects/interactive/character/character_file.h"
#include "graphics/draw/dib_context.h"
#include "objects/interactive/character/dib_character.h"
#include "qt_fuzz_app.h"

#include <QTemporaryDir>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    EnsureQtApplication();
    static QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("fuzz.chr"));
    {
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly))
            return 0;
        f.write(reinterpret_cast<const char*>(data), qint64(size));
    }
    kv::TCharFile file;
    if (!file.Open(path)) {
        if (file.LastError().isEmpty())
            std::abort();
        return 0;
    }
    for (int i = 0; i < int(file.Gestures().size()); ++i) {
        kv::TGestureRecord record;
        if (!file.ReadGesture(i, record) && file.LastError().isEmpty())
            std::abort();
    }
    kv::TDibCharacter engine;
    if (!engine.LoadFromFile(path))
        return 0;
    kv::TDGDibContext context(64, 64);
    context.BeginScene();
    engine.SetBoundary(32);
    for (const kv::TGestureItem& item : file.Gestures()) {
        engine.Play(item.giName, item.giEnableReturn);
        for (int tick = 0; tick < 8; ++tick) {
            engine.DoAction();
            engine.DrawOn(context);
            engine.AlphaAt(1, 1);
        }
    }
    context.EndScene();
    return 0;
}
