#pragma once

#include "scene/object/dg_obj_base.h"

#include <QString>
#include <cstdint>
#include <memory>

namespace kv {

class TPropTextIo;

// The zoomer: no picture and nothing drawn; while active its scene is
// magnified by its factor about the zoomer's position, and the centre
// follows it when it moves. Switched off, the scene goes back to zoom 1.
// The scene magnifies; the zoomer only sets its zoom and centre.
class TDGObjZoomer : public TDGObjBase {
public:
    static constexpr uint8_t Kind = 60;

    TDGObjZoomer();
    explicit TDGObjZoomer(TBlankObject blank);

    void Create() override;
    // The base copy and the factor, inactive.
    void CopyFrom(const TDGObjBase& source) override;
    // Inactive after reading; the scene's zoom is left alone.
    bool ReadFromStream(TByteReader& in, int32_t version) override;

    void SetValue(uint16_t number, double value, const QString& text, TDGObjBase* obj) override;

    void ChangeActive(bool value) override;
    void Draw(TDGDibContext&) override {}

    float Zoom() const { return FZoom; }
    // Below 1 becomes 1; an active zoomer passes it to its scene.
    void SetZoom(float value);

protected:
    void KindProps(TPropTextIo& io) override;
    void PositionChanged(float oldX, float oldY, float newX, float newY) override;

private:
    // The scene's zoom centre at the zoomer, when active; while the scene is
    // designed, under its scroll offset.
    void UpdateZoomCenter();

    float FZoom = 0;
};

}  // namespace kv
