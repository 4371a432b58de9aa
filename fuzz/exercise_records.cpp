// Records of the exercise kinds (layer_records.h): read, played, drawn and
// written back, their data texts laid out at whatever size the record gives.
#include "exercises/objects/register_exercise_objects.h"
#include "layer_records.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const kv::fuzz::TLayerKinds kinds(&kv::registerExerciseObjects);
    return kv::fuzz::FuzzLayerRecord(kinds, data, size);
}
