#include "course/course_fixture.h"
#include "course_spots.h"
#include "objects/motion/skew/dg_obj_skew.h"
#include "sample_course/course_layout.h"
#include "scene/player/dg_player.h"
#include "scene/render/frame_renderer.h"
#include "scene/scene/dg_scene.h"
#include "test_support.h"

#include <QFile>
#include <QImage>
#include <algorithm>
#include <vector>

namespace kv::test {
namespace {

// The lesson played by the real player on the test clock, pressed where a
// pupil presses.
struct FractionSumLesson : TCourseFixture {
    void SetUp() override
    {
        TCourseFixture::SetUp();
        player.SetDataPath(Folder());
    }

    void Frames(int count)
    {
        for (int i = 0; i < count; ++i) {
            clock.Advance(30);
            player.Tick();
        }
    }

    void Click(QPoint at)
    {
        TMouseGestureInfo gesture;
        player.GestureDown(at);
        player.GestureUp(at, gesture);
        Frames(1);
    }

    void Open()
    {
        ASSERT_EQ(player.LoadFromFile(File(course::Lesson3Scene)), 0);
        player.SetActive(true);
        Frames(1);
    }

    TDGObjBase& Obj(const char* name)
    {
        TDGObjBase* obj = player.MainScene().GetObjectName(QString::fromLatin1(name));
        EXPECT_NE(obj, nullptr) << name;
        return obj ? *obj : *player.MainScene().GetObjectName(u"Background");
    }

    int Sparks()
    {
        int count = 0;
        for (const auto& obj : player.MainScene().ObjectList())
            count += obj->ObjName() == u"Spark_particle";
        return count;
    }

    QImage Frame(const char* name)
    {
        player.Renderer().Wait();
        QImage frame = player.Renderer().Picture().convertToFormat(QImage::Format_ARGB32);
        frame.save(OutputPath(QLatin1String(name)));
        return frame;
    }

    TDGPlayer player{mixer, engine, registry, clock, TDGPlayer::TFrameTimer::Manual};
};

TEST_F(FractionSumLesson, AWrongAnswerShakesAndTheRightOneScoresBurstsAndMovesTheWalker)
{
    Open();
    EXPECT_TRUE(Obj("SayQuestion").Active()) << "the question is not being read";
    EXPECT_EQ(Obj("Score").Info(), QStringLiteral("Số câu đúng: 0"));
    const QImage start = Frame("lesson3_start.png");
    EXPECT_GT(CountColour(start, WalkerBox(0), course::WalkerShirt), 20);

    // A wrong answer sways and is said to be wrong; then it stands still again.
    auto& wrong = static_cast<TDGObjSkew&>(Obj("Answer1"));
    Click(course::AnswerRects[0].center());
    std::vector<float> swaying;
    for (int k = 0; k < 6; ++k) {
        Frames(1);
        swaying.push_back(wrong.CurrentSkew());
    }
    const auto [least, most] = std::minmax_element(swaying.begin(), swaying.end());
    EXPECT_GT(*most - *least, 10);
    EXPECT_TRUE(Obj("SayRetry").Active());
    EXPECT_FALSE(Obj("SayQuestion").Active()) << "the try-again talks over the question";
    Frame("lesson3_wrong.png");
    Frames(30);
    EXPECT_EQ(wrong.CurrentSkew(), 0);
    Frames(2);
    EXPECT_EQ(wrong.CurrentSkew(), 0);
    EXPECT_EQ(Obj("Score").Info(), QStringLiteral("Số câu đúng: 0"));
    EXPECT_EQ(Sparks(), 0);

    // The right one: the score goes up, sparks burst and the walker walks
    // to the next stone.
    Click(course::AnswerRects[course::RightAnswer].center());
    EXPECT_EQ(Obj("Score").Info(), QStringLiteral("Số câu đúng: 1"));
    Frames(8);
    EXPECT_GT(Sparks(), 3);
    const QImage burst = Frame("lesson3_right.png");
    EXPECT_GT(CountColour(burst, course::SparkRegion, course::SparkFill), 10);
    Frames(60);
    EXPECT_EQ(Obj("Walker").XPos(), WalkerBox(1).x());
    EXPECT_EQ(Obj("Walker").YPos(), WalkerBox(1).y());
    // The burst is over: its sparks have lived out their life.
    EXPECT_EQ(Sparks(), 0);
    const QImage after = Frame("lesson3_after.png");
    EXPECT_EQ(CountColour(after, WalkerBox(0), course::WalkerShirt), 0);
    EXPECT_GT(CountColour(after, WalkerBox(1), course::WalkerShirt), 20);

    // Pressed again, the answer scores no more.
    Click(course::AnswerRects[course::RightAnswer].center());
    EXPECT_EQ(Obj("Score").Info(), QStringLiteral("Số câu đúng: 1"));
}

TEST_F(FractionSumLesson, TheScoreAndTheWalkersPlaceOutlastALeaveToTheMenu)
{
    Open();
    Click(course::AnswerRects[course::RightAnswer].center());
    Click(course::BackButtonRect.center());
    Frames(1);
    ASSERT_TRUE(player.MainScene().SceneFilename.endsWith(QLatin1String(course::MenuScene)));
    Click(course::Lesson3ButtonRect.center());
    Frames(1);
    ASSERT_TRUE(player.MainScene().SceneFilename.endsWith(QLatin1String(course::Lesson3Scene)));
    EXPECT_EQ(Obj("Score").Info(), QStringLiteral("Số câu đúng: 1"));
    EXPECT_EQ(Obj("Walker").XPos(), WalkerBox(1).x());
    // A second right answer takes the walker one stone further.
    Click(course::AnswerRects[course::RightAnswer].center());
    Frames(60);
    EXPECT_EQ(Obj("Score").Info(), QStringLiteral("Số câu đúng: 2"));
    EXPECT_EQ(Obj("Walker").XPos(), WalkerBox(2).x());
}

// The score lives in its file in the data folder, so that it outlives the
// program: the lesson opens on the score a run before saved and saves each
// right answer.
TEST_F(FractionSumLesson, TheScoreIsReadFromItsFileAndEachRightAnswerSavesIt)
{
    const auto write = [&](const QByteArray& line) {
        QFile file(File(course::ScoreFile));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(line), line.size());
    };
    const auto saved = [&] {
        QFile file(File(course::ScoreFile));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("none");
    };
    write("4\r\n");
    Open();
    EXPECT_EQ(Obj("Score").Info(), QStringLiteral("Số câu đúng: 4"));
    Click(course::AnswerRects[course::RightAnswer].center());
    EXPECT_EQ(Obj("Score").Info(), QStringLiteral("Số câu đúng: 5"));
    EXPECT_EQ(saved().trimmed(), "5");
}

}  // namespace
}  // namespace kv::test
