// DEX images one after another, as scene files and memo fields hold them,
// read by objects that keep their alpha plane and by objects that do not.

#include "graphics/image/dib_object.h"
#include "qt_fuzz_app.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    EnsureQtApplication();
    for (bool keepPlane : {false, true}) {
        const char* at = reinterpret_cast<const char*>(data);
        qint64 left = qint64(size);
        kv::TDibObject dib(keepPlane);
        while (dib.LoadFromBuffer(at, left)) {
            // Whatever was read answers hit tests inside and outside it.
            QPoint dest;
            dib.PosInFrame(QPoint(1, 1), 0, 1, false, -1, -1, dest);
            dib.AlphaAt(dib.Width() - 1, dib.Height() - 1);
        }
    }
    return 0;
}
