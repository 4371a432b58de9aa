#include "objects/interactive/timer/dg_obj_timer.h"

#include "platform/rounding.h"
#include "scene/object/macro_list.h"
#include "scene/object/prop_text_io.h"
#include "scene/object/property_names.h"

namespace kv {

TDGObjTimer::TDGObjTimer() : TDGObjBase(BlankObject)
{
    TDGObjTimer::Create();
}

TDGObjTimer::TDGObjTimer(TBlankObject blank) : TDGObjBase(blank) {}

void TDGObjTimer::Create()
{
    TDGObjBase::Create();
    FStyle = Kind;
    FID = -1;
    FActive = false;
    FInterval = 100;
    FAutoDie = true;
    FCountTime = FInterval;
    macroUserName = QStringLiteral("OnTimer");
}

void TDGObjTimer::CopyFrom(const TDGObjBase& source)
{
    TDGObjBase::CopyFrom(source);
    FStyle = Kind;
    FCountTime = 0;
}

bool TDGObjTimer::ReadFromStream(TByteReader& in, int32_t version)
{
    const bool ok = TDGObjBase::ReadFromStream(in, version);
    FStyle = Kind;
    FID = -1;
    FActive = false;
    return ok;
}

// --- the property text and scripts ---

void TDGObjTimer::KindProps(TPropTextIo& io)
{
    // Stored as written: a stored interval of 0 or less fires at every tick.
    io.Int16({u"Interval", pnInterval}, FInterval, 10);
    io.Bool({u"AutoDie", pnAutoDie}, FAutoDie);
}

void TDGObjTimer::SetInterval(int32_t value)
{
    // The interval keeps 16 bits, as stored records do.
    const auto interval = int16_t(value);
    // The test sees the value already cut to 16 bits: 40000 has become -25536 and ends as 1, while
    // 65636 has become 100 and is kept.
    FInterval = interval <= 0 ? int16_t(1) : interval;
}

void TDGObjTimer::SetValue(uint16_t number, double value, const QString& text, TDGObjBase* obj)
{
    // A script's interval is cut to 16 bits and raised to 1, unlike a stored one.
    if (number == pnInterval)
        SetInterval(RoundHalfEven<int32_t>(value));
    else
        TDGObjBase::SetValue(number, value, text, obj);
}

// --- counting ---

void TDGObjTimer::ChangeActive(bool value)
{
    // Switching on a timer that already runs must not restart its count, or a script repeating the
    // call could put off the firing for ever.
    if (value == FActive)
        return;
    FActive = value;
    FCountTime = FInterval;
}

void TDGObjTimer::Action(TDGDibContext&)
{
    // Leaving before the count is lowered holds it, so a timer enabled again goes on from where it
    // stood.
    if (!FActive || !FEnabled)
        return;
    // An interval of 3 goes to 2, 1, 0 and fires at the third tick. A count already at 0 or below
    // fires at the next one.
    if (--FCountTime > 0)
        return;
    // Off before the script runs, so that the script may start it again.
    if (FAutoDie)
        FActive = false;
    RunWithoutValues(msUser);
    // Loaded after the script, so an interval that the script has just set is used for the coming
    // count.
    FCountTime = FInterval;
}

}  // namespace kv
