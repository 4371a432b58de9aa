/*
 * Decodes stored UTF-16 bytes into a QString, one unit at a time.
 */
#include "documents/model/wide_text.h"

namespace kv {

QString WideBytesToStr(QByteArrayView bytes)
{
    QString text;
    for (qsizetype i = 0; i + 1 < bytes.size(); i += 2) {
        // The uint8_t casts keep bytes from 0x80 up from sign-extending; 41 00 gives 0x0041.
        const char16_t c = char16_t(uint8_t(bytes[i]) | uint8_t(bytes[i + 1]) << 8);
        if (c == 0)
            break;
        text += QChar(c);
    }
    return text;
}

}  // namespace kv
