// The path mover's record, cloning, and the path scripts build and edit.
#include "objects/interactive/path_mover/dg_obj_path_mover.h"

#include "graphics/geometry/geometry_routines.h"
#include "platform/rounding.h"
#include "scene/object/prop_text_io.h"
#include "scene/path/path_limits.h"
#include "scene/path/path_object.h"

#include <QList>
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

void TDGObjPathMover::PropText(TPropTextIo& io)
{
    io.Bool(u"Return", FReturn);
    io.Int16(u"Speed", FSpeed, 0);
    io.Bool(u"EnableRotate", FEnableRotate);
    // The path is shown as its text form; only a line that says another
    // path replaces the points, so writing never rounds them.
    QString path = FPath.ToText();
    const QString written = path;
    io.Text(u"Path", path);
    if (path != written)
        FPath.SetItemsFromText(path);
    io.Text(u"SourcePath", FOriginCurveData);
    // Kept as it stands, beyond the writer's limits.
    io.Int(u"Step", FStep, 1);
    io.Bool(u"Turbulent", FTurbulent);
    io.Float(u"Freq", FFreq);
    io.Float(u"Amplify", FAmplifier);
}

QString TDGObjPathMover::PropsToText()
{
    TPropTextWriter sources;
    for (const TPathObjectSource& s : FObjNames) {
        QString line = s.ObjName;
        for (const uint8_t style : {s.Styles.PosStyle, s.Styles.PathStyle, s.Styles.HAlign, s.Styles.VAlign})
            line += u',' + QString::number(style);
        sources.Line(u"Source", line);
    }
    return TDGObjBase::PropsToText() + PropLines([this](TPropTextIo& io) { PropText(io); }) + sources.Result();
}

void TDGObjPathMover::SetPropFromText(QStringView key, QStringView value)
{
    if (key == u"Source")
        AddSource(value);
    else if (ReadPropLine(key, value, [this](TPropTextIo& io) { PropText(io); }))
        SettleWaveLine(key, value, FFreq, FAmplifier);
    else
        TDGObjBase::SetPropFromText(key, value);
}

void TDGObjPathMover::AddSource(QStringView line)
{
    // The name is the text before the first comma, blanks and all; a line
    // of fewer than five parts names no source.
    const QList<QStringView> parts = line.split(u',');
    if (parts.size() < 5)
        return;
    const auto style = [&parts](int i) { return uint8_t(parts[i].toInt()); };
    FObjNames.push_back({parts[0].toString(), {style(1), style(2), style(3), style(4)}});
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
    if (auto* mover = dynamic_cast<const TDGObjPathMover*>(&source)) {
        FObjNames = mover->FObjNames;
        FPath.CopyFrom(mover->FPath);
        FSortX = mover->FSortX;
        FSortY = mover->FSortY;
        FReturn = mover->FReturn;
        FSpeed = mover->FSpeed;
        FEnableRotate = mover->FEnableRotate;
        FOriginCurveData = mover->FOriginCurveData;
        FStep = mover->FStep;
        FTurbulent = mover->FTurbulent;
        FAmplifier = mover->FAmplifier;
        FFreq = mover->FFreq;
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
