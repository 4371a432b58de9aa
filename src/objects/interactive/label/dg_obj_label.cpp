/*
 * Holds a label's settings, its clone and record handling, its font lookup and its text measuring.
 * KindProps binds each stored setting to its text name, and the base class drives it for reading,
 * writing and cloning. The bitmap font is found lazily: EnsureFont searches once, FFontLookedUp
 * remembers that it did, and ForgetFontObject allows another search. Measuring goes through
 * ApplyCanvasFont first, because the sizes come from the font set in the canvas. Layout and
 * rendering are reached through PrepareTextImage, RebuildImage and Changed.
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
#include "scene/object/property_names.h"
#include "scene/object/scene_services.h"

#include <cmath>

namespace kv {
TDGObjLabel::TDGObjLabel() : TDGObjBase(BlankObject)
{
    TDGObjLabel::Create();
}

// Skips Create, so the members keep the initial values of their declarations and there is no
// canvas until Create or CopyFrom makes one.
TDGObjLabel::TDGObjLabel(TBlankObject blank) : TDGObjBase(blank) {}

TDGObjLabel::~TDGObjLabel()
{
    // In picture mode the base picture is the text picture this label owns. Members are destroyed
    // before the base part, so the pointer is cleared first.
    FDib = nullptr;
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
    // The colour the text is drawn in, kept apart from FFontColor so that it can change under the
    // pointer without touching the setting.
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

// --- the property text: every setting once, for writing, reading, scripts and cloning ---

void TDGObjLabel::KindProps(TPropTextIo& io)
{
    // Has a text name but no property number, unlike the entries below. Some last arguments differ
    // from what Create sets: FontSize has 10 here and 14 there, Align 0 here and 1 there.
    io.Bool(u"AlphaSens", FAlphaSensitive);
    io.Double({u"Value", pnValue}, FValue);
    io.Bool({u"UseDibFont", pnUseDibFont}, FUseDibFont);
    io.Bool({u"UseValue", pnUseValue}, FUseValue);
    io.Text({u"Fontname", pnFontName}, FFontName);
    io.Int16({u"FontSize", pnSize}, FFontSize, 10);
    io.Bool({u"Bold", pnBold}, FFontBold);
    io.Bool({u"Italic", pnItalic}, FFontItalic);
    io.Bool({u"Underline", pnUnderline}, FFontUnderline);
    io.Color({u"FontColor", pnFontColor}, FFontColor);
    io.Color({u"SelColor", pnSelFontColor}, FSelColor);
    io.Bool({u"Outline", pnOutline}, FOutline);
    io.Color({u"OColor", pnOutlineColor}, FOutColor);
    io.Bool({u"Shadow", pnShadow}, FShadow);
    io.Color({u"SColor", pnShadowColor}, FShadColor);
    io.Int({u"SOffset", pnShadowOffset}, FShadOffs, 2);
    io.Int({u"SOpacity", pnShadowOpacity}, FShadOpacity, 75);
    io.Int16({u"Align", pnAlignment}, FAlign, 0);
    io.Int16({u"VAlign", pnVerticalAlign}, FVAlign, 0);
    io.Text({u"DecimalSepChar", pnDecimalSepChar}, FDecimalSepChar);
    io.Float({u"DX", pnDX}, FDx);
    io.Float({u"DY", pnDY}, FDy);
    io.Rect({u"Region", pnRegionLeft}, FRegion);
    io.Float({u"CenterX", pnCenterX}, FCenter.X, 0.5f);
    io.Float({u"CenterY", pnCenterY}, FCenter.Y, 0.5f);
    io.Float({u"Angle", pnAngle}, FAngle);
    io.Float({u"DAngle", pnDAngle}, FDelta);
    io.Bool({u"Rocking", pnRocking}, FRocking);
    io.Float({u"MinAngle", pnMinAngle}, FMinAngle);
    io.Float({u"MaxAngle", pnMaxAngle}, FMaxAngle);
    io.Float({u"ScaleX", pnScaleX}, FScaleX, 1);
    io.Float({u"ScaleY", pnScaleY}, FScaleY, 1);
    io.Bool({u"Proportional", pnProportional}, FProportional);
    io.Bool({u"Skew", pnSkew}, FSkew);
    io.Int({u"Orient", pnOrientation}, FSkewOrient, 0);
    io.Float({u"SkewDis", pnSkewDistance}, FSkewDistance);
    io.Bool({u"AutoSize", pnAutoSize}, FAutoSize);
    io.Bool({u"WrapText", pnWrapText}, FWrapText);
    io.Bool({u"Fill", pnFill}, FFill);
    io.Color({u"FillColor", pnColor}, FFillColor);
    io.Int({u"BorderSize", pnBorderSize}, FBorderSize, 0);
    io.Color({u"BorderColor", pnBorderColor}, FBorderColor);
    io.Int({u"RoundSize", pnRoundSize}, FRoundSize, 0);
    io.Float({u"AutoScale", pnAutoScale}, FAutoScale, 1);
    io.Bool({u"UseFraction", pnUseFraction}, FUseFraction);
    io.Int({u"LineWidth", pnLineWidth}, FLineWidth, 2);
}

void TDGObjLabel::SetPropFromText(QStringView key, QStringView value)
{
    // The base stores the value first; the steps below react to the member it has just changed.
    TDGObjBase::SetPropFromText(key, value);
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
    FStyle = Kind;
    FID = -1;
    // The clone renders a picture of its own, so whatever the base copy left here is dropped
    // before PrepareTextImage.
    FDib = nullptr;
    ForgetFontObject();
    FDibCanvas = std::make_unique<TDibCanvas>(TCanvasQuality::HighQuality);
    FDibCanvas->SetScaleFactor(1);
    // FAscent is not among the settings of KindProps, so it is carried over by hand.
    if (const auto* label = dynamic_cast<const TDGObjLabel*>(&source))
        FAscent = label->FAscent;
    FCurrentColor = FFontColor;
    FSensRegion = BoundsRect();
    // The mode and its picture have to be settled before Changed renders into them.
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
    // The same text again costs no layout.
    if (text == FTextID)
        return;
    FTextID = text;
    Changed();
}

// --- what it shows ---

QString TDGObjLabel::DisplayText() const
{
    // The text stays stored while the number is shown, so switching UseValue off brings it back.
    if (!FUseValue)
        return FTextID;
    return FloatToStrSep(FValue, FDecimalSepChar.isEmpty() ? QStringLiteral(",") : FDecimalSepChar);
}

TDibFont* TDGObjLabel::Font() const
{
    // Also null when the font object lives but holds no font, as an inactive one does.
    return FFontObj ? FFontObj->Font() : nullptr;
}

void TDGObjLabel::ForgetFontObject()
{
    FFontObj.Reset();
    // Without this EnsureFont would take the old search as final and never look for the new name.
    FFontLookedUp = false;
}

void TDGObjLabel::FindFontObject()
{
    // Set before the search, so a name that finds nothing counts as looked up too and is not
    // searched for at each measurement.
    FFontLookedUp = true;
    if (FUseDibFont && !FFontName.isEmpty() && FParent) {
        if (TDGObjDibFont* fontObj = UseFontObject(*FParent, FFontName))
            FFontObj = fontObj;
    }
    TDibFont* font = FUseDibFont ? Font() : nullptr;
    // The sign is dropped: a tmAscent of -12 gives 12. Without a bitmap font it is 0, which also
    // clears the value of an earlier font.
    FAscent = font ? std::abs(font->tmAscent) : 0;
}

void TDGObjLabel::EnsureFont()
{
    if (!Font() && !FFontLookedUp)
        FindFontObject();
}

// Needs the canvas, so call it only after Create or CopyFrom. With UseDibFont set and no font
// found, the canvas is still told that the font comes from the scene, with a null SceneFont.
void TDGObjLabel::ApplyCanvasFont()
{
    if (FUseDibFont)
        EnsureFont();
    const TFontStyles style = FontStyleOf(FFontBold, FFontItalic, FFontUnderline);
    ApplyObjectFont(*FDibCanvas,
                    {.Font = {FFontName, float(FFontSize), style},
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
    // The text area starts below the box's top by the ascent: Top 100 and FAscent 12 give 112.
    const TRectF r = TDGObjBase::ObjRect();
    const QRectF rect(QPointF(r.Left, r.Top + FAscent), QPointF(r.Right, r.Bottom));
    TDibFontDrawTextOptions options = dtoWordBreak;
    // 0 is left and 2 is right; any other value is centred.
    options |= FAlign == 0 ? dtoLeft : FAlign == 2 ? dtoRight : dtoCenter;
    // The point arrives relative to the label and the rectangle is in scene coordinates. The
    // position is rounded on its own, halves to the even number: x 5 with Fx 100.5 gives 105.
    const QPoint at(x + RoundHalfEven(Fx), y + RoundHalfEven(Fy));
    return font->GetWordInText(rect, DisplayText(), options, at);
}

bool TDGObjLabel::CanAddText(const QString& text)
{
    if (text.isEmpty())
        return true;
    // A label built blank and not yet filled has no canvas to measure with.
    if (!FDibCanvas)
        return false;
    ApplyCanvasFont();
    const QString joined = DisplayText() + text;
    // Wrapped text may fill the height exactly, measured in a width two less than the label's. A
    // single line has to stay below the full width: in a label 200 wide, 199 fits and 200 does
    // not.
    if (FWrapText)
        return RoundHalfEven(TextBlockHeight(joined, float(FWidth - 2))) <= FHeight;
    return RoundHalfEven(TextLineWidth(joined)) < FWidth;
}

int32_t TDGObjLabel::LabelTextWidth()
{
    ApplyCanvasFont();
    return RoundHalfEven(TextLineWidth(DisplayText()));
}

int32_t TDGObjLabel::LabelTextHeight()
{
    ApplyCanvasFont();
    // The height of one line in the current font, however many lines the text takes.
    return RoundHalfEven(FDibCanvas->LineHeight());
}

}  // namespace kv
