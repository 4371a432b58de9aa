// Every scoring model through the orders in which hosts call it: the
// exercise object and the holder call Done, Answer and Hint on the pupil's
// commands without asking CanDone or CanHint, so the score must count only
// what the pupil did, whatever came before.
#include "exercises/models/arranger/exercise_arranger_model.h"
#include "exercises/models/checker/exercise_checker_model.h"
#include "exercises/models/choice/qa_exercise_model.h"
#include "exercises/models/connector/exercise_matcher_model.h"
#include "exercises/models/filling/exer_filling_model.h"
#include "exercises/models/multicheck/exer_multi_check_model.h"
#include "exercises/models/picmatch/pic_match_model.h"
#include "exercises/models/questioner/exer_questioner_model.h"
#include "graphics/image/large_image.h"
#include "model_test_support.h"

#include <gtest/gtest.h>

namespace kv {
namespace {

using Type = TExerComplexItemType;

std::unique_ptr<TLargeImage> BlankPage()
{
    QImage image(300, 600, QImage::Format_ARGB32_Premultiplied);
    image.fill(QColor(250, 250, 240));
    auto picture = std::make_unique<TLargeImage>(2048);
    picture->SplitFromBitmap(image);
    return picture;
}

// A model and what its pupil does: answers part of it, some right and
// some not, and leaves an item current, on which an unguarded hint would
// act.
struct TScoring {
    std::unique_ptr<TExerciseModel> model;
    // Works on the model through a plain pointer, so it may be called only while the model above
    // is alive.
    std::function<void()> answerSome;
};

const QRectF Region(0, 0, 300, 200);

TScoring MultipleChoice()
{
    auto model = std::make_unique<TQAExerciseModel>(Region);
    model->SetDataText(u"one\\1\\a\r\nb\\two\\2\\a\r\nb\\three\\1\\a\r\nb\\four\\2\\a\r\nb\\"_qs);
    model->WaitUpdateTick();
    test::DrawModel(*model);
    // Taken before the unique_ptr is moved into the result. The move hands over ownership but
    // leaves the object at its address, so the lambda's pointer stays good. The other makers rely
    // on the same thing.
    TQAExerciseModel* m = model.get();
    return {std::move(model), [m] {
                for (int question : {0, 1}) {
                    // The first answer: right for "one", wrong for "two".
                    const QPointF at = m->GetItem(question)->Answers[0].CheckRegion.center() - m->Origin();
                    m->MouseDown(float(at.x()), float(at.y()));
                }
            }};
}

// The pupil scores 2 of 3: the first box is ticked rightly and the third statement needs no tick.
// That third one also explains the 1 of 3 for a pupil who did nothing.
TScoring TrueOrFalse()
{
    auto model = std::make_unique<TExerciseCheckerModel>(Region);
    model->SetDataText(u"1\\Trời màu xanh.\r\n2\\Lửa lạnh.\r\n0\\Một cộng một là ba."_qs);
    TExerciseCheckerModel* m = model.get();
    return {std::move(model), [m] {
                // The first box right; the third is right as it stands.
                const QPointF box = m->GetItem(0)->ButtonRng.center() - m->Origin();
                m->MouseDown(float(box.x()), float(box.y()));
                // This press lands on the text, not on the box, and the second statement still
                // does not count as right.
                const QPointF text = m->GetItem(1)->Region.center() - m->Origin();
                m->MouseDown(float(text.x()), float(text.y()));
            }};
}

TScoring MultiCheck()
{
    auto model = std::make_unique<TExerMultiCheckModel>(Region);
    model->SetDataText(u"S\tA\tB\r\n10\\a\r\n01\\b"_qs);
    TExerMultiCheckModel* m = model.get();
    return {std::move(model), [m] {
                // The middle of the first answer column, which begins where the sentences end.
                // "10" wants just that column ticked, so the first row is right; the second is
                // made current but left empty, for 1 of 2.
                const float x = m->SentenceWidth() + m->ColumnWidth() / 2.0f;
                m->MouseDown(x, float(m->GetItem(0)->Region.center().y() - m->Origin().y()));
                m->SetCurItem(1);
            }};
}

TScoring Connector()
{
    auto model = std::make_unique<TExerciseMatcherModel>(Region);
    // The line "2,1" pairs the left items with right ones counted from 1: "sun" with "day" and
    // "moon" with "night".
    model->SetDataText(u"sun\r\nmoon\r\n\\2,1\r\nnight\r\nday"_qs);
    TExerciseMatcherModel* m = model.get();
    return {std::move(model), [m] {
                // "sun" to "day", right; "moon" left alone.
                const QPointF from = m->LeftItem(0)->ButtonRgn.center() - m->Origin();
                const QPointF to = m->RightItem(1)->ButtonRgn.center() - m->Origin();
                m->MouseDown(float(from.x()), float(from.y()));
                m->MouseMove(float(to.x()), float(to.y()));
                m->MouseUp(float(to.x()), float(to.y()));
                m->SetCurrentIndex(1);
            }};
}

TScoring PutInOrder()
{
    auto model = std::make_unique<TExerciseArrangerModel>(QRectF(0, 0, 300, 400));
    // Has to be set before the data goes in, or the lines could be shuffled and the expected 1 of
    // 3 would depend on chance.
    model->AutoShuffle = false;
    // As it stands "A" is in place, "B" and "C" are not.
    model->SetDataBuffer(u"A\nB\nC\\1,3,2"_qs);
    TExerciseArrangerModel* m = model.get();
    return {std::move(model), [m] { m->SetItemIndex(1); }};
}

TScoring Complex()
{
    auto model = std::make_unique<TExerComplexModel>(Region);
    model->SetPicture(BlankPage());
    // Each item gets its editor right after it is added; answerSome later types into the field's
    // one. The references returned here point to items the model keeps, so they remain usable when
    // the model's ownership moves.
    const auto add = [&](const QRect& r, const QString& text, Type type) -> TExerComplexItem& {
        TExerComplexItem& item = model->AddItem(r, text, type, 0);
        model->CreateEdit(item);
        return item;
    };
    TExerComplexItem& field = add(QRect(10, 10, 80, 20), u"ten"_qs, Type::diEdit);
    TExerComplexItem& word = add(QRect(10, 40, 40, 20), u"w"_qs, Type::diUnderline);
    TExerComplexItem& left = add(QRect(10, 70, 40, 20), u"a"_qs, Type::diLeftConnect);
    add(QRect(150, 70, 40, 20), u"a"_qs, Type::diRightConnect);
    TExerComplexItem& other = add(QRect(150, 100, 40, 20), u"b"_qs, Type::diRightConnect);
    TExerComplexModel* m = model.get();
    // Three items count: the field and the word are right and the connection is wrong, for 2 of 3.
    // The right-hand ends are not scored themselves. Once the solution has been shown the field
    // drops out, leaving the word and the connection, 1 of 2.
    return {std::move(model), [m, &field, &word, &left, &other] {
                field.Editor->SetText(u"ten"_qs);
                m->MouseDown(Qt::NoModifier, float(word.Region.center().x()), float(word.Region.center().y()));
                left.CurrentConnect = &other;  // wrong
                // Moving over the field makes it current, so a hint would have an item to work on.
                m->MouseMove(Qt::NoModifier, float(field.Region.center().x()), float(field.Region.center().y()));
            }};
}

TScoring Filling()
{
    auto model = std::make_unique<TExerFillingModel>(Region);
    // The # signs enclose the blanks, and a backslash inside one separates accepted answers. "Hà
    // Nội" is typed rightly and "5" is not, for 1 of 2.
    model->SetDataText(u"Thủ đô là #Hà Nội#, hai cộng hai là #bốn\\4#."_qs);
    test::DrawModel(*model);
    TExerFillingModel* m = model.get();
    return {std::move(model), [m] {
                m->GetItem(0)->Editor->SetText(u"Hà Nội"_qs);
                m->GetItem(1)->Editor->SetText(u"5"_qs);
                const QPointF at = m->GetItem(1)->Region.center() - m->Origin();
                m->MouseMove(Qt::NoModifier, float(at.x()), float(at.y()));
            }};
}

TScoring PictureMatcher()
{
    auto model = std::make_unique<TExerPicMatchModel>(Region);
    model->SetPicture(BlankPage());
    model->AddItem(QRect(10, 10, 60, 40), u"mèo"_qs, Type::diSpace, 0);
    model->AddItem(QRect(80, 10, 60, 40), u"chó"_qs, Type::diSpace, 0);
    // The buttons start at 150, within the 200 units of the view, so the drag needs no scrolling
    // and the view and page coordinates are the same.
    model->AddButton(nullptr, 20, 150, u"mèo"_qs);
    model->AddButton(nullptr, 150, 150, u"chó"_qs);
    TExerPicMatchModel* m = model.get();
    return {std::move(model), [m] {
                // "mèo" onto its region; "chó" stays home.
                m->MouseDown(Qt::NoModifier, 22, 152);
                // Grabbed 2 units inside, the button's corner comes to (12, 12), over the "mèo"
                // region at (10, 10).
                m->MouseMove(Qt::NoModifier, 14, 14);
                m->MouseUp(Qt::NoModifier, 14, 14);
            }};
}

TScoring Questioner()
{
    auto model = std::make_unique<TExerQuestionerModel>(Region);
    model->SetPicture(BlankPage());
    for (const char* answer : {"bốn", "mười", "ba"}) {
        auto question = std::make_unique<TExerQuestionItem>();
        question->AddAnswer(QString::fromUtf8(answer));
        model->Questions().Add(std::move(question));
    }
    for (int b = 0; b < 3; ++b)
        model->AddButton(10 + 50 * b, 20, QString::number(b + 1));
    TExerQuestionerModel* m = model.get();
    return {std::move(model), [m] {
                // One reply is right, one is wrong and the third stays empty. Each question has
                // one button, so the score is 1 of 3.
                m->Questions().GetQuestion(0)->CurrentAnswer = u"bốn"_qs;
                m->Questions().GetQuestion(1)->CurrentAnswer = u"chín"_qs;
            }};
}

struct TRow {
    const char* name;
    // A function rather than a finished model, because each order of calls below needs a fresh
    // one; marks or a shown solution from one order would spoil the next.
    TScoring (*make)();
    // The pupil's part marked; with nothing answered; and marked again
    // after the solution was shown, where a model that cannot keep the
    // pupil's answer behind it scores none.
    float own, unanswered, again;
};

const TRow Rows[] = {
    {"multiple choice", MultipleChoice, 1 / 4.0f, 0, 1 / 4.0f},
    {"true or false", TrueOrFalse, 2 / 3.0f, 1 / 3.0f, 2 / 3.0f},
    {"multi-check", MultiCheck, 1 / 2.0f, 0, 1 / 2.0f},
    {"connector", Connector, 1 / 2.0f, 0, 1 / 2.0f},
    {"put in order (the solution reorders the lines)", PutInOrder, 1 / 3.0f, 0, 0},
    // Typed fields drop out once their answer is shown.
    {"complex", Complex, 2 / 3.0f, 0, 1 / 2.0f},
    {"fill-in", Filling, 1 / 2.0f, 0, 0},
    {"picture matcher", PictureMatcher, 1 / 2.0f, 0, 1 / 2.0f},
    {"questioner", Questioner, 1 / 3.0f, 0, 1 / 3.0f},
};

TEST(ScoringTable, EveryModelScoresOnlyThePupilsOwnAnswersInEveryOrder)
{
    for (const TRow& row : Rows) {
        SCOPED_TRACE(row.name);
        {
            SCOPED_TRACE("answer some, Done");
            TScoring s = row.make();
            s.answerSome();
            EXPECT_FLOAT_EQ(s.model->Done(), row.own);
        }
        {
            SCOPED_TRACE("Answer, Done");
            TScoring s = row.make();
            // The solution is on show when Done runs, yet the pupil answered nothing, so a model
            // that scored what it displays would give 1 here.
            s.model->Answer();
            EXPECT_FLOAT_EQ(s.model->Done(), row.unanswered);
        }
        {
            SCOPED_TRACE("Done, Hint, Done");
            TScoring s = row.make();
            s.answerSome();
            EXPECT_FLOAT_EQ(s.model->Done(), row.own);
            // Called without asking CanHint, as hosts do. After marking it must neither fill in
            // the current item nor cost the pupil anything, so the second Done has to repeat the
            // first score.
            s.model->Hint();
            EXPECT_FLOAT_EQ(s.model->Done(), row.own);
        }
        {
            SCOPED_TRACE("Done, Answer, Done");
            TScoring s = row.make();
            s.answerSome();
            EXPECT_FLOAT_EQ(s.model->Done(), row.own);
            s.model->Answer();
            // Differs from the first score only where showing the solution takes pupil's answers
            // out of the count: the reordered lines, the fill-in blanks and the typed field of the
            // complex page.
            EXPECT_FLOAT_EQ(s.model->Done(), row.again);
        }
    }
}

}  // namespace
}  // namespace kv
