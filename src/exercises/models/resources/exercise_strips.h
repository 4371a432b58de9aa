#pragma once

#include "scene/images/dex_image.h"

#include <QObject>
#include <QPointer>

namespace kv {

// The exercises' own pictures, at scale 2, drawn for this program: a viewer
// that is given no strips of its own (as the player's is) would otherwise
// show no boxes, ticks or knobs, and a connector could not be answered.
// Strips of equal frames side by side:
//   dexCheck   4 × 20 units: empty box, ticked, crossed, the wrong mark
//   dexQA      3 × 20 units: option free, chosen, chosen and wrong
//   dexConnect 2 × 16 units: knob free, connected
//   dexWrong   1 × 20 units: the wrong mark of a placed button
class TExerciseStrips : public QObject {
public:
    explicit TExerciseStrips(QObject* owner);

    TDEXImage& dexCheck;
    TDEXImage& dexQA;
    TDEXImage& dexConnect;
    TDEXImage& dexWrong;
};

// The one instance, made on the first call.
TExerciseStrips& ExerciseStrips();

enum class TExerciseStrip { Check, Options, Knobs, WrongMark };

// A strip that a host hands to a model or field and keeps owning. Without
// one, and once the host's is freed, the program's own strip of that role
// is drawn.
class TStripRef {
public:
    explicit TStripRef(TExerciseStrip fallback) : FFallback(fallback) {}

    const TDEXImage& Get() const;
    // The host's strip, nullptr when it gave none.
    const TDEXImage* Given() const { return FGiven; }
    // True when another strip is drawn from now on.
    bool Set(const TDEXImage* strip);
    void SetFallback(TExerciseStrip fallback) { FFallback = fallback; }

private:
    QPointer<const TDEXImage> FGiven;
    TExerciseStrip FFallback;
};

}  // namespace kv
