// An exercise record given to an exercise holder set up as the sample
// course's exercise lesson sets up its own (several exercises, a scroll bar,
// the question shown in a label), in a scene that the player plays as a
// pupil works it: frames, a tap and a drag across the exercise, a digit
// typed, then the holder's hint, answer, done and redo. Whatever the record says, it is refused with a log line or
// makes an exercise that plays, and every score the holder gives lies
// within 0 and 1.
// Input: a byte whose lowest bit set has the rest compressed here (so that
// the fuzzer reaches the record's header without making zlib streams),
// then the record.
#include "exercises/objects/base/dg_obj_exercise.h"
#include "exercises/objects/holder/dg_obj_exer_holder.h"
#include "fuzz_player.h"
#include "graphics/image/zlib_buffer.h"
#include "objects/interactive/scrollbar/dg_obj_scrollbar.h"
#include "sample_course/course_layout.h"
#include "sample_course/scene_builder.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

// The holder's script run when an exercise asks a question.
constexpr int OnQuestion = 4;

const QString& HolderScene()
{
    static const QString file = [] {
        const QString& folder = kv::fuzz::CourseFolder();
        kv::course::TSceneBuilder b;
        b.Add<kv::TDGObjScrollbar>(QStringLiteral("HolderBar"), kv::course::HolderBarRect);
        auto& holder = b.Add<kv::TDGObjExerHolder>(QStringLiteral("Holder"), kv::course::HolderRect);
        holder.SetPropFromText(u"Multiple", u"1");
        holder.SetPropFromText(u"Scrollbar", u"HolderBar");
        holder.SetPropFromText(u"Fontname", u"Arial");
        holder.SetPropFromText(u"Size", u"16");
        b.CustomScript(holder, OnQuestion, QStringLiteral("Task.Info := $Question"));
        b.Label(QStringLiteral("Task"), QString(), kv::course::ExerciseTaskRect, {});
        QString error;
        if (!b.Save(folder, "FuzzHolder.gmf", error))
            std::abort();
        return QDir(folder).filePath(QStringLiteral("FuzzHolder.gmf"));
    }();
    return file;
}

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
    const QString& scene = HolderScene();
    if (size == 0)
        return 0;
    const QByteArrayView rest(reinterpret_cast<const char*>(data) + 1, qsizetype(size - 1));
    const QByteArray record = data[0] & 1 ? kv::ZCompressBuffer(rest) : rest.toByteArray();
    kv::fuzz::TFuzzPlayer p(kv::fuzz::CourseFolder());
    if (p.Player.LoadFromFile(scene) != 0)
        std::abort();
    p.Player.SetActive(true);
    p.Frames(2);
    const kv::TObjRef<kv::TDGObjExerHolder> holder =
        dynamic_cast<kv::TDGObjExerHolder*>(p.Player.MainScene().GetObjectName(u"Holder"));
    if (!holder)
        std::abort();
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
