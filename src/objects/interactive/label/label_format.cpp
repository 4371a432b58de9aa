/*
 * Turns a number into label text in two steps: GeneralForm picks the digits and lays them out as
 * fixed or exponent form, then FloatToStrSep swaps the point for the caller's separator.
 */
#include "objects/interactive/label/label_format.h"

#include <cmath>
#include <cstdio>

namespace kv {

namespace {

constexpr int Precision = 15;

// The general form with "." as the point.
QString GeneralForm(double value)
{
    if (std::isnan(value))
        return QStringLiteral("NAN");
    if (std::isinf(value))
        return value < 0 ? QStringLiteral("-INF") : QStringLiteral("INF");
    // Negative zero compares equal too, so it shows without a minus sign.
    if (value == 0)
        return QStringLiteral("0");

    // The 15 digits and the exponent after rounding, so 9.999…95 becomes 1E1.
    char buffer[40];
    // One digit stands before the point, hence Precision - 1 after it.
    std::snprintf(buffer, sizeof buffer, "%.*e", Precision - 1, value);
    const QString scientific = QString::fromLatin1(buffer);
    const qsizetype e = scientific.indexOf(u'e');
    const int exponent = scientific.mid(e + 1).toInt();
    const bool negative = value < 0;
    // 1500 leaves the digits "15" with exponent 3.
    QString digits = scientific.left(e).remove(u'.').remove(u'-');
    while (digits.size() > 1 && digits.endsWith(u'0'))
        digits.chop(1);

    QString text;
    if (exponent >= Precision || exponent < -5) {
        text = digits.left(1);
        if (digits.size() > 1)
            text += u'.' + digits.mid(1);
        text += u'E' + QString::number(exponent);
    } else if (exponent < 0) {
        // Digits "25" with exponent -3 get two zeros: 0.0025.
        text = QStringLiteral("0.") + QString(-exponent - 1, u'0') + digits;
    } else if (digits.size() <= exponent + 1) {
        // "15" with exponent 3 is padded to 1500.
        text = digits + QString(exponent + 1 - digits.size(), u'0');
    } else {
        // "125" with exponent 1 splits into 12.5.
        text = digits.left(exponent + 1) + u'.' + digits.mid(exponent + 1);
    }
    return negative ? u'-' + text : text;
}

}  // namespace

// With " and " as separator, 2.5 becomes "2 and 5".
QString FloatToStrSep(double value, const QString& separator)
{
    QString result;
    for (const QChar c : GeneralForm(value)) {
        if (c == u'.' || c == u',')
            result += separator;
        else
            result += c;
    }
    return result;
}

}  // namespace kv
