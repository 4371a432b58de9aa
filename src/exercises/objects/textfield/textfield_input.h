#pragma once

#include <QChar>
#include <QString>
#include <QStringView>

namespace kv {

// What typing does to the text of the answer text field: the character
// filter, the length limit, one-character mode and the caret over line
// breaks. The field keeps a line break as CR followed by LF, and the caret
// never rests between the two. Pure functions of their arguments, so the
// field's keys and the on-screen keyboards go through the same rules.

// Longest text that typing builds; text set from outside may be longer.
inline constexpr qsizetype MaxTypedChars = 255;

struct TTextfieldFilter {
    // Only digits and one decimal separator.
    bool NumberInput = false;
    // Its first character is the separator; empty allows digits only.
    QString DecimalSepChar;
    // When not empty, the only characters allowed (outside number mode).
    QString ValidChars;
};

bool IsTextfieldCharAllowed(QChar ch, QStringView buffer, const TTextfieldFilter& filter);

// With the upper-case setting, every typed letter becomes its capital,
// Vietnamese letters with their tone marks too.
QChar TypedCase(QChar ch, bool upperCase);

// One-character mode takes every printable character, Vietnamese letters
// with their marks included (codes from 255 up), but no control code and no
// half of a surrogate pair, which is no character on its own.
bool IsOneCharKey(QChar ch);

// A printable character typed at the caret in normal mode: false, and
// nothing changed, when the filter refuses it or the text is full.
bool InsertTypedChar(QString& buffer, qsizetype& caret, QChar ch, const TTextfieldFilter& filter);
// CR LF at the caret, the caret behind both.
void InsertLineBreak(QString& buffer, qsizetype& caret);

// One character, or one whole line break, to the right or left.
qsizetype StepCaretRight(QStringView buffer, qsizetype caret);
qsizetype StepCaretLeft(QStringView buffer, qsizetype caret);
// The character, or the whole line break, before or after the caret;
// false when there is none.
bool DeleteBackward(QString& buffer, qsizetype& caret);
bool DeleteForward(QString& buffer, qsizetype caret);

}  // namespace kv
