#pragma once

#include "objects/interactive/picture/dg_obj_draw.h"

#include "scene/object/object_ref.h"

#include <QImage>
#include <QPointF>
#include <functional>
#include <memory>

namespace kv {

class TDGSceneServices;
class TDibObject;

// The floating picture of the line being put in order. It owns the picture
// it shows, so that the picture lasts as long as the scene may draw it,
// also after the put-in-order object that made it is gone.
class TDragPicture : public TDGObjDraw {
public:
    TDragPicture();
    ~TDragPicture() override;

    // The owner's floating picture shown with picture: made the first time
    // at `at` in the owner's scene, which insert puts it into, and kept on
    // that row; later it stays where it is.
    static TDragPicture& ShowFor(TObjRef<TDragPicture>& dragger, TDGObjBase& owner, TDGSceneServices& scene,
                                 QPointF at, const QImage& picture,
                                 const std::function<void(std::unique_ptr<TDragPicture>)>& insert);

    // The picture at its size in units (its device pixel ratio undone).
    void ShowPicture(const QImage& picture);
    // Back on its row (the y its tag keeps) and between the owner's left
    // edge and 100 units before the owner's right edge.
    void KeepInRowOf(const TDGObjBase& owner);

private:
    std::unique_ptr<TDibObject> FPicture;
};

}  // namespace kv
