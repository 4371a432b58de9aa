/*
 * Reads the number and the rectangles of embedded objects from a document view's info.
 */
#include "course/document_objects.h"

#include "documents/editor/editor_processor.h"
#include "documents/objects/editor_objects.h"
#include "documents/objects/object_item.h"
#include "documents/view/document_view.h"

namespace kv::test {

int EmbeddedObjects(const TDocumentView& view)
{
    return view.Info().eiObjects->Count();
}

QRect EmbeddedObjectRect(const TDocumentView& view, int id)
{
    const TObjectItem* obj = view.Info().eiObjects->FindObjectByID(uint8_t(id));
    if (!obj)
        return {};
    const TRect r = obj->GetObjectRect();
    // QRect includes both corners it is built from, so one is taken off: Left 10 and Right 30 give
    // width 20.
    return QRect(QPoint(r.Left, r.Top), QPoint(r.Right - 1, r.Bottom - 1));
}

}  // namespace kv::test
