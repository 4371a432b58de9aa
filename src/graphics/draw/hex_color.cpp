/*
 * Converts colours to and from hexadecimal text in two layouts: red, green, blue as typed, and the
 * "$00" form that holds blue, green, red. Reading never reports an error, because unknown
 * characters and missing digits count as zero.
 */
#include "graphics/draw/hex_color.h"

namespace kv {

namespace {

constexpr char HexDigits[] = "0123456789ABCDEF";

QChar CharAt(QStringView text, qsizetype index)
{
    return index < text.size() ? text[index] : QChar(u'0');
}

int HexPairAt(QStringView text, qsizetype index)
{
    return HexStrToInt(text.mid(index, 2));
}

}  // namespace

int HexDigitValue(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9')
        return u - u'0';
    if (u >= u'A' && u <= u'F')
        return u - u'A' + 10;
    return 0;
}

int HexByteValue(QStringView text)
{
    return 16 * HexDigitValue(CharAt(text, 0).toUpper()) + HexDigitValue(CharAt(text, 1).toUpper());
}

int32_t HexStrToInt(QStringView text)
{
    uint32_t value = 0;
    // Unsigned arithmetic lets long text wrap without undefined behaviour: "123456789" keeps its
    // last eight digits.
    for (const QChar c : text)
        value = value * 16 + uint32_t(HexDigitValue(c.toUpper()));
    return int32_t(value);
}

QString ByteToHex(uint8_t value)
{
    const QChar digits[2] = {QChar(HexDigits[value >> 4]), QChar(HexDigits[value & 0xF])};
    return QString(digits, 2);
}

TColor HexToColor(QStringView text)
{
    if (text.size() <= 1)
        return 0;
    if (text.startsWith(u'#') || text.startsWith(u'$'))
        text = text.mid(1);
    // Short text is padded on the left, not expanded: "#F00" becomes "000F00", a dark green.
    // Digits past the sixth are ignored.
    const QString digits = text.toString().rightJustified(6, u'0');
    const QStringView pairs(digits);
    return RGBToColor(HexByteValue(pairs.mid(0, 2)), HexByteValue(pairs.mid(2, 2)), HexByteValue(pairs.mid(4, 2)));
}

QString ColorToHex(TColor color)
{
    // Formatted as "$BBGGRR" (at least six digits) and read back in pairs
    // from the end, so the pairs come out as red, green, blue.
    const QString text = u'$' + QString::number(color, 16).toUpper().rightJustified(6, u'0');
    // Pure red, 0x0000FF, is "$0000FF" here and comes out as "FF0000".
    return text.mid(5, 2) + text.mid(3, 2) + text.mid(1, 2);
}

QString ColorToText(TColor color)
{
    return QStringLiteral("$00") + ByteToHex(GetBValue(color)) + ByteToHex(GetGValue(color)) +
        ByteToHex(GetRValue(color));
}

TColor TextToColor(QStringView text)
{
    if (text.size() < 9)
        return 0;
    // Blue, green and red start at positions 3, 5 and 7, after "$00", so "$000000FF" reads as red.
    return RGBToColor(HexPairAt(text, 7), HexPairAt(text, 5), HexPairAt(text, 3));
}

}  // namespace kv
