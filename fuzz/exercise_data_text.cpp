// The data texts of the exercises come from scene files and scripts: any
// text makes an exercise (perhaps an empty one) that lays out, draws, takes
// a click and scores within 0 and 1; a fill-in text is typeset in every
// style.
// The first byte chooses the model; the rest is UTF-16.
#include "exercises/models/arranger/exercise_arranger_model.h"
#include "exercises/models/checker/exercise_checker_model.h"
#include "exercises/models/choice/qa_exercise_model.h"
#include "exercises/models/connector/exercise_matcher_model.h"
#include "exercises/models/filling/exer_filling_model.h"
#include "exercises/models/multicheck/exer_multi_check_model.h"
#include "qt_fuzz_app.h"

#include "canvas/dib_canvas.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <type_traits>

namespace {

// The put-in-order lines: picked up, dropped, hinted, answered and scored.
void PlayArranger(QStringView text)
{
    kv::TExerciseArrangerModel model(QRectF(0, 0, 300, 200));
    model.OnCreateDragger = [](kv::TExerciseArrangerModel&, float, float, const QImage&) {};
    model.SetDataBuffer(text);
    kv::TDibCanvas& canvas = model.DibCanvas();
    if (canvas.BeginScene()) {
        model.DrawControl(canvas);
        canvas.EndScene();
    }
    for (float y : {10.0f, 10.0f, 100.0f})
        model.DoTapped(Qt::NoModifier, 150, y);
    model.Hint();
    model.Answer();
    model.ReDo();
    const float score = model.Done();
    if (!(score >= 0 && score <= 1))
        std::abort();
}

template <typename TModel> void Play(TModel& model, QStringView text)
{
    model.SetDataText(text);
    if constexpr (std::is_same_v<TModel, kv::TQAExerciseModel>)
        model.WaitUpdateTick();
    kv::TDibCanvas& canvas = model.DibCanvas();
    if (canvas.BeginScene()) {
        model.DrawControl(canvas);
        canvas.EndScene();
    }
    if constexpr (std::is_base_of_v<kv::TExerComplexModel, TModel>)
        model.MouseDown(Qt::NoModifier, 150, 40);
    else
        model.MouseDown(150, 40);
    model.Hint();
    const float score = model.Done();
    if (!(score >= 0 && score <= 1))
        std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    EnsureQtApplication();
    if (size == 0)
        return 0;
    std::u16string units((size - 1) / 2, u'\0');
    std::memcpy(units.data(), data + 1, units.size() * 2);
    const QString text = QString::fromStdU16String(units);
    const QRectF region(0, 0, 300, 200);
    switch (data[0] % 6) {
    case 0: {
        kv::TQAExerciseModel model(region);
        Play(model, text);
        break;
    }
    case 1: {
        kv::TExerciseCheckerModel model(region);
        Play(model, text);
        break;
    }
    case 2: {
        kv::TExerciseMatcherModel model(region);
        Play(model, text);
        break;
    }
    case 3: {
        kv::TExerMultiCheckModel model(region);
        Play(model, text);
        break;
    }
    case 4: PlayArranger(text); break;
    default:
        // A fill-in text, typeset and played in every style.
        for (int style = 0; style <= int(kv::TExerciseFillingType::efsBlank); ++style) {
            kv::TExerFillingModel model(region);
            model.SetStyle(kv::TExerciseFillingType(style));
            Play(model, text);
        }
        break;
    }
    return 0;
}
