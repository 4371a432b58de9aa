#pragma once

#include "exercises/objects/base/on_changed_script.h"
#include "exercises/objects/textfield/textfield_answer.h"
#include "exercises/objects/textfield/textfield_input.h"
#include "scene/object/dg_obj_base.h"

#include <QString>
#include <QStringView>
#include <functional>
#include <memory>

namespace kv {

class TPropTextIo;

// The answer text field: a box in a scene into which the pupil types an
// answer, a short text or a single character, from the viewer's keys or the
// on-screen keyboards. Its Info text is the expected answer; scripts read
// through Equal whether the typed text matches it. The typed text lives only
// while the scene plays and is never written to the record.
class TDGObjTextfield : public TDGObjBase {
public:
    static constexpr uint8_t Kind = 31;

    TDGObjTextfield();
    explicit TDGObjTextfield(TBlankObject blank);
    static std::unique_ptr<TDGObjBase> CreateBlank();

    // --- record and cloning ---
    void Create() override;
    // The settings and read-only mode; an empty text with the caret at 0.
    void CopyFrom(const TDGObjBase& source) override;
    QString PropsToText() override;
    void SetPropFromText(QStringView key, QStringView value) override;
    void SetValue(uint16_t number, double value, const QString& text, TDGObjBase* obj) override;
    uint8_t GetValue(uint16_t number, double& value, QString& text, TDGObjBase*& obj) override;
    void GetPropsToList(TDataStringList& list) override;

    // --- the "OnChanged" script, run when typing, a deletion or SetText
    // changed the text ---
    int GetCustomMacroCount() const override { return 1; }
    TMacroList* GetCustomMacroIndex(int index) const override { return macroChanged.At(index); }
    QString GetCustomMacroName(int index) const override { return TOnChangedScript::Name(index); }
    QString GetCustomMacroPrototype(int index) const override { return TOnChangedScript::Name(index); }
    bool SetCustomMacro(int index, std::unique_ptr<TMacroList> macro) override;
    void ClearMacros() override;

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

    // --- the text and its check ---
    // No filter and no limit; in one-character mode only the first
    // character, a space for an empty text.
    void SetText(const QString& text);
    const QString& Text() const { return FBuffer; }
    qsizetype CharPos() const { return FCharPos; }
    bool IsAnswerCorrect() const;

    // The host's look at each typed character before the field uses it: it
    // may replace it, or make it 0 to drop it.
    std::function<void(TDGObjTextfield&, QChar&)> OnKeyPressed;

private:
    void TextfieldPropText(TPropTextIo& io);
    // The user script "OnKeyPress" sees the key as the event string and may
    // change or empty it.
    QChar RunKeyScript(QChar key);
    void TypeOneChar(QChar key);
    void TypeNormal(QChar key);
    TTextfieldFilter Filter() const;
    void ChangedSince(const QString& before);

    TOnChangedScript macroChanged;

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
