// The background's record, clone and colours.
#include "objects/motion/background/dg_obj_background.h"

#include "graphics/draw/dib_context.h"
#include "graphics/image/dib_object.h"
#include "scene/object/prop_text_io.h"
#include "scene/object/property_names.h"

#include <algorithm>

namespace kv {
namespace {

// Takes only red, green and blue; other bits of the value do not reach the brush, and alpha is
// full.
QColor Opaque(TColor color)
{
    return QColor(GetRValue(color), GetGValue(color), GetBValue(color));
}

}  // namespace

TDGObjBackground::TDGObjBackground() : TDGObjBackground(BlankObject)
{
    TDGObjBackground::Create();
}

TDGObjBackground::TDGObjBackground(TBlankObject blank) : TDGObjBase(blank) {}

TDGObjBackground::~TDGObjBackground() = default;

void TDGObjBackground::Create()
{
    TDGObjBase::Create();
    FStyle = Kind;
    FID = -1;
    FDib = nullptr;
    FDibStyle = 0;
    // The black brush and white pen match the FColor of 0 and FBorderColor of 0xFFFFFF set below;
    // change a default in both places.
    NewBrushes();
    FRoundSize = 0;
    FLeftTop = FRightTop = FLeftBottom = FRightBottom = true;
    // Has to follow the four flags, which it reads.
    RebuildCorners();
    FUseBitmap = false;
    FColor = 0;
    FBorderSize = 0;
    FBorderColor = 0xFFFFFF;
    FAngle = 0;
    FScaleX = FScaleY = 1;
    FProportional = false;
    FCenterPos = {0.5f, 0.5f};
    FSkew = false;
    FSkewOrient = 0;
    FSkewDistance = 0;
    FGraphPos = {};
    FFillBox = true;
}

void TDGObjBackground::NewBrushes()
{
    FFill = QBrush(Qt::black);
    // The miter join keeps square corners of the border pointed.
    FStroke = QPen(QBrush(Qt::white), 1, Qt::SolidLine, Qt::RoundCap, Qt::MiterJoin);
}

void TDGObjBackground::RebuildCorners()
{
    // FCorners is derived from the four flags and starts empty each time, so a flag that was
    // switched off leaves nothing behind. Whoever changes a flag must call this afterwards.
    FCorners = {};
    FCorners.setFlag(TCorner::TopLeft, FLeftTop);
    FCorners.setFlag(TCorner::TopRight, FRightTop);
    FCorners.setFlag(TCorner::BottomLeft, FLeftBottom);
    FCorners.setFlag(TCorner::BottomRight, FRightBottom);
}

void TDGObjBackground::KindProps(TPropTextIo& io)
{
    // Stored as read, beyond the bounds of the writers.
    io.Color({u"Color", pnColor}, FColor);
    io.Int16({u"BorderSize", pnBorderSize}, FBorderSize, 0);
    io.Color({u"BorderColor", pnBorderColor}, FBorderColor);
    io.Int({u"RoundSize", pnRoundSize}, FRoundSize, 0);
    io.Bool({u"LeftTop", pnLeftTop}, FLeftTop);
    io.Bool({u"RightTop", pnRightTop}, FRightTop);
    io.Bool({u"LeftBottom", pnLeftBottom}, FLeftBottom);
    io.Bool({u"RightBottom", pnRightBottom}, FRightBottom);
    io.Bool({u"Fill", pnFill}, FFillBox);
    io.Bool({u"AsBitmap", pnUseAsBitmap}, FUseBitmap);
    io.Float({u"Angle", pnAngle}, FAngle);
    io.Float({u"ScaleX", pnScaleX}, FScaleX, 1);
    io.Float({u"ScaleY", pnScaleY}, FScaleY, 1);
    io.Bool({u"Proportional", pnProportional}, FProportional);
    io.Float({u"CenterX", pnCenterX}, FCenterPos.X, 0.5f);
    io.Float({u"CenterY", pnCenterY}, FCenterPos.Y, 0.5f);
    io.Bool({u"Skew", pnSkew}, FSkew);
    io.LowByte({u"Orient", pnOrientation}, FSkewOrient, 0);
    io.Float({u"SkewDis", pnSkewDistance}, FSkewDistance);
}

void TDGObjBackground::SetPropFromText(QStringView key, QStringView value)
{
    // A key that KindProps does not know goes to the base.
    if (ReadPropLine(key, value, [this](TPropTextIo& io) { KindProps(io); })) {
        // Reading writes the fields past their writers, so what the writers would keep in step is
        // done here: a RoundSize of -5 becomes 0, and brush and pen take the colours just read.
        FRoundSize = std::max(FRoundSize, 0);
        FFill.setColor(Opaque(FColor));
        FStroke.setColor(Opaque(FBorderColor));
    } else {
        TDGObjBase::SetPropFromText(key, value);
    }
    RebuildCorners();
    // Comes last, when colours, rounding and corners are settled. It runs after each property line
    // while the bitmap is in use, whichever key was read.
    if (FUseBitmap)
        Prepare();
}

void TDGObjBackground::CopyFrom(const TDGObjBase& source)
{
    TDGObjBase::CopyFrom(source);
    FStyle = Kind;
    NewBrushes();
    FGraphPos = {};
    // Drops what this object had drawn for its former settings; Prepare runs again below if the
    // copied settings ask for a bitmap.
    FCanvas.reset();
    FCanvasPicture.reset();
    // A source of another kind leaves the plain black and white brushes and no canvas.
    if (!dynamic_cast<const TDGObjBackground*>(&source))
        return;
    // The settings came with the base's copy; what follows from them is made anew.
    FFill.setColor(Opaque(FColor));
    FStroke.setColor(Opaque(FBorderColor));
    RebuildCorners();
    if (FUseBitmap)
        Prepare();
    UpdateLocalRect();
}

// --- writers that draw the canvas anew ---

void TDGObjBackground::SetColor(TColor value)
{
    if (value == FColor)
        return;
    FColor = value;
    FFill.setColor(Opaque(value));
    if (FUseBitmap)
        Redraw();
}

void TDGObjBackground::SetBorderColor(TColor value)
{
    if (value == FBorderColor)
        return;
    FBorderColor = value;
    FStroke.setColor(Opaque(value));
    // Without a border its colour does not show, so the canvas can stay; the pen has the new
    // colour for when a border is set.
    if (FUseBitmap && FBorderSize > 0)
        Redraw();
}

void TDGObjBackground::SetBorderSize(int16_t value)
{
    if (value == FBorderSize)
        return;
    // 30 is kept as 20 and -4 as 0.
    FBorderSize = std::clamp<int16_t>(value, 0, 20);
    // Stroked on the GPU canvas, where the program always runs.
    FStroke.setWidthF(1);
    if (FUseBitmap)
        Redraw();
}

void TDGObjBackground::SetUseBitmap(bool value)
{
    if (value == FUseBitmap)
        return;
    FUseBitmap = value;
    if (value) {
        Prepare();
    } else {
        // The canvas and its picture are held only while the bitmap is in use.
        FCanvas.reset();
        FCanvasPicture.reset();
    }
    UpdateLocalRect();
}

void TDGObjBackground::SetGraphAttr(TColor color, int16_t width)
{
    // Changes only the brush and pen. FColor, FBorderColor and FBorderSize keep their values, and
    // a later SetColor with a different colour sets the brush from its own value again.
    FFill.setColor(Opaque(color));
    FStroke.setColor(Opaque(color));
    FStroke.setWidthF(width);
}

}  // namespace kv
