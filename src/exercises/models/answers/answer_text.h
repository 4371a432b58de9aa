#pragma once

#include <QString>
#include <QStringView>

namespace kv {

// The lenient comparison of a typed answer with an expected one: what a
// pupil may leave out or write another way does not count against them —
// punctuation, letter case, blanks at the ends, repeated spaces and English
// contractions. Pure functions of their arguments.

// True when both texts come out the same after StripAnswerPunctuation and
// ExpandContractions, trimmed, compared without regard to letter case (every
// letter, Vietnamese capitals with their marks too, through the one
// case-folding routine that script names use). Both are first brought to the
// composed Unicode form, so a letter typed as a base letter and combining
// marks equals the same letter stored precomposed. An empty text is never
// the same answer as anything, not even another empty one.
bool SameAnswerText(QStringView answer, QStringView typed);

// Trimmed (codes up to U+0020 at both ends), with the punctuation a pupil
// may leave out dropped — ! " ( ) , . : ; ? [ ] and the curly double quotes —
// and a run of spaces kept as its last space. A ",", "." or ":" between two
// digits stays: "3,5", "3.5" and "35" are three different numbers, and
// "7:30" a time. Curly single quotes become the apostrophe.
QString StripAnswerPunctuation(QStringView s);

// The contractions of the table written out, one step after another, until
// none is left.
QString ExpandContractions(QStringView s);
// One step: the first contraction of the table, in table order, found
// anywhere in s without regard to letter case, is replaced at its first
// place by its expansion in small letters; s unchanged when none occurs.
QString ReplaceFirstContraction(QStringView s);

}  // namespace kv
