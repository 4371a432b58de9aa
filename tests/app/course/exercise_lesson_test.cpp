#include "course/course_fixture.h"
#include "course_spots.h"
#include "exercises/models/arranger/exercise_arranger_model.h"
#include "exercises/models/checker/exercise_checker_model.h"
#include "exercises/models/choice/qa_exercise_model.h"
#include "exercises/models/complex/exer_complex_model.h"
#include "exercises/models/connector/exercise_matcher_model.h"
#include "exercises/models/list/yol_list_model.h"
#include "exercises/models/model_test_support.h"
#include "exercises/models/multicheck/exer_multi_check_model.h"
#include "exercises/models/picmatch/pic_match_model.h"
#include "exercises/models/questioner/exer_questioner_model.h"
#include "exercises/models/tracker/tracker_model.h"
#include "exercises/objects/arranger/dg_obj_arranger.h"
#include "exercises/objects/checker/dg_obj_checker.h"
#include "exercises/objects/choice/dg_obj_exer_qa.h"
#include "exercises/objects/connector/dg_obj_connector.h"
#include "exercises/objects/filling/dg_obj_filling.h"
#include "exercises/objects/holder/dg_obj_exer_holder.h"
#include "exercises/objects/listbox/dg_obj_list_box.h"
#include "exercises/objects/multicheck/dg_obj_multi_checker.h"
#include "exercises/objects/picmatch/dg_obj_pic_matcher.h"
#include "exercises/objects/questioner/dg_obj_questioner.h"
#include "exercises/objects/textfield/dg_obj_textfield.h"
#include "exercises/objects/tracker/dg_obj_tracker.h"
#include "objects/interactive/label/dg_obj_label.h"
#include "sample_course/course_layout.h"
#include "sample_course/exercise_records.h"
#include "scene/player/dg_player.h"
#include "scene/render/frame_renderer.h"
#include "scene/scene/dg_scene.h"
#include "shuffled_lines.h"
#include "test_support.h"

#include <QFile>
#include <QImage>
#include <algorithm>
#include <vector>

namespace kv::test {
namespace {

// The exercise lesson played by the real player on the test clock, pressed
// and typed into where a pupil does; what it reports and logs is kept.
struct ExerciseLesson : TCourseFixture {
    void SetUp() override
    {
        TCourseFixture::SetUp();
        Spoil();
        player.SetDataPath(Folder());
        player.OnUserEvent = [this](TDGScene*, TDGObjBase*, int32_t para1, int32_t para2) {
            (para1 == 500 ? Results : OtherEvents).push_back(para1 == 500 ? para2 : para1);
            if (para1 == 900)
                HiddenTools.push_back(para2);
        };
        player.OnError = [this](QObject*, int code, const QString& message) {
            Problems << QStringLiteral("error %1: %2").arg(code).arg(message);
        };
        player.OnLog = [this](QObject*, const QString& message) { Problems << message; };
        ASSERT_EQ(player.LoadFromFile(File(course::Lesson5Scene)), 0) << Problems.join(u'\n').toStdString();
        player.SetActive(true);
        Frames(2);
        holder = dynamic_cast<TDGObjExerHolder*>(player.MainScene().GetObjectName(u"Holder"));
        ASSERT_NE(holder, nullptr);
        loaded = holder->Count();
    }

    // What a test breaks in the course before the lesson loads.
    virtual void Spoil() {}

    void Frames(int count)
    {
        for (int i = 0; i < count; ++i) {
            clock.Advance(30);
            player.Tick();
        }
    }

    // A press and release; a tap when `tapped` (what lists and exercises take).
    void Tap(QPointF at, bool tapped = true)
    {
        TMouseGestureInfo gesture;
        gesture.JustTapped = tapped;
        player.GestureDown(at);
        player.GestureUp(at, gesture);
        Frames(1);
    }
    void Press(const QRect& button) { Tap(QRectF(button).center(), false); }
    // A finger pressed at one point, moved in steps and lifted at another.
    void Drag(QPointF from, QPointF to)
    {
        constexpr int Steps = 8;
        TMouseGestureInfo gesture;
        player.GestureDown(from);
        Frames(1);
        for (int i = 1; i <= Steps; ++i) {
            player.GestureMove(from + (to - from) * i / Steps);
            Frames(1);
        }
        player.GestureUp(to, gesture);
        Frames(1);
    }
    // The holder's next exercises until one of the kind `T` is current.
    template <class T> T& Go()
    {
        for (int k = 0; k < 10 && !dynamic_cast<T*>(holder->CurrentExercise()); ++k)
            Press(course::NextButtonRect);
        Frames(2);
        return dynamic_cast<T&>(*holder->CurrentExercise());
    }
    // A point of an exercise's own content in the scene.
    static QPointF In(TDGObjBase& exercise, QPointF at) { return at + QPointF(exercise.XPos(), exercise.YPos()); }

    void Type(const QString& text)
    {
        for (const QChar c : text)
            player.KeyPress(c);
        Frames(1);
    }

    QImage Frame(const QString& name)
    {
        player.Renderer().Wait();
        QImage frame = player.Renderer().Picture().convertToFormat(QImage::Format_ARGB32);
        frame.save(OutputPath(name + u".png"_qs));
        return frame;
    }

    TDGObjBase& Obj(const char* name)
    {
        TDGObjBase* obj = player.MainScene().GetObjectName(QString::fromLatin1(name));
        EXPECT_NE(obj, nullptr) << name;
        return obj ? *obj : *holder;
    }

    // The last results the lesson reported: every question × 1000 + right.
    int LastResult() const { return Results.empty() ? -1 : Results.back(); }
    // The questions: the exercises the holder loaded and those beside it.
    int Questions() const { return loaded + course::ExerciseLessonOwnQuestions; }
    int Right(int answers) const { return Questions() * 1000 + answers; }

    TExerciseLog exerciseLog;
    TDGPlayer player{mixer, engine, registry, clock, TDGPlayer::TFrameTimer::Manual};
    TDGObjExerHolder* holder = nullptr;
    // The exercises the holder loaded when the lesson opened.
    int loaded = 0;
    std::vector<int> Results, OtherEvents;
    // The window's tool items the lesson asked to hide.
    std::vector<int> HiddenTools;
    QStringList Problems;
};

// Which of a spot's two marks shows, by the scene and by its colour.
void ExpectMark(ExerciseLesson& t, const char* what, const QRect& box, bool right, const QString& picture)
{
    SCOPED_TRACE(what);
    EXPECT_EQ(t.Obj((std::string(what) + "Right").c_str()).Visible(), right);
    EXPECT_EQ(t.Obj((std::string(what) + "Wrong").c_str()).Visible(), !right);
    const QRgb seen = t.Frame(picture).pixel(MarkPlate(box));
    EXPECT_TRUE(NearColour(seen, right ? course::MarkRightFill : course::MarkWrongFill)) << std::hex << seen;
}

TEST_F(ExerciseLesson, LoadsWithoutAnErrorAndHoldsOneExerciseOfEveryKindPageByPage)
{
    // Object kinds of the records' kinds, in record-kind order.
    const uint8_t kinds[] = {48, 50, 51, 49, 53, 52, 47, 34, 55, 54};
    const std::vector<course::TLessonExercise> exercises = course::LessonExercises();
    ASSERT_EQ(holder->Count(), int(std::size(kinds))) << Problems.join(u'\n').toStdString();
    EXPECT_EQ(Obj("List").Style(), 39);
    EXPECT_EQ(Obj("Answer").Style(), 31);
    EXPECT_EQ(Results, std::vector<int>{Right(0)}) << "the results bar starts at none right";
    for (int i = 0; i < holder->Count(); ++i) {
        SCOPED_TRACE(i);
        const TDGExerciseItem& item = *holder->Item(i);
        ASSERT_NE(item.Exercise.Get(), nullptr);
        EXPECT_EQ(item.Exercise->Style(), kinds[i]);
        const auto& list = player.MainScene().ObjectList();
        EXPECT_TRUE(std::any_of(list.begin(), list.end(), [&](const auto& obj) {
            return obj.get() == item.Exercise.Get();
        })) << "the exercise is not in the scene";
        EXPECT_EQ(item.HelpText, exercises[size_t(i)].Instruction);
        // Each page as the pupil steps to it: its number, its instruction, its exercise alone.
        EXPECT_EQ(holder->CurrentExercise(), item.Exercise.Get());
        EXPECT_EQ(Obj("Page").Info(), QStringLiteral("Câu %1/%2").arg(i + 1).arg(holder->Count()));
        EXPECT_EQ(Obj("Task").Info(), item.HelpText);
        for (int j = 0; j < holder->Count(); ++j)
            EXPECT_EQ(holder->Item(j)->Exercise->Visible(), i == j) << j;
        EXPECT_EQ(Obj("Reply").Visible(), kinds[i] == 55) << "the reply field belongs to the questions";
        EXPECT_EQ(Obj("ReplyLabel").Visible(), kinds[i] == 55);
        // The multiple choice lays out on the event loop's time, which tests do not wait for.
        if (auto* qa = dynamic_cast<TDGObjExerQA*>(holder->CurrentExercise()))
            qa->QA().WaitUpdateTick();
        Frames(2);
        Frame(QStringLiteral("lesson5_page_%1").arg(i + 1));
        Press(course::NextButtonRect);
    }
    EXPECT_EQ(holder->CurrentExercise(), holder->Item(holder->Count() - 1)->Exercise.Get())
        << "past the last page";
    EXPECT_TRUE(Problems.isEmpty()) << Problems.join(u'\n').toStdString();
    EXPECT_TRUE(exerciseLog.Lines.isEmpty()) << exerciseLog.Lines.join(u'\n').toStdString();
}

TEST_F(ExerciseLesson, EveryAnswerShowsItsMarkAndTheResultsCountTheRightOnes)
{
    Frame(u"lesson5_start"_qs);
    // The list's items stand where the window tests press them.
    auto& list = dynamic_cast<TDGObjListBox&>(Obj("List"));
    for (int i = 0; i < list.List().Count(); ++i)
        EXPECT_EQ(list.List().GetItemRect(i).translated(list.XPos(), list.YPos()).toRect(),
                  course::ListItemRect(i))
            << i;
    // The list: the wrong fraction, then the one equal to a half.
    Tap(QRectF(course::ListItemRect(course::ListWrongItem)).center());
    EXPECT_EQ(LastResult(), Right(0));
    ExpectMark(*this, "List", course::ListMarkRect, false, u"lesson5_list_wrong"_qs);
    Tap(QRectF(course::ListItemRect(course::ListRightItem)).center());
    EXPECT_EQ(LastResult(), Right(1));
    ExpectMark(*this, "List", course::ListMarkRect, true, u"lesson5_list_right"_qs);

    // The answer field asks for the letter keyboard; Enter judges it and
    // puts the keyboard away; typing again takes the mark away.
    Tap(QRectF(course::AnswerFieldRect).center());
    TDGObjBase* focused = player.MainScene().FocusedObj();
    ASSERT_EQ(focused, &Obj("Answer"));
    EXPECT_TRUE(focused->NeedsKeys());
    EXPECT_FALSE(focused->UsesKeyNumbers());
    Type(u"ba\r"_qs);
    EXPECT_EQ(LastResult(), Right(1));
    EXPECT_EQ(OtherEvents, std::vector<int>{100});
    ExpectMark(*this, "Answer", course::AnswerMarkRect, false, u"lesson5_answer_wrong"_qs);
    // A tap on the field asks for the keyboard again, to mend the answer.
    std::vector<TDGObjBase*> announced;
    player.OnFocusChanged = [&announced](QObject*, TDGObjBase* obj) { announced.push_back(obj); };
    Tap(QRectF(course::AnswerFieldRect).center());
    EXPECT_EQ(announced, std::vector<TDGObjBase*>{focused});
    Type(u"\b\b"_qs);
    EXPECT_FALSE(Obj("AnswerWrong").Visible());
    Type(QLatin1String(course::RightTypedAnswer) + u'\r');
    EXPECT_EQ(LastResult(), Right(2));
    ExpectMark(*this, "Answer", course::AnswerMarkRect, true, u"lesson5_answer_right"_qs);

    // The multiple choice, every question answered right, then checked.
    Press(course::NextButtonRect);
    auto& qa = dynamic_cast<TDGObjExerQA&>(*holder->CurrentExercise());
    qa.QA().WaitUpdateTick();
    Frames(2);
    for (int question = 0; question < qa.QA().Count(); ++question) {
        const TQAQuestionItem& item = *qa.QA().GetItem(question);
        const QRectF tick = item.Answers[size_t(item.Correct - 1)].CheckRegion;
        ASSERT_FALSE(tick.isEmpty());
        Tap(tick.center() + QPointF(qa.XPos(), qa.YPos()));
        EXPECT_TRUE(qa.QA().GetItem(question)->Right()) << question;
    }
    Press(course::CheckButtonRect);
    EXPECT_EQ(LastResult(), Right(3));
    ExpectMark(*this, "Holder", course::HolderMarkRect, true, u"lesson5_choice_right"_qs);
    // Checked once: a second check counts nothing more.
    Press(course::CheckButtonRect);
    EXPECT_EQ(LastResult(), Right(3));

    // The true-or-false statements each tapped once, all crossed: half of them are wrong.
    Press(course::NextButtonRect);
    EXPECT_FALSE(Obj("HolderRight").Visible() || Obj("HolderWrong").Visible()) << "a new page starts unmarked";
    auto& checker = dynamic_cast<TDGObjChecker&>(*holder->CurrentExercise());
    for (int i = 0; i < checker.Checker().Count(); ++i)
        Tap(checker.Checker().GetItem(i)->ButtonRng.center() + QPointF(checker.XPos(), checker.YPos()));
    Press(course::CheckButtonRect);
    EXPECT_EQ(LastResult(), Right(3));
    ExpectMark(*this, "Holder", course::HolderMarkRect, false, u"lesson5_checker_wrong"_qs);

    // The hot-region picture: its first tap is its answer.
    while (holder->CurrentExercise()->Style() != 34)
        Press(course::NextButtonRect);
    auto& tracker = dynamic_cast<TDGObjTracker&>(*holder->CurrentExercise());
    const TTrackerItem* quarter = nullptr;
    for (int i = 0; i < tracker.Tracker().ItemCount(); ++i)
        if (tracker.Tracker().GetItem(i)->Text() == QLatin1String(course::RightRegion))
            quarter = tracker.Tracker().GetItem(i);
    ASSERT_NE(quarter, nullptr);
    // The region's right and bottom edges lie outside it.
    EXPECT_EQ(QRectF(quarter->Region).topLeft() + QPointF(tracker.XPos(), tracker.YPos()),
              QPointF(course::HotRegionRightRect.topLeft()))
        << "the window tests tap elsewhere";
    EXPECT_EQ(quarter->Region.bottomRight() - quarter->Region.topLeft(),
              QPoint(course::HotRegionRightRect.width(), course::HotRegionRightRect.height()));
    Tap(QRectF(course::HotRegionRightRect).center());
    EXPECT_EQ(LastResult(), Right(4));
    ExpectMark(*this, "Holder", course::HolderMarkRect, true, u"lesson5_hot_region_right"_qs);
    EXPECT_TRUE(Problems.isEmpty()) << Problems.join(u'\n').toStdString();
}

// The window's keyboard covers the lower part of the page: a tap on the
// page away from everything leaves no object focused, which puts it away.
TEST_F(ExerciseLesson, ATapOnThePageTakesTheFocusAway)
{
    Tap(QRectF(course::AnswerFieldRect).center());
    ASSERT_EQ(player.MainScene().FocusedObj(), &Obj("Answer"));
    std::vector<TDGObjBase*> announced;
    player.OnFocusChanged = [&announced](QObject*, TDGObjBase* obj) { announced.push_back(obj); };
    Tap(QPointF(course::SceneWidth - 160, course::SceneHeight - 60));
    EXPECT_EQ(player.MainScene().FocusedObj(), nullptr);
    EXPECT_EQ(announced, std::vector<TDGObjBase*>{nullptr});
}

TEST_F(ExerciseLesson, LeavingHidesTheResultsBarAndComingBackStartsTheCountAgain)
{
    Tap(QRectF(course::ListItemRect(course::ListRightItem)).center());
    ASSERT_EQ(LastResult(), Right(1));
    Press(course::BackButtonRect);
    Frames(2);
    ASSERT_EQ(player.MainScene().GetObjectName(u"Lesson5Button") != nullptr, true) << "not on the menu";
    // The results bar (tool item 5) counts this lesson only: it goes with it.
    EXPECT_EQ(HiddenTools, std::vector<int>{5});
    Press(course::Lesson5ButtonRect);
    Frames(2);
    ASSERT_NE(player.MainScene().GetObjectName(u"Holder"), nullptr) << "not back in the lesson";
    EXPECT_EQ(LastResult(), Right(0));
    EXPECT_TRUE(Problems.isEmpty()) << Problems.join(u'\n').toStdString();
}

TEST_F(ExerciseLesson, EachQuestionOverThePictureIsShownAndAnsweredInTheReplyField)
{
    while (holder->CurrentExercise()->Style() != 55)
        Press(course::NextButtonRect);
    auto& questioner = dynamic_cast<TDGObjQuestioner&>(*holder->CurrentExercise());
    TExerQuestionerModel& model = questioner.Questioner();
    ASSERT_EQ(model.ButtonCount(), 3);
    ASSERT_TRUE(Obj("Reply").Visible());
    const QString replies[] = {u"5"_qs, u"2"_qs, u"3"_qs};
    for (int k = 0; k < 3; ++k) {
        SCOPED_TRACE(k);
        Tap(model.GetButton(k)->Region().center() + QPointF(questioner.XPos(), questioner.YPos()));
        EXPECT_EQ(Obj("Task").Info(), model.Questions().GetQuestion(k)->Question) << "the question is not shown";
        EXPECT_TRUE(dynamic_cast<TDGObjTextfield&>(Obj("Reply")).Text().isEmpty()) << "an earlier reply stays";
        Tap(QRectF(course::ReplyFieldRect).center());
        ASSERT_EQ(player.MainScene().FocusedObj(), &Obj("Reply"));
        EXPECT_TRUE(Obj("Reply").UsesKeyNumbers()) << "replies are numbers";
        Type(replies[k]);
        EXPECT_EQ(questioner.CurrentAnswer(), replies[k]);
    }
    Frame(u"lesson5_questions_answered"_qs);
    Press(course::CheckButtonRect);
    EXPECT_EQ(LastResult(), Right(1));
    ExpectMark(*this, "Holder", course::HolderMarkRect, true, u"lesson5_questions_right"_qs);
    EXPECT_TRUE(Problems.isEmpty()) << Problems.join(u'\n').toStdString();
}

}  // namespace
}  // namespace kv::test

namespace kv::test {
namespace {

TEST_F(ExerciseLesson, AFractionDroppedOnABoxCoversIt)
{
    // A dropped button snaps to the box's top-left corner: it lies in the
    // box only when it is as large as the box.
    auto& matching = Go<TDGObjPicMatcher>();
    TExerPicMatchModel& pics = matching.PicMatch();
    ASSERT_GT(pics.ButtonCount(), 0);
    for (int b = 0; b < pics.ButtonCount(); ++b) {
        const TExerPicMatchButton& button = *pics.GetButton(b);
        for (int i = 0; i < pics.ItemCount(); ++i) {
            const QRectF box = pics.GetItem(i)->Region;
            if (pics.GetItem(i)->Text() != button.Text())
                continue;
            Drag(In(matching, button.Region().center()), In(matching, box.center()));
            EXPECT_EQ(button.Region(), box) << button.Text().toStdString();
        }
    }
    Frame(u"lesson5_fractions_dropped"_qs);
}

// Every exercise answered as its instruction says, as a pupil taps, types
// and drags: the results bar reaches every question.
TEST_F(ExerciseLesson, EveryExerciseAnsweredAsItsInstructionSaysCountsRight)
{
    const auto checked = [&](const char* what) {
        SCOPED_TRACE(what);
        const int before = LastResult();
        Press(course::CheckButtonRect);
        EXPECT_EQ(LastResult(), before + 1) << Obj("Task").Info().toStdString();
    };
    Tap(QRectF(course::ListItemRect(course::ListRightItem)).center());
    EXPECT_EQ(LastResult(), Right(1));
    Tap(QRectF(course::AnswerFieldRect).center());
    Type(QLatin1String(course::RightTypedAnswer) + u'\r');
    EXPECT_EQ(LastResult(), Right(2));

    // "Tap a blank, type the missing word, then Enter".
    auto& filling = Go<TDGObjFilling>();
    const QString words[] = {u"hai"_qs, u"ba"_qs};
    for (int i = 0, blank = 0; i < filling.Complex().ItemCount(); ++i) {
        if (filling.Complex().GetItem(i)->Style != TExerComplexItemType::diEdit)
            continue;
        Tap(In(filling, filling.Complex().GetItem(i)->Region.center()));
        Type(words[blank++] + u'\r');
    }
    checked("filling");

    // "Choose the right answer".
    auto& qa = Go<TDGObjExerQA>();
    qa.QA().WaitUpdateTick();
    Frames(2);
    for (int question = 0; question < qa.QA().Count(); ++question) {
        const TQAQuestionItem& item = *qa.QA().GetItem(question);
        Tap(In(qa, item.Answers[size_t(item.Correct - 1)].CheckRegion.center()));
    }
    checked("choice");

    // "Tick the true statements, cross the false ones": a tap crosses, a
    // second ticks; the first and third are true.
    auto& checker = Go<TDGObjChecker>();
    for (int i = 0; i < checker.Checker().Count(); ++i) {
        for (int tap = 0; tap < (i % 2 == 0 ? 2 : 1); ++tap)
            Tap(In(checker, checker.Checker().GetItem(i)->ButtonRng.center()));
    }
    checked("checker");

    // "Tap a fraction twice, then its new place", smallest first.
    auto& arranger = Go<TDGObjArranger>();
    const QString order[] = {u"1/4"_qs, u"2/4"_qs, u"3/4"_qs, u"4/4"_qs};
    TExerciseArrangerModel& lines = arranger.Arranger();
    for (int place = 0; place < 4; ++place) {
        int at = place;
        while (at < lines.Count() && !lines.GetItem(at).startsWith(order[place]))
            ++at;
        ASSERT_LT(at, lines.Count()) << order[place].toStdString();
        if (at == place)
            continue;
        for (const int line : {at, at, place})
            Tap(In(arranger, lines.GetItemRect(line).center()));
    }
    checked("arranger");

    // "Connect each fraction to its reading": a line dragged from knob to knob.
    auto& connector = Go<TDGObjConnector>();
    const char* readings[] = {"một phần hai", "một phần ba", "ba phần tư"};
    TExerciseMatcherModel& matcher = connector.Matcher();
    for (int left = 0; left < matcher.LeftCount(); ++left) {
        for (int r = 0; r < matcher.RightCount(); ++r) {
            if (matcher.RightItem(r)->Sentence.contains(QString::fromUtf8(readings[left])))
                Drag(In(connector, matcher.LeftItem(left)->ButtonRgn.center()),
                     In(connector, matcher.RightItem(r)->ButtonRgn.center()));
        }
    }
    checked("connector");

    // "Below 1 or above 1": a tap in the column of each row's answer.
    auto& multi = Go<TDGObjMultiChecker>();
    TExerMultiCheckModel& table = multi.MultiCheck();
    const int columns[] = {0, 1, 0, 1};
    for (int row = 0; row < table.Count(); ++row) {
        const float x = table.SentenceWidth() + (float(columns[row]) + 0.5f) * float(table.ColumnWidth());
        Tap(In(multi, QPointF(x, table.GetItem(row)->Region.center().y())));
    }
    checked("multicheck");

    // "Tap once to tick the shapes coloured one half, twice to cross the others".
    auto& shapes = Go<TDGObjCustomComplex>();
    for (int i = 0; i < shapes.Complex().ItemCount(); ++i) {
        for (int tap = 0; tap < (i % 2 == 0 ? 1 : 2); ++tap)
            Tap(In(shapes, shapes.Complex().GetItem(i)->Region.center()));
    }
    checked("shapes");

    // "Tap the shape coloured one quarter": its first tap is its answer.
    Go<TDGObjTracker>();
    const int beforeTap = LastResult();
    Tap(QRectF(course::HotRegionRightRect).center());
    EXPECT_EQ(LastResult(), beforeTap + 1);

    // "Tap each number for its question, answer in the field below".
    auto& questioner = Go<TDGObjQuestioner>();
    const QString replies[] = {u"5"_qs, u"2"_qs, u"3"_qs};
    for (int k = 0; k < 3; ++k) {
        Tap(In(questioner, questioner.Questioner().GetButton(k)->Region().center()));
        Tap(QRectF(course::ReplyFieldRect).center());
        Type(replies[k]);
    }
    checked("questions");

    // "Drag each fraction under its shape".
    auto& matching = Go<TDGObjPicMatcher>();
    TExerPicMatchModel& pics = matching.PicMatch();
    for (int b = 0; b < pics.ButtonCount(); ++b) {
        for (int i = 0; i < pics.ItemCount(); ++i) {
            if (pics.GetItem(i)->Text() == pics.GetButton(b)->Text())
                Drag(In(matching, pics.GetButton(b)->Region().center()),
                     In(matching, pics.GetItem(i)->Region.center()));
        }
    }
    checked("picture matching");

    EXPECT_EQ(LastResult(), Right(Questions()));
    Frame(u"lesson5_all_right"_qs);
    EXPECT_TRUE(Problems.isEmpty()) << Problems.join(u'\n').toStdString();
}

// Each exercise's instruction says how it is answered: all of it shows
// above the holder, none of it cut off at the label's bottom.
TEST_F(ExerciseLesson, EveryInstructionShowsWhole)
{
    auto& task = dynamic_cast<TDGObjLabel&>(Obj("Task"));
    for (int i = 0; i < holder->Count(); ++i) {
        ASSERT_EQ(task.Info(), holder->Item(i)->HelpText);
        // What still fits after it: a space, when the text's own lines fit.
        EXPECT_TRUE(task.CanAddText(u" "_qs)) << "page " << i + 1 << ": " << task.Info().toStdString();
        Press(course::NextButtonRect);
    }
}

// What a pupil must press or read on an exercise's page, in the scene:
// its questions, statements, lines, boxes and buttons as the exercise
// laid them out.
std::vector<QRectF> PressedOrRead(TDGObjExercise& exercise)
{
    std::vector<QRectF> parts;
    const auto add = [&](const QRectF& region) {
        parts.push_back(region.translated(exercise.XPos(), exercise.YPos()));
    };
    if (auto* qa = dynamic_cast<TDGObjExerQA*>(&exercise)) {
        for (int q = 0; q < qa->QA().Count(); ++q) {
            add(qa->QA().GetItem(q)->Region);
            for (const auto& answer : qa->QA().GetItem(q)->Answers)
                add(answer.CheckRegion);
        }
    } else if (auto* checker = dynamic_cast<TDGObjChecker*>(&exercise)) {
        for (int i = 0; i < checker->Checker().Count(); ++i) {
            add(checker->Checker().GetItem(i)->Region);
            add(checker->Checker().GetItem(i)->ButtonRng);
        }
    } else if (auto* arranger = dynamic_cast<TDGObjArranger*>(&exercise)) {
        for (int i = 0; i < arranger->Arranger().Count(); ++i)
            add(arranger->Arranger().GetItemRect(i));
    } else if (auto* connector = dynamic_cast<TDGObjConnector*>(&exercise)) {
        const TExerciseMatcherModel& matcher = connector->Matcher();
        std::vector<const TExerMatchItem*> items;
        for (int row = 0; row < matcher.LeftCount(); ++row)
            items.push_back(matcher.LeftItem(row));
        for (int row = 0; row < matcher.RightCount(); ++row)
            items.push_back(matcher.RightItem(row));
        for (const TExerMatchItem* item : items) {
            add(item->Region);
            add(item->ButtonRgn);
        }
    } else if (auto* multi = dynamic_cast<TDGObjMultiChecker*>(&exercise)) {
        for (int row = 0; row < multi->MultiCheck().Count(); ++row)
            add(multi->MultiCheck().GetItem(row)->Region);
    } else if (auto* tracker = dynamic_cast<TDGObjTracker*>(&exercise)) {
        for (int i = 0; i < tracker->Tracker().ItemCount(); ++i)
            add(QRectF(tracker->Tracker().GetItem(i)->Region));
    } else if (auto* questioner = dynamic_cast<TDGObjQuestioner*>(&exercise)) {
        for (int k = 0; k < questioner->Questioner().ButtonCount(); ++k)
            add(questioner->Questioner().GetButton(k)->Region());
    } else if (auto* matching = dynamic_cast<TDGObjPicMatcher*>(&exercise)) {
        for (int i = 0; i < matching->PicMatch().ItemCount(); ++i)
            add(matching->PicMatch().GetItem(i)->Region);
        for (int b = 0; b < matching->PicMatch().ButtonCount(); ++b)
            add(matching->PicMatch().GetButton(b)->Region());
    } else if (auto* complex = dynamic_cast<TDGObjCustomComplex*>(&exercise)) {
        // The filling and the shapes to tick: their words, blanks and boxes.
        for (int i = 0; i < complex->Complex().ItemCount(); ++i)
            add(complex->Complex().GetItem(i)->Region);
    }
    return parts;
}

// Every exercise's page shows all of it inside the holder: nothing to
// scroll to, no box or line standing past the holder's bottom.
TEST_F(ExerciseLesson, EveryExerciseShowsWholeInsideTheHolder)
{
    for (int i = 0; i < holder->Count(); ++i) {
        SCOPED_TRACE(testing::Message() << "page " << i + 1 << ": " << holder->Item(i)->HelpText.toStdString());
        auto& exercise = dynamic_cast<TDGObjExercise&>(*holder->CurrentExercise());
        if (auto* qa = dynamic_cast<TDGObjExerQA*>(&exercise))
            qa->QA().WaitUpdateTick();
        Frames(2);
        EXPECT_LE(exercise.Model().ExerciseHeight(), course::HolderRect.height()) << "its content scrolls";
        EXPECT_LE(exercise.MaxScrolling(), 0);
        EXPECT_FALSE(Obj("HolderBar").Visible());
        const std::vector<QRectF> parts = PressedOrRead(exercise);
        EXPECT_FALSE(parts.empty());
        for (const QRectF& part : parts)
            EXPECT_TRUE(QRectF(course::HolderRect).contains(part))
                << part.left() << ", " << part.top() << " to " << part.right() << ", " << part.bottom();
        Press(course::NextButtonRect);
    }
}

// The window tests cannot ask the program where the exercises laid their
// parts out: they press where the course's layout says. Each of those
// places stands on the part it names, inside the holder, as the exercises
// lay them out with the course's fonts.
TEST_F(ExerciseLesson, ThePlacesTheWindowTestsPressStandOnWhatTheyName)
{
    const auto on = [](TDGObjBase& exercise, const QRectF& region, QPoint at) {
        return course::HolderRect.contains(at) && region.translated(exercise.XPos(), exercise.YPos()).contains(at);
    };
    auto& filling = Go<TDGObjFilling>();
    std::vector<QRectF> blanks;
    for (int i = 0; i < filling.Complex().ItemCount(); ++i) {
        if (filling.Complex().GetItem(i)->Style == TExerComplexItemType::diEdit)
            blanks.push_back(filling.Complex().GetItem(i)->Region);
    }
    ASSERT_EQ(blanks.size(), std::size(course::FillingBlankPoints));
    for (size_t k = 0; k < blanks.size(); ++k)
        EXPECT_TRUE(on(filling, blanks[k], course::FillingBlankPoints[k])) << "blank " << k;

    auto& qa = Go<TDGObjExerQA>();
    qa.QA().WaitUpdateTick();
    Frames(2);
    ASSERT_EQ(qa.QA().Count(), int(std::size(course::ChoiceRightPoints)));
    for (int question = 0; question < qa.QA().Count(); ++question) {
        const TQAQuestionItem& item = *qa.QA().GetItem(question);
        EXPECT_TRUE(
            on(qa, item.Answers[size_t(item.Correct - 1)].CheckRegion, course::ChoiceRightPoints[question]))
            << "question " << question;
    }

    auto& checker = Go<TDGObjChecker>();
    for (int i = 0; i < checker.Checker().Count(); ++i)
        EXPECT_TRUE(on(checker, checker.Checker().GetItem(i)->ButtonRng, course::CheckerBoxPoint(i)))
            << "statement " << i;

    auto& arranger = Go<TDGObjArranger>();
    for (int i = 0; i < arranger.Arranger().Count(); ++i)
        EXPECT_EQ(arranger.Arranger().GetItemRect(i).translated(arranger.XPos(), arranger.YPos()).toRect(),
                  course::ArrangerLineRect(i))
            << "line " << i;

    auto& connector = Go<TDGObjConnector>();
    const TExerciseMatcherModel& matcher = connector.Matcher();
    for (int row = 0; row < matcher.LeftCount(); ++row) {
        EXPECT_TRUE(on(connector, matcher.LeftItem(row)->ButtonRgn, course::ConnectorLeftKnob(row))) << row;
        EXPECT_TRUE(on(connector, matcher.RightItem(row)->ButtonRgn, course::ConnectorRightKnob(row))) << row;
        EXPECT_EQ(matcher.RightItem(row)->Region.translated(connector.XPos(), connector.YPos()).toRect(),
                  course::ConnectorReadingRect(row))
            << row;
    }

    auto& multi = Go<TDGObjMultiChecker>();
    const TExerMultiCheckModel& table = multi.MultiCheck();
    for (int row = 0; row < table.Count(); ++row) {
        for (int column : {0, 1}) {
            const QRectF cell(table.SentenceWidth() + float(column * table.ColumnWidth()),
                              table.GetItem(row)->Region.top(), table.ColumnWidth(),
                              table.GetItem(row)->Region.height());
            EXPECT_TRUE(on(multi, cell, course::MultiCheckPoint(row, column))) << row << ", " << column;
        }
    }

    auto& questioner = Go<TDGObjQuestioner>();
    for (int k = 0; k < questioner.Questioner().ButtonCount(); ++k)
        EXPECT_EQ(questioner.Questioner()
                      .GetButton(k)
                      ->Region()
                      .translated(questioner.XPos(), questioner.YPos())
                      .toRect(),
                  course::QuestionButtonRects[k]);

    auto& matching = Go<TDGObjPicMatcher>();
    TExerPicMatchModel& pics = matching.PicMatch();
    for (int shape = 0; shape < pics.ItemCount(); ++shape) {
        EXPECT_EQ(pics.GetItem(shape)->Region.translated(matching.XPos(), matching.YPos()).toRect(),
                  course::PicMatchTargetRect(shape));
        const QRectF button = pics.GetButton(shape)->Region();
        EXPECT_EQ(pics.GetButton(shape)->Text(), pics.GetItem(shape)->Text());
        EXPECT_TRUE(on(matching, button, course::PicMatchButtonAt(shape) + QPoint(8, 8))) << shape;
    }
}

// The put-in-order lines and the readings to connect are shuffled each time
// the lesson opens: on the frame each line is told by its bar, each reading
// by its colour.
TEST_F(ExerciseLesson, TheShuffledLinesAreToldApartOnTheFrame)
{
    const TScenePlace asIs = [](const QRect& r) { return r; };
    auto& arranger = Go<TDGObjArranger>();
    Frames(2);
    std::vector<int> shown;
    for (int line = 0; line < arranger.Arranger().Count(); ++line)
        shown.push_back(arranger.Arranger().GetItem(line).left(1).toInt());
    EXPECT_EQ(QuartersOnLines(Frame(u"lesson5_arranger"_qs), asIs), shown);

    auto& connector = Go<TDGObjConnector>();
    Frames(2);
    const char* readings[] = {"một phần hai", "một phần ba", "ba phần tư"};
    std::vector<int> rows(std::size(readings), -1);
    for (int r = 0; r < connector.Matcher().RightCount(); ++r) {
        for (size_t k = 0; k < std::size(readings); ++k) {
            if (connector.Matcher().RightItem(r)->Sentence.contains(QString::fromUtf8(readings[k])))
                rows[k] = r;
        }
    }
    EXPECT_EQ(ReadingRows(Frame(u"lesson5_connector"_qs), asIs), rows);
}

// The exercise table's memo cut short: the records in its lost part are lost.
struct DamagedExerciseLesson : ExerciseLesson {
    void Spoil() override
    {
        QFile memo(File(course::Lesson5Memo));
        ASSERT_TRUE(memo.open(QIODevice::ReadWrite));
        ASSERT_TRUE(memo.resize(memo.size() / 3));
    }
};

TEST_F(DamagedExerciseLesson, TheResultsBarCountsOnlyTheExercisesTheHolderLoaded)
{
    ASSERT_LT(loaded, int(course::LessonExercises().size())) << "the cut lost no record";
    EXPECT_EQ(Results, std::vector<int>{(loaded + course::ExerciseLessonOwnQuestions) * 1000});
    EXPECT_EQ(Obj("Page").Info(), QStringLiteral("Câu 1/%1").arg(loaded));
    EXPECT_FALSE(Problems.isEmpty()) << "the damage was not told";
}

}  // namespace
}  // namespace kv::test
