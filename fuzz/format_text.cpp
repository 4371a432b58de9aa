#include "canvas/dib_canvas.h"
#include "canvas/equation/equation_factory.h"
#include "canvas/equation/kinds/text_elements.h"
#include "qt_fuzz_app.h"

#include <QString>
#include <cstddef>
#include <cstdint>

// Course texts with "~" markup and inline equations, laid out word-wrapped
// and on one line, measured and drawn. The first two bytes give the width of
// the rectangle.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    EnsureQtApplication();
    static const bool registered = kv::RegisterTextElements(kv::EquationFactory());
    static kv::TDibCanvas canvas;
    (void)registered;
    if (size < 2)
        return 0;
    const float width = float(data[0] | (data[1] & 0x03) << 8) - 16;
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data) + 2, qsizetype(size - 2));
    canvas.SetCanvasSize(200, 100);
    canvas.BeginScene();
    for (const kv::TDibFontDrawTextOptions flag :
         {kv::TDibFontDrawTextOptions(kv::dtoWordBreak) | kv::dtoCalculate,
          kv::TDibFontDrawTextOptions(kv::dtoWordBreak) | kv::dtoCenter,
          kv::TDibFontDrawTextOptions(kv::dtoRight) | kv::dtoVCenter}) {
        QRectF r(1, 2, width, 40);
        int32_t endLine = 0;
        canvas.DrawFormatText(r, text, flag, &endLine);
    }
    canvas.EndScene();
    return 0;
}
