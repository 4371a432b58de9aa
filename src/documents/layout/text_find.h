#pragma once

#include <QStringView>

namespace kv {

// Where sub first occurs in text at or after from, compared exactly (case
// folding is the caller's); with wholeWord only an occurrence between word
// delimiters (the text's start counting as one) counts. -1 when none does.
qsizetype FindTextPos(QStringView text, QStringView sub, bool wholeWord, qsizetype from = 0);

}  // namespace kv
