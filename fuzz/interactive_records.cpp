// Records of the interactive kinds come from scene files: any bytes read
// through the scene's factory as a record of the kind their kind code names
// (or, for a code of no interactive kind, the one it picks among them; a
// scroll box's items as records of any interactive kind), or fail with a
// reason, never past the input. A record that reads plays a few ticks while
// it is pressed where it stands, held, slid over and flicked, draws, and
// writes a record that reads back; from then on writing and reading change
// nothing. Every kind the layer registers is picked, the later ones too.
// The scene holds a picture object "A" and a moving button "B" for a path
// mover's sources to name, and for buttons to reset.
#include "graphics/draw/dib_context.h"
#include "layer_records.h"
#include "objects/interactive/moving_button/dg_obj_button_ex.h"
#include "objects/interactive/picture/dg_obj_draw.h"
#include "objects/interactive/register_interactive_objects.h"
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
#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

template <typename T> void AddShown(kv::TDGScene& scene, const QString& name)
{
    auto obj = std::make_unique<T>();
    obj->SetObjName(name);
    obj->ChangeParent(&scene);
    obj->SetID(0);
    obj->ChangeDibObject(scene.GetDib(0));
    scene.AddObject(std::move(obj));
}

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
    // One picture, a strip of four 8 × 8 frames with a clear pixel, for
    // every record that names picture 0.
    QImage strip(32, 8, QImage::Format_ARGB32_Premultiplied);
    strip.fill(0xFF2040C0);
    strip.setPixel(1, 1, 0);
    auto picture = std::make_unique<kv::TDibObject>(true);
    picture->AssignBitmap(strip);
    picture->CreateAlphaBuffer();
    scene->AddDib(std::move(picture), {});
    AddShown<kv::TDGObjDraw>(*scene, QStringLiteral("A"));
    AddShown<kv::TDGObjButtonEx>(*scene, QStringLiteral("B"));
    return scene;
}

// One whole record through the scene's factory; aborts on a failure that
// gives no reason or a read past the input. wholly: the record must be all
// of the data.
std::unique_ptr<kv::TDGObjBase> ReadRecord(kv::TDGScene& scene, const QByteArray& data, bool wholly)
{
    kv::TByteReader in(data);
    std::unique_ptr<kv::TDGObjBase> obj = scene.ReadAnObject(in, 0);
    if (in.Pos() > in.Size() || (obj != nullptr) != in.Ok() || (!obj && in.Error().isEmpty()))
        std::abort();
    if (wholly && (!obj || !in.AtEnd()))
        std::abort();
    return obj;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    EnsureQtApplication();
    static const kv::fuzz::TLayerKinds kinds(&kv::registerInteractiveObjects);
    if (size < 3)
        return 0;
    QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const auto code = uint8_t(bytes[2]);
    if (!kinds.Registry.Find(code))
        bytes[2] = char(kinds.Codes[code % kinds.Codes.size()]);
    std::unique_ptr<kv::TDGScene> scene = NewScene();
    // Outside the scene's list: no name finds it.
    std::unique_ptr<kv::TDGObjBase> obj = ReadRecord(*scene, bytes, false);
    if (!obj)
        return 0;
    obj->BeforePlay();
    kv::TDGDibContext context(64, 48);
    context.BeginScene();
    kv::TMouseGestureInfo flick;
    flick.SwipingX = flick.SwipingY = true;
    flick.VelocityX = flick.VelocityY = -900;
    for (int tick = 0; tick < 6; ++tick) {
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
    // A record that says its settings out of the writer's order may settle
    // them on its first trip; the second trip keeps every setting and byte.
    std::unique_ptr<kv::TDGObjBase> settled = ReadRecord(*scene, kv::test::RecordOf(*obj), true);
    const QByteArray second = kv::test::RecordOf(*settled);
    std::unique_ptr<kv::TDGObjBase> back = ReadRecord(*scene, second, true);
    if (back->PropsToText() != settled->PropsToText() || kv::test::RecordOf(*back) != second)
        std::abort();
    return 0;
}
