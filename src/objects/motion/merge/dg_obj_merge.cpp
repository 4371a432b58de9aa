// The merge object's record, clone and script properties.
#include "objects/motion/merge/dg_obj_merge.h"

#include "graphics/text/data_string_list.h"
#include "platform/rounding.h"
#include "scene/object/prop_text_io.h"
#include "scene/object/property_names.h"

namespace kv {

TDGObjMerge::TDGObjMerge() : TDGObjBase(BlankObject)
{
    TDGObjMerge::Create();
}

void TDGObjMerge::Create()
{
    TDGObjBase::Create();
    FStyle = Kind;
    // With these defaults the first tick takes the opacity from 100 to 105, past the maximum, so
    // the step turns to -5. The following ticks give 100, 95 and so on down to -5, where it turns
    // upwards again.
    FTrans = 100;
    FMinTrans = 0;
    FMaxTrans = 100;
    FDt = 5;
    FReturn = true;
    FFromX = FFromY = 0;
    FDx = FDy = 0;
    // The empty region does not matter while DX and DY are 0, because Action returns before it
    // tests the walls. A drift needs a real region.
    FRegion = {};
    FIsFlip = false;
    FMoveReturn = true;
    FIsRandom = false;
}

void TDGObjMerge::KindProps(TPropTextIo& io)
{
    io.Int16({u"Dt", pnIncreasement}, FDt, 0);
    io.Int16({u"MinTrans", pnMinMerge}, FMinTrans, 0);
    io.Int16({u"MaxTrans", pnMaxMerge}, FMaxTrans, 0);
    io.Bool({u"Return", pnReturn}, FReturn);
    io.Int({u"FromX", pnFromX}, FFromX, 0);
    io.Int({u"FromY", pnFromY}, FFromY, 0);
    io.Double({u"DX", pnDX}, FDx);
    io.Double({u"DY", pnDY}, FDy);
    io.Bool({u"Flip", pnFlip}, FIsFlip);
    io.Bool({u"MoveReturn", pnMoveReturn}, FMoveReturn);
    io.Bool({u"Random", pnRandom}, FIsRandom);
    io.Rect({u"Region", pnRegionLeft}, FRegion);
}

void TDGObjMerge::SetPropFromText(QStringView key, QStringView value)
{
    TDGObjBase::SetPropFromText(key, value);
    // A merge turns a step beyond its bounds and is stored there: its
    // opacity is kept as it reads, past 0 .. 100 by that step.
    if (key == u"Opacity")
        ReadPropLine(key, value, [this](TPropTextIo& io) { io.Int16(u"Opacity", FTrans, 100); });
}

void TDGObjMerge::OfferKindProps(TDataStringList& list)
{
    // In the order scripts have always been offered them.
    for (const int number :
         {pnMinMerge, pnMaxMerge, pnIncreasement, pnMoveReturn, pnRandom, pnFromX, pnFromY, pnDX, pnDY,
          pnRegionLeft, pnRegionTop, pnRegionRight, pnRegionBottom, pnFlip, pnReturn})
        AddPropertyName(list, number);
}

void TDGObjMerge::ChangePosition(TPointF delta)
{
    TDGObjBase::ChangePosition(delta);
    // Tested after the base has run, so a locked object still gets the base's handling and only
    // its start point and region stay put.
    if (FLocked)
        return;
    // The start point is whole and the region is not: a delta of 2.5 moves the first by 2 and the
    // second by 2.5.
    FFromX += RoundHalfEven(delta.X);
    FFromY += RoundHalfEven(delta.Y);
    FRegion = FRegion.Moved(delta.X, delta.Y);
}

}  // namespace kv
