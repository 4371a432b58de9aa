// The distortion objects at play: the link and its off-screen picture, the
// strips, the tick and the hit tests.
#include "objects/motion/distort/dg_obj_distort.h"

#include "graphics/image/dib_object.h"
#include "platform/rounding.h"
#include "scene/geometry/object_geometry.h"
#include "scene/object/property_names.h"
#include "scene/object/scene_services.h"
#include "scene/scene/dg_scene.h"

#include <QPainter>
#include <QTransform>
#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace kv {
namespace {

// The linked object's local rectangle in whole pixels, at most the largest
// side a side.
QSize LinkSize(const TDGObjBase& linked)
{
    // Halves round to the even whole number, so a width of 20.5 gives 20 and one of 21.5 gives 22.
    // Only the upper bound is held here: a size of 0 comes back as it is, and FitLink turns it
    // away.
    const TRectF rect = linked.LocalRect();
    return {std::min(RoundHalfEven<int32_t>(rect.Width()), TDGObjDistort::MostLinkSide),
            std::min(RoundHalfEven<int32_t>(rect.Height()), TDGObjDistort::MostLinkSide)};
}

}  // namespace

// The name is kept even when nothing bears it yet, so that a later ResolveLink can still find the
// object. Setting the same name again does not search again.
void TDGObjDistort::SetLinkObject(const QString& name)
{
    if (name == FLinkObjName)
        return;
    FLinkObjName = name;
    ResolveLink();
}

// Safe to repeat: the link is looked up afresh by name. With an empty or unknown name only the
// link is dropped; Source then turns to the object's own picture.
void TDGObjDistort::ResolveLink()
{
    if (FLinkObjName.isEmpty()) {
        FLinkObj.Reset();
        return;
    }
    TDGObjBase* found = FParent ? FParent->GetObjectName(FLinkObjName) : nullptr;
    FLinkObj = found;
    if (!found)
        return;
    // From now on the object shows the link, never a picture of the table.
    FContext.reset();
    FLinkDib = std::make_unique<TDibObject>();
    FDib = nullptr;
    FID = -1;
    // Its size until the first drawing, so that the draw pass finds it.
    const QSize size = LinkSize(*found);
    FWidth = size.width();
    FHeight = size.height();
    UpdateLocalRect();
    if (LinkLoops())
        ReportLoop();
}

// Logged once per object. Without a parent the flag stays clear, so a later call that has one can
// still log.
void TDGObjDistort::ReportLoop()
{
    if (FLoopLogged || !FParent)
        return;
    FLoopLogged = true;
    FParent->Log(QStringLiteral("The distortion \"%1\" is linked round a loop: it is not drawn").arg(FName));
}

// Follows the links from distortion to distortion; an object of another kind ends the chain. Each
// one met is remembered, not just this one, because the loop may lie further on: with A linked to
// B, B to C and C to B, a search for A alone would never end.
bool TDGObjDistort::LinkLoops() const
{
    std::vector<const TDGObjBase*> met{this};
    for (auto* next = dynamic_cast<const TDGObjDistort*>(FLinkObj.Get()); next;
         next = dynamic_cast<const TDGObjDistort*>(next->FLinkObj.Get())) {
        if (std::find(met.begin(), met.end(), next) != met.end())
            return true;
        met.push_back(next);
    }
    return false;
}

void TDGObjDistort::BeforePlay()
{
    TDGObjBase::BeforePlay();
    ResolveLink();
}

void TDGObjDistort::Update()
{
    TDGObjBase::Update();
    ResolveLink();
}

void TDGObjDistort::Changed()
{
    TDGObjBase::Changed();
    UpdateAmplitude();
}

void TDGObjDistort::Action(TDGDibContext& /*context*/)
{
    if (!FEnabled || !FActive)
        return;
    // Objects freed this tick may have been linked, or have held the name.
    if (const TDGScene* scene = FParent ? FParent->DGScene() : nullptr; scene && scene->HasDeletedObjects)
        ResolveLink();
    // Kept for PositionChanged, which takes the place before and after the step.
    const float oldX = Fx, oldY = Fy;
    if (FPathMoving) {
        StepPathMoving();
    } else if (FDx != 0 || FDy != 0) {
        // The edges are tested after the step, so the object may stand past one for a tick. With
        // Right at 100, 98 and a drift of 5 give 103; the drift becomes -5 and the next tick
        // returns to 98.
        Fx += FDx;
        Fy += FDy;
        // Turned back, not pulled back: outside a region of no size the
        // object trembles where it is.
        if (Fx < FRegion.Left || Fx > FRegion.Right)
            FDx = -FDx;
        if (Fy < FRegion.Top || Fy > FRegion.Bottom)
            FDy = -FDy;
        if (FFlip) {
            FFlipX = FDx > 0 ? 1 : -1;
            FFlipY = FDy > 0 ? 1 : -1;
        }
    }
    // Moves the wave along the strips. Past FDMax it starts again from 0 and drops the remainder:
    // with FDMax 10 and a step of 3 it runs 3, 6, 9, 0.
    FDLine = int16_t(FDLine + FDl);
    if (FDLine > FDMax)
        FDLine = 0;
    PositionChanged(oldX, oldY, Fx, Fy);
    FParentSetPos = false;
}

void TDGObjDistort::ChangePosition(TPointF delta)
{
    TDGObjBase::ChangePosition(delta);
    if (!FLocked)
        FRegion = FRegion.Moved(delta.X, delta.Y);
}

// Both drawing routes call this first, so the object follows a link whose size changes. False
// means that the link has no whole pixel to show; this object's own size then stays as it was.
bool TDGObjDistort::FitLink(const TDGObjBase& linked, QSize& size)
{
    size = LinkSize(linked);
    if (size.width() < 1 || size.height() < 1)
        return false;
    if (FWidth != size.width() || FHeight != size.height()) {
        FWidth = size.width();
        FHeight = size.height();
        UpdateLocalRect();
    }
    return true;
}

void TDGObjDistort::DrawLinked(TDGObjBase& linked, TDGDibContext& into)
{
    const TRectF rect = linked.LocalRect();
    const float x = linked.XPos(), y = linked.YPos();
    // The offset of the link's position within its own rectangle. Drawn at that offset, its top
    // left corner falls on 0, 0: at x 100 with Left 90 it is drawn at 10. PlaceStrips takes the
    // same shift off again.
    FShift = {x - rect.Left, y - rect.Top};
    linked.SetValue(pnFX, FShift.X, {}, nullptr);
    linked.SetValue(pnFY, FShift.Y, {}, nullptr);
    linked.Draw(into);
    // The link was moved only for this drawing; without this it would stay at the picture's corner
    // in the scene.
    linked.SetValue(pnFX, x, {}, nullptr);
    linked.SetValue(pnFY, y, {}, nullptr);
}

// True means that nothing is left to draw, even when the wave did not fit and nothing was shown.
// False sends Draw on to the route through Source.
bool TDGObjDistort::DrawThroughLayer(TDGDibContext& context)
{
    TDGObjBase* linked = FLinkObj.Get();
    QSize size;
    if (!linked || !FLinkDib || !FitLink(*linked, size))
        return false;
    if (!FLayer || FLayer->size() != size) {
        // The context was made from the old layer, so it goes before the layer is replaced.
        FLayerContext.reset();
        FLayer = context.NewLayer(size);
        FLayerContext = FLayer ? TDGDibContext::CreateFrom(FLayer.get()) : nullptr;
    }
    if (!FLayerContext)
        return false;
    if (!WaveFits(context))
        return true;
    if (!FLayerContext->BeginScene())
        return false;
    DrawLinked(*linked, *FLayerContext);
    FLayerContext->EndScene();
    // DrawLinked must have run by now, since PlaceStrips reads the FShift it sets. PlaceStrips
    // also leaves its transform on the canvas, which the next line clears.
    const bool drawn = context.DrawLayerStrips(*FLayer, PlaceStrips(context, size));
    context.Canvas()->setTransform(QTransform());
    return drawn;
}

const TDibObject* TDGObjDistort::Source()
{
    TDGObjBase* linked = FLinkObj.Get();
    if (linked && FLinkDib) {
        QSize size;
        if (!FitLink(*linked, size))
            return nullptr;
        if (!FContext || FContext->Width() != size.width() || FContext->Height() != size.height())
            FContext = std::make_unique<TDGDibContext>(size.width(), size.height());
        if (FContext->Invalid() || !FContext->BeginScene())
            return nullptr;
        FContext->Clear();
        DrawLinked(*linked, *FContext);
        FContext->EndScene();
        FLinkDib->AssignBitmap(*FContext->Bitmap());
        return FLinkDib.get();
    }
    // A shift left from an earlier link would displace the object's own picture.
    FShift = {};
    const TDibObject* own = FetchPicture();
    if (own && (FWidth != own->Width() || FHeight != own->Height())) {
        FWidth = own->Width();
        FHeight = own->Height();
        UpdateLocalRect();
    }
    return own;
}

void TDGObjDistort::Draw(TDGDibContext& context)
{
    if (!FEnabled || !context.Canvas())
        return;
    // LinkLoops follows distortions only. FDrawing also stops a drawing that comes back here by
    // way of an object of another kind.
    if (FDrawing || LinkLoops()) {
        ReportLoop();
        return;
    }
    FDrawing = true;
    if (!DrawThroughLayer(context)) {
        if (const TDibObject* source = Source()) {
            DrawStrips(context, *source);
            // Let the next frame draw into the surface without copying it.
            if (source == FLinkDib.get())
                FLinkDib->Clear();
        }
    }
    FDrawing = false;
}

// Tests only the axis along which the strips are displaced, and against the largest amplitude, not
// the present wave. With an amplitude of 20 and a view 800 wide, an object at x 790 is left out
// whole, as 810 is past 800.
bool TDGObjDistort::WaveFits(TDGDibContext& context) const
{
    const float place = FColumns ? Fy : Fx;
    const int32_t size = FColumns ? FHeight : FWidth;
    return place + float(FMaxAmplify) <= float(FColumns ? context.Height() : context.Width()) &&
        float(FMaxAmplify) <= place + float(size);
}

TPictureStrips TDGObjDistort::PlaceStrips(TDGDibContext& context, QSize size) const
{
    const double w = size.width(), h = size.height();
    // Applied from left to right: the centre goes to the origin, is mirrored and turned there, and
    // then goes to its place. In another order the picture would swing about its corner.
    context.Canvas()->setTransform(QTransform::fromTranslate(-w / 2, -h / 2) *
                                   QTransform::fromScale(FFlipX, FFlipY) * QTransform().rotate(FAngle) *
                                   QTransform::fromTranslate(Fx - FShift.X + w / 2, Fy - FShift.Y + h / 2));
    const double t = FSkew ? std::tan(double(FSkewDistance) * std::numbers::pi / 180) : 0;
    const float a = float(FTrans) / 100.0f;
    const int count = FColumns ? size.width() : size.height();
    TPictureStrips strips;
    strips.reserve(size_t(count));
    for (int i = 0; i < count; ++i) {
        // The wave repeats every FDMax strips, and the remainder keeps the index below FDMax: with
        // FDMax 10 and FDLine 9, strip 0 takes entry 9 and strip 1 entry 0.
        const double d = FLine[size_t((i + FDLine) % FDMax)];
        // FTrans is a percentage: 50 with a mask value of 0.5 gives 0.25. Strips that come to 0
        // are left out, so the list may be shorter than the count.
        const float opacity = a * FMask.GetValue(float(i) / float(count));
        if (opacity <= 0)
            continue;
        // The skew grows from the centre, which stays put: at 45 degrees and a width of 100,
        // column 0 moves by -50 and column 50 by 0.
        if (FColumns)
            strips.push_back({QRectF(i, 0, 1, h), QRectF(i, d + (i - w / 2) * t, 1, h), opacity});
        else
            strips.push_back({QRectF(0, i, w, 1), QRectF(d + (i - h / 2) * t, i, w, 1), opacity});
    }
    return strips;
}

void TDGObjDistort::DrawStrips(TDGDibContext& context, const TDibObject& source)
{
    if (!WaveFits(context))
        return;
    // One operation for the whole picture where the surface records it.
    context.DrawPictureStrips(&source, PlaceStrips(context, QSize(source.Width(), source.Height())));
    context.Canvas()->setTransform(QTransform());
}

void TDGObjDistort::UpdateLocalRect()
{
    FLocalRect = GetSkewedObjRectCentered(*this, FAngle, FSkew, FColumns, FSkewDistance);
}

// Takes the point back through skew and turn and tests the plain rectangle; the wave and the mask
// do not count. The far edges are outside: at a width of 100, 99.5 hits and 100 misses.
bool TDGObjDistort::PtInObject(float x, float y)
{
    const TPointF p = UnskewObjPointCentered(x, y, *this, FAngle, FSkew, FColumns, FSkewDistance);
    return p.X >= 0 && p.Y >= 0 && p.X < float(FWidth) && p.Y < float(FHeight);
}

// Takes a point relative to the object's position.
bool TDGObjDistort::IsSolidAt(float x, float y)
{
    return PtInObject(x + Fx, y + Fy);
}

}  // namespace kv
