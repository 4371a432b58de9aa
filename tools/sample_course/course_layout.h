#pragma once

#include <QRect>
#include <QRgb>
#include <QSize>

namespace kv::course {

// Where the sample course puts what it shows, in scene pixels, and the
// colours that stand there: the scenes are built from these, and the tests
// look for them on the screen.
inline constexpr int SceneWidth = 800;
inline constexpr int SceneHeight = 600;

// The menu's title plate, the star field streaming behind it, and a button
// per lesson with their plates' colours.
inline constexpr QRect MenuTitleRect(100, 50, 600, 100);
inline constexpr QRgb MenuTitleFill = 0xFFF2B134;
inline constexpr QRect MenuStarsRect(0, 0, 800, 240);
inline constexpr QRect Lesson1ButtonRect(220, 232, 360, 72);
inline constexpr QRgb Lesson1ButtonFill = 0xFF3FA34D;
inline constexpr QRect Lesson2ButtonRect(220, 314, 360, 72);
inline constexpr QRgb Lesson2ButtonFill = 0xFF3D7DD8;
inline constexpr QRect Lesson3ButtonRect(220, 396, 360, 72);
inline constexpr QRgb Lesson3ButtonFill = 0xFFD8572A;
inline constexpr QRect Lesson4ButtonRect(220, 478, 360, 72);
inline constexpr QRgb Lesson4ButtonFill = 0xFF8E44AD;

// Each lesson's title plate, its picture and its way back.
inline constexpr QRect LessonTitleRect(40, 24, 720, 76);
inline constexpr QRgb Lesson1TitleFill = 0xFFE0533D;
inline constexpr QRgb Lesson2TitleFill = 0xFF3D7DD8;
inline constexpr QRgb Lesson3TitleFill = 0xFFD8572A;
inline constexpr QRgb Lesson4TitleFill = 0xFF7B3FA0;
inline constexpr QRect LessonPictureRect(50, 130, 320, 320);
inline constexpr QRect BackButtonRect(40, 500, 240, 70);

// Lesson 1: three quarters of a pie, the quarter up on the left left white.
inline constexpr QRgb PieFill = 0xFFF28C28;
// Lesson 2: a half over two thirds; the first slice of each bar is coloured.
inline constexpr QRgb HalfFill = 0xFF4CAF50;
inline constexpr QRgb ThirdsFill = 0xFF9C27B0;

// Lesson 3: the question, three answers side by side (the third is right),
// the score label, and the path of stepping stones the walker goes along,
// one stone for each right answer; the sparks burst around the answers.
// All of it keeps clear of the sides, which a wide window cuts off.
inline constexpr QRect QuestionRect(40, 112, 720, 64);
inline constexpr QRect AnswerRects[] = {{80, 196, 200, 84}, {300, 196, 200, 84}, {520, 196, 200, 84}};
inline constexpr int RightAnswer = 2;
inline constexpr QRgb AnswerFill = 0xFF3D7DD8;
inline constexpr QRect ScoreRect(80, 300, 220, 56);
inline constexpr QRgb ScoreFill = 0xFFFFE082;
inline constexpr QRect SparkRegion(60, 170, 680, 140);
inline constexpr QRgb SparkFill = 0xFFFFC107;
inline constexpr QSize WalkerSize(60, 90);
inline constexpr int WalkerFrames = 4;
inline constexpr QPoint WalkerStart(280, 390);
inline constexpr int StoneStep = 100;
inline constexpr int Stones = 5;
inline constexpr QRgb WalkerShirt = 0xFFE53935;

// Lesson 4: the reading page, a document from the table's memo with its
// scroll bar beside it, clear of the sides and of the way back; the pie in
// the document is this many pixels wide.
inline constexpr QRect DocumentRect(80, 116, 580, 370);
inline constexpr QRect DocumentBarRect(676, 116, 24, 370);
inline constexpr int DocumentPieSize = 140;

// The scene files, the sound each lesson plays on entry and the marker that
// says a folder holds the sample course (and may be written again).
inline constexpr const char* MenuScene = "User.gmf";
inline constexpr const char* Lesson1Scene = "Lesson1.gmf";
inline constexpr const char* Lesson2Scene = "Lesson2.gmf";
inline constexpr const char* Lesson3Scene = "Lesson3.gmf";
inline constexpr const char* Lesson4Scene = "Lesson4.gmf";
// The reading page's table and its memo file.
inline constexpr const char* Lesson4Table = "Lesson4.odf";
inline constexpr const char* Lesson4Memo = "Lesson4.odm";
// The application variable that counts right answers across the lessons.
inline constexpr const char* ScoreVariable = "$score";
inline constexpr const char* ChimeName = "Chime";
inline constexpr const char* MarkerName = "sample-course.txt";

}  // namespace kv::course
