// A lesson as a pupil meets it: a scene file written by the scene's own
// writer with an exercise table, an exercise holder in multiple mode and a
// "Done" picture. A start script loads one record of every kind an
// exercise record names from the table; the pupil answers the multiple-
// choice question and asks the questioner's second question, which the
// holder's question script answers; the "Done" script checks each
// exercise in turn and reports the total score (event 500) and how many it
// checked.
#include "complex_scene.h"
#include "holder_scene.h"

#include "database/memo/memo_field.h"
#include "database/table/odf_field.h"
#include "database/table/odf_file.h"
#include "database/table/odf_structure.h"
#include "exercises/models/choice/qa_exercise_model.h"
#include "exercises/models/tracker_samples.h"
#include "exercises/objects/questioner/dg_obj_questioner.h"
#include "objects/interactive/database/dg_obj_odf.h"
#include "objects/interactive/picture/dg_obj_draw.h"
#include "platform/rounding.h"
#include "scene/object/macro_list.h"
#include "scene/scene/dg_scene.h"

namespace kv::test {
namespace {

// One record of each kind, in record-kind order. The hot-region picture
// is checked like the others but marks nothing: it scores 0 and stays
// being worked.
struct TLessonRecord {
    const char* Name;
    QByteArray Record;
    TExerciseState AfterDone = TExerciseState::esDone;
};

std::vector<TLessonRecord> LessonRecords()
{
    return {
        {"fill in the blanks", TextRecord(rkFilling, QStringLiteral("Một cộng một là #hai#."))},
        {"multiple choice", TextRecord(rkChoice, QAData(1))},
        {"true or false", TextRecord(rkChecker, CheckerData(2))},
        {"put in order", TextRecord(rkArranger, QStringLiteral("một\r\nhai\r\nba"))},
        {"connector", TextRecord(rkConnector, ConnectorData(2))},
        {"multi-check", TextRecord(rkMultiCheck, MultiCheckData(2))},
        {"complex", BufferRecord(rkComplex, ComplexBuffer(TypedItems()))},
        {"hot-region picture", BufferRecord(rkHotRegion, TKeyboardSample().Buffer()), TExerciseState::esDoing},
        {"questioner", BufferRecord(rkQuestioner, QuestionerBuffer())},
        {"picture matcher", BufferRecord(rkPicMatcher, MatcherBuffer())},
    };
}

// A pupil's tap, through the scene as the viewer passes it on.
void PupilTaps(THolderScene& s, QPointF p)
{
    TMouseGestureInfo tap;
    tap.JustTapped = true;
    s.Scene().MouseDown(float(p.x()), float(p.y()));
    s.Scene().MouseUp(float(p.x()), float(p.y()), tap);
}

TEST(ExerciseHolderLesson, ALessonOfEveryKindIsScoredByItsDoneScript)
{
    THolderOfKinds s;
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
    QStringList numbers;
    for (size_t i = 1; i <= records.size(); ++i)
        numbers << QString::number(i);
    TDGObjExerHolder& h = s.LoadHolder([&](TDGObjExerHolder& holder, TDGScene& scene) {
        holder.SetSize(360, 220);
        holder.SetPropFromText(u"Multiple", u"1");
        holder.SetPropFromText(u"ODF", u"Lesson");
        holder.SetPropFromText(u"ODFField", u"EX");
        holder.SetPropFromText(u"HelpText", u"HELP");
        s.Place<TDGObjODF>(scene, QStringLiteral("Lesson"))
            .SetValue(153, 0, QStringLiteral("lesson.odf"), nullptr);
        TDGObjDraw& start = s.Place<TDGObjDraw>(scene, QStringLiteral("Start"), picture);
        start.SetPosition(400, 0);
        start.SetMacro(msAction,
                       s.Script(QStringLiteral("If H.IsEmpty\nDone.EnableClickEvent := 1\n"
                                               "H.AddExercises := \"%1\"\nEndIf")
                                    .arg(numbers.join(QStringLiteral(", ")))));
        // The reply to the second question is its right answer.
        holder.SetCustomMacro(4, s.Script(QStringLiteral("If $Index = 2\nH.Answer := \"4\"\nEndIf")));
        TDGObjDraw& done = s.Place<TDGObjDraw>(scene, QStringLiteral("Done"), picture);
        done.SetPosition(330, 270);
        done.SetMacro(msClick,
                      s.Script(QStringLiteral("Var $i Number\nVar $total Number\nVar $done Number\n"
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
    // The last one is shown; go to the multiple-choice question and answer it.
    Set(h, 313, 1);
    auto& qa = dynamic_cast<TDGObjExerQA&>(*h.CurrentExercise());
    qa.QA().WaitUpdateTick();
    s.Frames(2);
    s.Shown().save(OutputPath(QStringLiteral("exercise_holder_question.png")));
    const QRectF tick = qa.QA().GetItem(0)->Answers[0].CheckRegion;
    ASSERT_FALSE(tick.isEmpty());
    TExerciseScene::Tap(qa, tick.center() + QPointF(qa.XPos(), qa.YPos()));
    EXPECT_TRUE(qa.QA().GetItem(0)->Right());
    // The questioner's second question.
    Set(h, 313, 8);
    s.Frames(2);
    auto& questioner = dynamic_cast<TDGObjQuestioner&>(*h.CurrentExercise());
    PupilTaps(s,
              questioner.Questioner().GetButton(1)->Region().center() +
                  QPointF(questioner.XPos(), questioner.YPos()));
    EXPECT_EQ(questioner.CurrentAnswer(), QStringLiteral("4"));
    // The pupil presses "Done".
    s.Reports.clear();
    PupilTaps(s, QPointF(350, 280));
    float expected = 0;
    for (int i = 0; i < h.Count(); ++i) {
        EXPECT_EQ(h.Item(i)->Exercise->Model().Status(), records[size_t(i)].AfterDone) << records[size_t(i)].Name;
        EXPECT_GE(h.Item(i)->Mark, 0) << records[size_t(i)].Name << " is scored";
        expected += h.Item(i)->Mark;
    }
    EXPECT_EQ(h.Item(1)->Mark, 1) << "the question";
    EXPECT_EQ(h.Item(8)->Mark, 0.5f) << "one question of two";
    EXPECT_EQ(s.Reports,
              (QStringList{QStringLiteral("H 500 %1").arg(RoundHalfEven(expected * 100)),
                           QStringLiteral("H 501 %1").arg(records.size())}));
    // Each exercise shows what the check marked.
    for (int i = 0; i < h.Count(); ++i) {
        SCOPED_TRACE(records[size_t(i)].Name);
        Set(h, 313, i);
        s.Frames(2);
        QString name = QString::fromLatin1(records[size_t(i)].Name);
        name.replace(u' ', u'_').replace(u'-', u'_');
        s.Shown().save(OutputPath(QStringLiteral("exercise_holder_done_%1_%2.png").arg(i + 1).arg(name)));
        s.ExpectShownAsDrawn();
    }
}

}  // namespace
}  // namespace kv::test
