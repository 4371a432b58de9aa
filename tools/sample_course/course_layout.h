#pragma once

#include <QRect>
#include <QRgb>

namespace kv::course {

// Where the sample course puts what it shows, in scene pixels, and the
// colours that stand there: the scenes are built from these, and the tests
// look for them on the screen.
inline constexpr int SceneWidth = 800;
inline constexpr int SceneHeight = 600;

// The menu's title plate and its two buttons with their plates' colours.
inline constexpr QRect MenuTitleRect(100, 50, 600, 100);
inline constexpr QRgb MenuTitleFill = 0xFFF2B134;
inline constexpr QRect Lesson1ButtonRect(220, 270, 360, 90);
inline constexpr QRgb Lesson1ButtonFill = 0xFF3FA34D;
inline constexpr QRect Lesson2ButtonRect(220, 390, 360, 90);
inline constexpr QRgb Lesson2ButtonFill = 0xFF3D7DD8;

// Each lesson's title plate, its picture and its way back.
inline constexpr QRect LessonTitleRect(40, 24, 720, 76);
inline constexpr QRgb Lesson1TitleFill = 0xFFE0533D;
inline constexpr QRgb Lesson2TitleFill = 0xFF3D7DD8;
inline constexpr QRect LessonPictureRect(50, 130, 320, 320);
inline constexpr QRect BackButtonRect(40, 500, 240, 70);

// Lesson 1: three quarters of a pie, the quarter up on the left left white.
inline constexpr QRgb PieFill = 0xFFF28C28;
// Lesson 2: a half over two thirds; the first slice of each bar is coloured.
inline constexpr QRgb HalfFill = 0xFF4CAF50;
inline constexpr QRgb ThirdsFill = 0xFF9C27B0;

// The scene files, the sound each lesson plays on entry and the marker that
// says a folder holds the sample course (and may be written again).
inline constexpr const char* MenuScene = "User.gmf";
inline constexpr const char* Lesson1Scene = "Lesson1.gmf";
inline constexpr const char* Lesson2Scene = "Lesson2.gmf";
inline constexpr const char* ChimeName = "Chime";
inline constexpr const char* MarkerName = "sample-course.txt";

}  // namespace kv::course
