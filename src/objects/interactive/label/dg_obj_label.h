#pragma once

#include "graphics/font/dib_font.h"
#include "scene/object/dg_obj_base.h"
#include "scene/object/object_capabilities.h"

#include <QString>
#include <QStringView>
#include <memory>

namespace kv {

class TDibCanvas;
class TDGObjDibFont;
class TPropTextIo;

// The label: one text, or one number (Value), in a platform font or in the
// bitmap font of a bitmap-font object of its scene that FontName names. It
// fills and frames its box, draws outline and shadow, shows words such as
// "3/4" as stacked fractions, takes the "~" codes and inline equations of
// course texts, sizes itself to its text, turns, scales and shears, rocks,
// drifts and bounces inside a region and changes colour under the pointer.
//
// Text is laid out only when something it shows changes (Changed), never per
// frame, and always on the UI thread: the label renders into a picture of its
// own, and Draw hands that picture to the drawing context. A short, plain,
// untransformed bitmap-font label keeps no text picture (direct mode): its
// rendering is a small image drawn unturned at its position, hit-tested by
// its box; everything else is in picture mode, whose text picture is the
// base picture, so hit tests and collisions see the rendered text.
class TDGObjLabel : public TDGObjBase, public TObjWords {
public:
    static constexpr uint8_t Kind = 30;

    TDGObjLabel();
    explicit TDGObjLabel(TBlankObject blank);
    ~TDGObjLabel() override;

    // --- record and cloning (dg_obj_label.cpp) ---
    void Create() override;
    // The base copy and every setting; no font yet; rendered at once.
    void CopyFrom(const TDGObjBase& source) override;
    // The base record, then one rendering while designing (playing renders
    // at BeforePlay).
    bool ReadFromStream(TByteReader& in, int32_t version) override;
    // A new font name or UseDibFont looks the font object up again.
    void SetPropFromText(QStringView key, QStringView value) override;
    void ChangeInfo(const QString& text) override;

    // --- scripts (dg_obj_label_props.cpp) ---
    void SetValue(uint16_t number, double value, const QString& text, TDGObjBase* obj) override;
    uint8_t GetValue(uint16_t number, double& value, QString& text, TDGObjBase*& obj) override;

    // --- what it shows ---
    // The text, or with UseValue the number with DecimalSepChar ("," when
    // that is empty) as its separator.
    QString DisplayText() const;
    // The word of the shown text under a point relative to the label; only
    // with a bitmap font, else "".
    QString WordAt(int32_t x, int32_t y) override;
    // Whether the shown text with text appended still fits the label.
    bool CanAddText(const QString& text) override;
    TObjWords* AsWords() override { return this; }
    int32_t LabelTextWidth();
    int32_t LabelTextHeight();
    // The bitmap font in use: the named font object's, while it lives.
    TDibFont* Font() const;

    // --- layout and drawing (label_layout.cpp) ---
    bool CanDrawDirect() const;
    // Decides the mode: direct drops the text picture, picture mode makes it
    // at the label's size.
    void PrepareTextImage();
    void RebuildImage();
    // RebuildImage when there is no text picture: a turn, scale or shear
    // needs one.
    void EnsureImage();
    // Auto size, then RenderText.
    void Changed() override;
    // Lays the text out and renders it into the text picture, or into the
    // direct image in direct mode.
    void RenderText();
    void Draw(TDGDibContext& context) override;
    bool StampLook(TLookStamp& stamp) override;
    // None in direct mode.
    const TDibObject* TextPicture() const { return FDibText.get(); }
    const TDibObject* DirectImage() const { return FDirectText.get(); }
    // How often the text was laid out: the seam through which tests see that
    // unchanged frames lay out nothing.
    int TextLayouts() const { return FTextLayouts; }
    TRectF SensRegion() const { return FSensRegion; }

    // --- play, motion and input (dg_obj_label_play.cpp) ---
    void BeforePlay() override;
    void Action(TDGDibContext& context) override;
    void CollideAction(TDGObjBase* other, TCollideEdges edges) override;
    void ChangePosition(TPointF delta) override;
    void AfterResize() override;
    void UpdateLocalRect() override;
    void ChangeVisible(bool value) override;
    void ChangeSensitive(bool value) override;
    void ChangeIgnoreClick(bool value) override;
    bool PtInObject(float x, float y) override;
    bool IsSolidAt(float x, float y) override;
    // The sensitive region, turned and skewed, is left to IsSolidAt.
    TRectF SolidArea() const override { return Unbounded; }
    bool MouseDown(float x, float y) override;
    bool MouseUp(float x, float y, TMouseGestureInfo& gesture) override;
    void SetMouseIn(bool value) override;
    void DibFontChanged() override;
    // Font objects are found by name in the label's own scene.
    void ChangeParent(TDGSceneServices* scene) override;
    TPointF GetCenterPos() const override { return FCenter; }
    TPointF GetScale() const override { return {FScaleX, FScaleY}; }
    float GetAngle() const override { return FAngle; }
    // A scene point in label coordinates, through the turn, scale and shear
    // about the label's middle.
    TPointF AbsolutePoint(float x, float y) const;

protected:
    void KindProps(TPropTextIo& io) override;
    // Rendered again, the transform or the font taken again.
    void KindPropChanged(uint16_t number) override;
    void OfferKindProps(TDataStringList& list) override;

private:
    // Turn, scale or shear changed.
    void TransformChanged();
    void SetScaleX(double value);
    void SetScaleY(double value);

    // Fonts (dg_obj_label.cpp). The font object is looked up by name once,
    // and again only when the font name, UseDibFont or the scene's fonts
    // change (DibFontChanged, which the font objects send when they load
    // another font or are freed); the weak handle lets go of a freed one.
    void FindFontObject();
    void EnsureFont();
    void ForgetFontObject();
    void ApplyCanvasFont();

    // Rendering (label_layout.cpp).
    void AutoSizeToText();
    bool RenderCanvas(bool direct);
    void DrawPlainText(const QString& text, TDibFontDrawTextOptions options);
    void DrawTextAt(float x, float y, const QString& text, TDibFontDrawTextOptions options);
    // Measures in the canvas font: bitmap text as plain text, platform text
    // with its "~" codes.
    float TextBlockHeight(const QString& text, float width);
    float TextLineWidth(const QString& text);
    void DrawDirect(TDGDibContext& context);
    void DrawPicture(TDGDibContext& context);
    void UpdateSensRegion();
    bool HasFraction(const QString& text) const;
    // Both sides from 1 to the largest a text picture may have; a larger
    // label logs why it shows nothing.
    bool HasPictureSize() const;

    std::unique_ptr<TDibCanvas> FDibCanvas;
    std::unique_ptr<TDibObject> FDibText;
    std::unique_ptr<TDibObject> FDirectText;
    TObjRef<TDGObjDibFont> FFontObj;
    // The name was looked up since the last change that can alter the answer.
    bool FFontLookedUp = false;
    double FValue = 0;
    bool FUseDibFont = false;
    bool FUseValue = false;
    QString FFontName;
    int16_t FFontSize = 0;
    bool FFontBold = false;
    bool FFontItalic = false;
    bool FFontUnderline = false;
    TColor FFontColor = 0;
    TColor FSelColor = 0;
    TColor FCurrentColor = 0;
    bool FOutline = false;
    TColor FOutColor = 0;
    bool FShadow = false;
    TColor FShadColor = 0;
    int32_t FShadOffs = 0;
    int32_t FShadOpacity = 0;
    int16_t FAlign = 0;
    int16_t FVAlign = 0;
    bool FAutoSize = false;
    bool FWrapText = false;
    bool FAlphaSensitive = false;
    bool FUseFraction = false;
    int32_t FLineWidth = 0;
    float FDx = 0;
    float FDy = 0;
    TRectF FRegion;
    TPointF FCenter;
    float FAngle = 0;
    bool FSkew = false;
    int32_t FSkewOrient = 0;
    float FSkewDistance = 0;
    float FDelta = 0;
    bool FRocking = false;
    float FMinAngle = 0;
    float FMaxAngle = 0;
    float FScaleX = 0;
    float FScaleY = 0;
    bool FProportional = false;
    float FAutoScale = 0;
    QString FDecimalSepChar;
    int32_t FAscent = 0;
    TRectF FSensRegion;
    bool FFill = false;
    TColor FFillColor = 0;
    int32_t FBorderSize = 0;
    TColor FBorderColor = 0;
    int32_t FRoundSize = 0;
    int FTextLayouts = 0;
};

}  // namespace kv
