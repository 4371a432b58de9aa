#include "documents/register_document_objects.h"

#include "documents/scene_object/dg_obj_document.h"
#include "objects/support/registered_kinds.h"

namespace kv::test {
namespace {

TEST(RegisterDocumentObjects, TheLayerRegistersTheDocumentObject)
{
    // It paints its view into a picture of its own, never one of the table.
    ExpectRegisteredKinds(&registerDocumentObjects, {{TDGObjDocument::Kind, &Makes<TDGObjDocument>, false}});
}

}  // namespace
}  // namespace kv::test
