// Records of the scroll bar, the track bar and the scroll box come from scene
// files: any bytes read as a record of the kind their kind code names (or,
// for another code, the one it picks among the three), the box's items as
// records of any interactive kind, or fail with a reason, never past the
// input. A record that reads plays a few ticks with its parts held and its
// row flicked, draws, and writes a record that reads back; from then on
// writing and reading change nothing.
#include "graphics/draw/dib_context.h"
#include "objects/interactive/register_interactive_objects.h"
#include "objects/support/picture_scene.h"
#include "platform/audio/audio_mixer.h"
#include "platform/byte_reader.h"
#include "platform/clock.h"
#include "qt_fuzz_app.h"
#include "scene/object/mouse_gesture_info.h"
#include "scene/object/raw_macro_list.h"
#include "scene/scene/dg_scene.h"
#include "scene/scene/object_registry.h"
#include "scene/scene/register_scene_objects.h"

#include <QImage>
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <iterator>

namespace {

constexpr uint8_t ScrollKinds[] = {33, 44, 57};

std::unique_ptr<kv::TDGScene> NewScene()
{
    static kv::TManualClock clock;
    static kv::TAudioMixer mixer(clock);
    static kv::TRawMacroEngine engine;
    static const kv::TObjectRegistry registry = [] {
        kv::TObjectRegistry r;
        kv::registerSceneObjects(r);
        kv::registerInteractiveObjects(r);
        return r;
    }();
    auto scene = std::make_unique<kv::TDGScene>(mixer, engine, registry, kv::TCanvasQuality::HighQuality);
    scene->SetDibAttr(64, 48);
    scene->SetViewTo(64, 48);
    // One picture, a strip of two 8 × 8 frames, for every record that names picture 0.
    QImage strip(16, 8, QImage::Format_ARGB32_Premultiplied);
    strip.fill(0xFF2040C0);
    auto picture = std::make_unique<kv::TDibObject>(true);
    picture->AssignBitmap(strip);
    scene->AddDib(std::move(picture), {});
    return scene;
}

// One whole record through the scene's factory; aborts on a failure that
// gives no reason or a read past the input.
std::unique_ptr<kv::TDGObjBase> ReadRecord(kv::TDGScene& scene, const QByteArray& data)
{
    kv::TByteReader in(data);
    std::unique_ptr<kv::TDGObjBase> obj = scene.ReadAnObject(in, 0);
    if (in.Pos() > in.Size() || (obj != nullptr) != in.Ok() || (!obj && in.Error().isEmpty()))
        std::abort();
    return obj;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    EnsureQtApplication();
    if (size < 3)
        return 0;
    QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    if (std::find(std::begin(ScrollKinds), std::end(ScrollKinds), uint8_t(bytes[2])) == std::end(ScrollKinds))
        bytes[2] = char(ScrollKinds[uint8_t(bytes[2]) % std::size(ScrollKinds)]);
    std::unique_ptr<kv::TDGScene> scene = NewScene();
    // Outside the scene's list: no name finds it, so it binds no other object.
    std::unique_ptr<kv::TDGObjBase> obj = ReadRecord(*scene, bytes);
    if (!obj)
        return 0;
    obj->BeforePlay();
    kv::TDGDibContext context(64, 48);
    context.BeginScene();
    kv::TMouseGestureInfo flick;
    flick.SwipingX = flick.SwipingY = true;
    flick.VelocityX = flick.VelocityY = -900;
    for (int tick = 0; tick < 6; ++tick) {
        // Pressed where the record puts it, held, moved and flicked.
        const float x = obj->XPos() + float(tick * 7), y = obj->YPos() + float(tick * 5);
        if (tick == 1)
            obj->MouseDown(x, y);
        else if (tick == 3)
            obj->MouseMove(x, y);
        else if (tick == 4)
            obj->MouseUp(x, y, flick);
        obj->ActionStep(context, false);
        obj->DrawStep(context, nullptr);
    }
    context.EndScene();
    const QByteArray first = kv::test::RecordOf(*obj);
    std::unique_ptr<kv::TDGObjBase> settled = ReadRecord(*scene, first);
    if (!settled)
        std::abort();
    const QByteArray second = kv::test::RecordOf(*settled);
    std::unique_ptr<kv::TDGObjBase> back = ReadRecord(*scene, second);
    if (!back || back->PropsToText() != settled->PropsToText() || kv::test::RecordOf(*back) != second)
        std::abort();
    return 0;
}
