#include "course_spots.h"
#include "window/program_on_display.h"
#include "window/sink_recorder.h"
#include "window/window_play.h"

#include "sample_course/course_layout.h"

#include <QImage>
#include <gtest/gtest.h>

namespace kv::test {
namespace {

// The third lesson played by a pupil's presses in the real window: a wrong
// answer, then the right one.
struct FractionSumWindow : WindowPlay {
    void OpenLesson() { OpenFromMenu(course::Lesson3ButtonRect, Lesson3Spots()); }

    // Pixels of a colour on the screen within a rectangle of the scene.
    int OnScreenColour(const QImage& screen, const QRect& sceneRect, QRgb colour) const
    {
        return CountColour(screen, program.OnScreen(sceneRect), colour);
    }

    QImage Part(const QImage& screen, const QRect& sceneRect) const
    {
        return screen.copy(program.OnScreen(sceneRect));
    }
};

TEST_F(FractionSumWindow, AWrongAnswerShakesThenTheRightOneScoresBurstsAndWalks)
{
    ASSERT_NO_FATAL_FAILURE(OpenLesson());
    const QImage opened = TProgramOnDisplay::Screenshot();
    opened.save(OutputPath(QStringLiteral("window_lesson3.png")));
    const int shirt = OnScreenColour(opened, WalkerBox(0), course::WalkerShirt);
    EXPECT_GT(shirt, 20);
    EXPECT_EQ(OnScreenColour(opened, WalkerBox(1), course::WalkerShirt), 0);

    // The wrong answer sways: its plate leaves its resting place and comes
    // back to it; no sparks, no step.
    const QRect wrong = course::AnswerRects[0];
    ASSERT_TRUE(program.Click(wrong.center()));
    EXPECT_TRUE(TProgramOnDisplay::WaitForScreen([&](const QImage& screen) {
        if (Part(screen, wrong) == Part(opened, wrong))
            return false;
        screen.save(OutputPath(QStringLiteral("window_lesson3_wrong.png")));
        return true;
    })) << "the wrong answer did not shake";
    EXPECT_TRUE(TProgramOnDisplay::WaitForScreen([&](const QImage& screen) {
        return Part(screen, wrong) == Part(opened, wrong);
    })) << "the wrong answer did not come to rest";
    const QImage rested = TProgramOnDisplay::Screenshot();
    EXPECT_EQ(OnScreenColour(rested, course::SparkRegion, course::SparkFill), 0);
    EXPECT_EQ(Part(rested, course::ScoreRect), Part(opened, course::ScoreRect));

    // The right one: sparks burst about the answers, the score changes and
    // the walker walks to the next stone.
    ASSERT_TRUE(program.Click(course::AnswerRects[course::RightAnswer].center()));
    EXPECT_TRUE(TProgramOnDisplay::WaitForScreen([&](const QImage& screen) {
        if (OnScreenColour(screen, course::SparkRegion, course::SparkFill) < 20)
            return false;
        screen.save(OutputPath(QStringLiteral("window_lesson3_sparks.png")));
        return true;
    })) << "no sparks burst";
    EXPECT_TRUE(TProgramOnDisplay::WaitForScreen([&](const QImage& screen) {
        // Its shirt, whatever its arms cover, and none of it yet in the
        // margin its shirt leaves on the left: standing there, not on its way.
        const QRect there = WalkerBox(1);
        const QRect margin(there.topLeft(), QSize(there.width() / 4, there.height()));
        if (OnScreenColour(screen, WalkerBox(0), course::WalkerShirt) > 0 ||
            OnScreenColour(screen, margin, course::WalkerShirt) > 0 ||
            OnScreenColour(screen, there, course::WalkerShirt) < shirt * 4 / 5)
            return false;
        screen.save(OutputPath(QStringLiteral("window_lesson3_walked.png")));
        return true;
    })) << "the walker did not reach the next stone";
    const QImage scored = TProgramOnDisplay::Screenshot();
    EXPECT_NE(Part(scored, course::ScoreRect), Part(opened, course::ScoreRect)) << "the score did not change";
    // The sparks live out their life once the burst is over.
    EXPECT_TRUE(TProgramOnDisplay::WaitForScreen([&](const QImage& screen) {
        return OnScreenColour(screen, course::SparkRegion, course::SparkFill) == 0;
    }));
}

TEST_F(FractionSumWindow, TheQuestionTheTryAgainAndTheChimeReachTheSoundOutput)
{
    if (SkippedWithoutSound())
        return;
    ASSERT_NO_FATAL_FAILURE(StartOnMenu());
    QString why;
    // Each recording lasts past the end of the sound before it, so that each
    // hears only what the press just before it started.
    TSinkRecorder question;
    ASSERT_TRUE(question.Start(why)) << why.toStdString();
    ASSERT_TRUE(program.Click(course::Lesson3ButtonRect.center()));
    ASSERT_TRUE(program.WaitForColours(Lesson3Spots()));
    EXPECT_TRUE(question.HearsSound(6, why))
        << "the question: " << why.toStdString() << "; terminal: " << program.Terminal().toStdString();

    TSinkRecorder retry;
    ASSERT_TRUE(retry.Start(why)) << why.toStdString();
    ASSERT_TRUE(program.Click(course::AnswerRects[0].center()));
    EXPECT_TRUE(retry.HearsSound(4, why)) << "the try again: " << why.toStdString();

    TSinkRecorder chime;
    ASSERT_TRUE(chime.Start(why)) << why.toStdString();
    ASSERT_TRUE(program.Click(course::AnswerRects[course::RightAnswer].center()));
    EXPECT_TRUE(chime.HearsSound(1.5, why)) << "the chime: " << why.toStdString();
}

}  // namespace
}  // namespace kv::test
