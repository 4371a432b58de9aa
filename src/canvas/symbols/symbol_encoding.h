#pragma once

#include <QString>
#include <QStringView>

namespace kv {

// Texts written for the "Symbol" family use the classic symbol-font encoding:
// "a" is alpha, "p" pi, 0xB1 the plus-minus sign and so on. No font here has
// that encoding, so such text is turned into the Unicode characters it shows
// and drawn in an ordinary font that has them.
bool IsSymbolFamily(QStringView family);

// The Unicode character a symbol-font code shows. Codes 0x20..0xFF and their
// private-use twins U+F020..U+F0FF are mapped; every other character, and the
// few codes the encoding leaves empty, come back unchanged.
char16_t SymbolCharToUnicode(char16_t code);
QString SymbolTextToUnicode(QStringView text);

}  // namespace kv
