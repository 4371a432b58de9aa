/*
 * Converts numbers to and from text without consulting the user's locale. Writing a double formats
 * it twice: a trial in scientific notation yields the decimal exponent, which then picks the
 * notation and the number of decimals. Floating-point reading runs through StrValueToFloatDef,
 * where commas turn into points before Qt's C locale parses the text. Nothing here keeps state
 * between calls.
 */
#include "graphics/text/number_text.h"

#include <QLocale>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <string_view>

namespace kv {

namespace {

constexpr int SignificantDigits = 9;
constexpr int PropertyDecimals = 2;

std::string_view ToChars(char* buffer, size_t size, double value, std::chars_format format, int precision)
{
    // std::to_chars ignores the C locale and rounds the exact binary value,
    // so ties go to even.
    const auto result = std::to_chars(buffer, buffer + size, value, format, precision);
    return std::string_view(buffer, size_t(result.ptr - buffer));
}

// Power of ten of the leading digit once rounded to 9 significant digits.
int DecimalExponent(double value)
{
    char buffer[32];
    // Rounding can carry into a new digit: 999999999.9 prints as 1.00000000e+09, so the exponent
    // is 9, not 8.
    const std::string_view text =
        ToChars(buffer, sizeof buffer, value, std::chars_format::scientific, SignificantDigits - 1);
    int exponent = 0;
    const size_t e = text.find('e');
    const char* first = text.data() + e + 1;
    // std::from_chars takes a minus sign but rejects a plus.
    if (*first == '+')
        ++first;
    std::from_chars(first, text.data() + text.size(), exponent);
    return exponent;
}

QString WithoutNegativeZero(QString text)
{
    // -0.001 prints as "-0.00"; only zeros and the point follow the sign, so the sign goes.
    if (text.startsWith(u'-') && text.count(u'0') + text.count(u'.') == text.size() - 1)
        text.remove(0, 1);
    return text;
}

}  // namespace

QString IntToStrZero(int value, int digits)
{
    return QString::number(value).rightJustified(digits, u'0');
}

int32_t StrValueToInt(QStringView text, int32_t defaultValue)
{
    bool ok = false;
    const int32_t value = text.trimmed().toInt(&ok);
    return ok ? value : defaultValue;
}

QString FloatToStrValue(double value)
{
    if (std::isnan(value))
        return QStringLiteral("NAN");
    if (std::isinf(value))
        return value > 0 ? QStringLiteral("INF") : QStringLiteral("-INF");
    char buffer[64];
    const int exponent = DecimalExponent(value);
    if (exponent >= SignificantDigits) {
        QString text = QString::fromLatin1(
            ToChars(buffer, sizeof buffer, value, std::chars_format::scientific, SignificantDigits - 1));
        return text.replace(u'e', u'E');
    }
    // The decimals give way to the 9-digit limit: 12345678.96 has exponent 7, so one decimal is
    // printed, "12345679.0", and the padding below makes it "12345679.00".
    const int decimals = std::min(PropertyDecimals, SignificantDigits - 1 - exponent);
    QString text = QString::fromLatin1(ToChars(buffer, sizeof buffer, value, std::chars_format::fixed, decimals));
    if (decimals == 0)
        text += u'.';
    text += QString(PropertyDecimals - decimals, u'0');
    return WithoutNegativeZero(text);
}

double StrValueToFloat(QStringView text)
{
    return StrValueToFloatDef(text, 0);
}

double StrValueToFloatDef(QStringView text, double defaultValue)
{
    bool ok = false;
    // With 0 decimals only the commas change, so "1,234.5" becomes "1.234.5", which is no number
    // and gives the default.
    const double value = QLocale::c().toDouble(LocalizeFloatText(text, 0), &ok);
    return ok && std::isfinite(value) ? value : defaultValue;
}

float StrValueToSingle(QStringView text, float defaultValue)
{
    // 1e39 is a finite double but infinite as a float, hence the second test.
    const float value = float(StrValueToFloatDef(text, defaultValue));
    return std::isfinite(value) ? value : defaultValue;
}

QString LocalizeFloatText(QStringView text, int decimals)
{
    QString localized = text.toString();
    localized.replace(u',', u'.');
    return NormalizeFloatText(localized, decimals);
}

QString NormalizeFloatText(QStringView text, int decimals)
{
    // The program's own decimal point is '.', so there is no other separator
    // to map first.
    QString normalized = text.toString();
    const qsizetype point = normalized.indexOf(u'.');
    if (decimals <= 0 || point <= 0)
        return normalized;
    normalized.truncate(point + 1 + decimals);
    return normalized.leftJustified(point + 1 + decimals, u'0');
}

}  // namespace kv
