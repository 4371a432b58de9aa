#pragma once

#include <QByteArrayView>
#include <QString>
#include <QStringView>
#include <cstdint>

namespace kv {

// Fixed 8-bit text fields of table records, fonts and object records. A byte
// string ends at its first NUL or at the end of its view, whichever comes
// first, so no routine here reads past the field it is given.

// The part of a field before its first NUL, or all of it when it holds none:
// the one bound of every NUL-ended text in stored data, 8-bit or UTF-16.
QByteArrayView BeforeNul(QByteArrayView field);
QStringView BeforeNul(QStringView field);

// Bytes up to the first NUL, widened byte = code, at most 256 characters.
QString ArrayToStr(QByteArrayView field);
// As PAnsiToStr, but bytes 145..153 become the Windows quotation marks, bullet,
// dashes, small tilde and trade mark sign (how table text fields come back).
QString WinAnsiToStr(QByteArrayView bytes);
QString PAnsiToStr(QByteArrayView bytes);
QString PWideToStr(const char16_t* text, qsizetype maxLen);
// A stored UTF-16 text, little-endian units, up to its first NUL unit or the
// end of the bytes; an odd last byte is half a unit and no character.
QString WideBytesToStr(QByteArrayView bytes);

// Writes text into a field of maxLen + 1 bytes: cut before its first NUL, then
// to maxLen characters, encoded one byte a character, then a NUL. The field is
// also cut to bufferSize. Returns the bytes written with the NUL (0 when there
// is no room even for the NUL).
qsizetype StrToAnsiBuffer(QStringView text, char* buffer, qsizetype bufferSize, int maxLen);
// The low byte of each UTF-16 unit, then a NUL; text that went through the
// narrow-text escape holds only codes 0..255 and is stored exactly this way.
qsizetype StrToByteBuffer(QStringView text, char* buffer, qsizetype bufferSize);

// Only 'a'..'z' fold to 'A'..'Z'; every other code, above 255 too, stays itself.
// The case-blind compares of stored names and keys all fold this way.
constexpr char16_t FoldAscii(char16_t c)
{
    return c >= u'a' && c <= u'z' ? char16_t(c - (u'a' - u'A')) : c;
}

// BeforeNul(bytes).size().
qsizetype AnsiStrLen(QByteArrayView bytes);
// Copies a byte string with its NUL; cut to fit the destination.
qsizetype AnsiStrCopy(char* destination, qsizetype destinationSize, QByteArrayView source);
bool AnsiStrEqual(QByteArrayView a, QByteArrayView b);
// Signature tests of the file readers: the byte string equals text, case-sensitive.
bool AnsiStrEqualStr(QByteArrayView bytes, QStringView text);
// Only 'a'..'z' fold to 'A'..'Z'; the result is the difference of the first
// two characters that differ.
int AnsiStrIComp(QByteArrayView a, QByteArrayView b);
int AnsiStrLIComp(QByteArrayView a, QByteArrayView b, qsizetype maxLen);

}  // namespace kv
