// The base's lines of the property text that object records store.
#include "scene/object/dg_obj_base.h"

#include "scene/object/prop_text_io.h"

#include <algorithm>

namespace kv {

// One list of lines serves reading, writing and, through the copier in CopyFrom, cloning, so a
// field added here takes part in all three. The keys are the stored format: a renamed key no
// longer matches the lines of existing records.
void TDGObjBase::BasePropText(TPropTextIo& io)
{
    // The io writes the field in place, past SetObjName.
    const QString name = FName;
    io.TrimmedText(u"Name", FName);
    // Passes that only write leave the name as it was, so the stamp moves only when a name really
    // changed.
    if (FName != name)
        TNameStamp::Bump();
    io.Text(u"Text", FTextID);
    // Read, the parent is named only: the children lists are built when playing starts.
    io.Text(u"Parent", FParentName);
    // Fields are set directly, without move hooks or a new cached rectangle; ReadFromStream,
    // SetPropsFromText and CopyFrom each call UpdateLocalRect afterwards.
    io.Float(u"X", Fx);
    io.Float(u"Y", Fy);
    io.Int(u"OX", FOriginX, 0);
    io.Int(u"OY", FOriginY, 0);
    io.Int(u"Width", FWidth, 0);
    io.Int(u"Height", FHeight, 0);
    io.Int16(u"FlipX", FFlipX, 1);
    io.Int16(u"FlipY", FFlipY, 1);
    io.Int16(u"Opacity", FTrans, 100);
    io.Bool(u"Visible", FEnabled);
    io.Int16(u"Level", FLevel, 0);
    io.Bool(u"Collided", FCollide);
    io.Bool(u"NegCollide", FNegCollide);
    io.Text(u"CollideObj", FWillCollideObjName);
    io.Bool(u"Active", FActive);
    io.Bool(u"Floated", FFloatWhenClick);
    io.Bool(u"Sensitive", FSensitive);
    io.Bool(u"Locked", FLocked);
    io.Bool(u"Container", FContainer);
    io.Int(u"Tag", FTag, 0);
    io.Double(u"TagFloat", FTagFloat);
    io.Int16(u"HotCursor", FHotCursor, 0);
    io.Bool(u"IgnoreClick", FIgnoreClick);
    io.Color(u"HotColor", FHottrackColor);
    io.Bool(u"ShowHottrack", FShowHotrack);
    io.Rect(u"DragRgn", FDragRegion);
    io.Bool(u"AutoFront", FAutoToFront);
    io.Bool(u"OwnTransform", FOwnTransform);
    io.Bool(u"AutoDragDrop", FAutoDragDrop);
    io.Int(u"FloatID", FFloatID, 0);
}

QString TDGObjBase::PropsToText()
{
    return PropLines([this](TPropTextIo& io) { BasePropText(io); }) + AnimationsToText() +
        PropLines([this](TPropTextIo& io) { KindProps(io); });
}

// Offers a line to the kind first, then to the animations, then to the base; a key nobody knows is
// dropped silently.
void TDGObjBase::SetPropFromText(QStringView key, QStringView value)
{
    if (ReadPropLine(key, value, [this](TPropTextIo& io) { KindProps(io); }))
        return;
    if (key == u"Animation") {
        AddAnimationFromText(value);
        return;
    }
    // The limits below apply only to a line the base took: Opacity 250 becomes 100, Width -20
    // becomes 0.
    if (!ReadPropLine(key, value, [this](TPropTextIo& io) { BasePropText(io); }))
        return;
    // What no object can be: sizes below 0, opacities outside 0 .. 100.
    if (key == u"Width")
        FWidth = std::max(FWidth, 0);
    else if (key == u"Height")
        FHeight = std::max(FHeight, 0);
    else if (key == u"Opacity")
        FTrans = std::clamp<int16_t>(FTrans, 0, 100);
}

void TDGObjBase::SetPropsFromText(QStringView text)
{
    // Properties the text does not mention keep their values. The rectangle is updated once, after
    // the last line, since SetPropFromText does not do it.
    ForEachPropLine(text, [this](QStringView key, QStringView value) { SetPropFromText(key, value); });
    UpdateLocalRect();
}

}  // namespace kv
