#pragma once

#include <QString>

namespace kv::course {

// Lesson 6, the review: a scene whose sub scene holds three pages and asks
// the window for its tool buttons, which open them; where the window has no
// usable tool bar the lesson's own buttons do. The window's tool presses
// reach the sub scene, which also leaves the lesson through the scene below.
bool WriteToolLesson(const QString& folder, QString& error);

}  // namespace kv::course
