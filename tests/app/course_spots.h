#pragma once

#include "sample_course/course_layout.h"

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QRgb>
#include <cstdlib>
#include <utility>
#include <vector>

namespace kv::test {

// Points of a scene of the sample course and the colour that stands at each,
// for the tests that look at a frame or at the screen.
using TSpots = std::vector<std::pair<QPoint, QRgb>>;

// Within what scaling and smoothing leave of a flat colour.
inline bool NearColour(QRgb a, QRgb b)
{
    constexpr int Tolerance = 24;
    return std::abs(qRed(a) - qRed(b)) <= Tolerance && std::abs(qGreen(a) - qGreen(b)) <= Tolerance &&
        std::abs(qBlue(a) - qBlue(b)) <= Tolerance;
}

// The middle of a plate's top margin, clear of its rounded corners and its
// centred caption, and in view when the window cuts the scene's sides off.
inline QPoint PlateMargin(const QRect& plate)
{
    return {plate.center().x(), plate.top() + 8};
}

// A point at an offset from the middle of a lesson's picture.
inline QPoint InPicture(int dx, int dy)
{
    return course::LessonPictureRect.center() + QPoint(dx, dy);
}

// Inside a button's left end, past its edge and clear of its caption (a
// long caption is set smaller to keep a quarter of the height from the ends):
// the plate's own colour halfway down its shading.
inline QPoint ButtonEnd(const QRect& button)
{
    return {button.left() + button.height() / 6, button.center().y()};
}

// The title plate and the buttons: the splash's badge has the title's
// orange where the title stands, but none of the buttons' colours.
inline TSpots MenuSpots()
{
    return {{PlateMargin(course::MenuTitleRect), course::MenuTitleFill},
            {ButtonEnd(course::Lesson1ButtonRect), course::Lesson1ButtonFill},
            {ButtonEnd(course::Lesson2ButtonRect), course::Lesson2ButtonFill},
            {ButtonEnd(course::Lesson3ButtonRect), course::Lesson3ButtonFill},
            {ButtonEnd(course::Lesson4ButtonRect), course::Lesson4ButtonFill},
            {ButtonEnd(course::Lesson5ButtonRect), course::Lesson5ButtonFill},
            {ButtonEnd(course::Lesson6ButtonRect), course::Lesson6ButtonFill}};
}

// The title plate, a coloured quarter of the pie and the white one.
inline TSpots Lesson1Spots()
{
    return {{PlateMargin(course::LessonTitleRect), course::Lesson1TitleFill},
            {InPicture(60, 60), course::PieFill},
            {InPicture(-60, -60), 0xFFFFFFFF}};
}

// The title plate and both halves of the upper bar and two thirds of the lower.
inline TSpots Lesson2Spots()
{
    const int third = course::LessonPictureRect.width() / 3;
    const int barOffset = course::LessonPictureRect.height() / 4;
    return {{PlateMargin(course::LessonTitleRect), course::Lesson2TitleFill},
            {InPicture(-third, -barOffset), course::HalfFill},
            {InPicture(third, -barOffset), 0xFFFFFFFF},
            {InPicture(0, barOffset), course::ThirdsFill},
            {InPicture(third + 20, barOffset), 0xFFFFFFFF}};
}

// The title plate, the answers at rest and the score plate.
inline TSpots Lesson3Spots()
{
    TSpots spots{{PlateMargin(course::LessonTitleRect), course::Lesson3TitleFill},
                 {PlateMargin(course::ScoreRect), course::ScoreFill}};
    for (const QRect& answer : course::AnswerRects)
        spots.push_back({ButtonEnd(answer), course::AnswerFill});
    return spots;
}

// Where the walker stands on a stone of its path, 0 the first.
inline QRect WalkerBox(int stone)
{
    return {course::WalkerStart + QPoint(stone * course::StoneStep, 0), course::WalkerSize};
}

// How many pixels of a picture inside `box` show a colour (within the
// tolerance), counting every other pixel each way.
inline int CountColour(const QImage& picture, const QRect& box, QRgb colour)
{
    int count = 0;
    for (int y = box.top(); y <= box.bottom(); y += 2) {
        for (int x = box.left(); x <= box.right(); x += 2)
            count += picture.valid(x, y) && NearColour(picture.pixel(x, y), colour);
    }
    return count;
}

// Inside the coloured lower-right quarter of the pie in the reading page's
// document while it stands at its start, as the course's fonts lay it out.
inline QPoint InDocumentPie()
{
    return course::DocumentRect.topLeft() + QPoint(105, 225);
}

// The title plate and the pie in the document at its start.
inline TSpots Lesson4Spots()
{
    return {{PlateMargin(course::LessonTitleRect), course::Lesson4TitleFill}, {InDocumentPie(), course::PieFill}};
}

// The exercise lesson: its title plate and its check button.
inline TSpots Lesson5Spots()
{
    return {{PlateMargin(course::LessonTitleRect), course::Lesson5TitleFill},
            {ButtonEnd(course::CheckButtonRect), course::CheckButtonFill}};
}

// The review: its title plate and its first page.
inline TSpots Lesson6Spots()
{
    return {{PlateMargin(course::LessonTitleRect), course::Lesson6TitleFill},
            {PlateMargin(course::ToolPageRect), course::ToolPageFills[0]}};
}

// Inside a mark's round plate, above its white tick or cross.
inline QPoint MarkPlate(const QRect& mark)
{
    return {mark.center().x(), mark.top() + mark.height() / 8};
}

}  // namespace kv::test
