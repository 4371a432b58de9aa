// A lesson as a pupil meets it: a scene file written by the scene's own
// writer with an exercise table, an exercise holder in multiple mode and a
// "Done" picture. A start script loads one record of every exercise kind
// the program registers from the table; the pupil answers the multiple-
// choice question; the "Done" script checks each exercise in turn and
// reports the total score (event 500) and how many it checked.
#include "holder_scene.h"

#include "database/memo/memo_field.h"
#include "database/table/odf_field.h"
#include "database/table/odf_file.h"
#include "database/table/odf_structure.h"
#include "exercises/models/choice/qa_exercise_model.h"
#include "objects/interactive/database/dg_obj_odf.h"
#include "objects/interactive/picture/dg_obj_draw.h"
#include "scene/object/macro_list.h"
#include "platform/rounding.h"
#include "scene/scene/dg_scene.h"

namespace kv::test {
namespace {

// One record of each registered text kind; the picture kinds (complex,
// hot-region picture, questioner, picture matcher) and fill-in are made by
// their own layers and join the table once they are registered.
struct TLessonRecord {
    const char* Name;
    QByteArray Record;
};

std::vector<TLessonRecord> LessonRecords()
{
    return {
        {"multiple choice", TextRecord(rkChoice, QAData(1))},
        {"true or false", TextRecord(rkChecker, CheckerData(2))},
        {"put in order", TextRecord(rkArranger, QStringLiteral("một\r\nhai\r\nba"))},
        {"connector", TextRecord(rkConnector, ConnectorData(2))},
        {"multi-check", TextRecord(rkMultiCheck, MultiCheckData(2))},
    };
}

TEST(ExerciseHolderLesson, ALessonOfEveryKindIsScoredByItsDoneScript)
{
    THolderRow s;
    s.View = {400, 300};
    const std::vector<TLessonRecord> records = LessonRecords();
    {
        auto structure = std::make_unique<TODFStructure>();
        structure->Add(ftMemo, u"EX");
        structure->Add(ftWideString, u"HELP", 40);
        structure->UpdatePosition();
        auto table = TODFFile::CreateNew(s.dir.filePath(QStringLiteral("lesson.odf")), std::move(structure));
        ASSERT_EQ(table->State(), odfOk);
        for (const TLessonRecord& r : records) {
            ASSERT_TRUE(table->AppendBlank());
            ASSERT_EQ(table->SaveToMemo(u"EX", r.Record, mkData), 0);
            table->SetFu(u"HELP", QString::fromLatin1(r.Name));
        }
    }
    QImage green(60, 24, QImage::Format_ARGB32_Premultiplied);
    green.fill(0xFF20A040);
    const int picture = s.AddPicture(green);
    TDGObjExerHolder& h = s.LoadHolder([&](TDGObjExerHolder& holder, TDGScene& scene) {
        holder.SetSize(360, 220);
        holder.SetPropFromText(u"Multiple", u"1");
        holder.SetPropFromText(u"ODF", u"Lesson");
        holder.SetPropFromText(u"ODFField", u"EX");
        holder.SetPropFromText(u"HelpText", u"HELP");
        s.Place<TDGObjODF>(scene, QStringLiteral("Lesson")).SetValue(153, 0, QStringLiteral("lesson.odf"), nullptr);
        TDGObjDraw& start = s.Place<TDGObjDraw>(scene, QStringLiteral("Start"), picture);
        start.SetPosition(400, 0);
        start.SetMacro(msAction, s.Script(QStringLiteral(
                                     "If H.IsEmpty\nDone.EnableClickEvent := 1\nH.AddExercises := \"1, 2, 3, 4, 5\"\nEndIf")));
        TDGObjDraw& done = s.Place<TDGObjDraw>(scene, QStringLiteral("Done"), picture);
        done.SetPosition(330, 270);
        done.SetMacro(msClick, s.Script(QStringLiteral("Var $i Number\nVar $total Number\nVar $done Number\n"
                                                       "While $i < H.Count\nH.Index := $i\nH.Status := \"Done\"\n"
                                                       "$total := $total + H.ResultMark\n$done := $done + 1\n"
                                                       "$i := $i + 1\nEndWhile\n"
                                                       "RaiseEvent H 500, $total * 100\nRaiseEvent H 501, $done")));
    });
    s.Play();
    s.Frames(2);
    ASSERT_EQ(h.Count(), int(records.size())) << s.Log.join(u'\n').toStdString();
    for (int i = 0; i < h.Count(); ++i)
        EXPECT_EQ(h.Item(i)->HelpText, QString::fromLatin1(records[size_t(i)].Name));
    EXPECT_EQ(s.ListedExercises().size(), records.size());
    // The last one is shown; go to the first, the question, and answer it.
    Set(h, 313, 0);
    auto& qa = dynamic_cast<TDGObjExerQA&>(*h.CurrentExercise());
    qa.QA().WaitUpdateTick();
    s.Frames(2);
    s.Shown().save(OutputPath(QStringLiteral("exercise_holder_question.png")));
    const QRectF tick = qa.QA().GetItem(0)->Answers[0].CheckRegion;
    ASSERT_FALSE(tick.isEmpty());
    TExerciseScene::Tap(qa, tick.center() + QPointF(qa.XPos(), qa.YPos()));
    EXPECT_TRUE(qa.QA().GetItem(0)->Right());
    // The pupil presses "Done".
    s.Reports.clear();
    TMouseGestureInfo tap;
    tap.JustTapped = true;
    s.Scene().MouseDown(350, 280);
    s.Scene().MouseUp(350, 280, tap);
    float expected = 0;
    for (int i = 0; i < h.Count(); ++i) {
        EXPECT_EQ(h.Item(i)->Exercise->Model().Status(), TExerciseState::esDone) << records[size_t(i)].Name;
        expected += h.Item(i)->Mark;
    }
    EXPECT_GE(expected, 1.0f) << "the question at least";
    EXPECT_EQ(s.Reports, (QStringList{QStringLiteral("H 500 %1").arg(RoundHalfEven(expected * 100)),
                                      QStringLiteral("H 501 %1").arg(records.size())}));
    // Back at the question: it shows what the check marked.
    Set(h, 313, 0);
    s.Frames(2);
    s.Shown().save(OutputPath(QStringLiteral("exercise_holder_done.png")));
    s.ExpectShownAsDrawn();
}

}  // namespace
}  // namespace kv::test
