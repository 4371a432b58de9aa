// The run-and-scale object's record, clone and script properties.
#include "objects/motion/run_scale/dg_obj_run_scale.h"

#include "graphics/text/data_string_list.h"
#include "scene/object/prop_text_io.h"
#include "scene/object/property_names.h"

namespace kv {

// The base is built blank, and this class's Create then supplies the defaults; CreateBlank leaves
// that step out, so its object starts with zeros.
TDGObjRunScale::TDGObjRunScale() : TDGObjBase(BlankObject)
{
    TDGObjRunScale::Create();
}

// The defaults run along Y from 120 to 240, growing from 10 to 100 percent. Halfway, at Y 180, the
// distance is 60 of 120, so 45 of the 90 percent are added and the scale is 55.
void TDGObjRunScale::Create()
{
    TDGObjBase::Create();
    FStyle = Kind;
    FOrient = 1;
    FDx = -2;
    FDy = 1;
    FFromX = 160;
    FFromY = 120;
    // The current scale starts at the minimum, which is what RunStep gives at the start line
    // without Reverse.
    FMinScale = FScale = 10;
    FMaxScale = 100;
    FRandom = false;
    FToX = 0;
    FToY = 240;
    FReverse = false;
}

void TDGObjRunScale::KindProps(TPropTextIo& io)
{
    io.LowByte({u"Orient", pnOrientation}, FOrient, 0);
    io.Int({u"FromX", pnFromX}, FFromX, 0);
    io.Int({u"FromY", pnFromY}, FFromY, 0);
    io.Int16({u"DX", pnDX}, FDx, 0);
    io.Int16({u"DY", pnDY}, FDy, 0);
    io.Int16({u"MinScale", pnMinScale}, FMinScale, 0);
    io.Int16({u"MaxScale", pnMaxScale}, FMaxScale, 0);
    // Written by a script, it is taken again from the distance at the next
    // tick or drawing.
    io.Int16({u"Scale", pnCurrentScale}, FScale, 0);
    io.Int({u"ToX", pnToX}, FToX, 0);
    io.Int({u"ToY", pnToY}, FToY, 0);
    io.Bool({u"Random", pnRandom}, FRandom);
    io.Bool({u"Reverse", pnReverse}, FReverse);
}

void TDGObjRunScale::OfferKindProps(TDataStringList& list)
{
    // In the order scripts have always been offered them; Orientation is
    // read and written but not offered.
    for (const int number :
         {pnFromX, pnToX, pnDX, pnFromY, pnToY, pnDY, pnMinScale, pnMaxScale, pnCurrentScale, pnReverse, pnRandom})
        AddPropertyName(list, number);
}

}  // namespace kv
