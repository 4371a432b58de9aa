#include "fraction_sum_lesson.h"

#include "chime_sound.h"
#include "course_art.h"
#include "course_layout.h"
#include "graphics/text/property_text.h"
#include "objects/interactive/picture/dg_obj_draw.h"
#include "objects/interactive/speech/dg_obj_speech.h"
#include "objects/interactive/timer/dg_obj_timer.h"
#include "objects/motion/particle/dg_obj_particle.h"
#include "objects/motion/skew/dg_obj_skew.h"
#include "objects/motion/sprite/dg_obj_sprite.h"
#include "scene_builder.h"

#include <QStringList>

namespace kv::course {
namespace {

const QString Score = QLatin1String(ScoreVariable);

// The script value of the walker's place on the stone $stone.
QString WalkerX()
{
    return QStringLiteral("%1 + %2 * $stone").arg(WalkerStart.x()).arg(StoneStep);
}

QString ShowScore()
{
    return QStringLiteral("Score.Info := \"Số câu đúng: \" + STR(%1)").arg(Score);
}

// The score into its file, written whole each time it grows.
QString SaveScore()
{
    return QStringLiteral("$file := FILECREATE(\"%1\")\n$done := FILEWRITELN($file, STR(%2))\n"
                          "$done := FILECLOSE($file)")
        .arg(QLatin1String(ScoreFile), Score);
}

// The score a run of the program before this one saved, where there is one.
QString LoadScore()
{
    return QStringLiteral("If FILEEXISTS(\"%1\") = 1\n$file := FILEOPEN(\"%1\", 0)\n"
                          "%2 := VAL(FILEREADLN($file))\n$done := FILECLOSE($file)\nEndIf")
        .arg(QLatin1String(ScoreFile), Score);
}

QString AnswerName(int k)
{
    return QStringLiteral("Answer%1").arg(k + 1);
}

// A voice of the scene saying `text` in Vietnamese when it is switched on.
void Speech(TSceneBuilder& b, const QString& name, const QString& text)
{
    auto& speech = b.Add<TDGObjSpeech>(name, QRect(0, 0, 1, 1));
    speech.SetPropFromText(u"Lang", u"vi");
    speech.ChangeInfo(text);
}

// A timer that runs `onTimer` once, `ticks` after it is switched on.
void OneShot(TSceneBuilder& b, const QString& name, int ticks, const QString& onTimer)
{
    auto& timer = b.Add<TDGObjTimer>(name, QRect(0, 0, 1, 1));
    timer.SetPropFromText(u"Interval", QString::number(ticks));
    timer.SetPropFromText(u"AutoDie", u"1");
    b.Script(timer, msUser, onTimer);
}

// An answer plate that stands still (its shear held) until a wrong press
// gives it a duration to sway sideways about its middle; the timer
// "ShakeEnd" holds it again. Only active objects take presses.
void Answer(TSceneBuilder& b, int k, const QString& caption, const QString& onClick)
{
    const QRect box = AnswerRects[k];
    const QImage plate = ButtonStrip(box.width(), box.height(), QColor::fromRgb(AnswerFill), caption)
                             .copy(0, 0, box.width(), box.height());
    auto& answer = b.Add<TDGObjSkew>(AnswerName(k), box, plate);
    answer.SetPropFromText(u"Min", u"-14");
    answer.SetPropFromText(u"Max", u"14");
    answer.SetPropFromText(u"Center", u"0.5");
    answer.SetPropFromText(u"Duration", u"0");
    answer.SetPropFromText(u"AutoReverse", u"1");
    answer.SetPropFromText(u"IgnoreClick", u"0");
    b.Script(answer, msClick, onClick);
}

}  // namespace

bool WriteFractionSumLesson(const QString& folder, QString& error)
{
    TSceneBuilder b;
    b.LessonPage(QColor(0xF1, 0xF8, 0xE9), Lesson3TitleFill, QStringLiteral("~BBài 3:~b Cộng phân số"));
    b.Label(QStringLiteral("Question"),
            QStringLiteral("Tính: ") + FractionText(1, 5) + QStringLiteral(" + ") + FractionText(2, 5) +
                QStringLiteral(" = ?"),
            QuestionRect, {.Size = 26, .Bold = true, .Align = 1, .OneLine = true});
    b.Label(QStringLiteral("Score"), QString(), ScoreRect,
            {.Color = 0xFF5D4037, .Size = 20, .Bold = true, .Align = 1, .Fill = ScoreFill, .OneLine = true});
    b.Picture(
        QStringLiteral("Stones"), StonesPicture(Stones, StoneStep, 30),
        {WalkerStart.x() + WalkerSize.width() / 2 - StoneStep / 2, WalkerStart.y() + WalkerSize.height() - 16});

    // The walker steps through its stride all the time and walks to the
    // next stone at five pixels a tick.
    auto& walker = b.Add<TDGObjSprite>(QStringLiteral("Walker"), QRect(WalkerStart, WalkerSize),
                                       WalkerStrip(WalkerSize, WalkerFrames, QColor::fromRgb(WalkerShirt)));
    walker.SetPropFromText(u"MaxCount", QString::number(WalkerFrames));
    walker.SetPropFromText(u"StartFrame", u"1");
    walker.SetPropFromText(u"EndFrame", QString::number(WalkerFrames));
    walker.SetPropFromText(u"Speed", u"4");
    walker.SetPropFromText(u"Step", u"5");

    // The sparks: a hidden star that the emitter clones about the answers
    // while a burst lasts, each fading out over its last ticks.
    auto& spark = b.Add<TDGObjDraw>(QStringLiteral("Spark"), QRect(0, 0, 28, 28),
                                    SparkPicture(28, QColor::fromRgb(SparkFill)));
    spark.SetPropFromText(u"Visible", u"0");
    auto& burst = b.Add<TDGObjParticle>(QStringLiteral("Burst"), SparkRegion);
    burst.SetPropFromText(u"ObjNames", u"Spark");
    burst.SetPropFromText(u"Region", RectFToStrValue(QRectF(SparkRegion)));
    burst.SetPropFromText(u"Max", u"24");
    burst.SetPropFromText(u"Interval", u"1");
    burst.SetPropFromText(u"LifeTime", u"30");
    burst.SetPropFromText(u"Fade", u"1");
    burst.SetPropFromText(u"Active", u"0");
    // Births stop when the burst ends; the sparks born live out their life.
    OneShot(b, QStringLiteral("BurstEnd"), 20, QStringLiteral("Burst.Interval := 30000"));

    Speech(b, QStringLiteral("SayQuestion"), QStringLiteral("Một phần năm cộng hai phần năm bằng bao nhiêu?"));
    Speech(b, QStringLiteral("SayRetry"), QStringLiteral("Chưa đúng, em thử lại nhé"));
    b.Sound(QLatin1String(ChimeName), ChimeWav(1318.5, 700));

    // The try-again cuts the question short rather than talk over it.
    const QString wrong =
        QStringLiteral("THIS.Duration := 4\nActive ShakeEnd\nDeactive SayQuestion\nActive SayRetry");
    QStringList still;
    for (int k = 0; k < 3; ++k) {
        if (k != RightAnswer)
            still << QStringLiteral("%1.Duration := 0\n%1.Skew := 0").arg(AnswerName(k));
    }
    OneShot(b, QStringLiteral("ShakeEnd"), 24, still.join(u'\n'));
    const QString right =
        QStringLiteral("If $answered = 0\n$answered := 1\n%1 := %1 + 1\n%7\n%2\n%3\n"
                       "Burst.Interval := 1\nActive Burst\nActive BurstEnd\n"
                       "If $stone < %6\n$stone := $stone + 1\nEndIf\nMoveTo Walker %4, %5\nEndIf")
            .arg(Score, ShowScore(), PlayChimeScript(), WalkerX())
            .arg(WalkerStart.y())
            .arg(Stones - 1)
            .arg(SaveScore());
    const QString captions[] = {QStringLiteral("3/10"), QStringLiteral("2/5"), QStringLiteral("3/5")};
    for (int k = 0; k < 3; ++k)
        Answer(b, k, captions[k], k == RightAnswer ? right : wrong);

    // One stone a right answer, up to the last stone; the score is the one
    // saved, which outlives the program.
    b.OnStart(QStringLiteral("AppVar %1 Number\nGlobal $answered Number\nGlobal $stone Number\n%5\n%2\n"
                             "$stone := %1\nIf $stone > %4\n$stone := %4\nEndIf\nWalker.XPos := %3\n"
                             "Active SayQuestion")
                  .arg(Score, ShowScore(), WalkerX())
                  .arg(Stones - 1)
                  .arg(LoadScore()));
    b.BackButton();
    return b.Save(folder, Lesson3Scene, error);
}

}  // namespace kv::course
