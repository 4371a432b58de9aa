// Hot-region picture buffers come from scene data, tables and resource
// packs: any bytes, in either form, load whole or leave the model empty
// with a reason, never reading past them; a buffer that loads is written
// back in its stated size and reads back to the same regions, and its
// pictures, freed, read again from it to the same size.
#include "exercises/models/tracker/tracker_model.h"

#include "qt_fuzz_app.h"

#include <QByteArray>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    EnsureQtApplication();
    kv::TTrackerModel model(QRectF(0, 0, 64, 64));
    // Each half of the inputs parses the region texts as answer boxes.
    model.UseExtentText = size > 0 && (data[0] & 1);
    if (!model.SetDataBuffer(reinterpret_cast<const char*>(data), qint64(size))) {
        if (model.ItemCount() != 0 || model.Dib() != nullptr || model.LastError().isEmpty())
            std::abort();
        return 0;
    }
    const QByteArray stored = model.GetDataBuffer(100);
    if (stored.isEmpty() || stored.size() != model.DataSize())
        std::abort();
    kv::TTrackerModel again(QRectF(0, 0, 64, 64));
    if (!again.SetDataBuffer(stored) || again.ItemCount() != model.ItemCount())
        std::abort();
    for (int i = 0; i < model.ItemCount(); ++i)
        if (again.GetItem(i)->Text() != model.GetItem(i)->Text())
            std::abort();
    const int32_t width = model.DataWidth(), height = model.DataHeight();
    model.ReleaseImages();
    const QByteArray original(reinterpret_cast<const char*>(data), qsizetype(size));
    if (!model.ReloadImagesFrom(original) || model.DataWidth() != width || model.DataHeight() != height ||
        model.ItemCount() != again.ItemCount())
        std::abort();
    return 0;
}
