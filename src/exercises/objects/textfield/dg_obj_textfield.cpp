/*
 * Keeps an answer field's typed text, caret position and settings, and changes them on keys,
 * scripts and cloning. FBuffer holds the text and FCharPos an index into it. Key handlers edit the
 * two together, LayoutText then splits the buffer into FLines, and UpdateCaretPos turns the index
 * into pixels by way of those lines, so the layout must come before the caret. One-character mode
 * skips lines and caret: the buffer is replaced and rendered. Typing and SetText compare the
 * buffer with an earlier copy and run the change script last, when picture and caret are up to
 * date.
 */
#include "exercises/objects/textfield/dg_obj_textfield.h"

#include "canvas/dib_canvas.h"
#include "graphics/image/dib_object.h"
#include "graphics/text/char_refs.h"
#include "objects/interactive/font/dg_obj_dib_font.h"
#include "platform/rounding.h"
#include "scene/object/custom_script_slots.h"
#include "scene/object/macro_list.h"
#include "scene/object/prop_text_io.h"
#include "scene/object/property_names.h"
#include "scene/object/scene_services.h"
#include "script/interpreter/event_variables.h"

#include <algorithm>

namespace kv {

TDGObjTextfield::TDGObjTextfield() : TDGObjBase(BlankObject)
{
    TDGObjTextfield::Create();
}

// Even a blank field measures and renders: its canvas exists from the start.
TDGObjTextfield::TDGObjTextfield(TBlankObject blank)
    : TDGObjBase(blank), FDibCanvas(std::make_unique<TDibCanvas>(TCanvasQuality::HighQuality))
{
}

// Defined here because the header only forward-declares TDibCanvas and TDibObject, and unique_ptr
// needs the complete types to delete them.
TDGObjTextfield::~TDGObjTextfield() = default;

// Shared by Create and CopyFrom: everything a field must own alone or start afresh is reset here,
// so a new member of that sort belongs in this list.
void TDGObjTextfield::StartOwnDrawing(bool dottedBlink)
{
    FStyle = Kind;
    FID = -1;
    // FDib only borrows the picture FDibText owns, so it is cleared before the owner lets go.
    FDib = nullptr;
    FDibText.reset();
    FDibCanvas = std::make_unique<TDibCanvas>(TCanvasQuality::HighQuality);
    FFontObj.Reset();
    // One line even without text: KeyDown and UpdateCaretPos index FLines without asking whether
    // it is empty.
    FLines = TTextfieldLines(1);
    FCaretPos = {};
    FLineHeight = 0;
    FByPixel = false;
    FDrawDots = false;
    FDotColor = 0;
    FUseExternalDibFont = false;
    FBlinkCount = 0;
    FBlinkDelta = 1;
    FDottedBlink = dottedBlink;
}

void TDGObjTextfield::Create()
{
    TDGObjBase::Create();
    StartOwnDrawing(false);
    // Has to follow StartOwnDrawing, which sets the colour to 0; a clone stays at 0.
    FDotColor = 0xBE8634;
    FAscent = 0;
    FKeysNeeded = true;
    macroUserName = QStringLiteral("OnKeyPress");
    FIgnoreClick = false;
    FFontName = QStringLiteral("Times New Roman");
    FSize = 14;
    FBold = true;
    FItalic = false;
    FColor = 0;
    FOutline = false;
    FOutColor = 0xFFFFFF;
    FShadow = false;
    FShadColor = 0;
    FUseDibFont = false;
    FBorderSize = 1;
    FBorderColor = 0;
    FRoundSize = 0;
    FFill = true;
    FFillColor = 0xFFFFFF;
    FAlign = 0;
    FValidChars.clear();
    FTempValidChars.clear();
    FNumberInput = false;
    FDecimalSepChar.clear();
    FBuffer.clear();
    FCharPos = 0;
    FBlinkColor = 0x0000FF;
    FLineBlink = false;
    FOneChar = false;
    FWrapText = true;
    FUpperCase = false;
    FCaseSensitive = false;
    FIgnoreSigns = true;
    FEnglish = false;
    FEnableEnterKey = false;
    FReadOnly = false;
    // A fraction of the size, not pixels: Draw multiplies it by width and height, so a field of
    // 200 by 40 turns and scales about (100, 20).
    FCenter = {0.5f, 0.5f};
    FAngle = 0;
    FScaleX = FScaleY = 1;
    FProportional = false;
    FSkew = false;
    FSkewOrient = 0;
    FSkewDistance = 0;
}

// --- the property text: every setting once, for writing, reading and cloning ---

void TDGObjTextfield::KindProps(TPropTextIo& io)
{
    io.Text({u"FontName", pnFontName}, FFontName);
    io.Int16({u"Size", pnSize}, FSize, 10);
    io.Bool({u"Bold", pnBold}, FBold);
    io.Bool({u"Italic", pnItalic}, FItalic);
    io.Color({u"Color", pnFontColor}, FColor);
    io.Bool({u"UseDibFont", pnUseDibFont}, FUseDibFont);
    io.Int16({u"BorderSize", pnBorderSize}, FBorderSize, 0);
    io.Color({u"BorderColor", pnBorderColor}, FBorderColor);
    io.Int({u"RoundSize", pnRoundSize}, FRoundSize, 0);
    io.Bool({u"Fill", pnFill}, FFill);
    io.Color({u"FillColor", pnColor}, FFillColor);
    io.Int16({u"Align", pnAlignment}, FAlign, 0);
    io.Bool({u"Outline", pnOutline}, FOutline);
    io.Color({u"OColor", pnOutlineColor}, FOutColor);
    io.Bool({u"Shadow", pnShadow}, FShadow);
    io.Color({u"SColor", pnShadowColor}, FShadColor);
    io.Bool({u"CaseSens", pnCaseSensitive}, FCaseSensitive);
    io.Bool({u"IgnoreSign", pnIgnoreSigns}, FIgnoreSigns);
    io.Bool({u"English", pnEnglish}, FEnglish);
    io.Bool({u"OneChar", pnOneChar}, FOneChar);
    io.Bool({u"WrapText", pnWrapText}, FWrapText);
    io.Bool({u"Upper", pnUpperCase}, FUpperCase);
    io.Bool({u"Number", pnNumberInput}, FNumberInput);
    io.Color({u"BlinkColor", pnBlinkColor}, FBlinkColor);
    io.Bool({u"LineBlink", pnLineBlink}, FLineBlink);
    io.Text({u"DecimalSepChar", pnDecimalSepChar}, FDecimalSepChar);
    // Scripts read the characters decoded, so the number is answered by hand.
    io.Text(u"ValidChars", FTempValidChars);
    io.Bool({u"EnableEnterKey", pnEnableEnterKey}, FEnableEnterKey);
    io.Float({u"Angle", pnAngle}, FAngle);
    io.Bool({u"Skew", pnSkew}, FSkew);
    io.Int({u"Orient", pnOrientation}, FSkewOrient, 0);
    io.Float({u"SkewDis", pnSkewDistance}, FSkewDistance);
    io.Float({u"CenterX", pnCenterX}, FCenter.X, 0.5f);
    io.Float({u"CenterY", pnCenterY}, FCenter.Y, 0.5f);
    io.Float({u"ScaleX", pnScaleX}, FScaleX, 1);
    io.Float({u"ScaleY", pnScaleY}, FScaleY, 1);
    io.Bool({u"Proportional", pnProportional}, FProportional);
}

// The base call comes first because the two branches rework what it has read. A RoundSize of -5
// ends as 0. ValidChars is held twice: FTempValidChars as written in the property text,
// FValidChars decoded for the filter.
void TDGObjTextfield::SetPropFromText(QStringView key, QStringView value)
{
    TDGObjBase::SetPropFromText(key, value);
    if (key == u"RoundSize")
        FRoundSize = std::max(FRoundSize, 0);
    else if (key == u"ValidChars")
        FValidChars = DecodeCharRefs(FTempValidChars);
}

void TDGObjTextfield::CopyFrom(const TDGObjBase& source)
{
    TDGObjBase::CopyFrom(source);
    // Follows the base copy, so that whatever it left in these members is replaced and the clone
    // draws only through a picture and canvas of its own.
    StartOwnDrawing(true);
    // Read-only mode, the ascent and the decoded characters are not in KindProps, so they are
    // carried over by hand, and only when the source is a text field too.
    if (const auto* field = dynamic_cast<const TDGObjTextfield*>(&source)) {
        FValidChars = DecodeCharRefs(FTempValidChars);
        FReadOnly = field->FReadOnly;
        FAscent = field->FAscent;
    }
    FBuffer.clear();
    FCharPos = 0;
}

// --- typing ---

TTextfieldFilter TDGObjTextfield::Filter() const
{
    // Built anew for each typed character, so a setting changed by a script counts at once, even
    // for the key whose script changed it.
    return {FNumberInput, FDecimalSepChar, FValidChars};
}

// Passes the key through the scene's event string and takes back its first character: a script
// that leaves "xy" types x, one that empties it yields a null character. Without a script or a
// scene the key comes back unchanged.
QChar TDGObjTextfield::RunKeyScript(QChar key)
{
    // The user list holds "OnKeyPress"; it runs as a key-press event.
    TMacroList* script = Macro(msUser);
    if (!script || !FParent)
        return key;
    QString& event = FParent->EventValues().String;
    event = QString(key);
    script->Execute(this, msKeyPress);
    return event.isEmpty() ? QChar() : event[0];
}

void TDGObjTextfield::SetFocus()
{
    TDGObjBase::SetFocus();
    if (!Active() || !Visible())
        return;
    // This mode shows the blink from DrawBlink in place of the scene's caret.
    if (FOneChar) {
        HideCaret();
        return;
    }
    FCharPos = FBuffer.size();
    UpdateCaretPos();
    // Wrapped text gets a caret one line high; a single line is centred in the box, so its caret
    // spans the full height.
    ShowCaret(FWrapText ? RoundHalfEven(GetLineHeight()) : FHeight);
}

void TDGObjTextfield::ChangeActive(bool value)
{
    TDGObjBase::ChangeActive(value);
    if (!value && FParent && FParent->FocusedObj() == this)
        FParent->SetFocus(nullptr);
}

// A key passes the host's hook first, then the user script, then the typing rules; each stage sees
// what the one before made of it.
void TDGObjTextfield::KeyPress(QChar key)
{
    if (!Enabled() || !Active() || FReadOnly)
        return;
    if (FOneChar && key == u'\r' && !FEnableEnterKey)
        return;
    if (OnKeyPressed) {
        OnKeyPressed(*this, key);
        if (key.isNull())
            return;
    }
    // Copied before the script runs, so a text the script itself sets counts as a change too. The
    // copy is cheap, as QString shares its data until one side is modified.
    const QString before = FBuffer;
    key = RunKeyScript(key);
    if (FOneChar) {
        TypeOneChar(key);
        // A refused key, or the same character typed again, leaves the buffer equal and costs no
        // rendering.
        if (FBuffer != before)
            RenderText();
    } else {
        TypeNormal(key);
        if (FBuffer != before) {
            LayoutText();
            UpdateCaretPos();
        }
    }
    // Compared after the layout, so the text is judged as the layout leaves it.
    ChangedSince(before);
}

void TDGObjTextfield::ChangedSince(const QString& before)
{
    if (FBuffer != before)
        macroChanged.Run(*this);
}

void TDGObjTextfield::CustomScripts(TCustomScriptSlots& list)
{
    macroChanged.List(list);
}

// A character replaces the whole buffer: "a" followed by b gives "b", not "ab". Backspace also
// takes the scene's focus.
void TDGObjTextfield::TypeOneChar(QChar key)
{
    if (key == u'\b') {
        if (FParent)
            FParent->SetFocus(this);
        FBuffer.clear();
    } else if (IsOneCharKey(key)) {
        // The case is changed before the filter is asked, so the filter judges the letter that
        // will be stored.
        key = TypedCase(key, FUpperCase);
        if (IsTextfieldCharAllowed(key, FBuffer, Filter()))
            FBuffer = QString(key);
    }
}

// Backspace (8) and Enter (13) are tested first because both lie below 32. Other control
// characters, and the null character of an emptied event, match no branch and type nothing. A line
// break goes in without the filter.
void TDGObjTextfield::TypeNormal(QChar key)
{
    if (key == u'\b')
        DeleteBackward(FBuffer, FCharPos);
    else if (key == u'\r') {
        if (FEnableEnterKey)
            InsertLineBreak(FBuffer, FCharPos);
    } else if (key.unicode() >= 32)
        InsertTypedChar(FBuffer, FCharPos, TypedCase(key, FUpperCase), Filter());
}

void TDGObjTextfield::KeyDown(uint16_t key, int32_t shift)
{
    enum : uint16_t { vkEnd = 35, vkHome = 36, vkLeft = 37, vkUp = 38, vkRight = 39, vkDown = 40, vkDelete = 46 };
    // Ctrl, or the Command key, held.
    constexpr int32_t CtrlHeld = 4;
    // Read-only is not tested here: the caret may still move through such a text, and only Delete
    // is refused.
    if (!Enabled() || !Active() || FOneChar)
        return;
    const bool ctrl = (shift & CtrlHeld) != 0;
    switch (key) {
    // With Ctrl, End and Home go to the ends of the whole text, otherwise to those of the caret's
    // line as laid out in FLines.
    case vkEnd: FCharPos = ctrl ? FBuffer.size() : CaretEnd(FLines, FCharPos); break;
    case vkHome: FCharPos = ctrl ? 0 : FLines[size_t(LineOfCharPos(FLines, FCharPos))].Start; break;
    case vkLeft: FCharPos = StepCaretLeft(FBuffer, FCharPos); break;
    case vkUp: FCharPos = CaretLineUp(FLines, FCharPos); break;
    case vkRight: FCharPos = StepCaretRight(FBuffer, FCharPos); break;
    case vkDown: FCharPos = CaretLineDown(FLines, FCharPos); break;
    case vkDelete:
        // DeleteForward reports whether it removed anything, so no earlier copy of the text is
        // needed.
        if (!FReadOnly && DeleteForward(FBuffer, FCharPos)) {
            LayoutText();
            macroChanged.Run(*this);
        }
        break;
    default: TDGObjBase::KeyDown(key, shift);
    }
    // Also clamps FCharPos, which matters if the change script has just shortened the text.
    UpdateCaretPos();
}

// --- the text from outside and the answer check ---

void TDGObjTextfield::SetText(const QString& text)
{
    const QString before = FBuffer;
    if (FOneChar)
        FBuffer = text.isEmpty() ? QStringLiteral(" ") : text.left(1);
    else
        FBuffer = text;
    if (FUpperCase)
        FBuffer = FBuffer.toUpper();
    // Set before the layout, which clamps it again to the length of the buffer.
    FCharPos = FBuffer.size();
    if (FOneChar) {
        RenderText();
    } else {
        LayoutText();
        UpdateCaretPos();
    }
    ChangedSince(before);
}

bool TDGObjTextfield::IsAnswerCorrect() const
{
    return IsTextfieldAnswerCorrect(FBuffer, Info(), {FCaseSensitive, FIgnoreSigns, FEnglish});
}

}  // namespace kv
