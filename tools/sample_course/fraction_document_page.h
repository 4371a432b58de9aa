#pragma once

#include <QString>

namespace kv::course {

// Lesson 4, the reading page: the explanation of fractions from the memo of
// its table, shown by a document object that scrolls by a swipe and by its
// scroll bar, and the way back. Writes the table too.
bool WriteFractionDocumentPage(const QString& folder, QString& error);

}  // namespace kv::course
