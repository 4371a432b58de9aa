// Label records come from scene files (kind_record.h).
#include "kind_record.h"
#include "objects/interactive/label/dg_obj_label.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    return FuzzKindRecord<kv::TDGObjLabel>(data, size);
}
