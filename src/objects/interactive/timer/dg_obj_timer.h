#pragma once

#include "scene/object/dg_obj_base.h"

#include <QString>
#include <cstdint>
#include <memory>

namespace kv {

class TPropTextIo;

// The timer: invisible and deaf to the mouse; while active and visible it
// counts the scene's ticks and, when its interval has passed, runs its user
// script ("OnTimer"). With AutoDie it goes inactive as it fires (the script
// already sees it so); without, it fires every interval. Hiding it holds the
// count; switching it on or off restarts it from the full interval.
class TDGObjTimer : public TDGObjBase {
public:
    static constexpr uint8_t Kind = 37;

    TDGObjTimer();
    explicit TDGObjTimer(TBlankObject blank);

    void Create() override;
    // The base copy with the interval and AutoDie; a clone's count is 0, so
    // an active clone fires at its first tick.
    void CopyFrom(const TDGObjBase& source) override;
    // The base record; inactive, without a picture.
    bool ReadFromStream(TByteReader& in, int32_t version) override;

    void SetValue(uint16_t number, double value, const QString& text, TDGObjBase* obj) override;

    // A change restarts the count; the base's handling does not run.
    void ChangeActive(bool value) override;
    void Action(TDGDibContext& context) override;
    void Draw(TDGDibContext&) override {}
    bool MouseMove(float, float) override { return false; }
    bool MouseDown(float, float) override { return false; }
    bool MouseUp(float, float, TMouseGestureInfo&) override { return false; }

    int16_t Interval() const { return FInterval; }
    // Values of 0 or less become 1.
    void SetInterval(int32_t value);
    bool AutoDie() const { return FAutoDie; }
    int32_t CountTime() const { return FCountTime; }

protected:
    void KindProps(TPropTextIo& io) override;

private:
    int16_t FInterval = 0;
    bool FAutoDie = false;
    int32_t FCountTime = 0;
};

}  // namespace kv
