/*
 * Keeps a label's settings, moves them to and from text and between labels, and answers questions
 * about the shown text. One list of named settings, LabelPropText, serves writing, reading and
 * copying, so a setting is added in one place. Measuring first puts the current font into the
 * label's own canvas, because the result depends on what was last applied there. The bitmap font
 * object is looked up on demand, and a flag remembers that the search was made, even a fruitless
 * one, until ForgetFontObject clears it.
 */
#include "objects/interactive/label/dg_obj_label.h"

#include "canvas/dib_canvas.h"
#include "canvas/object_font.h"
#include "graphics/font/dib_font.h"
#include "graphics/image/dib_object.h"
#include "objects/interactive/font/dg_obj_dib_font.h"
#include "objects/interactive/label/label_format.h"
#include "platform/rounding.h"
#include "scene/object/prop_text_io.h"
#include "scene/object/scene_services.h"

#include <cmath>

namespace kv {
TDGObjLabel::TDGObjLabel() : TDGObjBase(BlankObject)
{
    // The qualified name states which version runs: inside a constructor a call can't reach an
    // override in a derived class.
    TDGObjLabel::Create();
}

// Leaves the in-class defaults, so both scales are 0 and there is no canvas until Create or
// CopyFrom makes one. ApplyCanvasFont dereferences the canvas, so measuring must come after that.
TDGObjLabel::TDGObjLabel(TBlankObject blank) : TDGObjBase(blank) {}

// Defined here, where TDibCanvas and TDibObject are complete types, as the unique_ptr members need
// in order to delete them.
TDGObjLabel::~TDGObjLabel()
{
    // In picture mode the base picture is the text picture owned by this class. The base
    // destructor runs after this class's members are gone, so its reference is dropped first.
    FDib = nullptr;
}

std::unique_ptr<TDGObjBase> TDGObjLabel::CreateBlank()
{
    return std::make_unique<TDGObjLabel>(BlankObject);
}

void TDGObjLabel::Create()
{
    TDGObjBase::Create();
    FStyle = Kind;
    FID = -1;
    FDib = nullptr;
    FDibCanvas = std::make_unique<TDibCanvas>(TCanvasQuality::HighQuality);
    ForgetFontObject();
    FValue = 0;
    FUseDibFont = false;
    FUseValue = false;
    FFontName = QStringLiteral("Arial");
    FFontSize = 14;
    FFontBold = true;
    FFontItalic = false;
    FFontUnderline = false;
    FFontColor = 0xFFFFFF;
    FSelColor = 0x0000FF;
    // The colour text is really drawn in; it switches between FFontColor and FSelColor as the
    // pointer enters and leaves.
    FCurrentColor = FFontColor;
    FOutline = false;
    FOutColor = 0xFFFFFF;
    FShadow = false;
    FShadColor = 0;
    FShadOffs = 2;
    FShadOpacity = 75;
    FAlign = 1;
    FVAlign = 0;
    FAutoSize = false;
    FWrapText = true;
    FAlphaSensitive = false;
    FUseFraction = false;
    FLineWidth = 2;
    FDx = FDy = 0;
    FRegion = {0, 0, 640, 400};
    FCenter = {0.5f, 0.5f};
    FAngle = 0;
    FSkew = false;
    FSkewOrient = 0;
    FSkewDistance = 0;
    FDelta = 0;
    FRocking = false;
    FMinAngle = -5;
    FMaxAngle = 5;
    FScaleX = FScaleY = 1;
    FProportional = false;
    FAutoScale = 1;
    FDecimalSepChar = QStringLiteral(".");
    FAscent = 0;
    FSensRegion = BoundsRect();
    FFill = false;
    FFillColor = 0;
    FBorderSize = 0;
    FBorderColor = 0xFFFFFF;
    FRoundSize = 0;
    // Comes last because the choice between direct and picture mode depends on the settings above.
    PrepareTextImage();
}

// --- the property text: every setting once, for writing, reading and cloning ---

void TDGObjLabel::LabelPropText(TPropTextIo& io)
{
    // A setting missing from this list is neither written, read nor cloned. FCurrentColor, FAscent
    // and FSensRegion are absent because they are derived from other state and set elsewhere.
    io.Bool(u"AlphaSens", FAlphaSensitive);
    io.Double(u"Value", FValue);
    io.Bool(u"UseDibFont", FUseDibFont);
    io.Bool(u"UseValue", FUseValue);
    io.Text(u"Fontname", FFontName);
    io.Int16(u"FontSize", FFontSize, 10);
    io.Bool(u"Bold", FFontBold);
    io.Bool(u"Italic", FFontItalic);
    io.Bool(u"Underline", FFontUnderline);
    io.Color(u"FontColor", FFontColor);
    io.Color(u"SelColor", FSelColor);
    io.Bool(u"Outline", FOutline);
    io.Color(u"OColor", FOutColor);
    io.Bool(u"Shadow", FShadow);
    io.Color(u"SColor", FShadColor);
    io.Int(u"SOffset", FShadOffs, 2);
    io.Int(u"SOpacity", FShadOpacity, 75);
    io.Int16(u"Align", FAlign, 0);
    io.Int16(u"VAlign", FVAlign, 0);
    io.Text(u"DecimalSepChar", FDecimalSepChar);
    io.Float(u"DX", FDx);
    io.Float(u"DY", FDy);
    io.Rect(u"Region", FRegion);
    io.Float(u"CenterX", FCenter.X, 0.5f);
    io.Float(u"CenterY", FCenter.Y, 0.5f);
    io.Float(u"Angle", FAngle);
    io.Float(u"DAngle", FDelta);
    io.Bool(u"Rocking", FRocking);
    io.Float(u"MinAngle", FMinAngle);
    io.Float(u"MaxAngle", FMaxAngle);
    io.Float(u"ScaleX", FScaleX, 1);
    io.Float(u"ScaleY", FScaleY, 1);
    io.Bool(u"Proportional", FProportional);
    io.Bool(u"Skew", FSkew);
    io.Int(u"Orient", FSkewOrient, 0);
    io.Float(u"SkewDis", FSkewDistance);
    io.Bool(u"AutoSize", FAutoSize);
    io.Bool(u"WrapText", FWrapText);
    io.Bool(u"Fill", FFill);
    io.Color(u"FillColor", FFillColor);
    io.Int(u"BorderSize", FBorderSize, 0);
    io.Color(u"BorderColor", FBorderColor);
    io.Int(u"RoundSize", FRoundSize, 0);
    io.Float(u"AutoScale", FAutoScale, 1);
    io.Bool(u"UseFraction", FUseFraction);
    io.Int(u"LineWidth", FLineWidth, 2);
}

QString TDGObjLabel::PropsToText()
{
    return TDGObjBase::PropsToText() + PropLines([this](TPropTextIo& io) { LabelPropText(io); });
}

void TDGObjLabel::SetPropFromText(QStringView key, QStringView value)
{
    // The label's own names are tried first, and a key that isn't among them goes to the base.
    if (!ReadPropLine(key, value, [this](TPropTextIo& io) { LabelPropText(io); })) {
        TDGObjBase::SetPropFromText(key, value);
        return;
    }
    // The remembered font object belongs to the old name or font kind. The new one is looked up
    // when next needed, since other settings may still follow.
    if (key == u"Fontname" || key == u"UseDibFont")
        ForgetFontObject();
    // Stored texts are taken as they stand, but for these two.
    if (key == u"FontColor")
        FCurrentColor = FFontColor;
    else if (key == u"RoundSize")
        FRoundSize = std::max(FRoundSize, 0);
}

void TDGObjLabel::CopyFrom(const TDGObjBase& source)
{
    TDGObjBase::CopyFrom(source);
    // The source may be another kind of object, so what the base copied is set back to label
    // values here.
    FStyle = Kind;
    FID = -1;
    FDib = nullptr;
    ForgetFontObject();
    FDibCanvas = std::make_unique<TDibCanvas>(TCanvasQuality::HighQuality);
    FDibCanvas->SetScaleFactor(1);
    // A source that isn't a label skips this block, and the settings this label already had stay.
    if (const auto* label = dynamic_cast<const TDGObjLabel*>(&source)) {
        TPropTextCopier copier;
        // The list takes its fields by non-const reference because it also reads into them. This
        // first pass gathers the source's values; after Assign, the second pass runs the same list
        // in the same order to store them here.
        const_cast<TDGObjLabel*>(label)->LabelPropText(copier);
        copier.Assign();
        LabelPropText(copier);
        FAscent = label->FAscent;
    }
    // A source under the pointer may be showing its hover colour; the copy starts in the normal
    // one.
    FCurrentColor = FFontColor;
    FSensRegion = BoundsRect();
    PrepareTextImage();
    Changed();
}

bool TDGObjLabel::ReadFromStream(TByteReader& in, int32_t version)
{
    const bool ok = TDGObjBase::ReadFromStream(in, version);
    // Reading renders nothing line by line: the settings are complete only
    // at the end, and playing renders at BeforePlay.
    if (FParent && FParent->Designing())
        RebuildImage();
    return ok;
}

void TDGObjLabel::ChangeInfo(const QString& text)
{
    if (text == FTextID)
        return;
    FTextID = text;
    Changed();
}

// --- what it shows ---

QString TDGObjLabel::DisplayText() const
{
    if (!FUseValue)
        return FTextID;
    return FloatToStrSep(FValue, FDecimalSepChar.isEmpty() ? QStringLiteral(",") : FDecimalSepChar);
}

TDibFont* TDGObjLabel::Font() const
{
    return FFontObj ? FFontObj->Font() : nullptr;
}

void TDGObjLabel::ForgetFontObject()
{
    // The two go together: with the handle cleared but the flag still set, EnsureFont would not
    // search again.
    FFontObj.Reset();
    FFontLookedUp = false;
}

void TDGObjLabel::FindFontObject()
{
    // Set before the search and kept if it fails, so a missing font object isn't searched for at
    // every measurement. A label without a scene also ends up here; ChangeParent clears the flag.
    FFontLookedUp = true;
    if (FUseDibFont && !FFontName.isEmpty() && FParent) {
        if (TDGObjDibFont* fontObj = UseFontObject(*FParent, FFontName))
            FFontObj = fontObj;
    }
    TDibFont* font = FUseDibFont ? Font() : nullptr;
    // Kept as a distance, so -12 and 12 both give 12; 0 when no bitmap font is in use. WordAt
    // shifts the text's top by it.
    FAscent = font ? std::abs(font->tmAscent) : 0;
}

void TDGObjLabel::EnsureFont()
{
    if (!Font() && !FFontLookedUp)
        FindFontObject();
}

void TDGObjLabel::ApplyCanvasFont()
{
    // Must precede the options below, which read Font(). It can still be null there when the name
    // leads to no font.
    if (FUseDibFont)
        EnsureFont();
    const TFontStyles style = FontStyleOf(FFontBold, FFontItalic, FFontUnderline);
    ApplyObjectFont(*FDibCanvas, {.Font = {FFontName, float(FFontSize), style},
                                  .FromScene = FUseDibFont,
                                  .SceneFont = FUseDibFont ? Font() : nullptr,
                                  .Color = FCurrentColor,
                                  .Outline = FOutline,
                                  .OutlineColor = FOutColor,
                                  .Shadow = FShadow,
                                  .ShadowColor = FShadColor});
}

QString TDGObjLabel::WordAt(int32_t x, int32_t y)
{
    if (!FUseDibFont)
        return {};
    EnsureFont();
    TDibFont* font = Font();
    if (!font)
        return {};
    const TRectF r = TDGObjBase::ObjRect();
    // The text area starts one ascent lower: with Top 100 and an ascent of 12 it begins at 112.
    const QRectF rect(QPointF(r.Left, r.Top + FAscent), QPointF(r.Right, r.Bottom));
    TDibFontDrawTextOptions options = dtoWordBreak;
    // 0 is left and 2 is right; other values, including Create's 1, are centred.
    options |= FAlign == 0 ? dtoLeft : FAlign == 2 ? dtoRight : dtoCenter;
    // The point comes relative to the label and is moved to scene coordinates to match the
    // rectangle: x 5 with Fx 100.5 gives 105, as the half rounds to the even 100.
    const QPoint at(x + RoundHalfEven(Fx), y + RoundHalfEven(Fy));
    return font->GetWordInText(rect, DisplayText(), options, at);
}

bool TDGObjLabel::CanAddText(const QString& text)
{
    // Adding nothing is accepted even when the present text already overflows.
    if (text.isEmpty())
        return true;
    if (!FDibCanvas)
        return false;
    ApplyCanvasFont();
    const QString joined = DisplayText() + text;
    // Wrapped text is limited by height, and reaching the full height still fits. A label 200 wide
    // wraps at 198.
    if (FWrapText)
        return RoundHalfEven(TextBlockHeight(joined, float(FWidth - 2))) <= FHeight;
    // A single line must stay below the full width: in a label 200 wide, 199 fits, while 199.5
    // rounds to 200 and doesn't.
    return RoundHalfEven(TextLineWidth(joined)) < FWidth;
}

int32_t TDGObjLabel::LabelTextWidth()
{
    ApplyCanvasFont();
    // The width of the text on one line, whether or not the label wraps it.
    return RoundHalfEven(TextLineWidth(DisplayText()));
}

int32_t TDGObjLabel::LabelTextHeight()
{
    ApplyCanvasFont();
    // The height of one line in the current font, not of the whole wrapped block.
    return RoundHalfEven(FDibCanvas->LineHeight());
}

}  // namespace kv
