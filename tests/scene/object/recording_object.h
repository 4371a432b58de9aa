#pragma once

#include "scene/object/dg_obj_base.h"

#include <QImage>
#include <memory>
#include <utility>
#include <vector>

#include "graphics/image/dib_object.h"

namespace kv::test {

// A kind as the base sees one: it sets its own kind code, counts its resize
// hook and notes every property written to it by number.
class TRecordingObject : public TDGObjBase {
public:
    TRecordingObject() = default;
    explicit TRecordingObject(TBlankObject blank) : TDGObjBase(blank) {}

    void AfterResize() override { ++Resizes; }
    void SetValue(uint16_t number, double value, const QString& text, TDGObjBase* obj) override
    {
        Written.emplace_back(number, value);
        TDGObjBase::SetValue(number, value, text, obj);
    }
    // Field values the tests compare that the base keeps to its kinds.
    bool NegCollide() const { return FNegCollide; }
    bool ShowHottrack() const { return FShowHotrack; }
    TColor HottrackColor() const { return FHottrackColor; }
    uint16_t HotOpacity() const { return FHotOpacity; }
    int32_t HotDelta() const { return FHotDelta; }
    bool AutoDragDrop() const { return FAutoDragDrop; }
    int32_t FloatID() const { return FFloatID; }
    void SetOrgPos(TPointF pos) { FOrgPos = pos; }

    int Resizes = 0;
    std::vector<std::pair<uint16_t, double>> Written;
};

// A picture of w × h, transparent but for the pixels given.
inline std::unique_ptr<TDibObject> Picture(int w, int h, const std::vector<QPoint>& opaque)
{
    auto dib = std::make_unique<TDibObject>(true);
    QImage image(w, h, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    for (const QPoint p : opaque)
        image.setPixel(p, 0xFF102030);
    dib->AssignBitmap(image);
    dib->CreateAlphaBuffer();
    return dib;
}

}  // namespace kv::test
