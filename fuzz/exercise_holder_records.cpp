// Exercise records as an exercise holder receives them: any bytes, taken as
// the compressed record and, so that the fuzzer reaches the header without
// having to make zlib streams, as the inflated record compressed here. A
// record that reads writes back to the same record; one that does not says
// why.
#include "exercises/objects/holder/exercise_record.h"
#include "graphics/image/zlib_buffer.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

void ReadAndRewrite(QByteArrayView compressed)
{
    kv::TExerciseRecord record;
    QString error;
    if (!kv::ReadExerciseRecord(compressed, record, error)) {
        if (error.isEmpty() || record != kv::TExerciseRecord())
            std::abort();
        return;
    }
    kv::TExerciseRecord back;
    if (!kv::ReadExerciseRecord(kv::WriteExerciseRecord(record), back, error) || back != record)
        std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArrayView bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    ReadAndRewrite(bytes);
    ReadAndRewrite(kv::ZCompressBuffer(bytes));
    return 0;
}
