// How an object follows the scene's picture table: the id it shows, and the
// changes of the table the scene tells every object about.
#include "scene/object/dg_obj_base.h"

#include "graphics/image/dib_object.h"
#include "scene/object/scene_services.h"

namespace kv {

TDibObject* TDGObjBase::FetchPicture()
{
    if (!FDib && FParent)
        FDib = FParent->Reload(FID);
    return FDib;
}

void TDGObjBase::AssignDib(int32_t id, TDibObject* picture)
{
    // Ids are stored in 16 bits; a script's larger number names what they keep.
    const int16_t stored = int16_t(id);
    if (stored == FID)
        return;
    Clean();
    FID = stored;
    if (!picture && FParent)
        picture = FParent->Reload(FID);
    ChangeDibObject(picture);
}

void TDGObjBase::ValidateID(TDibObject* picture, int16_t id)
{
    if (!picture) {
        if (FID == id)
            FDib = nullptr;
    } else if (FDib == picture) {
        FID = id;
    }
}

void TDGObjBase::ValidateDibID(TDibObject* picture, int16_t id)
{
    if (FID != id)
        return;
    if (picture) {
        ChangeWidth(picture->Width());
        ChangeHeight(picture->Height());
    }
    ChangeDibObject(picture);
}

void TDGObjBase::SetNullImage()
{
    if (FID >= 0)
        FDib = nullptr;
}

bool TDGObjBase::UseDib(const TDibObject* picture) const
{
    return picture && FDib == picture;
}

bool TDGObjBase::UsedDibID(int16_t id, const TDGObjBase* other) const
{
    return this != other && FEnabled && FID == id && FDib;
}

}  // namespace kv
