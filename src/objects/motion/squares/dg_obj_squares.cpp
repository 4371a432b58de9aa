// The squares object's record, clone and script properties.
#include "objects/motion/squares/dg_obj_squares.h"

#include "scene/object/prop_text_io.h"
#include "scene/object/property_names.h"

namespace kv {

TDGObjSquares::TDGObjSquares() : TDGObjBase(BlankObject)
{
    // The base is built blank, so its defaults and this class's are both set by this one call.
    TDGObjSquares::Create();
}

void TDGObjSquares::Create()
{
    TDGObjBase::Create();
    FStyle = Kind;
    FID = -1;
    FRandomColor = true;
    FMerge = true;
    FColor = 0xFFFFFF;
    FThick = 2;
    FNumSquare = 10;
    FSpeed = 2;
    // Comes last, since the squares are made from the settings above.
    RebuildSquares();
}

void TDGObjSquares::KindProps(TPropTextIo& io)
{
    // Stored as read; the number of squares is held to its range when they are made.
    io.Int16({u"NumSquare", pnMaximum}, FNumSquare, 0);
    io.Color({u"Color", pnColor}, FColor);
    io.Int16({u"Speed", pnSpeed}, FSpeed, 0);
    io.Bool({u"Random", pnRandom}, FRandomColor);
    io.Bool({u"Merge", pnHasShading}, FMerge);
    io.Int16({u"Thick", pnThickness}, FThick, 0);
}

void TDGObjSquares::CopyFrom(const TDGObjBase& source)
{
    TDGObjBase::CopyFrom(source);
    RebuildSquares();
}

void TDGObjSquares::KindPropChanged(uint16_t number)
{
    if (number == pnMaximum) {
        RebuildSquares();
    } else if (number == pnColor && !FRandomColor) {
        for (TDGObjSquareItem& square : FSquares)
            square.FColor = FColor;
    }
}

}  // namespace kv
