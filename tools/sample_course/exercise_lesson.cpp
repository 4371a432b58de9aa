#include "exercise_lesson.h"

#include "course_art.h"
#include "course_layout.h"
#include "exercise_records.h"
#include "exercises/objects/holder/dg_obj_exer_holder.h"
#include "exercises/objects/listbox/dg_obj_list_box.h"
#include "exercises/objects/textfield/dg_obj_textfield.h"
#include "objects/interactive/picture/dg_obj_draw.h"
#include "objects/interactive/scrollbar/dg_obj_scrollbar.h"
#include "scene_builder.h"

#include <QStringList>

namespace kv::course {
namespace {

// The custom scripts of the kinds, by index.
enum : int { csOnChanged = 1, csOnQuestion = 4 };

// The holder's places of the two exercises the scene helps: the hot-region
// picture, checked by its tap, and the questions, answered in "Reply".
constexpr int HotRegionIndex = rkHotRegion - 1;
constexpr int QuestionerIndex = rkQuestioner - 1;

// The results bar's event: every question, and the right answers so far.
// The holder's exercises are those it loaded: a damaged table's lost
// records are no questions.
QString ReportResults()
{
    return QStringLiteral("RaiseEvent Holder 500, (Holder.Count + %1) * 1000 + $holderOk + $listOk + $answerOk")
        .arg(ExerciseLessonOwnQuestions);
}

// Shows the mark `what` got ("Holder", "Answer", "List"): right when `test` holds.
QString ShowMark(const QString& what, const QString& test)
{
    return QStringLiteral("If %2\nShow %1Right\nHide %1Wrong\nElse\nShow %1Wrong\nHide %1Right\nEndIf")
        .arg(what, test);
}

QString HideMark(const QString& what)
{
    return QStringLiteral("Hide %1Right\nHide %1Wrong").arg(what);
}

// The page of the holder's current exercise: its number, its instruction,
// no mark yet, and the reply field only beside the questions.
QString ShowPage()
{
    return QStringLiteral(
               "Page.Info := \"Câu \" + STR(Holder.Index + 1) + \"/\" + STR(Holder.Count)\n"
               "Task.Info := Holder.HelpText\n%1\n"
               "If Holder.Index = %2\nShow Reply\nShow ReplyLabel\nElse\nHide Reply\nHide ReplyLabel\nEndIf")
        .arg(HideMark(QStringLiteral("Holder")))
        .arg(QuestionerIndex);
}

// The typed answer is judged once there is one.
QString JudgeAnswer()
{
    return QStringLiteral("If LEN(Answer.Text) > 0\n$answerOk := Answer.Equal\n%1\nEndIf")
        .arg(ShowMark(QStringLiteral("Answer"), QStringLiteral("$answerOk = 1")));
}

// The current exercise is checked once, all of it right counting as one
// right answer; a typed answer is judged with it.
QString CheckExercise()
{
    return QStringLiteral("If Holder.CanDone\nHolder.Status := \"Done\"\nIf Holder.ResultMark = 1\n"
                          "$holderOk := $holderOk + 1\nEndIf\n%1\nEndIf\n%2\n%3")
        .arg(ShowMark(QStringLiteral("Holder"), QStringLiteral("Holder.ResultMark = 1")), JudgeAnswer(),
             ReportResults());
}

// The hot-region picture cannot be checked: its first tap is its answer.
QString TapRegion()
{
    return QStringLiteral("If Holder.Index = %1\nIf $hotDone = 0\n$hotDone := 1\n"
                          "If $DataText = \"%2\"\n$holderOk := $holderOk + 1\nEndIf\n%3\n%4\nEndIf\nEndIf")
        .arg(HotRegionIndex)
        .arg(QLatin1String(RightRegion))
        .arg(ShowMark(QStringLiteral("Holder"),
                      QStringLiteral("$DataText = \"%1\"").arg(QLatin1String(RightRegion))),
             ReportResults());
}

// Scripts fold their operators from left to right: a sum in a comparison
// stands in parentheses.
QString Step(bool forward)
{
    const QString room =
        forward ? QStringLiteral("Holder.Index < (Holder.Count - 1)") : QStringLiteral("Holder.Index > 0");
    return QStringLiteral("If %1\nHolder.Index := Holder.Index %2 1\n%3\nEndIf")
        .arg(room, forward ? u"+"_qs : u"-"_qs, ShowPage());
}

void Marks(TSceneBuilder& b, const QString& what, const QRect& box)
{
    for (const bool right : {true, false}) {
        auto& mark = b.Add<TDGObjDraw>(
            what + (right ? u"Right"_qs : u"Wrong"_qs), box,
            MarkPicture(box.width(), right, QColor::fromRgb(right ? MarkRightFill : MarkWrongFill)));
        mark.SetPropFromText(u"Visible", u"0");
    }
}

TDGObjTextfield& Field(TSceneBuilder& b, const QString& name, const QRect& box)
{
    auto& field = b.Add<TDGObjTextfield>(name, box);
    field.SetPropFromText(u"FontName", u"Arial");
    field.SetPropFromText(u"Size", u"20");
    field.SetPropFromText(u"Bold", u"0");
    field.SetPropFromText(u"WrapText", u"0");
    field.SetPropFromText(u"BorderSize", u"2");
    field.SetPropFromText(u"BorderColor", u"$00A0907B");
    field.SetPropFromText(u"RoundSize", u"8");
    field.SetPropFromText(u"FillColor", u"$00FFFFFF");
    return field;
}

void Holder(TSceneBuilder& b)
{
    b.Picture(QStringLiteral("HolderSheet"),
              SheetPicture(QSize(HolderBarRect.right() + 1 - HolderRect.left(), HolderRect.height())),
              HolderRect.topLeft());
    b.Table(QStringLiteral("Db"), Lesson5Table);
    b.Add<TDGObjScrollbar>(QStringLiteral("HolderBar"), HolderBarRect);
    auto& holder = b.Add<TDGObjExerHolder>(QStringLiteral("Holder"), HolderRect);
    holder.SetPropFromText(u"Multiple", u"1");
    holder.SetPropFromText(u"ODF", u"Db");
    holder.SetPropFromText(u"ODFField", u"EX");
    holder.SetPropFromText(u"HelpText", u"HELP");
    holder.SetPropFromText(u"Scrollbar", u"HolderBar");
    holder.SetPropFromText(u"Fontname", u"Arial");
    holder.SetPropFromText(u"Size", u"16");
    b.Script(holder, msUser, TapRegion());
    b.CustomScript(holder, csOnQuestion, QStringLiteral("Task.Info := $Question\nReply.Text := $CurAnswer"));

    b.Label(QStringLiteral("ReplyLabel"), QStringLiteral("Trả lời:"), ReplyLabelRect,
            {.Color = 0xFF004D40, .Size = 18, .Bold = true, .Align = 2, .OneLine = true});
    auto& reply = Field(b, QStringLiteral("Reply"), ReplyFieldRect);
    reply.SetPropFromText(u"Number", u"1");
    reply.SetPropFromText(u"Visible", u"0");
    b.CustomScript(reply, csOnChanged, QStringLiteral("Holder.Answer := Reply.Text"));

    b.Label(QStringLiteral("Task"), QString(), ExerciseTaskRect, {.Color = 0xFF004D40, .Size = 17, .Bold = true});
    Marks(b, QStringLiteral("Holder"), HolderMarkRect);
    b.Button(QStringLiteral("Previous"), PreviousButtonRect, 0xFF546E7A, QStringLiteral("◀"), Step(false));
    b.Label(QStringLiteral("Page"), QString(), ExercisePageRect,
            {.Color = 0xFF004D40, .Size = 18, .Bold = true, .Align = 1, .Fill = 0xFFE0F2F1, .OneLine = true});
    b.Button(QStringLiteral("Next"), NextButtonRect, 0xFF546E7A, QStringLiteral("▶"), Step(true));
    b.Button(QStringLiteral("Check"), CheckButtonRect, CheckButtonFill, QStringLiteral("Kiểm tra"),
             CheckExercise());
}

void AnswerField(TSceneBuilder& b)
{
    b.Label(QStringLiteral("AnswerQuestion"),
            FractionText(1, 2) + QStringLiteral(" đọc là “một phần …”.~/Gõ chữ còn thiếu, nhấn ↵"),
            AnswerQuestionRect, {.Size = 14});
    auto& answer = Field(b, QStringLiteral("Answer"), AnswerFieldRect);
    answer.ChangeInfo(QLatin1String(RightTypedAnswer));
    // Enter on the window's keyboard judges the answer and puts the keyboard away.
    b.Script(answer, msUser,
             QStringLiteral("If ORD($Key) = 13\n%1\n%2\nRaiseEvent Answer 100, 0\nEndIf")
                 .arg(JudgeAnswer(), ReportResults()));
    b.CustomScript(answer, csOnChanged, HideMark(QStringLiteral("Answer")));
    Marks(b, QStringLiteral("Answer"), AnswerMarkRect);
}

void ListBox(TSceneBuilder& b)
{
    b.Label(QStringLiteral("ListQuestion"), QStringLiteral("Chọn phân số bằng ") + FractionText(1, 2) + u':',
            ListQuestionRect, {.Size = 16});
    b.Picture(QStringLiteral("ListSheet"), SheetPicture(ListBoxRect.size()), ListBoxRect.topLeft());
    auto& list = b.Add<TDGObjListBox>(QStringLiteral("List"), ListBoxRect);
    list.SetPropFromText(u"Fontname", u"Arial");
    list.SetPropFromText(u"Size", u"18");
    list.SetPropFromText(u"AutoHeight", u"0");
    list.SetPropFromText(u"MinHeight", QString::number(ListItemHeight));
    list.SetPropFromText(u"ShowLines", u"1");
    list.SetPropFromText(u"Indent", u"12");
    list.SetPropFromText(u"ShowNum", u"0");
    list.SetPropFromText(u"AutoNumber", u"0");
    const QStringList items{u"1/3"_qs, u"2/4"_qs, u"3/5"_qs, u"2/3"_qs};
    list.SetText(items.join(QStringLiteral("\r\n")));
    b.Script(list, msClick,
             QStringLiteral("If List.ItemIndex = %1\n$listOk := 1\nElse\n$listOk := 0\nEndIf\n%2\n%3")
                 .arg(ListRightItem)
                 .arg(ShowMark(QStringLiteral("List"), QStringLiteral("$listOk = 1")), ReportResults()));
    Marks(b, QStringLiteral("List"), ListMarkRect);
}

}  // namespace

bool WriteExerciseLesson(const QString& folder, QString& error)
{
    if (!WriteExerciseTable(folder, error))
        return false;
    TSceneBuilder b;
    TDGObjDraw& page =
        b.LessonPage(QColor(0xE8, 0xF5, 0xF3), Lesson5TitleFill, QStringLiteral("~BBài 5:~b Luyện tập phân số"));
    // A tap on the page, away from everything that takes it, puts the
    // window's keyboard away: no object has the focus then.
    page.SetPropFromText(u"IgnoreClick", u"0");
    b.Script(page, msClick, QStringLiteral("SetFocus"));
    Holder(b);
    AnswerField(b);
    ListBox(b);
    // One record of each kind, in the table's order.
    QStringList records;
    for (int k = 1; k <= rkPicMatcher; ++k)
        records << QString::number(k);
    b.OnStart(QStringLiteral("Global $holderOk Number\nGlobal $listOk Number\nGlobal $answerOk Number\n"
                             "Global $hotDone Number\nHolder.AddExercises := \"%1\"\nHolder.Index := 0\n%2\n%3")
                  .arg(records.join(QStringLiteral(", ")), ShowPage(), ReportResults()));
    // The results bar counts this lesson's questions only: it goes with it.
    b.BackButton(QStringLiteral("RaiseEvent Holder 900, 5\n") + LoadSceneScript(MenuScene));
    return b.Save(folder, Lesson5Scene, error);
}

}  // namespace kv::course
