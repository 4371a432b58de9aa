#pragma once

#include <QRect>

namespace kv {
class TDocumentView;
}  // namespace kv

namespace kv::test {

// How many objects the view's document embeds, and where the one of that id
// was drawn last, in document pixels (empty when there is none).
//
// Made apart from the scene tests: the document's embedded-object kinds and
// the scene's object kinds share a name, so no file may see both.
int EmbeddedObjects(const TDocumentView& view);
QRect EmbeddedObjectRect(const TDocumentView& view, int id);

}  // namespace kv::test
