#include "documents/register_document_objects.h"

#include "documents/scene_object/dg_obj_document.h"
#include "scene/scene/object_registry.h"

namespace kv {

void registerDocumentObjects(TObjectRegistry& r)
{
    // A document paints its view into a picture of its own.
    r.Add(TDGObjDocument::Kind, &CreateBlankObject<TDGObjDocument>, false, false);
}

}  // namespace kv
