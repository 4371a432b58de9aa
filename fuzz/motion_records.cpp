// Records of the motion kinds (layer_records.h): read, played, drawn and
// written back. The record's object collides with and animates nothing but
// itself.
#include "layer_records.h"
#include "objects/motion/register_motion_objects.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const kv::fuzz::TLayerKinds kinds(&kv::registerMotionObjects);
    return kv::fuzz::FuzzLayerRecord(kinds, data, size);
}
