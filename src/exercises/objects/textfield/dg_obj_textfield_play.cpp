// The answer text field at play: start and resize, the blink of
// one-character mode, hit tests through its turn, scale and shear, and the
// scene's caret placed from the text and from the pointer.

#include "exercises/objects/textfield/dg_obj_textfield.h"

#include "canvas/dib_canvas.h"
#include "graphics/text/char_refs.h"
#include "platform/rounding.h"
#include "scene/caret/dib_caret.h"
#include "scene/geometry/object_geometry.h"
#include "scene/object/scene_services.h"

#include <cmath>

namespace kv {

// The picture is prepared even if the base reports a failure; the result is only passed on. In the
// designer there is no BeforePlay to wait for, so the sample text is rendered at once.
bool TDGObjTextfield::ReadFromStream(TByteReader& in, int32_t version)
{
    const bool ok = TDGObjBase::ReadFromStream(in, version);
    // The settings are complete only now; playing renders at BeforePlay.
    PrepareTextDib();
    if (FParent && FParent->Designing())
        RenderText();
    return ok;
}

void TDGObjTextfield::BeforePlay()
{
    TDGObjBase::BeforePlay();
    FValidChars = DecodeCharRefs(FTempValidChars);
    // FindFontObject replaces the reference only when it finds a font object, so without the reset
    // an earlier one would stay in use. It also sets FAscent, which the rendering after it needs
    // for the top of the text.
    FFontObj.Reset();
    FindFontObject();
    AfterResize();
}

void TDGObjTextfield::AfterResize()
{
    // Must come first: RenderText returns at once while the picture is missing or empty.
    PrepareTextDib();
    RenderText();
}

void TDGObjTextfield::DibFontChanged()
{
    // ResolveFont searches only when no live font is held, so the reference is dropped to force a
    // new search.
    FFontObj.Reset();
    ResolveFont();
    Changed();
}

void TDGObjTextfield::ChangeParent(TDGSceneServices* scene)
{
    TDGObjBase::ChangeParent(scene);
    // Font objects are looked up by name in the scene, so one from the former scene must not be
    // kept.
    FFontObj.Reset();
}

void TDGObjTextfield::ChangeVisible(bool value)
{
    TDGObjBase::ChangeVisible(value);
    if (!value && FParent && FParent->FocusedObj() == this)
        FParent->SetFocus(nullptr);
}

void TDGObjTextfield::Action(TDGDibContext&)
{
    if (!FEnabled || !FActive)
        return;
    // Stands before the focus test, so that fields without the focus move along their paths too.
    if (FPathMoving) {
        const float oldX = Fx, oldY = Fy;
        StepPathMoving();
        if (Fx != oldX || Fy != oldY)
            PositionChanged(oldX, oldY, Fx, Fy);
    }
    if (!FOneChar || !FParent || FParent->FocusedObj() != this)
        return;
    // DrawBlink paints the line at opacity 80 when the count is a multiple of 10 and at 20
    // otherwise, so one step in ten is bright.
    if (FLineBlink) {
        // 0 to 19 once, then 10 to 19 over and over.
        if (++FBlinkCount >= 20)
            FBlinkCount = 10;
        return;
    }
    // Swings between 0 and 10: after 10 the count reaches 11, is set back to 10 and turns, so each
    // end lasts two steps and a full swing takes 22.
    FBlinkCount += FBlinkDelta;
    if (FBlinkCount > 10) {
        FBlinkCount = 10;
        FBlinkDelta = -1;
    } else if (FBlinkCount < 0) {
        FBlinkCount = 0;
        FBlinkDelta = 1;
    }
}

// --- hit tests ---

void TDGObjTextfield::UpdateLocalRect()
{
    FLocalRect = GetScaleSkewedObjRect(*this, FAngle, {FScaleX, FScaleY}, FSkew, FSkewOrient != 0,
                                       FSkew ? FSkewDistance : 0, FCenter);
}

// Takes the point back through shear, turn and scale into the box's own coordinates. The right and
// bottom edges are outside: at width 100, 99.5 hits and 100 does not.
bool TDGObjTextfield::PtInObject(float x, float y)
{
    const TPointF p = UnscaleSkewObjPoint(x, y, *this, FAngle, {FScaleX, FScaleY}, FSkew, FSkewOrient != 0,
                                          FSkew ? FSkewDistance : 0, FCenter);
    return p.X >= 0 && p.X < float(FWidth) && p.Y >= 0 && p.Y < float(FHeight);
}

bool TDGObjTextfield::IsSolidAt(float x, float y)
{
    // The point arrives relative to the object's position, which is added back for PtInObject.
    return PtInObject(x + Fx, y + Fy);
}

bool TDGObjTextfield::MouseDown(float x, float y)
{
    const bool taken = TDGObjBase::MouseDown(x, y);
    if (!taken)
        return false;
    // SetFocus puts the caret at the end of the text, so it has to run before the pointer places
    // it.
    SetFocus();
    if (!FOneChar) {
        const TPointF p = UnscaleSkewObjPoint(x, y, *this, FAngle, {FScaleX, FScaleY}, FSkew, FSkewOrient != 0,
                                              FSkew ? FSkewDistance : 0, FCenter);
        CaretFromPoint(float(RoundHalfEven(p.X)), float(RoundHalfEven(p.Y)));
    }
    return true;
}

// --- the caret ---

void TDGObjTextfield::UpdateCaretPos()
{
    FCharPos = std::clamp<qsizetype>(FCharPos, 0, FBuffer.size());
    // Widths are measured with the font last applied to the canvas, so it is applied before
    // anything is measured.
    ApplyFont();
    const int line = LineOfCharPos(FLines, FCharPos);
    const TTextfieldLine& at = FLines[size_t(line)];
    const QStringView shown = ShownText(at);
    const qsizetype column = std::clamp<qsizetype>(FCharPos - at.Start, 0, shown.size());
    // Measured from where the text area starts, as the caret is placed.
    const float left = LineLeft(CharWidth(shown)) - float(FBorderSize + 2);
    // With border 1 and left alignment LineLeft gives 3, less 3 is 0; 25 pixels of text before the
    // caret make x 25, and PlaceCaret adds the 3 again for 28.
    FCaretPos.setX(RoundHalfEven(left + CharWidth(shown.first(column))));
    FCaretPos.setY(FWrapText ? RoundHalfEven(float(line) * GetLineHeight()) : 0);
    PlaceCaret();
}

void TDGObjTextfield::PlaceCaret()
{
    if (!FParent)
        return;
    TDibCaret& caret = FParent->Caret();
    caret.SetX(FBorderSize + FCaretPos.x() + 2);
    caret.SetY(FCaretPos.y() + (FWrapText ? FAscent : 0));
}

void TDGObjTextfield::CaretFromPoint(float x, float y)
{
    if (FBuffer.isEmpty())
        return;
    ApplyFont();
    const float lineHeight = GetLineHeight();
    const int line = FWrapText && lineHeight > 0 ? int(std::max(0.0f, y / lineHeight)) : 0;
    // Below the last line the caret goes to the end of the text.
    if (line >= int(FLines.size())) {
        FCharPos = FBuffer.size();
    } else {
        const TTextfieldLine& at = FLines[size_t(line)];
        const float dx = x - LineLeft(CharWidth(ShownText(at)));
        FCharPos = CaretInLine(
            at, dx, [this](QStringView text) { return CharWidth(text); }, FBuffer.size());
    }
    UpdateCaretPos();
}

}  // namespace kv
