/*
 * Parses one row of the table from its data line, takes the clicks on it and scores it. SetContent
 * fills the expected marks and clears the pupil's, CheckItem changes the pupil's, and Check
 * compares the two over the first FMaxAnswer cells.
 */
#include "exercises/models/multicheck/exer_multi_check_item.h"

#include "exercises/models/base/data_text.h"

namespace kv {

void TExerMultiCheckItem::SetContent(QStringView line)
{
    const qsizetype cut = line.indexOf(u'\\');
    if (cut > 0) {
        const QStringView marks = line.left(cut);
        if (marks.size() > MaxMarks)
            qCWarning(lcExercises).noquote() << QStringLiteral("multi-check: a row of %1 marks keeps the first %2")
                                                    .arg(marks.size())
                                                    .arg(MaxMarks);
        FMaxAnswer = int32_t(std::min<qsizetype>(marks.size(), MaxMarks));
        // For "101\Text" the expected marks become 1, 2, 1. None is 0, so a cell not yet clicked
        // counts as wrong.
        for (int i = 0; i < FMaxAnswer; ++i)
            Answer[size_t(i)] = marks[i] == u'0' ? 2 : 1;
        Sentence = DataItemText(line.mid(cut + 1), "multi-check");
    }
    Reset();
}

bool TExerMultiCheckItem::Check() const
{
    for (int i = 0; i < FMaxAnswer; ++i) {
        if (Status[size_t(i)] != Answer[size_t(i)])
            return false;
    }
    return true;
}

bool TExerMultiCheckItem::CheckItem(int i)
{
    if (i < 0 || i >= FMaxAnswer)
        return false;
    if (Style == TExerciseMultiCheckStyle::mcOptions) {
        for (int k = 0; k < FMaxAnswer; ++k)
            Status[size_t(k)] = k == i ? 1 : 2;
    } else {
        // An unset cell (0) becomes 1 at the first click, then alternates between 2 and 1.
        Status[size_t(i)] = Status[size_t(i)] == 1 ? 2 : 1;
    }
    return true;
}

}  // namespace kv
