#pragma once

#include <QRect>
#include <QRgb>
#include <QSize>

namespace kv::course {

// Where the sample course puts what it shows, in scene pixels, and the
// colours that stand there: the scenes are built from these, and the tests
// look for them on the screen.
//
// The scenes have the aspect of the window's viewer, so that they are shown
// without being stretched. A window narrower than the viewer cuts its sides
// off: every window shows at least the part from `ShownLeft` to
// `ShownRight` (1100 of the 1300 pixels, at 1024 × 768 as at 1280 × 800), and
// what a pupil must see stands on the page, 800 wide in the middle of it.
inline constexpr int SceneWidth = 1300;
inline constexpr int SceneHeight = 640;
inline constexpr int ShownLeft = 100;
inline constexpr int ShownRight = 1200;
inline constexpr int PageWidth = 800;
inline constexpr int PageLeft = (SceneWidth - PageWidth) / 2;
// A rectangle given on the page, in the scene.
constexpr QRect OnPage(int x, int y, int width, int height)
{
    return {PageLeft + x, y, width, height};
}
// The page, and the frame drawn around it on a lesson's paper.
inline constexpr QRect PageRect = OnPage(0, 0, PageWidth, SceneHeight);
inline constexpr QRect PageFrameRect(PageLeft - 24, 8, PageWidth + 48, SceneHeight - 16);

// The menu's title plate, the star field streaming behind it, and a button
// per lesson with their plates' colours.
inline constexpr QRect MenuTitleRect = OnPage(100, 50, 600, 100);
inline constexpr QRgb MenuTitleFill = 0xFFF2B134;
inline constexpr QRect MenuStarsRect = OnPage(0, 0, 800, 240);
inline constexpr QRect MenuHintRect = OnPage(100, 158, 600, 46);
inline constexpr QRect Lesson1ButtonRect = OnPage(220, 212, 360, 56);
inline constexpr QRgb Lesson1ButtonFill = 0xFF3FA34D;
inline constexpr QRect Lesson2ButtonRect = OnPage(220, 276, 360, 56);
inline constexpr QRgb Lesson2ButtonFill = 0xFF3D7DD8;
inline constexpr QRect Lesson3ButtonRect = OnPage(220, 340, 360, 56);
inline constexpr QRgb Lesson3ButtonFill = 0xFFD8572A;
inline constexpr QRect Lesson4ButtonRect = OnPage(220, 404, 360, 56);
inline constexpr QRgb Lesson4ButtonFill = 0xFF8E44AD;
inline constexpr QRect Lesson5ButtonRect = OnPage(220, 468, 360, 56);
inline constexpr QRgb Lesson5ButtonFill = 0xFF00897B;
inline constexpr QRect Lesson6ButtonRect = OnPage(220, 532, 360, 56);
inline constexpr QRgb Lesson6ButtonFill = 0xFFC2185B;

// Each lesson's title plate, its picture and its way back.
inline constexpr QRect LessonTitleRect = OnPage(40, 24, 720, 76);
inline constexpr QRgb Lesson1TitleFill = 0xFFE0533D;
inline constexpr QRgb Lesson2TitleFill = 0xFF3D7DD8;
inline constexpr QRgb Lesson3TitleFill = 0xFFD8572A;
inline constexpr QRgb Lesson4TitleFill = 0xFF7B3FA0;
inline constexpr QRgb Lesson5TitleFill = 0xFF00796B;
inline constexpr QRgb Lesson6TitleFill = 0xFFAD1457;
inline constexpr QRect LessonPictureRect = OnPage(50, 130, 320, 320);
inline constexpr QRect BackButtonRect = OnPage(72, 500, 240, 70);

// Lesson 1: three quarters of a pie, the quarter up on the left left white.
inline constexpr QRgb PieFill = 0xFFF28C28;
// Lesson 2: a half over two thirds; the first slice of each bar is coloured.
inline constexpr QRgb HalfFill = 0xFF4CAF50;
inline constexpr QRgb ThirdsFill = 0xFF9C27B0;

// Lesson 3: the question, three answers side by side (the third is right),
// the score label, and the path of stepping stones the walker goes along,
// one stone for each right answer; the sparks burst around the answers.
// All of it keeps clear of the sides, which a wide window cuts off.
inline constexpr QRect QuestionRect = OnPage(40, 112, 720, 64);
inline constexpr QRect AnswerRects[] = {OnPage(80, 196, 200, 84), OnPage(300, 196, 200, 84),
                                        OnPage(520, 196, 200, 84)};
inline constexpr int RightAnswer = 2;
inline constexpr QRgb AnswerFill = 0xFF3D7DD8;
inline constexpr QRect ScoreRect = OnPage(80, 300, 220, 56);
inline constexpr QRgb ScoreFill = 0xFFFFE082;
inline constexpr QRect SparkRegion = OnPage(60, 170, 680, 140);
inline constexpr QRgb SparkFill = 0xFFFFC107;
inline constexpr QSize WalkerSize(60, 90);
inline constexpr int WalkerFrames = 4;
inline constexpr QPoint WalkerStart(PageLeft + 280, 390);
inline constexpr int StoneStep = 100;
inline constexpr int Stones = 5;
inline constexpr QRgb WalkerShirt = 0xFFE53935;

// Lesson 4: the reading page, a document from the table's memo with its
// scroll bar beside it, clear of the sides and of the way back; the pie in
// the document is this many pixels wide.
inline constexpr QRect DocumentRect = OnPage(80, 116, 580, 370);
inline constexpr QRect DocumentBarRect = OnPage(676, 116, 24, 370);
inline constexpr int DocumentPieSize = 140;

// Lesson 5, the exercises: on the left the instruction of the current
// exercise with the mark its check got, the exercise holder with its scroll
// bar, the way between its exercises and the check button; under them the
// reply field of the questions-over-a-picture exercise, shown while that
// one is current. On the right the answer field (typed on the window's
// letter keyboard) and the list box, each with its mark. A mark is a round
// plate of the right or the wrong colour. What is pressed while typing
// stands above y 430, clear of the window's letter keyboard, which comes up
// to y 460 of the scene on a 1280 × 800 screen.
inline constexpr QRect ExerciseTaskRect = OnPage(72, 104, 344, 52);
inline constexpr QRect HolderMarkRect = OnPage(424, 106, 48, 48);
inline constexpr QRect HolderRect = OnPage(72, 160, 400, 216);
inline constexpr QRect HolderBarRect = OnPage(472, 160, 20, 216);
inline constexpr QRect PreviousButtonRect = OnPage(72, 382, 60, 44);
inline constexpr QRect ExercisePageRect = OnPage(136, 382, 124, 44);
inline constexpr QRect NextButtonRect = OnPage(264, 382, 60, 44);
inline constexpr QRect CheckButtonRect = OnPage(332, 382, 160, 44);
inline constexpr QRgb CheckButtonFill = 0xFFEF6C00;
inline constexpr QRect ReplyLabelRect = OnPage(72, 436, 120, 48);
inline constexpr QRect ReplyFieldRect = OnPage(196, 436, 160, 48);
inline constexpr QRect AnswerQuestionRect = OnPage(500, 100, 228, 70);
inline constexpr QRect AnswerFieldRect = OnPage(500, 174, 164, 44);
inline constexpr QRect AnswerMarkRect = OnPage(672, 172, 48, 48);
inline constexpr QRect ListQuestionRect = OnPage(500, 232, 228, 52);
inline constexpr QRect ListBoxRect = OnPage(500, 288, 164, 140);
inline constexpr QRect ListMarkRect = OnPage(672, 288, 48, 48);
inline constexpr QRgb MarkRightFill = 0xFF2E9E44;
inline constexpr QRgb MarkWrongFill = 0xFFD32F2F;
// The list's items, each this high from the list's top, the right one and
// a wrong one.
inline constexpr int ListItemHeight = 35;
inline constexpr int ListRightItem = 1;
inline constexpr int ListWrongItem = 0;
inline constexpr QRect ListItemRect(int item)
{
    return {ListBoxRect.x(), ListBoxRect.y() + item * ListItemHeight, ListBoxRect.width(), ListItemHeight};
}
// On the holder's page of the hot-region picture (page rkHotRegion of
// exercise_records.h), the region a tap answers right: the pie coloured
// one quarter.
inline constexpr QRect HotRegionRightRect = OnPage(272, 176, 88, 88);
// On the holder's page of the shapes to tick and cross (page rkComplex),
// the box under each of its four shapes.
inline constexpr QRect ShapeBoxRect(int shape)
{
    return {HolderRect.x() + 48 + shape * 92, HolderRect.y() + 100, 24, 24};
}
// The colour of the coloured parts of the exercises' shapes and bars.
inline constexpr QRgb FractionFill = 0xFF26A69A;

// Where a pupil presses on the holder's other pages to answer each as its
// instruction says. The exercises lay most of these out themselves, from
// their texts and the course's fonts; the lesson's test checks that each
// stands on what it names.
// The filling's two blanks, in the sentence's order.
inline constexpr QPoint FillingBlankPoints[] = {{PageLeft + 299, 175}, {PageLeft + 411, 175}};
// The box of each question's right answer in the multiple choice.
inline constexpr QPoint ChoiceRightPoints[] = {{PageLeft + 104, 202}};
// The true-or-false box beside each statement.
inline constexpr QPoint CheckerBoxPoint(int statement)
{
    return {PageLeft + 446, 180 + 33 * statement};
}
// The put-in-order exercise's lines: they are shuffled each time the
// lesson opens, so each fraction has a bar of four cells beside it, its
// value's cells in `FractionFill`, that tells it on the screen.
inline constexpr QRect ArrangerLineRect(int line)
{
    return {HolderRect.x(), HolderRect.y() + line * 44, 400, 44};
}
// The connector's rows: the knob beside each fraction on the left, and
// beside each reading on the right with the reading's place. The readings
// are shuffled each time; each is written in a colour of its own, the one
// of `ReadingColours` of the row of the fraction it reads.
inline constexpr QPoint ConnectorLeftKnob(int row)
{
    return {PageLeft + 244, 173 + 27 * row};
}
inline constexpr QPoint ConnectorRightKnob(int row)
{
    return {PageLeft + 300, 173 + 27 * row};
}
inline constexpr QRect ConnectorReadingRect(int row)
{
    return {PageLeft + 312, 160 + 27 * row, 160, 27};
}
inline constexpr QRgb ReadingColours[] = {0xFF1565C0, 0xFF6A1B9A, 0xFFE65100};
// The table's cell of a row and a column (0 below 1, 1 above 1).
inline constexpr QPoint MultiCheckPoint(int row, int column)
{
    return {PageLeft + 391 + 54 * column, 204 + 25 * row};
}
// The questions' three buttons over the picture.
inline constexpr QRect QuestionButtonRects[] = {{HolderRect.x() + 44, HolderRect.y() + 112, 44, 36},
                                                {HolderRect.x() + 150, HolderRect.y() + 112, 44, 36},
                                                {HolderRect.x() + 292, HolderRect.y() + 120, 44, 36}};
// The picture matching's boxes under its three shapes (a half, a third, a
// quarter), and where the fraction that belongs in each waits: in the
// other order, so that none starts under its shape.
inline constexpr QRect PicMatchTargetRect(int shape)
{
    return {HolderRect.x() + 28 + shape * 120, HolderRect.y() + 96, 88, 40};
}
// Each fraction's plate, as large as a box, waits under the box of the
// other order, so none starts under its shape.
inline constexpr QPoint PicMatchButtonAt(int shape)
{
    return {HolderRect.x() + 28 + (2 - shape) * 120, HolderRect.y() + 146};
}
// What the answer field takes as right, typed on the letter keyboard.
inline constexpr const char* RightTypedAnswer = "hai";
// The results bar counts the exercises the holder loaded and these
// questions beside it: the list and the field.
inline constexpr int ExerciseLessonOwnQuestions = 2;

// Lesson 6, the review: three pages (explanation, several ways, remember),
// opened by the window's tool buttons where its tool bar is usable and by
// the lesson's own buttons where it is not; the results bar is not used.
inline constexpr QRect ToolIntroRect = OnPage(40, 112, 720, 40);
inline constexpr QRect ToolPageRect = OnPage(300, 164, 460, 300);
inline constexpr QRect OwnToolRects[] = {OnPage(40, 170, 230, 56), OnPage(40, 240, 230, 56),
                                         OnPage(40, 310, 230, 56)};
inline constexpr QRgb OwnToolFill = 0xFF5C6BC0;
// The pages' plates, in the order of the window's tool presses 1 to 3.
inline constexpr QRgb ToolPageFills[] = {0xFFFFF3C4, 0xFFD7F0DB, 0xFFE3DDF7};
// The ids of the window's application data: whether its tool buttons are
// usable, which one was pressed (0 its back button, 1 to 3 the pages); and
// the one the review's pages send their own scene to leave the lesson.
inline constexpr int ToolBarsData = 31;
inline constexpr int ToolPressData = 32;
inline constexpr int LeaveData = 1;

// The scene files, the sound each lesson plays on entry and the marker that
// says a folder holds the sample course (and may be written again).
inline constexpr const char* MenuScene = "User.gmf";
inline constexpr const char* Lesson1Scene = "Lesson1.gmf";
inline constexpr const char* Lesson2Scene = "Lesson2.gmf";
inline constexpr const char* Lesson3Scene = "Lesson3.gmf";
inline constexpr const char* Lesson4Scene = "Lesson4.gmf";
inline constexpr const char* Lesson5Scene = "Lesson5.gmf";
// The review is a scene that holds its pages in a sub scene, which the
// window's tool presses reach.
inline constexpr const char* Lesson6Scene = "Lesson6.gmf";
inline constexpr const char* Lesson6PagesScene = "Lesson6Pages.gmf";
// The reading page's table and its memo file.
inline constexpr const char* Lesson4Table = "Lesson4.odf";
inline constexpr const char* Lesson4Memo = "Lesson4.odm";
// The exercise lesson's table of exercise records and its memo file.
inline constexpr const char* Lesson5Table = "Lesson5.odf";
inline constexpr const char* Lesson5Memo = "Lesson5.odm";
// The application variable that counts right answers across the lessons.
inline constexpr const char* ScoreVariable = "$score";
// The file in the data folder where the fraction-sum lesson keeps the
// score, so that it outlives the program: a line with the number.
inline constexpr const char* ScoreFile = "Score.txt";
inline constexpr const char* ChimeName = "Chime";
inline constexpr const char* MarkerName = "sample-course.txt";

}  // namespace kv::course
