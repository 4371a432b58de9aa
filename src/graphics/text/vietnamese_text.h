#pragma once

#include <QString>
#include <QStringView>

namespace kv {

// Vietnamese order and case of the lesson data. Stored index files were sorted
// with these tables, so they must not change.
//
// Texts end at their first NUL or at the end of their view, as the UTF-16
// fields of table records do.

// The 106 letter pairs of the case table; every other character is its own
// partner.
class TCaseList {
public:
    static char16_t Uppercase(char16_t c);
    static char16_t Lowercase(char16_t c);
};

// A letter with Vietnamese marks keys as its base letter, '{' (which sorts
// after every Latin letter) and two digits for its vowel form and tone, so
// "Đà" keys as "D{a{20"; every other character is its own key.
QString VietCharSortKey(char16_t c);
QString VietStrSortKey(QStringView text);

// Compare the sort keys of two texts by UTF-16 unit: the difference of the
// first two units that differ, 0 when the keys are equal.
int VietStrComp(QStringView a, QStringView b);
// As VietStrComp with only 'a'..'z' folded to 'A'..'Z'; keys equal that way
// are then ordered case-sensitively, upper case first.
int VietStrIComp(QStringView a, QStringView b);
// The key of text against a ready-made key (what the index searches hold).
int VietStrCompKey(QStringView text, QStringView key);
// As VietStrCompKey folding 'a'..'z' only, with no case-sensitive decision.
int VietStrICompKey(QStringView text, QStringView key);

// Change a buffer of size units in place, up to its first NUL, through the
// case table; return the buffer.
char16_t* VietStrUpper(char16_t* buffer, qsizetype size);
char16_t* VietStrLower(char16_t* buffer, qsizetype size);
QString VietStrUpper(QString text);
QString VietStrLower(QString text);

}  // namespace kv
