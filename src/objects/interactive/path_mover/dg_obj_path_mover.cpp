// The path mover's record, cloning, and the path scripts build and edit.
#include "objects/interactive/path_mover/dg_obj_path_mover.h"

#include "graphics/geometry/geometry_routines.h"
#include "platform/rounding.h"
#include "scene/object/prop_text_io.h"
#include "scene/object/property_names.h"
#include "scene/path/path_limits.h"
#include "scene/path/path_object.h"

#include <QList>
#include <functional>
#include <initializer_list>

namespace kv {

TDGObjPathMover::TDGObjPathMover() : TDGObjBase(BlankObject)
{
    TDGObjPathMover::Create();
}

TDGObjPathMover::~TDGObjPathMover()
{
    ReleaseObjects();
}

void TDGObjPathMover::Create()
{
    TDGObjBase::Create();
    FStyle = Kind;
    FID = -1;
    macroUserName = QStringLiteral("OnMoveObject");
    FStep = 3;
    FAmplifier = 5;
    FFreq = 3;
    FSpeed = 1;
}

// --- the record ---

namespace {

// The name, then the four styles, joined by commas.
QString SourceLine(const TPathObjectSource& source)
{
    QString line = source.ObjName;
    const TPathStyles& s = source.Styles;
    for (const uint8_t style : {s.PosStyle, s.PathStyle, s.HAlign, s.VAlign})
        line += u',' + QString::number(style);
    return line;
}

// The name is the text before the first comma, blanks and all; a line of
// fewer than five parts names no source.
bool ReadSource(QStringView line, TPathObjectSource& source)
{
    const QList<QStringView> parts = line.split(u',');
    if (parts.size() < 5)
        return false;
    const auto style = [&parts](int i) { return uint8_t(parts[i].toInt()); };
    source = {parts[0].toString(), {style(1), style(2), style(3), style(4)}};
    return true;
}

// Only a line that says another path replaces the points, so a text read
// back never rounds them.
void ReadPath(QStringView text, TPathItemList& path)
{
    if (text != path.ToText())
        path.SetItemsFromText(text);
}

}  // namespace

void TDGObjPathMover::KindProps(TPropTextIo& io)
{
    io.Bool({u"Return", pnReturn}, FReturn);
    // Stored as it is: 0 or less makes every tick a step.
    io.Int16({u"Speed", pnSpeed}, FSpeed, 0);
    io.Bool({u"EnableRotate", pnEnableRotate}, FEnableRotate);
    io.Textual(u"Path", FPath, std::mem_fn(&TPathItemList::ToText), ReadPath);
    io.Text(u"SourcePath", FOriginCurveData);
    // Kept as it stands, beyond the writer's limits.
    io.Int({u"Step", pnStep}, FStep, 1);
    io.Bool({u"Turbulent", pnTurbulence}, FTurbulent);
    io.Float({u"Freq", pnFrequency}, FFreq);
    io.Float({u"Amplify", pnAmplify}, FAmplifier);
    io.Lines(u"Source", FObjNames, SourceLine, ReadSource);
}

void TDGObjPathMover::SetPropFromText(QStringView key, QStringView value)
{
    TDGObjBase::SetPropFromText(key, value);
    SettleWaveLine(key, value, FFreq, FAmplifier);
}

bool TDGObjPathMover::ReadFromStream(TByteReader& in, int32_t version)
{
    FObjNames.clear();
    const bool ok = TDGObjBase::ReadFromStream(in, version);
    FID = -1;
    FStyle = Kind;
    return ok;
}

void TDGObjPathMover::CopyFrom(const TDGObjBase& source)
{
    TDGObjBase::CopyFrom(source);
    FID = -1;
    FStyle = Kind;
    // The rails as they were laid, which the text does not hold.
    if (auto* mover = dynamic_cast<const TDGObjPathMover*>(&source)) {
        FSortX = mover->FSortX;
        FSortY = mover->FSortY;
    }
    FCurrent = 0;
    macroUserName = QStringLiteral("OnMoveObject");
    PrepareObjects();
}

// --- the path ---

void TDGObjPathMover::Clear()
{
    FPath.Clear();
    FCurrent = -1;
}

void TDGObjPathMover::PathTo(float x, float y)
{
    // From the mover itself, not from the path's end: a script that chains
    // segments moves the mover to each end first.
    TDGPathObject segment;
    if (FTurbulent)
        segment.CreateSineLine(Fx, Fy, x, y, FAmplifier, FFreq, FStep);
    else
        segment.CreateLinear(RoundHalfEven(Fx), RoundHalfEven(Fy), RoundHalfEven(x), RoundHalfEven(y), FStep);
    segment.SetAngle(float(GetLineAngle(Fx, Fy, x, y)));
    segment.CopyToPathMover(&FPath);
}

TPathItem* TDGObjPathMover::EditedPoint()
{
    // The last point is never edited here: in its place the mover's own
    // position is read and written.
    return FCurrent >= 0 && FCurrent < FPath.Count() - 1 ? FPath.GetItem(FCurrent) : nullptr;
}

void TDGObjPathMover::SetXPos(float x)
{
    if (TPathItem* point = EditedPoint())
        point->X = x;
    Fx = x;
}

void TDGObjPathMover::SetYPos(float y)
{
    if (TPathItem* point = EditedPoint())
        point->Y = y;
    Fy = y;
}

void TDGObjPathMover::SetItemIndex(int32_t index)
{
    FCurrent = index;
    for (TPathObjectInfo& info : FObjs)
        info.Current = index;
}

}  // namespace kv
