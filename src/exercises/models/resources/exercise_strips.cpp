/*
 * Makes the program's own strips and settles which strip a TStripRef draws. Get takes the host's
 * strip while there is one and otherwise picks by role from the shared instance; Set stores a new
 * one and reports whether Get now yields another picture.
 */
#include "exercises/models/resources/exercise_strips.h"

#include "scene/images/dex_image.h"
#include "scene/resources/built_in_image.h"

namespace kv {

TExerciseStrips::TExerciseStrips(QObject* owner)
    : QObject(owner), dexCheck(MakeBuiltInImage(*this, "dexCheck", 2, 4)),
      dexQA(MakeBuiltInImage(*this, "dexQA", 2, 3)), dexConnect(MakeBuiltInImage(*this, "dexConnect", 2, 2)),
      dexWrong(MakeBuiltInImage(*this, "dexWrong", 2, 1))
{
}

TExerciseStrips& ExerciseStrips()
{
    return DataModule<TExerciseStrips>();
}

const TDEXImage& TStripRef::Get() const
{
    if (FGiven)
        return *FGiven;
    TExerciseStrips& own = ExerciseStrips();
    switch (FFallback) {
    case TExerciseStrip::Check: return own.dexCheck;
    case TExerciseStrip::Options: return own.dexQA;
    case TExerciseStrip::Knobs: return own.dexConnect;
    case TExerciseStrip::WrongMark: break;
    }
    return own.dexWrong;
}

bool TStripRef::Set(const TDEXImage* strip)
{
    // Compares what is drawn, not what is given: nullptr on a reference already at its fallback
    // gives false.
    const TDEXImage* before = &Get();
    FGiven = strip;
    return &Get() != before;
}

}  // namespace kv
