/*
 * Builds the menu and the first two lessons directly and calls a writer of its own for each of the
 * other four. Every scene is put together object by object in a local `TSceneBuilder` and reaches
 * the folder only with the closing `Save`, so the scenes share no state but `folder` and `error`.
 * They are tied together by file name: the menu's buttons load the scenes by the constants of
 * course_layout.h under which the lessons are saved.
 */
#include "course_scenes.h"

#include "chime_sound.h"
#include "course_art.h"
#include "course_layout.h"
#include "exercise_lesson.h"
#include "fraction_document_page.h"
#include "fraction_sum_lesson.h"
#include "objects/motion/stars/dg_obj_stars.h"
#include "scene_builder.h"
#include "tool_lesson.h"

namespace kv::course {
namespace {

bool WriteMenu(const QString& folder, QString& error)
{
    // Objects are added from back to front: the stars' area goes down to y 240 and the first
    // lesson button starts at y 212, so the stars must come before the buttons as well as the
    // title.
    TSceneBuilder b;
    b.Picture(QStringLiteral("Background"), MenuBackground(QSize(SceneWidth, SceneHeight), PageRect), {0, 0});
    // Stars stream past behind the title.
    auto& stars = b.Add<TDGObjStars>(QStringLiteral("Stars"), MenuStarsRect);
    stars.SetPropFromText(u"NumStar", u"60");
    stars.SetPropFromText(u"Speed", u"2");
    stars.SetPropFromText(u"MaxScale", u"0.8");
    stars.SetPropFromText(u"Sparkle", u"1");
    stars.SetPropFromText(u"VariSpeed", u"1");
    b.Label(QStringLiteral("Title"), QStringLiteral("Toán 5 — Phân số"), MenuTitleRect,
            {.Color = 0xFF1B2A49, .Size = 34, .Bold = true, .Align = 1, .Fill = MenuTitleFill, .OneLine = true});
    b.Label(QStringLiteral("Hint"), QStringLiteral("Chọn một bài học để bắt đầu"), MenuHintRect,
            {.Color = 0xFFFFFFFF, .Size = 18, .Align = 1});
    // The six buttons are 56 high and start 64 apart, from y 212 to y 532, so the last ends at
    // 588. A seventh at the same step would end at 652, below the scene's 640.
    b.Button(QStringLiteral("Lesson1Button"), Lesson1ButtonRect, Lesson1ButtonFill,
             QStringLiteral("Bài 1: Phân số là gì?"), LoadSceneScript(Lesson1Scene));
    b.Button(QStringLiteral("Lesson2Button"), Lesson2ButtonRect, Lesson2ButtonFill,
             QStringLiteral("Bài 2: So sánh phân số"), LoadSceneScript(Lesson2Scene));
    b.Button(QStringLiteral("Lesson3Button"), Lesson3ButtonRect, Lesson3ButtonFill,
             QStringLiteral("Bài 3: Cộng phân số"), LoadSceneScript(Lesson3Scene));
    b.Button(QStringLiteral("Lesson4Button"), Lesson4ButtonRect, Lesson4ButtonFill,
             QStringLiteral("Bài 4: Đọc thêm về phân số"), LoadSceneScript(Lesson4Scene));
    b.Button(QStringLiteral("Lesson5Button"), Lesson5ButtonRect, Lesson5ButtonFill,
             QStringLiteral("Bài 5: Luyện tập phân số"), LoadSceneScript(Lesson5Scene));
    b.Button(QStringLiteral("Lesson6Button"), Lesson6ButtonRect, Lesson6ButtonFill,
             QStringLiteral("Bài 6: Ôn tập phân số"), LoadSceneScript(Lesson6Scene));
    return b.Save(folder, MenuScene, error);
}

// What the two lessons share: the page, the title, the text beside the
// picture, the chime on entry and the way back to the menu.
bool WriteLesson(const QString& folder, const char* file, QColor paper, QRgb titleFill, const QString& title,
                 const QImage& picture, const QString& explanation, double chimeHz, QString& error)
{
    TSceneBuilder b;
    b.LessonPage(paper, titleFill, title);
    b.Picture(QStringLiteral("Picture"), picture, LessonPictureRect.topLeft());
    // The text starts at x 400 of the page, 30 past the picture's right edge (50 + 320), and ends
    // at y 460, above the way back at y 500.
    b.Label(QStringLiteral("Explanation"), explanation, OnPage(400, 130, 360, 330), {.Size = 18});
    // The script below is given no name, so the sound is stored under the shared `ChimeName`; only
    // its pitch differs between the lessons.
    b.Sound(QLatin1String(ChimeName), ChimeWav(chimeHz, 700));
    b.OnStart(PlayChimeScript());
    b.BackButton();
    return b.Save(folder, file, error);
}

}  // namespace

bool WriteCourseScenes(const QString& folder, QString& error)
{
    // The numbers here repeat what the picture is drawn with, 4 parts and 3 of them coloured, so
    // change both together. Each upper-case text code is closed by its lower-case form, as in
    // ~B4~b.
    const QString lesson1 =
        QStringLiteral("Chiếc bánh được chia thành ~B4~b phần bằng nhau, đã tô màu ~B3~b phần.~/~/"
                       "Ta nói: đã tô màu ") +
        FractionText(3, 4) +
        QStringLiteral(" chiếc bánh.~/~/~MTử số~m là 3: số phần đã tô.~/~NMẫu số~n là 4: số phần bằng nhau.");
    const QString lesson2 = QStringLiteral("Hai thanh dài bằng nhau. Thanh trên chia ~B2~b phần, tô ") +
        FractionText(1, 2) + QStringLiteral("; thanh dưới chia ~B3~b phần, tô ") + FractionText(2, 3) +
        QStringLiteral(".~/~/Phần tô của thanh trên ngắn hơn, vậy ") + FractionText(1, 2) +
        QStringLiteral(" ~B<~b ") + FractionText(2, 3) + QStringLiteral(".");
    const int side = LessonPictureRect.width();
    // The chain stops at the first writer that fails, which leaves its reason in `error`; scenes
    // saved before it stay in the folder.
    return WriteMenu(folder, error) &&
        WriteLesson(folder, Lesson1Scene, QColor(0xFF, 0xF8, 0xE7), Lesson1TitleFill,
                    QStringLiteral("~BBài 1:~b Phân số là gì?"), PiePicture(side, 4, 3, QColor::fromRgb(PieFill)),
                    lesson1, 880, error) &&
        WriteLesson(folder, Lesson2Scene, QColor(0xEE, 0xF6, 0xFF), Lesson2TitleFill,
                    QStringLiteral("~BBài 2:~b So sánh phân số"),
                    BarsPicture(side, LessonPictureRect.height(), 2, 1, QColor::fromRgb(HalfFill), 3, 2,
                                QColor::fromRgb(ThirdsFill)),
                    lesson2, 1046.5, error) &&
        WriteFractionSumLesson(folder, error) && WriteFractionDocumentPage(folder, error) &&
        WriteExerciseLesson(folder, error) && WriteToolLesson(folder, error);
}

}  // namespace kv::course
