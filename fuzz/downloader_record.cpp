// Downloader records come from scene files (kind_record.h).
#include "kind_record.h"
#include "objects/interactive/downloader/dg_obj_downloader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    return FuzzKindRecord<kv::TDGObjDownloader>(data, size);
}
