#pragma once

#include <QString>
#include <QStringView>
#include <cstdint>
#include <memory>

namespace kv {

class TFormula;

// Parses formula text into a new token tree. Never fails: text that is not
// well formed gives a tree of what could be read (possibly empty). An operand
// or string keeps at most MaxOperandLength characters; groups and calls nest
// at most MaxOpenLevels deep (a call with arguments takes two levels), and a
// text that nests deeper gives an empty tree.
std::unique_ptr<TFormula> ParseFormula(QStringView text);
// The same for a whole text, which the parser shares when it has no spaces
// to drop, as a script line's operands have none left.
std::unique_ptr<TFormula> ParseFormula(const QString& text);

constexpr qsizetype MaxOperandLength = 500;
constexpr int MaxOpenLevels = 50;

// The code of a one-character operator, 0 for any other character.
uint8_t OperatorCode(char16_t c);

// Drops every space (U+0020) outside double quotes; each double quote
// switches between outside and inside. Other white space stays.
QString RemoveOuterSpaces(QStringView text);
// The same; a text without such spaces is answered itself, with no copy.
QString RemoveOuterSpaces(const QString& text);

}  // namespace kv
