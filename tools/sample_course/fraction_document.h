#pragma once

#include <QString>

namespace kv::course {

// The table of the document page: a number N and a memo field M whose
// first record holds the page's explanation of fractions as a compressed
// formatted document — a heading, the fraction 3/4 as an inline equation,
// a pie drawn by our own art, and enough lines to scroll. False, with
// `error` set, when the table is not written.
//
// Made apart from the scene: the document's embedded-object kinds and the
// scene's object kinds share a name, so no file may see both.
bool WriteFractionDocumentTable(const QString& folder, QString& error);

}  // namespace kv::course
