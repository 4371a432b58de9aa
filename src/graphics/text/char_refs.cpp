/*
 * Converts between UTF-16 text and its escaped narrow form, unit by unit: a character outside the
 * basic plane is written as two references, one for each surrogate, and decoding puts the pair
 * together again.
 */
#include "graphics/text/char_refs.h"

#include <cstdint>
#include <limits>

namespace kv {

QString EncodeCharRefs(QStringView text)
{
    QString encoded;
    encoded.reserve(text.size());
    for (const QChar c : text) {
        if (c.unicode() <= 255)
            encoded += c;
        else
            encoded += QStringLiteral("&#%1#").arg(c.unicode());
    }
    return encoded;
}

QString DecodeCharRefs(QStringView text)
{
    QString decoded;
    decoded.reserve(text.size());
    const qsizetype n = text.size();
    qsizetype i = 0;
    while (i < n) {
        if (text[i] != u'&' || i + 1 >= n || text[i + 1] != u'#') {
            decoded += text[i++];
            continue;
        }
        i += 2;
        // A number beyond the 32-bit range counts as no number, as a failed
        // integer conversion did; leading zeros never overflow.
        int64_t code = 0;
        bool overlong = false;
        while (i < n && text[i] >= u'0' && text[i] <= u'9') {
            code = code * 10 + (text[i].unicode() - u'0');
            // Checked after every digit, so code is small enough that the next multiplication
            // cannot overflow 64 bits. The flag stays set while the remaining digits are still
            // consumed.
            if (code > std::numeric_limits<int32_t>::max()) {
                overlong = true;
                code = 0;
            }
            ++i;
        }
        if (i < n && text[i] == u'#')
            ++i;
        // For example 65601 is 0x10041, whose low 16 bits give 'A'; 65536 gives 0 and adds
        // nothing.
        const char16_t unit = overlong ? 0 : char16_t(code & 0xFFFF);
        if (unit != 0)
            decoded += QChar(unit);
    }
    return decoded;
}

}  // namespace kv
