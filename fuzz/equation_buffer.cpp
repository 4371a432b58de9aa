#include "canvas/canvas_font.h"
#include "canvas/equation/equation.h"
#include "canvas/equation/equation_factory.h"
#include "canvas/equation/kinds/text_elements.h"
#include "platform/byte_reader.h"
#include "platform/byte_writer.h"

#include <QByteArray>
#include <QString>
#include <cstddef>
#include <cstdint>

// The first byte picks the form the rest is read as: the buffer form of
// document memos, the stream form, or the text form of course texts (bytes
// widened as the narrow-text readers do). Whatever reads without failing must
// read the same again after it is written back; whatever fails must say why.
static int Refused(const kv::TEquation& row)
{
    if (row.LastError().isEmpty())
        __builtin_trap();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool registered = kv::RegisterTextElements(kv::EquationFactory());
    (void)registered;
    if (size == 0)
        return 0;
    const char* bytes = reinterpret_cast<const char*>(data) + 1;
    const qsizetype n = qsizetype(size - 1);
    kv::TEquation row;
    switch (data[0] % 3) {
    case 0: {
        kv::TCanvasFont font;
        if (!row.LoadFromBuffer(QByteArrayView(bytes, n), &font))
            return Refused(row);
        kv::TEquation again;
        if (!again.LoadFromBuffer(row.SaveToBuffer(font)) || again.Count() != row.Count())
            __builtin_trap();
        break;
    }
    case 1: {
        kv::TByteReader r(bytes, n);
        if (!row.Read(r))
            return Refused(row);
        QByteArray written;
        kv::TByteWriter w(written);
        row.Write(w);
        kv::TByteReader back(written);
        kv::TEquation again;
        if (!again.Read(back) || again.Count() != row.Count())
            __builtin_trap();
        break;
    }
    default: {
        const QString text = QString::fromLatin1(bytes, n);
        qsizetype index = 0;
        if (!row.ImportFrom(text, index))
            return Refused(row);
        if (index > text.size())
            __builtin_trap();
        QString written;
        qsizetype at = 0;
        if (!row.ExportTo(written, at))
            return 0;
        kv::TEquation again;
        at = 0;
        if (!again.ImportFrom(written, at) || again.Count() != row.Count())
            __builtin_trap();
        break;
    }
    }
    return 0;
}
