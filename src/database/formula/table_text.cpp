/*
 * Builds the results of text functions without keeping any state. The cutting functions clamp
 * their counts before they slice, because first, last and sliced of QStringView need arguments
 * within the text.
 */
#include "database/formula/table_text.h"

#include "graphics/text/number_text.h"

#include <QLocale>

namespace kv {

QString IntToZeroStr(int value, int digits)
{
    return IntToStrZero(value, digits);
}

QString Replicate(QStringView text, int n)
{
    return n > 0 ? text.toString().repeated(n) : QString();
}

QString Space(int n)
{
    return n > 0 ? QString(n, u' ') : QString();
}

QString Left(QStringView text, int n)
{
    return n > 0 ? text.first(std::min<qsizetype>(n, text.size())).toString() : QString();
}

QString Right(QStringView text, int n)
{
    return n > 0 ? text.last(std::min<qsizetype>(n, text.size())).toString() : QString();
}

QString Mid(QStringView text, int index, int count)
{
    // Position 3 becomes offset 2; zero and negative positions become offset 0.
    const qsizetype from = std::max(index, 1) - 1;
    if (count <= 0 || from >= text.size())
        return {};
    return text.sliced(from, std::min<qsizetype>(count, text.size() - from)).toString();
}

QString Overwrite(QStringView source, QStringView target, int index)
{
    QString result = target.toString();
    if (source.isEmpty() || index < 1 || index > target.size())
        return result;
    // In "abcde" at index 4 only 2 units remain, so source "xyz" gives "abcxy".
    const qsizetype n = std::min(source.size(), target.size() - (index - 1));
    result.replace(index - 1, n, source.first(n).toString());
    return result;
}

QString IntToHex8(int32_t value)
{
    // Through the unsigned cast -1 prints as FFFFFFFF instead of a minus sign and a digit.
    return QString::number(uint32_t(value), 16).toUpper().rightJustified(8, u'0');
}

QString ByteToBinStr(int32_t value)
{
    return QString::number(uint8_t(value), 2).rightJustified(8, u'0');
}

QString WithUserDecimalSeparator(QString text)
{
    const QString separator = QLocale().decimalPoint();
    // Going backwards keeps the indexes still to visit valid when the separator is longer than one
    // unit.
    for (qsizetype i = text.size() - 1; i >= 0; --i)
        if (text[i] == u'.' || text[i] == u',')
            text.replace(i, 1, separator);
    return text;
}

}  // namespace kv
