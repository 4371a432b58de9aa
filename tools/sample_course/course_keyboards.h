#pragma once

#include <QString>

namespace kv::course {

// The resource pack "GUI.rsf" beside the course: the three on-screen
// keyboards as hot-region pictures (1 upper case, 2 lower case, 3 digits),
// then the title and the logo pictures (4 and 5). Every key is a region
// named by what it types; "#8" is Backspace, "#13" Enter and "^" switches
// between the two letter keyboards.
inline constexpr const char* PackName = "GUI.rsf";
inline constexpr int LetterKeyboardWidth = 722;
inline constexpr int LetterKeyboardHeight = 233;
inline constexpr int NumberKeyboardWidth = 604;
inline constexpr int NumberKeyboardHeight = 50;

bool WriteCourseKeyboards(const QString& folder, QString& error);

}  // namespace kv::course
