#pragma once

#include <QStringView>

namespace kv {

// Whether two texts are the same when case is ignored over every letter:
// "$ĐIỂM" names "$điểm", "Ärger" is "ärger", as authors of lessons in
// Vietnamese and other languages write their names in either case. Each
// character folds by Unicode's simple case folding, one character to one of
// the same UTF-16 length, so texts of different lengths are never the same;
// letters are compared as written, so a letter with its marks stored apart
// (decomposed) is not the same as the precomposed one. Pairs of ASCII
// characters, which most names are made of, compare without a table.
bool SameTextIgnoringCase(QStringView a, QStringView b);

}  // namespace kv
