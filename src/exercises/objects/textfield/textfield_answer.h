#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

namespace kv {

// The answer check of the answer text field: what the pupil typed against
// the expected answer, the field's Info text. Pure functions of their
// arguments.

struct TTextfieldAnswerRules {
    bool CaseSensitive = false;
    bool IgnoreSigns = true;
    // Alternatives split at backslashes, loose spacing and punctuation, and
    // contractions, through the models' lenient comparison.
    bool English = false;
};

// An empty typed text is never correct, not even for an empty answer. Case
// is ignored over every letter (Vietnamese ones with their marks too) by the
// one case-folding routine the models' answer comparison uses, so the field
// and the models never judge one answer two ways.
bool IsTextfieldAnswerCorrect(QStringView typed, QStringView expected, TTextfieldAnswerRules rules);

// Every backslash a line break, then the lines.
QStringList SplitAnswerAlternatives(QStringView expected);

// Line breaks as spaces, runs of spaces as one, "!", "," and "." as one
// space (dropped at the end), ":" and ";" as a space unless one follows, the
// curly apostrophe as "'", and " 's" as "'s"; trimmed.
QString NormalizeEnglishAnswer(QStringView text);

}  // namespace kv
