/*
 * Feeds one text to each property reader and passes parsed numbers, rectangles and colours on to
 * their writers, discarding the results.
 */
#include "graphics/text/property_text.h"
#include "graphics/draw/hex_color.h"
#include "graphics/text/number_text.h"

#include <QString>
#include <QStringList>
#include <cstddef>
#include <cstdint>

// Property values as a scene file hands them over, through every reader.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Latin-1 turns each byte into one character, so every input decodes without loss or
    // replacement.
    const QString text = QString::fromLatin1(reinterpret_cast<const char*>(data), qsizetype(size));
    kv::StrValueToBool(text);
    kv::FloatToStrValue(kv::StrValueToFloat(text));
    kv::RectFToStrValue(kv::StrValueToRectF(text));
    kv::RectToStrValue(kv::StrValueToRect(text));
    kv::ColorToText(kv::TextToColor(text));
    kv::HexToColor(text);
    kv::NormalizeFloatText(text, 2);
    QStringList items;
    kv::StrValueToStrings(text, items);
    return 0;
}
