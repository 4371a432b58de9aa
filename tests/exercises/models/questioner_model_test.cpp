/*
 * Exercises a page whose buttons open questions, from taps through scoring to saving and loading.
 * The fixture sets the page and the shared button picture, then fills the question list and adds
 * buttons whose captions name questions by number. Buttons hold no reply of their own: Done, ReDo
 * and Answer reach the replies in the list through the captions. The last tests send the question
 * list alone, and then the whole model, through bytes and back.
 */
#include "exercises/models/questioner/exer_questioner_model.h"

#include "exercises/models/buffers/questioner_buffer.h"
#include "graphics/image/large_image.h"
#include "model_test_support.h"

#include <gtest/gtest.h>

namespace kv {
namespace {

std::shared_ptr<TDibObject> Knob()
{
    QImage strip(60, 30, QImage::Format_ARGB32_Premultiplied);
    strip.fill(QColor(30, 120, 200));
    // The right half gets another colour, so the strip holds two frames of 30 × 30. The painter
    // ends with this statement, before the picture is assigned.
    QPainter(&strip).fillRect(30, 0, 30, 30, QColor(200, 60, 30));
    auto dib = std::make_shared<TDibObject>();
    dib->AssignBitmap(strip);
    return dib;
}

// Three questions; buttons "1" twice, "2", "x" and "9" on a page of
// 300 × 600.
struct TQuestioner {
    TExerQuestionerModel model{QRectF(0, 0, 300, 200)};
    QList<int> asked;

    TQuestioner()
    {
        QImage page(300, 600, QImage::Format_ARGB32_Premultiplied);
        page.fill(QColor(240, 240, 250));
        auto picture = std::make_unique<TLargeImage>(2048);
        picture->SplitFromBitmap(page);
        model.SetPicture(std::move(picture));
        model.SetQuestionDib(Knob());
        // A backslash separates accepted answers, so the first question takes both "bốn" and "4".
        // The order matters, as the first one is shown as the solution.
        for (const char* answer : {"bốn\\4", "mười", "ba"}) {
            auto question = std::make_unique<TExerQuestionItem>();
            question->Question = u"?"_qs;
            for (const QString& a : QString::fromUtf8(answer).split(u'\\'))
                question->AddAnswer(a);
            model.Questions().Add(std::move(question));
        }
        int x = 10;
        // The buttons stand at x = 10, 60, 110, 160 and 210. "x" is no number and "9" is beyond
        // the three questions, so the last two name nothing.
        for (const char* caption : {"1", "1", "2", "x", "9"}) {
            model.AddButton(x, 20, QString::fromLatin1(caption));
            x += 50;
        }
        // The event hands over the question itself, so its index is found by comparing addresses.
        // The lambda holds this fixture's address, which therefore must not change.
        model.OnClick = [this](TExerQuestionerModel& sender, TExerQuestionItem& question) {
            for (int i = 0; i < sender.QuestionCount(); ++i)
                if (sender.Questions().GetQuestion(i) == &question)
                    asked << i;
        };
    }
    void Tap(int button)
    {
        const QPoint at = model.GetButton(button)->Position() + QPoint(5, 5);
        const float y = float(at.y() - model.Origin().y());
        model.MouseDown(Qt::NoModifier, float(at.x()), y);
        model.MouseUp(Qt::NoModifier, float(at.x()), y);
    }
};

TEST(QuestionerModel, AButtonAsksTheQuestionItsCaptionNames)
{
    TQuestioner q;
    EXPECT_EQ(q.model.GetButton(0)->Width(), 30);  // two frames of the strip
    for (int button = 0; button < 5; ++button)
        q.Tap(button);
    // Five taps give three events: both "1" buttons ask question 0, "2" asks question 1, and the
    // last two buttons stay silent.
    EXPECT_EQ(q.asked, (QList<int>{0, 0, 1}));
    EXPECT_EQ(q.model.MouseMove(Qt::NoModifier, 115, 25), 4);
    q.model.MouseMove(Qt::NoModifier, 5, 150);
    EXPECT_EQ(q.model.GetButton(0)->Position(), QPoint(10, 20));  // buttons never move
    EXPECT_TRUE(test::SavePicture(q.model, u"questioner"_qs));
}

TEST(QuestionerModel, EveryNamingButtonCountsAndReDoClearsOnlyNamedReplies)
{
    TQuestioner q;
    // Differs from the accepted answer by a capital and a full stop, and still counts as right.
    q.model.Questions().GetQuestion(0)->CurrentAnswer = u"Bốn."_qs;
    q.model.Questions().GetQuestion(1)->CurrentAnswer = u"chín"_qs;
    q.model.Questions().GetQuestion(2)->CurrentAnswer = u"ba"_qs;
    // "1" twice right, "2" wrong; "x" and "9" name nothing.
    EXPECT_FLOAT_EQ(q.model.Done(), 2.0f / 3.0f);
    EXPECT_FALSE(q.model.GetButton(0)->Wrong);
    EXPECT_TRUE(q.model.GetButton(2)->Wrong);
    EXPECT_FALSE(q.model.GetButton(3)->Wrong);
    q.model.ReDo();
    EXPECT_FALSE(q.model.GetButton(2)->Wrong);
    EXPECT_TRUE(q.model.Questions().GetQuestion(1)->CurrentAnswer.isEmpty());
    // No button names question 3, so ReDo leaves its reply alone, just as Done did not count it.
    EXPECT_EQ(q.model.Questions().GetQuestion(2)->CurrentAnswer, u"ba"_qs);
    q.model.Answer();
    EXPECT_EQ(q.model.Questions().GetQuestion(0)->CurrentAnswer, u"bốn"_qs);
    // The solution is not the pupil's: marked are the replies, all empty.
    EXPECT_FLOAT_EQ(q.model.Done(), 0.0f);
    // Marking takes the solution off again and brings back the pupil's replies, which ReDo had
    // emptied; hence 0 of 3 above.
    EXPECT_TRUE(q.model.Questions().GetQuestion(0)->CurrentAnswer.isEmpty());
    EXPECT_EQ(q.model.Questions().GetQuestion(2)->CurrentAnswer, u"ba"_qs);
}

TEST(QuestionerModel, WithoutButtonsThereIsNothingToScore)
{
    TExerQuestionerModel model(QRectF(0, 0, 300, 200));
    EXPECT_EQ(model.Done(), 0.0f);
    // With nothing to mark, Done returns 0 and the exercise stays open instead of counting as
    // finished.
    EXPECT_EQ(model.Status(), TExerciseState::esDoing);
}

TEST(QuestionerModel, ButtonsGoByIndexOrByThemselves)
{
    TQuestioner q;
    TQuestioner other;
    TExerPicMatchButton* third = q.model.GetButton(2);
    // The other fixture's first button looks the same as this one's, so a comparison by content
    // would remove a button here. Index 5 is one past the last and is ignored too.
    q.model.RemoveButton(other.model.GetButton(0));
    q.model.RemoveButton(nullptr);
    q.model.DeleteButton(5);
    EXPECT_EQ(q.model.ButtonCount(), 5);
    q.model.RemoveButton(q.model.GetButton(0));
    ASSERT_EQ(q.model.ButtonCount(), 4);
    // The button moves from index 2 to 1 but keeps its address, so held pointers to remaining
    // buttons stay good.
    EXPECT_EQ(q.model.GetButton(1), third);
}

TEST(QuestionerModel, TheFrameCountGoesToEveryButtonOfAPictureWithoutFrames)
{
    TQuestioner q;
    EXPECT_EQ(q.model.QuesDibFrameCount(), 1);
    q.model.SetQuesDibFrameCount(3);
    EXPECT_EQ(q.model.QuesDibFrameCount(), 3);
    for (int i = 0; i < q.model.ButtonCount(); ++i) {
        EXPECT_EQ(q.model.GetButton(i)->Frames(), 3);
        // The strip is 60 wide, and three frames make each button 20 wide instead of 30. A count
        // of 0 is refused and leaves both values as they are.
        EXPECT_EQ(q.model.GetButton(i)->Width(), 20);
    }
    q.model.SetQuesDibFrameCount(0);
    EXPECT_EQ(q.model.QuesDibFrameCount(), 3);
    EXPECT_EQ(q.model.GetButton(0)->Width(), 20);
}

TEST(QuestionerModel, TheQuestionListTravelsAloneAsABlockAndAFile)
{
    TQuestioner q;
    const QByteArray list = q.model.GetQuestionBuffer();
    ASSERT_GT(list.size(), 14);
    // An empty list still writes 14 bytes, so a longer buffer shows that questions were written.
    EXPECT_EQ(TExerQuestionList().GetBuffer().size(), 14);

    TQuestioner back;
    back.model.Questions().Clear();
    EXPECT_FALSE(back.model.SetQuestionBuffer({}));
    ASSERT_TRUE(back.model.SetQuestionBuffer(list));
    ASSERT_EQ(back.model.QuestionCount(), 3);
    // ItemIndex counts from 1, so the question at position 2 has 3.
    EXPECT_EQ(back.model.Questions().GetQuestion(2)->ItemIndex, 3);
    EXPECT_EQ(back.model.Questions().GetQuestion(0)->Answers, (QStringList{u"bốn"_qs, u"4"_qs}));
    test::TExerciseLog log;
    // The length is given because the text contains a zero byte. Only the first 4 bytes differ
    // from a good list; it is refused with one log line, and the questions already there are kept.
    EXPECT_FALSE(back.model.SetQuestionBuffer(QByteArray("WUX\0", 4) + list.mid(4)));
    EXPECT_EQ(back.model.QuestionCount(), 3);
    EXPECT_EQ(log.Lines.size(), 1);

    const QString path = test::OutputPath(u"questions.wuq"_qs);
    QString authored = path;
    // The path is given to SaveToFile with backslashes and read back with slashes, so saving has
    // to turn them round to reach the same file.
    authored.replace(u'/', u'\\');
    ASSERT_TRUE(q.model.Questions().SaveToFile(authored));
    TExerQuestionList read;
    ASSERT_TRUE(read.LoadFromFile(path));
    EXPECT_EQ(read.Count(), 3);
    EXPECT_FALSE(read.LoadFromFile(path + u".missing"_qs));
    EXPECT_EQ(read.Count(), 3);
    EXPECT_FALSE(q.model.Questions().SaveToFile(test::OutputPath(u"no such folder/q.wuq"_qs)));
    ASSERT_TRUE(test::WriteFile(path, "not a list"));
    // The result tells that the file could be read, not that it held a list: other content gives
    // true and an empty list. A file that cannot be opened gives false and keeps the old
    // questions.
    EXPECT_TRUE(read.LoadFromFile(path));
    EXPECT_EQ(read.Count(), 0);
}

TEST(QuestionerModel, ItsBufferReadsBack)
{
    TQuestioner q;
    q.model.ButtonTextColor = 0x00123456;
    const QByteArray bytes = q.model.GetDataBuffer(100);
    ASSERT_FALSE(bytes.isEmpty());
    TExerQuestionerModel back(QRectF(0, 0, 300, 200));
    ASSERT_TRUE(back.SetDataBuffer(bytes)) << back.LastError().toStdString();
    EXPECT_EQ(back.ButtonCount(), 5);
    EXPECT_EQ(back.QuestionCount(), 3);
    EXPECT_EQ(back.ButtonTextColor, 0x00123456u);
    EXPECT_EQ(back.GetButton(3)->Text(), u"x"_qs);
    // A button without a picture of its own shares the model's, so after reading both must be the
    // same object and not equal copies.
    EXPECT_EQ(back.GetButton(3)->DibObj(), back.QuestionDib());
    EXPECT_EQ(back.Questions().GetQuestion(0)->Answers, (QStringList{u"bốn"_qs, u"4"_qs}));
    EXPECT_FALSE(back.OldVersion());
    QByteArray cut = bytes;
    // One missing byte at the end is enough to fail the read, and the model is then left without
    // buttons and questions rather than with those of the earlier read.
    cut.chop(1);
    EXPECT_FALSE(back.SetDataBuffer(cut));
    EXPECT_EQ(back.ButtonCount(), 0);
    EXPECT_EQ(back.QuestionCount(), 0);
}

}  // namespace
}  // namespace kv
