#pragma once

#include "graphics/draw/dib_context.h"
#include "graphics/draw/gradient_mask.h"
#include "scene/object/dg_obj_base.h"

#include <cstdint>
#include <memory>

namespace kv {

class TFieldIo;
class TPropTextIo;

// A picture cut into strips one pixel thick, each strip displaced by an
// entry of a stored line table, so that the picture ripples; a phase runs
// through the table every tick, so the ripple travels. The columns variant
// moves columns up and down, the rows variant rows left and right.
//
// The strips come from the object's own picture or from another scene
// object named by the link, which is drawn off screen every frame into a
// picture of the link's own (at most MostLinkSide a side): onto a layer
// where the surface records, so that the replay paints it off the UI
// thread, else into pixels. A link that leads
// back round to a distortion already being drawn would never end: such an
// object draws nothing and logs the loop once. The linked object is held
// weakly, so once it is freed the object draws nothing until its name
// finds another.
//
// It also drifts by (DX, DY) a tick inside its region (reversing at the
// edges without being pulled back), follows a motion path, mirrors itself
// by its drift with Flip, turns by Angle, skews, and fades the strips by a
// gradient mask across them. Its record ends with the whole line table:
// 2049 signed 16-bit entries.
class TDGObjDistort : public TDGObjBase {
public:
    static constexpr int MostMaxPoint = 2048;
    // The text canvas's largest side, which labels keep to as well.
    static constexpr int32_t MostLinkSide = 4096;

    ~TDGObjDistort() override;

    void Create() override;
    // The settings, the table and the link's name; the clone draws the
    // linked object through a picture of its own.
    void CopyFrom(const TDGObjBase& source) override;
    // Then the line table.
    bool ReadFromStream(TByteReader& in, int32_t version) override;
    bool Write(TByteWriter& out) override;
    // A line of MaxPoint, LineIncrease or SkewDis held to its range at once.
    void SetPropFromText(QStringView key, QStringView value) override;
    void SetValue(uint16_t number, double value, const QString& text, TDGObjBase* obj) override;

    // --- play ---
    void BeforePlay() override;
    void Update() override;
    void Changed() override;
    // A drift or path step and the phase's step.
    void Action(TDGDibContext& context) override;
    void Draw(TDGDibContext& context) override;
    // The region scrolls with the object unless it is Locked.
    void ChangePosition(TPointF delta) override;

    // --- hit tests: the turned and skewed rectangle, every point solid ---
    void UpdateLocalRect() override;
    bool PtInObject(float x, float y) override;
    bool IsSolidAt(float x, float y) override;
    // The box as it is turned and sheared.
    TRectF SolidArea() const override { return DrawnArea(); }

    const TLinePoint& Line() const { return FLine; }
    // Changes entry index; Changed() brings the amplitude up to date.
    void SetLineEntry(int index, int16_t value) { FLine.at(size_t(index)) = value; }
    int16_t Phase() const { return FDLine; }
    int16_t MaxPoint() const { return FDMax; }
    uint16_t LineIncrease() const { return uint16_t(FDl); }
    int32_t Amplitude() const { return FMaxAmplify; }
    const TGradientMask& Mask() const { return FMask; }
    float SkewDistance() const { return FSkewDistance; }
    const QString& LinkName() const { return FLinkObjName; }
    TDGObjBase* LinkedObj() const { return FLinkObj.Get(); }

    // Held to 2 .. MostMaxPoint; a LineIncrease beyond half of it follows.
    void SetMaxPoint(int16_t value);
    // Taken as unsigned 16-bit and held to 1 .. MaxPoint div 2.
    void SetLineIncrease(uint16_t value);
    // Held to -89 .. 89 degrees.
    void SetSkewDistance(float value);
    void SetMask(const TGradientMask* value) { FMask.Assign(value); }
    // A new name is looked up at once.
    void SetLinkObject(const QString& name);

protected:
    TDGObjDistort(TBlankObject blank, bool columns);

    void KindProps(TPropTextIo& io) override;
    void OfferKindProps(TDataStringList& list) override;

private:
    void Tail(TFieldIo& io);
    QString MaskText() const;
    void ReadMask(QStringView value);
    // MaxPoint and LineIncrease within their ranges, in that order.
    void HoldRanges();
    void UpdateAmplitude();
    void ResolveLink();
    // The link leads, through distortions, to one met before.
    bool LinkLoops() const;
    // Once an object.
    void ReportLoop();
    // The picture to cut this frame: the linked object drawn off screen, or
    // the own picture; nullptr for none. Sets the size and FShift.
    const TDibObject* Source();
    // The link's size in whole pixels, which becomes the object's; false
    // for a link of no size.
    bool FitLink(const TDGObjBase& linked, QSize& size);
    // The linked object drawn with its local rectangle at the corner of
    // the context, through the raw position, which raises no events.
    void DrawLinked(TDGObjBase& linked, TDGDibContext& into);
    // The link's strips from a layer; false where the surface records no
    // layer or turns the strips down, and the link is drawn into pixels.
    bool DrawThroughLayer(TDGDibContext& context);
    // Whatever the wave moves, it is left out where it could reach past the
    // surface's far edge or before its near one.
    bool WaveFits(TDGDibContext& context) const;
    // The strips of a picture of that size, their transform set on the
    // canvas.
    TPictureStrips PlaceStrips(TDGDibContext& context, QSize size) const;
    void DrawStrips(TDGDibContext& context, const TDibObject& source);

    // Columns (kind 7) or rows (kind 6).
    const bool FColumns;
    std::unique_ptr<TDibObject> FLinkDib;
    std::unique_ptr<TDGDibContext> FContext;
    std::unique_ptr<QImage> FLayer;
    std::unique_ptr<TDGDibContext> FLayerContext;
    TPointF FShift;
    float FDx = 0;
    float FDy = 0;
    TRectF FRegion;
    bool FFlip = false;
    int32_t FMaxAmplify = 0;
    TLinePoint FLine{};
    int16_t FDLine = 0;
    int16_t FDMax = 10;
    // Unsigned 16-bit in meaning; kept signed for the one description.
    int16_t FDl = 1;
    TGradientMask FMask;
    float FAngle = 0;
    bool FSkew = false;
    float FSkewDistance = 0;
    QString FLinkObjName;
    TDGObjRef FLinkObj;
    // Being drawn: a Draw that meets it again has come round a loop.
    bool FDrawing = false;
    bool FLoopLogged = false;
};

// Moves columns up and down.
class TDGObjDistortX final : public TDGObjDistort {
public:
    static constexpr uint8_t Kind = 7;

    TDGObjDistortX();
    explicit TDGObjDistortX(TBlankObject blank) : TDGObjDistort(blank, true) {}
};

// Moves rows left and right.
class TDGObjDistortY final : public TDGObjDistort {
public:
    static constexpr uint8_t Kind = 6;

    TDGObjDistortY();
    explicit TDGObjDistortY(TBlankObject blank) : TDGObjDistort(blank, false) {}
};

}  // namespace kv
