#pragma once

#include "scene/animation/animation_model.h"
#include "scene/object/dg_obj_base.h"

#include <QString>
#include <cstdint>
#include <memory>

namespace kv {

class TCustomScriptSlots;
class TMacroList;
class TPropTextIo;

// An invisible object that animates one numeric property of another object
// of its scene: the target named by AffectObject, the property named by
// Property (a name of the property-name table), from StartValue to
// StopValue over Duration ticks with the model's easing, loop and reverse.
// Making it Active starts the run from the beginning; each processed value
// goes to the target and to its own script "OnProcess($Value, $Percent)";
// the end of a run (or switching it off) runs OnEnd once.
//
// The target is found by name at each start and held through the
// freed-object notice: a target that the scene frees mid-run stops the run.
// It draws nothing and takes no pointer input. Its settings live in the
// property text only; the binary record holds nothing of its own.
class TDGObjAnimation : public TDGObjBase {
public:
    static constexpr uint8_t Kind = 59;

    TDGObjAnimation();
    explicit TDGObjAnimation(TBlankObject blank);
    ~TDGObjAnimation() override;

    void Create() override;
    // The source's target name, property name and model settings; the
    // clone is inactive and has no picture.
    void CopyFrom(const TDGObjBase& source) override;
    bool ReadFromStream(TByteReader& in, int32_t version) override;
    void SetValue(uint16_t number, double value, const QString& text, TDGObjBase* obj) override;
    uint8_t GetValue(uint16_t number, double& value, QString& text, TDGObjBase*& obj) override;

    // --- play ---
    // An active one finds its target and starts, or switches itself off
    // when there is nothing to animate.
    void BeforePlay() override;
    // One value a tick while it runs.
    void Action(TDGDibContext& context) override;
    // Outside design mode: switched on it starts from the beginning,
    // switched off it stops where it is (OnEnd runs). The base's handling
    // of the switch does not run.
    void ChangeActive(bool value) override;
    void Draw(TDGDibContext&) override {}
    bool MouseMove(float, float) override { return false; }
    bool MouseDown(float, float) override { return false; }
    bool MouseUp(float, float, TMouseGestureInfo&) override { return false; }

    const QString& AffectObjName() const { return FAffectObjName; }
    // The target of the current run; nullptr when there is none or it is gone.
    TDGObjBase* Target() const { return FObj.Get(); }

protected:
    void CustomScripts(TCustomScriptSlots& list) override;
    void KindProps(TPropTextIo& io) override;
    void OfferKindProps(TDataStringList& list) override;

private:
    // The model reports to this object.
    void BindModel();
    // The target and the property number, then the start; inactive when
    // either is missing.
    void ResolveAndStart();
    // XPos and YPos animate in view coordinates: the scene's scroll offset
    // lies between them and the stored position, except for a Locked target.
    double ViewOffset(const TDGObjBase& target) const;
    void GetFirstFrame(float& value);
    void Process(float value);
    void Finished();

    QString FAffectObjName;
    TDGObjRef FObj;
    QString FPropname;
    int32_t FPropIdx = 0;
    TAnimationModel FModel;
    std::unique_ptr<TMacroList> macroOnProcess;
};

}  // namespace kv
