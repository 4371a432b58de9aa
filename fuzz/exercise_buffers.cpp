// The data buffers of the complex, picture matcher and questioner
// exercises come from exercise records, script handles and files: any
// bytes read whole or fail with a reason, never reading past them, and a
// buffer that reads is written again into one that reads back to the same
// items, buttons and questions. The first byte chooses the format.
#include "exercises/models/buffers/complex_buffer.h"
#include "exercises/models/buffers/pic_match_buffer.h"
#include "exercises/models/buffers/questioner_buffer.h"
#include "qt_fuzz_app.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

template <typename TData> void RoundTrip(QByteArrayView bytes, size_t (*count)(const TData&))
{
    TData data;
    QString error;
    if (!data.Read(bytes, error)) {
        if (error.isEmpty())
            std::abort();
        return;
    }
    const QByteArray written = data.Write(100);
    if (written.isEmpty())
        return;  // a picture of tiles that hold no picture is not written
    TData again;
    if (!again.Read(written, error) || count(again) != count(data))
        std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    EnsureQtApplication();
    if (size == 0)
        return 0;
    const QByteArrayView bytes(reinterpret_cast<const char*>(data) + 1, qsizetype(size - 1));
    switch (data[0] % 3) {
    case 0:
        RoundTrip<kv::TExerComplexData>(bytes, [](const kv::TExerComplexData& d) { return d.Items.size(); });
        break;
    case 1:
        RoundTrip<kv::TExerPicMatchData>(
            bytes, [](const kv::TExerPicMatchData& d) { return d.Items.size() + d.Buttons.size(); });
        break;
    default:
        RoundTrip<kv::TExerQuestionerData>(bytes, [](const kv::TExerQuestionerData& d) {
            return d.Items.size() + d.Buttons.size() + size_t(d.Questions.Count());
        });
        break;
    }
    return 0;
}
