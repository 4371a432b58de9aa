#pragma once

#include "objects/interactive/picture/dg_obj_draw.h"

#include <QImage>
#include <memory>

namespace kv {

class TDibObject;

// The floating picture of the line being put in order. It owns the picture
// it shows, so that the picture lasts as long as the scene may draw it,
// also after the put-in-order object that made it is gone.
class TDragPicture : public TDGObjDraw {
public:
    TDragPicture();
    ~TDragPicture() override;

    // The picture at its size in units (its device pixel ratio undone).
    void ShowPicture(const QImage& picture);

private:
    std::unique_ptr<TDibObject> FPicture;
};

}  // namespace kv
