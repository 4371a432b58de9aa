/*
 * Hashes one byte for each UTF-16 unit, so a surrogate pair enters the digest as two question
 * marks.
 */
#include "graphics/text/md5_text.h"

#include <QByteArray>
#include <QCryptographicHash>

namespace kv {

QString MD5OfStr(QStringView text)
{
    QByteArray ascii(text.size(), '?');
    for (qsizetype i = 0; i < text.size(); ++i)
        if (text[i].unicode() <= 127)
            ascii[i] = char(text[i].unicode());
    return QString::fromLatin1(QCryptographicHash::hash(ascii, QCryptographicHash::Md5).toHex());
}

}  // namespace kv
