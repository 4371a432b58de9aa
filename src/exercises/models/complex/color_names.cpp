/*
 * Turns the text of a colour field into a TColor. A leading "$" sends the text to the strict
 * hexadecimal reader; other text is looked up in a fixed table of names. The output is written
 * only on success.
 */
#include "exercises/models/complex/color_names.h"

#include "graphics/text/case_fold.h"

#include <QString>
#include <algorithm>

namespace kv {

namespace {

struct TColorName {
    const char16_t* name;
    TColor color;
};

// $00BBGGRR, as the colour fields store them.
constexpr TColorName ColorNames[] = {
    {u"Black", 0x000000},      {u"Maroon", 0x000080},  {u"Green", 0x008000}, {u"Olive", 0x008080},
    {u"Navy", 0x800000},       {u"Purple", 0x800080},  {u"Teal", 0x808000},  {u"Gray", 0x808080},
    {u"Silver", 0xC0C0C0},     {u"Red", 0x0000FF},     {u"Lime", 0x00FF00},  {u"Yellow", 0x00FFFF},
    {u"Blue", 0xFF0000},       {u"Fuchsia", 0xFF00FF}, {u"Aqua", 0xFFFF00},  {u"White", 0xFFFFFF},
    {u"MoneyGreen", 0xC0DCC0}, {u"SkyBlue", 0xF0CAA6}, {u"Cream", 0xF0FBFF}, {u"MedGray", 0xA4A0A0},
};

bool HexColor(QStringView digits, TColor& color)
{
    const auto hex = [](QChar c) {
        const char16_t u = c.unicode();
        return (u >= u'0' && u <= u'9') || (u >= u'a' && u <= u'f') || (u >= u'A' && u <= u'F');
    };
    // The digits are checked first because toUInt would also take forms such as a "0x" prefix.
    // Eight digits fill 32 bits exactly, so the conversion cannot overflow: "000000FF" gives red.
    if (digits.size() != 8 || !std::all_of(digits.begin(), digits.end(), hex))
        return false;
    color = digits.toUInt(nullptr, 16);
    return true;
}

}  // namespace

bool ColorFromText(QStringView text, TColor& color)
{
    text = text.trimmed();
    if (text.startsWith(u'$'))
        return HexColor(text.mid(1), color);
    // No name in the table begins with "cl", so removing the prefix cannot damage a bare name.
    if (text.size() > 2 && SameTextIgnoringCase(text.left(2), u"cl"))
        text = text.mid(2);
    for (const TColorName& entry : ColorNames) {
        if (SameTextIgnoringCase(text, entry.name)) {
            color = entry.color;
            return true;
        }
    }
    return false;
}

}  // namespace kv
