#pragma once

#include "exercises/objects/complex/dg_obj_custom_complex.h"

#include <QString>
#include <functional>
#include <memory>

namespace kv {

class TCustomScriptSlots;
class TExerPicMatchModel;

// The picture matcher object: captioned buttons that the pupil drags onto
// the regions of a picture. A click on a button runs "OnButtonClicked"
// with its caption as $Text; a drop on another region than the button sat
// on runs "OnButtonAttached". The data arrives as a data buffer, as for
// the complex kind; the record keeps the button colours and the caption
// switch.
class TDGObjPicMatcher : public TDGObjCustomComplex {
public:
    static constexpr uint8_t Kind = 54;

    TDGObjPicMatcher();
    explicit TDGObjPicMatcher(TBlankObject blank);
    ~TDGObjPicMatcher() override;

    TExerPicMatchModel& PicMatch() const;
    // The caption of the button clicked last.
    const QString& ClickText() const { return FClickText; }
    // Raised after the scripts, for the exercise holder.
    std::function<void(TDGObjPicMatcher& sender, const QString& text)> OnButtonClick;
    std::function<void(TDGObjPicMatcher& sender)> OnAttached;

    void Create() override;
    void CopyFrom(const TDGObjBase& source) override;
    void SetValue(uint16_t number, double value, const QString& text, TDGObjBase* obj) override;
    uint8_t GetValue(uint16_t number, double& value, QString& text, TDGObjBase*& obj) override;
    void BeforePlay() override;
    // Buttons without captions, the option word's highlight, and the button
    // and hot-track events told to the holder.
    void TakeHolderLook(const TExerciseHolderLook& look) override;

protected:
    // The family's settings, the item settings, then the buttons' look.
    void KindProps(TPropTextIo& io) override;
    void OfferKindProps(TDataStringList& list) override;
    // Scripts: 1 "OnChanged", 2 "OnButtonClicked", 3 "OnButtonAttached".
    void CustomScripts(TCustomScriptSlots& list) override;
    QString PlaceholderText() const override { return QStringLiteral("PicMatcher Exercise"); }
    std::unique_ptr<TExerciseModel> CreateModel() override;
    bool ModelMouseMove(float x, float y) override;

private:
    void InstallButtonHandlers();
    void ButtonClicked(const QString& text);
    void ButtonAttached();

    QString FClickText;
    std::unique_ptr<TMacroList> macroButtonClick;
    std::unique_ptr<TMacroList> macroButtonAttached;
};

}  // namespace kv
