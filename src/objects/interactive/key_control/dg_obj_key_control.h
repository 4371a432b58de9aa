#pragma once

#include "scene/object/dg_obj_base.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace kv {

// One region of a key pad: a rectangle relative to the pad (right and
// bottom edges outside) and the virtual key it holds: 1 Left, 2 Right,
// 3 Up, 4 Down, 5 Space; any other number holds none.
struct TKeyRect {
    int32_t Left = 0, Top = 0, Right = 0, Bottom = 0;
    bool operator==(const TKeyRect&) const = default;
};

struct TKeyRegionInfo {
    TKeyRect kriRect;
    int32_t kriKey = 0;
    bool operator==(const TKeyRegionInfo&) const = default;
};

// The key control: an on-screen key pad of rectangular regions over its
// picture. Pressing a region holds its key in the scene from the next tick,
// sliding onto another region lets the old key go at once and holds the new
// one from the next tick, and releasing or hiding the pad lets the key go:
// the scene's key scripts run as if the keyboard had been used. A pad in a
// sub scene holds the main scene's keys.
class TDGObjKeyControl : public TDGObjBase {
public:
    static constexpr uint8_t Kind = 61;

    TDGObjKeyControl();
    explicit TDGObjKeyControl(TBlankObject blank);
    // A key it holds is let go: nothing else would, and the scene's key
    // scripts would go on as if it were held.
    ~TDGObjKeyControl() override;

    void Create() override;
    // The base copy, the regions among it; no key held.
    void CopyFrom(const TDGObjBase& source) override;
    // Reading replaces the regions with the record's.
    bool ReadFromStream(TByteReader& in, int32_t version) override;

    // Hiding a pad lets its key go first.
    void ChangeVisible(bool value) override;
    // The waiting key is pressed.
    void Action(TDGDibContext& context) override;
    // The picture, loaded again when the scene let it go.
    void Draw(TDGDibContext& context) override;
    void BeforePlay() override;
    // The whole rectangle takes the mouse, whatever the picture shows there.
    bool PtInObject(float x, float y) override;
    bool IsSolidAt(float x, float y) override;
    TRectF SolidArea() const override { return BoundsRect(); }
    bool MouseMove(float x, float y) override;
    bool MouseDown(float x, float y) override;
    bool MouseUp(float x, float y, TMouseGestureInfo& gesture) override;

    const std::vector<TKeyRegionInfo>& Regions() const { return FRegions; }
    // The first region holding the scene point, -1 for none.
    int RegionAt(float x, float y) const;
    int32_t CurrentKey() const { return FCurrentKey; }

protected:
    // One "Region:" line per region.
    void KindProps(TPropTextIo& io) override;

private:
    // The region's key under the point, when there is a region there.
    void PressAt(float x, float y);
    // The held key goes at once; the new one is pressed at the next tick.
    void SetCurrentKey(int32_t key);
    void SendKey(int32_t key, bool down);

    std::vector<TKeyRegionInfo> FRegions;
    int32_t FCurrentKey = 0;
    int32_t FNextKey = 0;
};

}  // namespace kv
