#pragma once

#include "exercises/objects/base/on_changed_script.h"
#include "exercises/objects/textfield/textfield_answer.h"
#include "exercises/objects/textfield/textfield_input.h"
#include "exercises/objects/textfield/textfield_lines.h"
#include "graphics/draw/dib_canvas_control.h"
#include "scene/object/dg_obj_base.h"
#include "scene/object/object_ref.h"

#include <QPoint>
#include <QString>
#include <QStringView>
#include <functional>
#include <memory>

namespace kv {

class TCustomScriptSlots;
class TDibCanvas;
class TDibFont;
class TDibObject;
class TDGObjDibFont;
class TPropTextIo;

// The answer text field: a box in a scene into which the pupil types an
// answer, a short text or a single character, from the viewer's keys or the
// on-screen keyboards. Its Info text is the expected answer; scripts read
// through Equal whether the typed text matches it. The typed text lives only
// while the scene plays and is never written to the record.
//
// The text is laid out and rendered into the field's own picture on the UI
// thread when the text, the font or the size changes, never per frame; Draw
// hands that picture, turned, scaled and sheared, to the drawing context and
// leaves the transform in force while the scene's caret follows, so the
// caret is placed in the field's own coordinates.
//
// As an editing control of the exercise answer fields it hands over its
// text and its canvas through IDibCanvasControl.
class TDGObjTextfield : public TDGObjBase, public IDibCanvasControl {
public:
    static constexpr uint8_t Kind = 31;

    TDGObjTextfield();
    explicit TDGObjTextfield(TBlankObject blank);
    ~TDGObjTextfield() override;

    // --- record and cloning ---
    void Create() override;
    // The settings and read-only mode; an empty text with the caret at 0.
    void CopyFrom(const TDGObjBase& source) override;
    void SetPropFromText(QStringView key, QStringView value) override;
    void SetValue(uint16_t number, double value, const QString& text, TDGObjBase* obj) override;
    uint8_t GetValue(uint16_t number, double& value, QString& text, TDGObjBase*& obj) override;

    // --- keys ---
    bool NeedsKeys() const override { return !FReadOnly; }
    bool NeedsControlKeys() const override { return !FReadOnly && !FOneChar; }
    bool UsesKeyNumbers() const override { return FNumberInput; }
    // The caret goes to the end of the text.
    void SetFocus() override;
    // Made inactive, the field gives up the scene's focus.
    void ChangeActive(bool value) override;
    // One typed character: Backspace arrives as 8, Enter as 13.
    void KeyPress(QChar key) override;
    // Caret keys and Delete.
    void KeyDown(uint16_t key, int32_t shift) override;
    // A press takes the focus and, outside one-character mode, puts the
    // caret under the point.
    bool MouseDown(float x, float y) override;

    // --- the text and its check ---
    // No filter and no limit; in one-character mode only the first
    // character, a space for an empty text.
    void SetText(const QString& text) override;
    const QString& Text() const { return FBuffer; }
    QString GetText() const override { return FBuffer; }
    // The canvas the text is rendered on; between renderings it is small.
    QImage* GetCanvasBitmap() override;
    qsizetype CharPos() const { return FCharPos; }
    bool IsAnswerCorrect() const;

    // --- layout and drawing (dg_obj_textfield_render.cpp) ---
    // Lays the text out, cutting what does not fit, and renders it.
    void Changed() override;
    void RenderText();
    void Draw(TDGDibContext& context) override;
    const TTextfieldLines& Lines() const { return FLines; }
    // Dotted guide lines behind the text, one a line, for hosts that show
    // answer lines; a clone has none.
    bool DrawDots() const { return FDrawDots; }
    void SetDrawDots(bool value);
    TColor DotsColor() const { return FDotColor; }
    void SetDotsColor(TColor value);
    // The caret in pixels from the start of the text area and the top of
    // the first line.
    QPoint CaretPos() const { return FCaretPos; }
    // A fixed line height instead of the font's: in pixels, or in points.
    void SetLineHeight(int32_t value, bool byPixel);
    float GetLineHeight();
    // The width of the text in the field's font.
    float TextWidth();
    // The bitmap font in use: the named font object's while it lives, else
    // the scene's.
    TDibFont* Font() const;
    const TDibObject* TextPicture() const { return FDibText.get(); }
    // How often the text was laid out: the seam through which tests see
    // that frames lay out nothing.
    int TextLayouts() const { return FTextLayouts; }

    // --- play (dg_obj_textfield_play.cpp) ---
    bool ReadFromStream(TByteReader& in, int32_t version) override;
    void BeforePlay() override;
    void AfterResize() override;
    void Action(TDGDibContext& context) override;
    void UpdateLocalRect() override;
    void ChangeVisible(bool value) override;
    void ChangeParent(TDGSceneServices* scene) override;
    void DibFontChanged() override;
    bool PtInObject(float x, float y) override;
    bool IsSolidAt(float x, float y) override;
    TPointF GetCenterPos() const override { return FCenter; }
    TPointF GetScale() const override { return {FScaleX, FScaleY}; }
    float GetAngle() const override { return FAngle; }

    // The host's look at each typed character before the field uses it: it
    // may replace it, or make it 0 to drop it.
    std::function<void(TDGObjTextfield&, QChar&)> OnKeyPressed;
    // With UseDibFont, the canvas takes the bitmap font of the font name and
    // size from the shared font manager instead of a font object; hosts that
    // build editors set it. A clone does not keep it.
    bool FUseExternalDibFont = false;

protected:
    // "OnChanged", run when typing, a deletion or SetText changed the text.
    void CustomScripts(TCustomScriptSlots& list) override;
    void KindProps(TPropTextIo& io) override;
    // A changed font setting finds its font again, a changed look draws the
    // text again, a changed turn or shear places the object again.
    void KindPropChanged(uint16_t number) override;
    void OfferKindProps(TDataStringList& list) override;

private:
    // No picture, canvas, font or lines of another field; the blink phase
    // from the start.
    void StartOwnDrawing(bool dottedBlink);
    // The user script "OnKeyPress" sees the key as the event string and may
    // change or empty it.
    QChar RunKeyScript(QChar key);
    void TypeOneChar(QChar key);
    void TypeNormal(QChar key);
    TTextfieldFilter Filter() const;
    void ChangedSince(const QString& before);

    // Setters by number (dg_obj_textfield_props.cpp).
    bool SetSetting(uint16_t number, double value);
    void SetScale(bool x, double value);

    // Fonts (dg_obj_textfield_render.cpp).
    void FindFontObject();
    void ResolveFont();
    void ApplyFont();
    // The bitmap font the canvas draws with since ApplyFont; nullptr for
    // platform text.
    TDibFont* FontInUse() const;
    float CharWidth(QStringView text);
    // Where a line of that width starts, from the left of the box.
    float LineLeft(float width) const;
    bool HasPictureSize() const;
    void PrepareTextDib();
    void LayoutText();
    void DrawContent();
    void DrawGuideLines();
    void DrawBlink(TDGDibContext& context);
    // Focused and active: the scene's caret, or in one-character mode the
    // blink, follows the drawing.
    bool HoldsCaret() const;

    // The caret (dg_obj_textfield_play.cpp).
    void UpdateCaretPos();
    void PlaceCaret();
    void CaretFromPoint(float x, float y);

    TOnChangedScript macroChanged;
    std::unique_ptr<TDibCanvas> FDibCanvas;
    std::unique_ptr<TDibObject> FDibText;
    TObjRef<TDGObjDibFont> FFontObj;
    TTextfieldLines FLines{1};
    QPoint FCaretPos;
    int32_t FAscent = 0;
    int32_t FLineHeight = 0;
    bool FByPixel = false;
    bool FDrawDots = false;
    TColor FDotColor = 0;
    int32_t FBlinkCount = 0;
    int32_t FBlinkDelta = 1;
    float FBlinkLineY = 0;
    // A clone blinks a dotted frame, a field made new a solid one.
    bool FDottedBlink = false;
    int FTextLayouts = 0;

    QString FFontName;
    int16_t FSize = 0;
    bool FBold = false;
    bool FItalic = false;
    TColor FColor = 0;
    bool FOutline = false;
    TColor FOutColor = 0;
    bool FShadow = false;
    TColor FShadColor = 0;
    bool FUseDibFont = false;
    int16_t FBorderSize = 0;
    TColor FBorderColor = 0;
    int32_t FRoundSize = 0;
    bool FFill = false;
    TColor FFillColor = 0;
    int16_t FAlign = 0;
    QString FValidChars;
    QString FTempValidChars;
    bool FNumberInput = false;
    QString FDecimalSepChar;
    QString FBuffer;
    qsizetype FCharPos = 0;
    TColor FBlinkColor = 0;
    bool FLineBlink = false;
    bool FOneChar = false;
    bool FWrapText = false;
    bool FUpperCase = false;
    bool FCaseSensitive = false;
    bool FIgnoreSigns = false;
    bool FEnglish = false;
    bool FEnableEnterKey = false;
    bool FReadOnly = false;
    TPointF FCenter;
    float FAngle = 0;
    float FScaleX = 1;
    float FScaleY = 1;
    bool FProportional = false;
    bool FSkew = false;
    int32_t FSkewOrient = 0;
    float FSkewDistance = 0;
};

}  // namespace kv
