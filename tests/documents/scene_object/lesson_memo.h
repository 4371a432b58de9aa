#pragma once

#include <QByteArray>

namespace kv {
class TDocumentView;
}  // namespace kv

namespace kv::test {

// A lesson document as a course's memo field stores it (zlib-compressed):
// "Xem tiếp", a link with datum 7 and text "tiep", on the first line; the
// fraction 1/2 inline on the second; then enough lines to scroll.
//
// Made apart from the scene tests: the document's embedded-object kinds and
// the scene's object kinds share a name, so no file may see both.
QByteArray LessonMemo();
// How many objects the view's document embeds.
int EmbeddedObjects(TDocumentView& view);

}  // namespace kv::test
