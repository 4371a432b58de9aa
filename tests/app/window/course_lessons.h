#pragma once

#include "course_spots.h"

#include "sample_course/course_layout.h"

#include <QRect>
#include <vector>

namespace kv::test {

// A lesson of the course as the menu opens it: its button on the menu and
// what shows once it has opened; `name` names its screenshots.
struct TCourseLesson {
    const char* name;
    QRect button;
    TSpots spots;
};

// Every lesson of the course, in the menu's order.
inline std::vector<TCourseLesson> CourseLessons()
{
    return {{"lesson1", course::Lesson1ButtonRect, Lesson1Spots()},
            {"lesson2", course::Lesson2ButtonRect, Lesson2Spots()},
            {"lesson3", course::Lesson3ButtonRect, Lesson3Spots()},
            {"lesson4", course::Lesson4ButtonRect, Lesson4Spots()},
            {"lesson5", course::Lesson5ButtonRect, Lesson5Spots()},
            {"lesson6", course::Lesson6ButtonRect, Lesson6Spots()}};
}

}  // namespace kv::test
