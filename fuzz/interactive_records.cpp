// Records of the interactive kinds (layer_records.h): read, played, drawn
// and written back. The scene holds a picture object "A" and a moving
// button "B" for a path mover's sources to name, and for buttons to reset.
#include "layer_records.h"
#include "objects/interactive/moving_button/dg_obj_button_ex.h"
#include "objects/interactive/picture/dg_obj_draw.h"
#include "objects/interactive/register_interactive_objects.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const kv::fuzz::TLayerKinds kinds(&kv::registerInteractiveObjects);
    return kv::fuzz::FuzzLayerRecord(kinds, data, size, [](kv::test::TPictureScene& scene) {
        scene.Show(*scene.Add<kv::TDGObjDraw>(QStringLiteral("A")), 0);
        scene.Show(*scene.Add<kv::TDGObjButtonEx>(QStringLiteral("B")), 0);
    });
}
