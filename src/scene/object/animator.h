#pragma once

#include <QString>
#include <QStringView>
#include <array>
#include <memory>

namespace kv {

class TDGObjBase;

// The animation of one numeric property of one object, owned by the
// object's animator list and stored in its property text as a data string:
// eleven fields, each followed by ";" (name, property name, active, start,
// stop, start from current, duration, auto-reverse, loop, type,
// interpolation).
//
// The easing model is not part of it yet: an animator keeps the fields as
// text, so stored animations come back unchanged from a read and a write.
class TDGAnimator {
public:
    static constexpr int FieldCount = 11;

    // Named "Nonamed", inactive, from 0 to 0 over 10 ticks.
    explicit TDGAnimator(TDGObjBase* obj);
    // An empty name, then the fields of the data string.
    static std::unique_ptr<TDGAnimator> CreateFromDataText(TDGObjBase* obj, QStringView data);

    // Fields missing at the end of the text keep their values; fields beyond
    // the eleventh are ignored.
    void SetDataString(QStringView data);
    QString GetDataString() const;
    const QString& AnimationName() const { return FFields[0]; }
    TDGObjBase* Obj() const { return FObj; }

private:
    TDGObjBase* FObj;
    std::array<QString, FieldCount> FFields;
};

}  // namespace kv
