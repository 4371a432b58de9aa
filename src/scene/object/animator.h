#pragma once

#include "scene/animation/animation_model.h"

#include <QString>
#include <QStringView>
#include <cstdint>
#include <functional>
#include <memory>

namespace kv {

class TDGObjBase;

// The animation of one numeric property of one object, owned by the
// object's animator list. Its model's values go to the object through
// SetValue with the property's number, once per tick of the object's action
// pass; the number is resolved from the property's name when playing starts
// or the animator is switched on.
//
// Stored in the object's property text as a data string: eleven fields,
// each followed by ";" (name, property name, active, start, stop, start from
// current, duration, auto-reverse, loop, type, interpolation), no escaping.
class TDGAnimator {
public:
    static constexpr int FieldCount = 11;

    // Named "Nonamed", inactive, its model at the model's defaults.
    explicit TDGAnimator(TDGObjBase* obj);
    TDGAnimator(const TDGAnimator&) = delete;
    TDGAnimator& operator=(const TDGAnimator&) = delete;
    // An empty name, then the fields of the data string.
    static std::unique_ptr<TDGAnimator> CreateFromDataText(TDGObjBase* obj, QStringView data);

    // When active: resolves the property and starts the model; an animator
    // without an object or without a property name switches itself off.
    void BeforePlay();
    // One tick of an active, running model.
    void Action();

    bool Active() const { return FActive; }
    // Switched on outside design mode: resolves the property and starts the
    // model from the beginning (or stays off as BeforePlay would). Switched
    // off, or on while designing or without a scene: the model stops where
    // it stands, which ends a run with OnFinish.
    void SetActive(bool value);

    // Fields missing at the end of the text keep their values; fields beyond
    // the eleventh are ignored. The Active field is stored without starting
    // anything.
    void SetDataString(QStringView data);
    QString GetDataString() const;
    // One setting by name, ASCII case ignored: "Start", "Stop",
    // "StartFromCurrent", "Duration", "AutoReverse", "Loop", "Type",
    // "Interpolation". False, and nothing changed, for another name.
    bool SetValueString(QStringView name, double value);
    // The same settings; -1 for another name.
    float GetValueString(QStringView name) const;

    const QString& AnimationName() const { return FAniName; }
    void SetAnimationName(const QString& name) { FAniName = name; }
    const QString& PropertyName() const { return FPropname; }
    void SetPropertyName(const QString& name) { FPropname = name; }
    // 0 until resolved and for a name the property table does not hold (the
    // animator then runs and writes nothing); -1 for an empty name.
    int32_t PropIdx() const { return FPropIdx; }
    TAnimationModel& Model() { return FModel; }
    const TAnimationModel& Model() const { return FModel; }
    TDGObjBase* Obj() const { return FObj; }

    // A run ended; the animator is inactive by then.
    std::function<void(TDGAnimator& sender)> OnFinish;

private:
    void ResolveProperty();
    // Switches off, or starts the model, after the property was resolved.
    void StartResolved();
    // XPos and YPos animate in view coordinates: the scroll offset of the
    // object's scene lies between them and the stored position, except for a
    // Locked object.
    double ViewOffset() const;
    void GetFirstFrame(float& value);
    void Process(float value);
    void Finished();

    QString FAniName;
    bool FActive = false;
    // Not owned: the object owns its animators.
    TDGObjBase* FObj;
    QString FPropname;
    int32_t FPropIdx = 0;
    TAnimationModel FModel;
};

}  // namespace kv
