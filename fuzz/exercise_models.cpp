// A data buffer that reads prepares every item of a complex exercise, a
// picture matcher or a questioner: answer fields, embedded put-in-order
// and multiple-choice exercises from their headers, connectors, buttons
// and questions.
// Whatever the items say, the model draws, takes a drag, is answered and
// scores within 0 and 1, and what it writes reads again. The first byte
// chooses the model.
#include "canvas/dib_canvas.h"
#include "exercises/models/picmatch/pic_match_model.h"
#include "exercises/models/questioner/exer_questioner_model.h"
#include "exercises/models/sentences/sentence_list.h"
#include "qt_fuzz_app.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

void Play(kv::TExerComplexModel& model, QByteArrayView bytes)
{
    if (!model.SetDataBuffer(bytes))
        return;
    kv::TDibCanvas& canvas = model.DibCanvas();
    if (canvas.BeginScene()) {
        model.DrawControl(canvas);
        canvas.EndScene();
    }
    model.MouseDown(Qt::NoModifier, 20, 20);
    model.MouseMove(Qt::NoModifier, 150, 60);
    model.MouseUp(Qt::NoModifier, 150, 60);
    model.DoTapped(Qt::NoModifier, 40, 40);
    model.Hint();
    model.GetSentences();
    const float score = model.Done();
    model.Answer();
    if (!(score >= 0 && score <= 1))
        std::abort();
    const QByteArray written = model.GetDataBuffer(100);
    if (!written.isEmpty() && !model.SetDataBuffer(written))
        std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    EnsureQtApplication();
    if (size == 0)
        return 0;
    const QByteArrayView bytes(reinterpret_cast<const char*>(data) + 1, qsizetype(size - 1));
    const QRectF region(0, 0, 300, 200);
    switch (data[0] % 3) {
    case 0: {
        kv::TExerComplexModel model(region);
        Play(model, bytes);
        break;
    }
    case 1: {
        kv::TExerPicMatchModel model(region);
        Play(model, bytes);
        break;
    }
    default: {
        kv::TExerQuestionerModel model(region);
        Play(model, bytes);
        break;
    }
    }
    return 0;
}
