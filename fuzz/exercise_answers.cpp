// An exercise record given to the holder of the sample course's exercise
// lesson, played by the player as a pupil works it: frames, a tap and a
// drag across the exercise, a digit typed, then the holder's hint, answer,
// done and redo. Whatever the record says, it is refused with a log line or
// makes an exercise that plays, and every score the holder gives lies
// within 0 and 1.
// Input: a byte whose lowest bit set has the rest compressed here (so that
// the fuzzer reaches the record's header without making zlib streams),
// then the record.
#include "exercises/objects/base/dg_obj_exercise.h"
#include "exercises/objects/holder/dg_obj_exer_holder.h"
#include "fuzz_player.h"
#include "graphics/image/zlib_buffer.h"
#include "sample_course/course_layout.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

void CheckScore(float score)
{
    if (!(score >= 0 && score <= 1))
        std::abort();
}

// Taps the exercise's middle and drags across it from a quarter of its box
// to three quarters, where items and their places lie in most kinds.
void Work(kv::fuzz::TFuzzPlayer& p, const kv::TObjRef<kv::TDGObjExerHolder>& holder)
{
    const kv::TDGObjBase* exercise = holder ? holder->CurrentExercise() : nullptr;
    if (!exercise)
        return;
    const QPointF at(exercise->XPos(), exercise->YPos());
    const QPointF size(exercise->Width(), exercise->Height());
    p.Tap(at + size / 2, true);
    p.Drag(at + size / 4, at + size * 3 / 4);
    p.Player.KeyPress(u'3');
    p.Frames(1);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QDir folder(kv::fuzz::CourseFolder());
    if (size == 0)
        return 0;
    const QByteArrayView rest(reinterpret_cast<const char*>(data) + 1, qsizetype(size - 1));
    const QByteArray record = data[0] & 1 ? kv::ZCompressBuffer(rest) : rest.toByteArray();
    kv::fuzz::TFuzzPlayer p(folder.path());
    if (p.Player.LoadFromFile(folder.filePath(QLatin1String(kv::course::Lesson5Scene))) != 0)
        std::abort();
    p.Player.SetActive(true);
    p.Frames(2);
    const kv::TObjRef<kv::TDGObjExerHolder> holder =
        dynamic_cast<kv::TDGObjExerHolder*>(p.Player.MainScene().GetObjectName(u"Holder"));
    if (!holder)
        std::abort();
    holder->Clear();
    p.Frames(1);
    if (!holder->AddExerciseEx(record, QStringLiteral("Bài tập")))
        return 0;
    p.Frames(2);
    Work(p, holder);
    for (void (kv::TDGObjExerHolder::*step)() :
         {&kv::TDGObjExerHolder::HintMe, &kv::TDGObjExerHolder::Answer, &kv::TDGObjExerHolder::Redo}) {
        if (!holder)
            break;
        CheckScore(holder->Done());
        CheckScore(holder->DoneAll());
        (holder.Get()->*step)();
        p.Frames(1);
    }
    p.Player.Close();
    return 0;
}
