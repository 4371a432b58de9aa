// Speech records come from scene files (kind_record.h).
#include "kind_record.h"
#include "objects/interactive/speech/dg_obj_speech.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    return FuzzKindRecord<kv::TDGObjSpeech>(data, size);
}
