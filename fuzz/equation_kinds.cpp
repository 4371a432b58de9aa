#include "canvas/dib_canvas.h"
#include "canvas/equation/equation.h"
#include "canvas/equation/equation_factory.h"
#include "canvas/equation/kinds/structured_elements.h"
#include "canvas/equation/kinds/text_elements.h"
#include "canvas/symbols/symbol_table.h"
#include "platform/byte_reader.h"
#include "qt_fuzz_app.h"

#include <QCoreApplication>
#include <QDir>
#include <QString>
#include <cstddef>
#include <cstdint>

// Equations of every element kind from any of the three stored forms (the
// first byte picks it), then laid out and drawn the way the text canvas does,
// with the symbol table the build made: stored counts and styles must never
// make a layout or a paint fail, loop or read past a glyph's points.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    EnsureQtApplication();
    static const bool ready = [] {
        kv::RegisterTextElements(kv::EquationFactory());
        kv::RegisterStructuredEquationItems(kv::EquationFactory());
        kv::SetSymbolsFileName(
            QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("../src/app/Symbols.oda")));
        return true;
    }();
    static kv::TDibCanvas canvas;
    (void)ready;
    if (size == 0)
        return 0;
    const char* bytes = reinterpret_cast<const char*>(data) + 1;
    const qsizetype n = qsizetype(size - 1);
    kv::TEquation row;
    bool read = false;
    switch (data[0] % 3) {
    case 0: read = row.LoadFromBuffer(QByteArrayView(bytes, n)); break;
    case 1: {
        kv::TByteReader r(bytes, n);
        read = row.Read(r);
        break;
    }
    default: {
        qsizetype index = 0;
        read = row.ImportFrom(QString::fromLatin1(bytes, n), index);
        break;
    }
    }
    if (!read)
        return 0;
    canvas.SetCanvasSize(300, 200);
    canvas.BeginScene();
    row.SetFontSize(float(data[0] % 40));
    row.UpdateSpacing(canvas.SpaceWidth());
    row.SetBasePoint(QPointF(10, 50));
    row.Invalidate(canvas);
    row.Draw(canvas);
    canvas.EndScene();
    return 0;
}
